// The core's safe whole-file write (EscribeArchivoSeguro) for the window's paths and
// bytes: a temporary file in the same folder, renamed into place only when every byte
// has reached the disk.
#pragma once

#include <QByteArray>
#include <QString>

namespace ondivex {

// Writes `datos` as the file `ruta`. Returns "" or why it failed; then the file that
// was at `ruta`, if any, is left as it was.
QString EscribeArchivoEntero(const QString& ruta, const QByteArray& datos);

}  // namespace ondivex
