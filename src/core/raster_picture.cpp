#include "core/raster_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "core/numeric.h"

namespace ondivex {

Imagen::Imagen(int32_t width, int32_t height, uint32_t fondo)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fondo & 0x00FFFFFFu) {}

void Imagen::Plot(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint32_t& p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  switch (penMode_) {
    case ModoPluma::Copia: p = penColor_; break;
    case ModoPluma::Xor: p ^= penColor_; break;
    case ModoPluma::Mezcla: p |= penColor_; break;
  }
}

void Imagen::SetGrosor(int32_t grosor) { grosor_ = std::clamp(grosor, 1, 16); }

void Imagen::MoveTo(int32_t x, int32_t y) { penPos_ = {x, y}; }

void Imagen::LineTo(int32_t x, int32_t y) {
  int64_t x0 = penPos_.x, y0 = penPos_.y, x1 = x, y1 = y;
  penPos_ = {x, y};
  // A line reaching far outside the picture is first clipped to a margin around it,
  // so that no line costs more than a few thousand steps; lines inside the margin
  // are drawn pixel-exact.
  constexpr int64_t kMargin = 4096;
  const int64_t left = -kMargin, top = -kMargin, right = width_ + kMargin, bottom = height_ + kMargin;
  auto outside = [&](int64_t px, int64_t py) { return px < left || px > right || py < top || py > bottom; };
  bool drawLast = false;  // the end pixel is left out only when it is the real end
  if (outside(x0, y0) || outside(x1, y1)) {
    // Liang-Barsky clipping of the segment against the margin box.
    const extended dx = extended(x1 - x0), dy = extended(y1 - y0);
    extended t0 = 0, t1 = 1;
    const extended p[4] = {-dx, dx, -dy, dy};
    const extended q[4] = {extended(x0 - left), extended(right - x0), extended(y0 - top), extended(bottom - y0)};
    for (int k = 0; k < 4; ++k) {
      if (p[k] == 0) {
        if (q[k] < 0) return;
        continue;
      }
      const extended t = q[k] / p[k];
      if (p[k] < 0) {
        if (t > t1) return;
        t0 = std::max(t0, t);
      } else {
        if (t < t0) return;
        t1 = std::min(t1, t);
      }
    }
    const int64_t cx0 = Redondea(x0 + t0 * dx), cy0 = Redondea(y0 + t0 * dy);
    const int64_t cx1 = Redondea(x0 + t1 * dx), cy1 = Redondea(y0 + t1 * dy);
    drawLast = t1 < 1;
    x0 = cx0;
    y0 = cy0;
    x1 = cx1;
    y1 = cy1;
  }
  // Bresenham's line; where the ideal line passes exactly half-way between two
  // pixels, the one nearer the start is taken.
  const int64_t dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
  const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // A wide line repeats each pixel across its main direction, centred on it.
  const bool tendida = dx >= -dy;
  const int64_t desde = -(grosor_ - 1) / 2, hasta = desde + grosor_ - 1;
  auto punto = [&](int64_t px, int64_t py) {
    if (grosor_ == 1) {
      Plot(static_cast<int32_t>(px), static_cast<int32_t>(py));
      return;
    }
    for (int64_t k = desde; k <= hasta; ++k) {
      Plot(static_cast<int32_t>(tendida ? px : px + k), static_cast<int32_t>(tendida ? py + k : py));
    }
  };
  int64_t err = dx + dy;
  while (!(x0 == x1 && y0 == y1)) {
    punto(x0, y0);
    const int64_t e2 = 2 * err;
    if (e2 > dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 < dx) {
      err += dx;
      y0 += sy;
    }
  }
  if (drawLast) punto(x1, y1);
}

void Imagen::FillRect(const Rectangulo& r) {
  const int32_t x0 = std::max(r.left, 0), x1 = std::min(r.right, width_);
  const int32_t y0 = std::max(r.top, 0), y1 = std::min(r.bottom, height_);
  if (x0 >= x1) return;
  // The colour in a local: a store through the pixels could otherwise be taken to
  // change the member, which would then be read again at every pixel.
  const uint32_t color = brushColor_;
  for (int32_t y = y0; y < y1; ++y) {
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x0, x1 - x0, color);
  }
}

