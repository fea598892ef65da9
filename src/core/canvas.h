// The drawing surface every core routine draws on: a raster picture of the core
// (Imagen), or the printer's page in the window layer. Colours are colour values
// with red in the lowest byte, green in the second and blue in the third.
#pragma once

#include <cstdint>
#include <string>

#include "core/vector_types.h"

namespace ondivex {

class Imagen;

enum class ModoPluma {
  Copia,    // the pen colour replaces the pixel
  Xor,      // pixel := pixel xor pen colour (drawing twice restores the picture)
  Mezcla,   // pixel := pixel or pen colour
};

enum class EstiloBrocha {
  Solido,  // rectangles and ellipses are filled with the brush colour
  Vacio,   // nothing is filled
};

struct Fuente {
  std::string nombre = "Arial";
  int32_t pixeles = 11;  // character height in pixels
  // The size in points, as printers take it (the device's resolution gives the
  // pixels); 0 leaves the size to `pixeles`.
  int32_t puntos = 0;
  bool negrita = false;
  bool cursiva = false;
  friend bool operator==(const Fuente&, const Fuente&) = default;
};

class Lienzo {
 public:
  virtual ~Lienzo() = default;

  virtual void SetPenColor(uint32_t color) = 0;
  virtual uint32_t PenColor() const = 0;
  virtual void SetPenMode(ModoPluma mode) = 0;
  virtual ModoPluma PenMode() const = 0;
  virtual void SetBrushColor(uint32_t color) = 0;
  virtual uint32_t BrushColor() const = 0;
  virtual void SetBrushStyle(EstiloBrocha style) = 0;
  virtual void SetFont(const Fuente& font) = 0;
  virtual Fuente Font() const = 0;

  // Moves the pen without drawing.
  virtual void MoveTo(int32_t x, int32_t y) = 0;
  // Draws from the pen position to (x, y) without setting the end pixel, then moves
  // the pen there.
  virtual void LineTo(int32_t x, int32_t y) = 0;
  // Fills the rectangle (right and bottom exclusive) with the brush colour.
  virtual void FillRect(const Rectangulo& r) = 0;
  // Outlines the rectangle one pixel wide in the brush colour.
  virtual void FrameRect(const Rectangulo& r) = 0;
  // The ellipse inscribed in (x1, y1)-(x2, y2), right and bottom exclusive: outline
  // in the pen colour, inside filled with the brush unless the brush is Vacio.
  virtual void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  // The colour of a pixel; 0 (black) outside the surface.
  virtual uint32_t Pixel(int32_t x, int32_t y) const = 0;
  virtual void SetPixel(int32_t x, int32_t y, uint32_t color) = 0;
  // Copies a whole picture with its top-left corner at (x, y).
  virtual void Draw(int32_t x, int32_t y, const Imagen& picture) = 0;
  // Writes UTF-8 `text` in the current font with the top of its line at row y; behind
  // it the brush colour unless the brush is Vacio.
  virtual void TextOut(int32_t x, int32_t y, const std::string& text) = 0;
  // The advance of `text` in the current font, in pixels.
  virtual int32_t TextWidth(const std::string& text) = 0;
};

}  // namespace ondivex
