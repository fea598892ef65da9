// Printing the contour study, exporting it as a PDF file and saving the perspective
// panel's picture as a PNG file.
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QBuffer>
#include <QTimer>

#include <algorithm>

#include "core/global.h"
#include "core/numeric.h"
#include "core/panel_size.h"
#include "core/smoothing.h"
#include "core/window_link.h"
#include "window/lienzo_qpainter.h"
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
// A file that the added suffix names is replaced only when the user agrees (the dialog
// asked about the name as typed); otherwise the dialog comes back.
QString PideArchivo(QWidget* padre, const char* titulo, const char* base, const char* sufijo,
                    const char* filtro) {
  QString propuesto = NombreSugerido(base, sufijo);
  for (;;) {
    QString ruta = ElEscritorio().ArchivoParaGuardar(padre, QString::fromUtf8(titulo), propuesto,
                                                     QString::fromLatin1(filtro));
    if (ruta.isEmpty() || !QFileInfo(ruta).suffix().isEmpty()) return ruta;
    ruta += '.' + QString::fromLatin1(sufijo);
    if (!QFileInfo::exists(ruta) || ElEscritorio().ConfirmaReemplazo(padre, ruta)) return ruta;
    propuesto = ruta;
  }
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
  // The width: the panel's as it is shown unless the user asks for another.
  int ancho = gPanel.lado;
  bool suavizado = false;
  if (!ElEscritorio().OpcionesDeImagen(this, kLadoMinimo, kLadoMaximo, ancho, suavizado)) return;
  const QString ruta = PideArchivo(this, "Save Picture As", "picture", "png", "PNG images (*.png)");
  if (ruta.isEmpty()) return;
  QString error;
  QImage imagen;
  if (ancho == gPanel.lado && !suavizado) {
    // The panel as it is shown, with its marks and traced curves.
    imagen = BoxPerspectiva->ComoQImage();
  } else {
    setCursor(Qt::WaitCursor);
    Imagen dibujo(0, 0);
    error = DibujaVistaDeAncho(ancho, suavizado ? 3 : 1, dibujo);
    unsetCursor();
    if (error.isEmpty()) imagen = AQImage(dibujo);
  }
  if (error.isEmpty()) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    error = imagen.save(&buffer, "PNG") ? EscribeArchivoEntero(ruta, png) : QStringLiteral("the picture could not be encoded");
  }
  if (!error.isEmpty()) {
    ElEscritorio().Mensaje(this, QStringLiteral("The picture could not be written to %1: %2").arg(ruta, error));
  }
}

QString TSuperficie::DibujaVistaDeAncho(int ancho, int muestras, Imagen& dibujo) {
  if (gCalculando || !yaDibujado) return QStringLiteral("nothing is drawn");
  const int32_t lado = gPanel.lado;
  const DatosSuperficie guardados = gDatos;
  const qreal ratio = BoxPerspectiva->Ratio();
  // Lines as wide, in parts of the picture, as on the screen.
  const int grosor = std::max(1, Redondea(extended(GrosorDeLinea(ratio)) * ancho / lado));
  QString error;
  if (!FijaTamanoPanel(ancho)) return QStringLiteral("there is not enough memory for a picture of %1 pixels").arg(ancho);
  if (gOffScreenAlambre) gOffScreenAlambre->SetGrosor(grosor);
  // The information box shows what the screen's pass showed: the passes for the picture
  // report nothing.
  WindowLink* aviso = &Aviso();
  SetWindowLink(nullptr);
  Imagen imagen(ancho, ancho);
  PasadaDeNuevo();
  const extended qh = gDatos.qh, qv = gDatos.qv;
  // Each sample is the whole view drawn with the eye's frame moved by a fraction of a
  // pixel; one sample is the view itself.
  const bool hecho = PintaSuavizado(imagen, muestras, [&](Imagen& can, extended dx, extended dy) {
    can.SetGrosor(grosor);
    if (dx != 0 || dy != 0) {
      gDatos.qh = qh - dx;
      gDatos.qv = qv - dy;
      PasadaDeNuevo();
    }
    PintaVista(can);
    gDatos.qh = qh;
    gDatos.qv = qv;
  });
  if (hecho) {
    dibujo = std::move(imagen);
  } else {
    error = QStringLiteral("there is not enough memory for a smoothed picture of %1 pixels").arg(ancho);
  }
  SetWindowLink(aviso);

  // Back to the screen's size, the camera exactly as it was; the panel keeps what it
  // shows (marks, traced curves), the stores are made again for it.
  if (!FijaTamanoPanel(lado)) {
    // Without memory for the screen's size the panels are sized again when they can.
    temporizadorTamano_->start();
    return error;
  }
  gDatos = guardados;
  if (gOffScreenAlambre) gOffScreenAlambre->SetGrosor(GrosorDeLinea(ratio));
  SetWindowLink(nullptr);
  PasadaDeNuevo();
  Imagen borrador(lado, lado);
  PintaVista(borrador);
  SetWindowLink(aviso);
  return error;
}

}  // namespace ondivex
