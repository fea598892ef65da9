// Writing a whole file safely: into a temporary file in the same folder, renamed into
// place only when every byte has reached the disk, so a failure never leaves a
// half-written file where a good one was.
#pragma once

#include <QByteArray>
#include <QString>

namespace ondivex {

// Writes `datos` as the file `ruta`. Returns "" or why it failed; then the file that
// was at `ruta`, if any, is left as it was.
QString EscribeArchivoEntero(const QString& ruta, const QByteArray& datos);

}  // namespace ondivex
