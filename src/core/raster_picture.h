// Imagen: the core's raster picture, an off-screen bitmap that is also a canvas.
// Each window panel owns one as its screen; gMundoGrafico and gOffScreenAlambre are
// pictures too. Pixels outside the picture are clipped silently.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/canvas.h"

namespace ondivex {

inline constexpr uint32_t kColorBlanco = 0x00FFFFFF;
inline constexpr uint32_t kColorNegro = 0x00000000;

class Imagen final : public Lienzo {
 public:
  // A width x height picture filled with `fondo`; the brush starts solid white, the
  // pen black in copy mode.
  Imagen(int32_t width, int32_t height, uint32_t fondo = kColorBlanco);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Row-major colour values, width * height of them.
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  std::vector<uint32_t>& Pixels() { return pixels_; }

  void SetPenColor(uint32_t color) override { penColor_ = color & 0x00FFFFFFu; }
  uint32_t PenColor() const override { return penColor_; }
  void SetPenMode(ModoPluma mode) override { penMode_ = mode; }
  ModoPluma PenMode() const override { return penMode_; }
  void SetBrushColor(uint32_t color) override { brushColor_ = color & 0x00FFFFFFu; }
  uint32_t BrushColor() const override { return brushColor_; }
  void SetBrushStyle(EstiloBrocha style) override { brushStyle_ = style; }
  void SetFont(const Fuente& font) override { font_ = font; }
  Fuente Font() const override { return font_; }

  // The width of lines in pixels (1 to 16; 1 at the start): a wider line is that many
  // one-pixel lines side by side across its main direction, so that in exclusive-or
  // mode every pixel of it is toggled once. Outlines of rectangles and ellipses stay
  // one pixel wide.
  void SetGrosor(int32_t grosor);
  int32_t Grosor() const { return grosor_; }

  void MoveTo(int32_t x, int32_t y) override;
  void LineTo(int32_t x, int32_t y) override;
  void FillRect(const Rectangulo& r) override;
  void FrameRect(const Rectangulo& r) override;
  void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  uint32_t Pixel(int32_t x, int32_t y) const override;
  void SetPixel(int32_t x, int32_t y, uint32_t color) override;
  void Draw(int32_t x, int32_t y, const Imagen& picture) override;
  // The raster picture has no font engine: text is not drawn, and its width is an
  // estimate from the font size. Printed pages use the window layer's canvas.
  void TextOut(int32_t x, int32_t y, const std::string& text) override;
  int32_t TextWidth(const std::string& text) override;

 private:
  // Sets one pixel with the pen's mode; clipped.
  void Plot(int32_t x, int32_t y);

  int32_t width_;
  int32_t height_;
  int32_t grosor_ = 1;
  std::vector<uint32_t> pixels_;
  uint32_t penColor_ = kColorNegro;
  ModoPluma penMode_ = ModoPluma::Copia;
  uint32_t brushColor_ = kColorBlanco;
  EstiloBrocha brushStyle_ = EstiloBrocha::Solido;
  Fuente font_;
  Punto penPos_;
};

}  // namespace ondivex
