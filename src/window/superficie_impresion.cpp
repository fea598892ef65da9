// Printing the contour study, exporting it as a PDF file and saving the perspective
// panel's picture as a PNG file.
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QBuffer>

#include "core/global.h"
#include "window/escritorio.h"
#include "window/escritura_segura.h"
#include "window/pagina_estudio.h"
#include "window/superficie.h"

namespace ondivex {

namespace {

// The printer errors the user sees.
constexpr const char* sSinImpresora = "There is no default printer currently selected";
constexpr const char* sImpresoraNoValida = "Printer selected is not valid";

// The name the save dialog proposes: the document's, with the given suffix.
QString NombreSugerido(const char* base, const char* sufijo) {
  if (gNombreArchivo.empty()) return QString::fromLatin1(base) + '.' + QString::fromLatin1(sufijo);
  const QFileInfo documento(QString::fromStdString(gNombreArchivo));
  return documento.path() + '/' + documento.completeBaseName() + '.' + QString::fromLatin1(sufijo);
}

// Asks for a file to write; the suffix is added when the name has none. "" when cancelled.
QString PideArchivo(QWidget* padre, const char* titulo, const char* base, const char* sufijo,
                    const char* filtro) {
  QString ruta = ElEscritorio().ArchivoParaGuardar(padre, QString::fromUtf8(titulo),
                                                   NombreSugerido(base, sufijo), QString::fromLatin1(filtro));
  if (!ruta.isEmpty() && QFileInfo(ruta).suffix().isEmpty()) ruta += '.' + QString::fromLatin1(sufijo);
  return ruta;
}

}  // namespace

void TSuperficie::Imprimir() {
  if (gCalculando || !yaDibujado) return;
  const std::unique_ptr<QPrinter> impresora = ElEscritorio().ImpresoraPorDefecto();
  if (!impresora) {
    ElEscritorio().Mensaje(this, QString::fromLatin1(sSinImpresora));
    return;
  }
  impresora->setDocName(QStringLiteral("Ondivex"));
  // The printable area of the page, in printer pixels.
  QPainter painter;
  if (!painter.begin(impresora.get())) {
    ElEscritorio().Mensaje(this, QString::fromLatin1(sImpresoraNoValida));
    return;
  }
  PintaEstudio(painter, impresora->width(), impresora->height());
  if (!painter.end()) ElEscritorio().Mensaje(this, QString::fromLatin1(sImpresoraNoValida));
}

void TSuperficie::ExportaEstudio() {
  if (gCalculando || !yaDibujado) return;
  const QString ruta = PideArchivo(this, "Export Study as PDF", "study", "pdf", "PDF files (*.pdf)");
  if (ruta.isEmpty()) return;
  const QString error = EscribeEstudioPdf(ruta);
  if (!error.isEmpty()) {
    ElEscritorio().Mensaje(this, QStringLiteral("The study could not be written to %1: %2").arg(ruta, error));
  }
}

void TSuperficie::GuardaImagenComo() {
  if (gCalculando || !yaDibujado) return;
  const QString ruta = PideArchivo(this, "Save Picture As", "picture", "png", "PNG images (*.png)");
  if (ruta.isEmpty()) return;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  const QString error = BoxPerspectiva->ComoQImage().save(&buffer, "PNG")
                            ? EscribeArchivoEntero(ruta, png)
                            : QStringLiteral("the picture could not be encoded");
  if (!error.isEmpty()) {
    ElEscritorio().Mensaje(this, QStringLiteral("The picture could not be written to %1: %2").arg(ruta, error));
  }
}

}  // namespace ondivex
