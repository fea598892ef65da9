// The contour study as a page of a paint device: painted for the printer, or written
// as a PDF file.
#pragma once

#include <QString>

class QPainter;
class QPdfWriter;

namespace ondivex {

// Paints the study with `painter`, active on a page of anchP x altP device pixels,
// with the margins anchP div 10 and altP div 5.
void PintaEstudio(QPainter& painter, int anchP, int altP);

// Sets up `pdf` for the study: an A4 sheet of 600 pixels per inch, all of it the page.
void PreparaPaginaPdf(QPdfWriter& pdf);

// Writes the study as a one-page A4 PDF of 600 pixels per inch to `ruta`, through a
// temporary file renamed into place when complete (EscribeArchivoEntero). Returns "" or why it failed; a
// failure leaves an older file at `ruta` whole.
QString EscribeEstudioPdf(const QString& ruta);

}  // namespace ondivex