void Imagen::FrameRect(const Rectangulo& r) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  const uint32_t keep = penColor_;
  const ModoPluma keepMode = penMode_;
  penColor_ = brushColor_;
  penMode_ = ModoPluma::Copia;
  for (int32_t x = std::max(r.left, 0); x < std::min(r.right, width_); ++x) {
    Plot(x, r.top);
    Plot(x, r.bottom - 1);
  }
  for (int32_t y = std::max(r.top, 0); y < std::min(r.bottom, height_); ++y) {
    Plot(r.left, y);
    Plot(r.right - 1, y);
  }
  penColor_ = keep;
  penMode_ = keepMode;
}

void Imagen::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  // The ellipse inscribed in the box's outer edges; a pixel belongs to it when its
  // centre lies inside. (cx, cy) is the box centre in pixel-centre coordinates.
  const extended cx = (extended(x1) + x2 - 1) / 2, cy = (extended(y1) + y2 - 1) / 2;
  const extended a = (extended(x2) - x1) / 2, b = (extended(y2) - y1) / 2;
  // The columns of row y inside the ellipse, as [lo, hi]; empty when lo > hi.
  auto span = [&](int64_t y, int64_t& lo, int64_t& hi) {
    if (y < y1 || y >= y2) {
      lo = 1;
      hi = 0;
      return;
    }
    const extended t = (y - cy) / b;  // |t| < 1 inside the box
    const extended half = a * std::sqrt(std::max<extended>(0, 1 - t * t));
    lo = std::max<int64_t>(Techo(cx - half - 1e-9L), x1);
    hi = std::min<int64_t>(Piso(cx + half + 1e-9L), x2 - 1);
  };
  // Rows are visited in order, so the spans of the row above, the row and the row
  // below are kept rather than recomputed for every pixel.
  const int64_t rowFirst = std::max<int64_t>(y1, 0), rowLast = std::min<int64_t>(y2 - 1, height_ - 1);
  int64_t loArriba, hiArriba, lo, hi, loAbajo, hiAbajo;
  span(rowFirst - 1, loArriba, hiArriba);
  span(rowFirst, lo, hi);
  for (int64_t y = rowFirst; y <= rowLast; ++y) {
    span(y + 1, loAbajo, hiAbajo);
    const int64_t from = std::max<int64_t>(lo, 0), to = std::min<int64_t>(hi, width_ - 1);
    // A wide pen: the outline is the band between the ellipse and the one inside it
    // by the pen's width, whose columns on this row are [loDentro, hiDentro].
    int64_t loDentro = 1, hiDentro = 0;
    if (grosor_ > 1 && a > grosor_ && b > grosor_) {
      const extended t = (y - cy) / (b - grosor_);
      if (t * t < 1) {
        const extended half = (a - grosor_) * std::sqrt(1 - t * t);
        loDentro = Techo(cx - half - 1e-9L);
        hiDentro = Piso(cx + half + 1e-9L);
      }
    }
    for (int64_t x = from; x <= to; ++x) {
      const bool edge = grosor_ > 1 ? x < loDentro || x > hiDentro
                                    : x == lo || x == hi || x < loArriba || x > hiArriba || x < loAbajo || x > hiAbajo;
      if (edge) {
        Plot(static_cast<int32_t>(x), static_cast<int32_t>(y));
      } else if (brushStyle_ == EstiloBrocha::Solido) {
        pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = brushColor_;
      }
    }
    loArriba = lo;
    hiArriba = hi;
    lo = loAbajo;
    hi = hiAbajo;
  }
}

uint32_t Imagen::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kColorNegro;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Imagen::SetPixel(int32_t x, int32_t y, uint32_t color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color & 0x00FFFFFFu;
}

void Imagen::Draw(int32_t x, int32_t y, const Imagen& picture) {
  const int32_t x0 = std::max(x, 0), x1 = std::min<int64_t>(int64_t{x} + picture.width_, width_);
  const int32_t y0 = std::max(y, 0), y1 = std::min<int64_t>(int64_t{y} + picture.height_, height_);
  for (int32_t row = y0; row < y1; ++row) {
    for (int32_t col = x0; col < x1; ++col) {
      pixels_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(col)] =
          picture.pixels_[static_cast<size_t>(row - y) * static_cast<size_t>(picture.width_) +
                          static_cast<size_t>(col - x)];
    }
  }
}

void Imagen::TextOut(int32_t, int32_t, const std::string&) {}

int32_t Imagen::TextWidth(const std::string& text) {
  // A size in points is taken at the screen's 96 pixels per inch.
  const extended pixeles = font_.puntos > 0 ? font_.puntos * 96.0L / 72.0L : font_.pixeles;
  return Redondea(0.55L * pixeles * static_cast<extended>(text.size()));
}

}  // namespace ondivex
