// The canvas over a QPainter: the printer's page, a PDF page or any other paint
// device, so that the core's drawing routines can draw there as on a raster picture.
#pragma once

#include <QColor>
#include <QImage>

#include "core/canvas.h"

class QPainter;

namespace ondivex {

// A colour value (red in the lowest byte) as a QColor.
QColor AColorQt(uint32_t color);
// A raster picture as an RGB32 image.
QImage AQImage(const Imagen& picture);

class LienzoQPainter final : public Lienzo {
 public:
  // Draws with `painter`, which must be active for the canvas's lifetime. The pen
  // starts black in copy mode, the brush solid white, the font Arial of 10 points.
  explicit LienzoQPainter(QPainter& painter);

  void SetPenColor(uint32_t color) override;
  uint32_t PenColor() const override { return penColor_; }
  void SetPenMode(ModoPluma mode) override;
  ModoPluma PenMode() const override { return penMode_; }
  void SetBrushColor(uint32_t color) override { brushColor_ = color & 0x00FFFFFFu; }
  uint32_t BrushColor() const override { return brushColor_; }
  void SetBrushStyle(EstiloBrocha style) override { brushStyle_ = style; }
  void SetFont(const Fuente& font) override;
  Fuente Font() const override { return font_; }

  void MoveTo(int32_t x, int32_t y) override { penPos_ = {x, y}; }
  void LineTo(int32_t x, int32_t y) override;
  void FillRect(const Rectangulo& r) override;
  void FrameRect(const Rectangulo& r) override;
  void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  // A paint device cannot be read back: black.
  uint32_t Pixel(int32_t x, int32_t y) const override;
  void SetPixel(int32_t x, int32_t y, uint32_t color) override;
  void Draw(int32_t x, int32_t y, const Imagen& picture) override;
  void TextOut(int32_t x, int32_t y, const std::string& text) override;
  int32_t TextWidth(const std::string& text) override;

 private:
  // The painter's pen: one device pixel wide in the pen colour.
  void PonPluma();

  QPainter& painter_;
  uint32_t penColor_ = 0;
  ModoPluma penMode_ = ModoPluma::Copia;
  uint32_t brushColor_ = 0x00FFFFFF;
  EstiloBrocha brushStyle_ = EstiloBrocha::Solido;
  Fuente font_;
  Punto penPos_;
};

}  // namespace ondivex
