#include "window/pagina_estudio.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>

#include "contour/study_page.h"
#include "window/escritura_segura.h"
#include "window/lienzo_qpainter.h"

namespace ondivex {

namespace {

constexpr int kPuntosPorPulgada = 600;

}  // namespace

void PintaEstudio(QPainter& painter, int anchP, int altP) {
  LienzoQPainter lienzo(painter);
  int32_t lado = 0;
  PintaProyeccionesParaImpresora(lienzo, anchP, altP, anchP / 10, altP / 5, lado);
}

void PreparaPaginaPdf(QPdfWriter& pdf) {
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setResolution(kPuntosPorPulgada);
  // The whole sheet is the page: the study sets its own margins.
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
}

QString EscribeEstudioPdf(const QString& ruta) {
  // The page is made in memory and written in one piece.
  QBuffer documento;
  documento.open(QIODevice::WriteOnly);
  bool pintado = false;
  {
    QPdfWriter pdf(&documento);
    PreparaPaginaPdf(pdf);
    pdf.setCreator("Ondivex");
    pdf.setTitle("Contour study");
    QPainter painter;
    if (painter.begin(&pdf)) {
      PintaEstudio(painter, pdf.width(), pdf.height());
      pintado = painter.end();
    }
  }
  if (!pintado) return QStringLiteral("the page could not be drawn");
  return EscribeArchivoEntero(ruta, documento.data());
}

}  // namespace ondivex
