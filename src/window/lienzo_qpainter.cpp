/*
 * Adapts the core's Lienzo interface to a QPainter, turning the core's colour words, pen modes,
 * fonts and raster pictures into Qt calls. Pen and brush colours, pen mode, brush style and font
 * are kept in fields, so the getters answer without asking the painter; PonPluma and SetFont push
 * changes to it. The pen position for MoveTo and LineTo lives here too. Rectangles are half-open:
 * right and bottom are excluded.
 */
#include "window/lienzo_qpainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QString>

#include "core/raster_picture.h"

namespace ondivex {

QColor AColorQt(uint32_t color) {
  // Example: 0x00336699 gives red 0x99, green 0x66, blue 0x33; the top byte is ignored.
  return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                static_cast<int>((color >> 16) & 0xFFu));
}

QImage AQImage(const Imagen& picture) {
  const int w = picture.Width(), h = picture.Height();
  QImage image(w, h, QImage::Format_RGB32);
  const std::vector<uint32_t>& pixels = picture.Pixels();
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Rows are packed without padding, so row y starts at y·w; the size_t casts keep that product
    // from overflowing int on large pictures.
    const uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    // The picture keeps red in the low byte; Qt wants blue there and an opaque alpha.
    for (int x = 0; x < w; ++x) {
      const uint32_t c = row[x];
      // Example: 0x00336699 becomes 0xFF996633, red and blue swapped, green in place.
      line[x] = 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    }
  }
  return image;
}

LienzoQPainter::LienzoQPainter(QPainter& painter) : painter_(painter) {
  // Where Arial is missing, its metric twin keeps the text widths of the layout.
  QFont::insertSubstitution("Arial", "Liberation Sans");
  font_.puntos = 10;
  // SetFont and PonPluma push the starting state to the painter, which otherwise keeps its own
  // defaults until the first change.
  SetFont(font_);
  PonPluma();
  painter_.setBrush(Qt::NoBrush);
}

void LienzoQPainter::PonPluma() {
  QPen pen(AColorQt(penColor_));
  pen.setWidth(1);
  // A cosmetic pen stays one device pixel wide whatever the painter's transform.
  pen.setCosmetic(true);
  pen.setCapStyle(Qt::FlatCap);
  painter_.setPen(pen);
}

void LienzoQPainter::SetPenColor(uint32_t color) {
  // The top byte is dropped, so PenColor returns only the colour bits.
  penColor_ = color & 0x00FFFFFFu;
  PonPluma();
}

void LienzoQPainter::SetPenMode(ModoPluma mode) {
  penMode_ = mode;
  // Devices without raster operations (printers, PDF) ignore all but plain copy.
  switch (mode) {
    case ModoPluma::Copia: painter_.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
    case ModoPluma::Xor: painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case ModoPluma::Mezcla: painter_.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
  }
}

void LienzoQPainter::SetFont(const Fuente& font) {
  font_ = font;
  QFont f(QString::fromStdString(font.nombre));
  if (font.puntos > 0) {
    f.setPointSize(font.puntos);
  } else {
    f.setPixelSize(font.pixeles > 0 ? font.pixeles : 1);
  }
  f.setBold(font.negrita);
  f.setItalic(font.cursiva);
  painter_.setFont(f);
}

void LienzoQPainter::LineTo(int32_t x, int32_t y) {
  painter_.drawLine(penPos_.x, penPos_.y, x, y);
  penPos_ = {x, y};
}

void LienzoQPainter::FillRect(const Rectangulo& r) {
  // Empty or inverted rectangles draw nothing; otherwise right and bottom are exclusive, so
  // {0,0,3,2} fills 3 × 2 pixels.
  if (r.right <= r.left || r.bottom <= r.top) return;
  painter_.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), AColorQt(brushColor_));
}

void LienzoQPainter::FrameRect(const Rectangulo& r) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  const QColor c = AColorQt(brushColor_);
  const int w = r.right - r.left, h = r.bottom - r.top;
  // The frame is four one-pixel strips along the inside edges, filled in the brush colour, so the
  // pen's colour and width do not affect it.
  painter_.fillRect(QRect(r.left, r.top, w, 1), c);
  painter_.fillRect(QRect(r.left, r.bottom - 1, w, 1), c);
  painter_.fillRect(QRect(r.left, r.top, 1, h), c);
  painter_.fillRect(QRect(r.right - 1, r.top, 1, h), c);
}

void LienzoQPainter::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x2 <= x1 || y2 <= y1) return;
  // The brush is set only for this call and reset after it, so no later painter call inherits the
  // fill.
  painter_.setBrush(brushStyle_ == EstiloBrocha::Solido ? QBrush(AColorQt(brushColor_)) : QBrush(Qt::NoBrush));
  // Width and height are one less than the box's, matching the half-open convention of the other
  // shapes.
  painter_.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
  painter_.setBrush(Qt::NoBrush);
}

uint32_t LienzoQPainter::Pixel(int32_t, int32_t) const { return kColorNegro; }

void LienzoQPainter::SetPixel(int32_t x, int32_t y, uint32_t color) {
  painter_.fillRect(QRect(x, y, 1, 1), AColorQt(color));
}

void LienzoQPainter::Draw(int32_t x, int32_t y, const Imagen& picture) {
  painter_.drawImage(x, y, AQImage(picture));
}

void LienzoQPainter::TextOut(int32_t x, int32_t y, const std::string& text) {
  const QString s = QString::fromStdString(text);
  const QFontMetrics metrics = painter_.fontMetrics();
  if (brushStyle_ == EstiloBrocha::Solido) {
    // A solid brush fills the text's box first in the brush colour, as an opaque background.
    painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()), AColorQt(brushColor_));
  }
  // The canvas places the top of the line at y, the painter the baseline.
  painter_.drawText(x, y + metrics.ascent(), s);
}

int32_t LienzoQPainter::TextWidth(const std::string& text) {
  // Measured with the painter's current font, so it follows the last SetFont.
  return painter_.fontMetrics().horizontalAdvance(QString::fromStdString(text));
}

}  // namespace ondivex
