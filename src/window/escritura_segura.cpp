#include "window/escritura_segura.h"

#include <QSaveFile>

namespace ondivex {

QString EscribeArchivoEntero(const QString& ruta, const QByteArray& datos) {
  QSaveFile archivo(ruta);
  if (!archivo.open(QIODevice::WriteOnly)) return archivo.errorString();
  // The flush is checked here: a write refused late (a full disk, a size limit) fails
  // the flush, while the commit would still rename the short file into place.
  if (archivo.write(datos) != datos.size() || !archivo.flush()) {
    const QString error = archivo.errorString();
    archivo.cancelWriting();
    return error;
  }
  if (!archivo.commit()) return archivo.errorString();
  return QString();
}

}  // namespace ondivex
