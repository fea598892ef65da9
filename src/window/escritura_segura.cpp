/*
 * Converts the window's QString path and QByteArray bytes for the core's safe write, and turns its
 * error text back into a QString.
 */
#include "window/escritura_segura.h"

#include <QFile>

#include <string_view>

#include "core/safe_write.h"

namespace ondivex {

QString EscribeArchivoEntero(const QString& ruta, const QByteArray& datos) {
  const std::string error = EscribeArchivoSeguro(
      QFile::encodeName(ruta).toStdString(),
      std::string_view(datos.constData(), static_cast<std::size_t>(datos.size())));
  return QString::fromLocal8Bit(error.data(), static_cast<qsizetype>(error.size()));
}

}  // namespace ondivex
