/*
 * Tests the pixel drawing of Imagen: lines that stop before their end pixel, wide pens repeated
 * across the line's main direction, exclusive-or and Mezcla pen modes, clipping of far or outside
 * shapes, ellipse outlines and fills, and copying one picture into another. Each case draws on a
 * fresh white picture and checks the exact set of painted pixels.
 */
#include "core/raster_picture.h"

#include <gtest/gtest.h>

#include "core/numeric.h"

#include <set>
#include <utility>

namespace ondivex {
namespace {

// Colours keep red in the low byte, so these two are pure red and pure blue.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;

// A set makes the comparison independent of drawing order and ignores repeats.
std::set<std::pair<int, int>> PixelsOf(const Imagen& p, uint32_t colour) {
  std::set<std::pair<int, int>> s;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (p.Pixel(x, y) == colour) s.insert({x, y});
  return s;
}

TEST(RasterPicture, LinesLeaveOutTheirEndPixel) {
  struct LineCase {
    int x0, y0, x1, y1;
    std::set<std::pair<int, int>> expected;
  };
  // For 0,0 to 4,2 x advances every pixel and y steps up at x = 2, so (4,2) is left out; drawn
  // backwards, (0,0) is left out instead, and a zero-length line paints nothing.
  const LineCase cases[] = {
      {1, 1, 5, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {2, 5, 2, 2, {{2, 5}, {2, 4}, {2, 3}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}}},
      {3, 3, 3, 3, {}},
  };
  for (const auto& c : cases) {
    Imagen p(10, 10);
    p.SetPenColor(kRed);
    p.MoveTo(c.x0, c.y0);
    p.LineTo(c.x1, c.y1);
    EXPECT_EQ(PixelsOf(p, kRed), c.expected) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
}

// A wide pen: the line's pixels repeated across its main direction, centred, still
// without the end pixel; an exclusive-or line toggles each of its pixels once.
TEST(RasterPicture, WideLinesRepeatThePixelsAcrossTheirDirection) {
  struct LineCase {
    int grosor, x0, y0, x1, y1;
    std::set<std::pair<int, int>> expected;
  };
  // Width 2 on the horizontal line adds the row below, width 3 adds rows above and below; the 45°
  // line counts as x-major and repeats down; the steep 0,0 to 2,4 line repeats to the right.
  const LineCase cases[] = {
      {2, 1, 3, 4, 3, {{1, 3}, {2, 3}, {3, 3}, {1, 4}, {2, 4}, {3, 4}}},
      {3, 1, 3, 4, 3, {{1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}, {1, 4}, {2, 4}, {3, 4}}},
      {2, 5, 1, 5, 4, {{5, 1}, {6, 1}, {5, 2}, {6, 2}, {5, 3}, {6, 3}}},
      {2, 0, 0, 2, 2, {{0, 0}, {0, 1}, {1, 1}, {1, 2}}},
      {2, 0, 0, 2, 4, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}},
      {1, 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
  };
  for (const auto& c : cases) {
    Imagen p(10, 10);
    p.SetGrosor(c.grosor);
    p.SetPenColor(kRed);
    p.MoveTo(c.x0, c.y0);
    p.LineTo(c.x1, c.y1);
    EXPECT_EQ(PixelsOf(p, kRed), c.expected) << c.grosor << ": " << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
  // From (3,30) to (35,7) x is the main direction: 32 pixels drawn, times width 3 gives 96, each
  // 0x0F0F0F xor 0x00FF00 = 0x0FF00F.
  Imagen p(40, 40, 0x0F0F0F);
  p.SetGrosor(3);
  p.SetPenColor(0x00FF00);
  p.SetPenMode(ModoPluma::Xor);
  p.MoveTo(3, 30);
  p.LineTo(35, 7);
  EXPECT_EQ(PixelsOf(p, 0x0FF00F).size(), 3u * 32u) << "every pixel toggled exactly once";
  p.MoveTo(3, 30);
  p.LineTo(35, 7);
  EXPECT_EQ(PixelsOf(p, 0x0F0F0F).size(), 40u * 40u);
  // Widths are held between 1 and 16.
  p.SetGrosor(0);
  EXPECT_EQ(p.Grosor(), 1);
  p.SetGrosor(100);
  EXPECT_EQ(p.Grosor(), 16);
}

TEST(RasterPicture, PenModes) {
  Imagen p(4, 1, 0x0F0F0F);
  p.SetPenColor(0x00FF00);
  p.SetPenMode(ModoPluma::Xor);
  p.MoveTo(0, 0);
  p.LineTo(2, 0);
  EXPECT_EQ(p.Pixel(0, 0), 0x0FF00Fu);
  p.MoveTo(0, 0);
  p.LineTo(2, 0);
  EXPECT_EQ(p.Pixel(0, 0), 0x0F0F0Fu) << "a second exclusive-or line restores the picture";
  // The expected 0x0FFF0F equals 0x0F0F0F | 0x00FF00.
  p.SetPenMode(ModoPluma::Mezcla);
  p.MoveTo(2, 0);
  p.LineTo(4, 0);
  EXPECT_EQ(p.Pixel(3, 0), 0x0FFF0Fu);
}

TEST(RasterPicture, FarAwayLinesAreClippedAndDrawTheVisiblePart) {
  Imagen p(20, 20);
  p.SetPenColor(kRed);
  p.MoveTo(-kSaturado, 10);
  p.LineTo(kSaturado, 10);  // must not walk 2^31 pixels
  for (int x = 0; x < 20; ++x) EXPECT_EQ(p.Pixel(x, 10), kRed) << x;
  // This line lies wholly left of the picture, so the count stays at the 20 pixels of row 10.
  p.MoveTo(-kSaturado, -kSaturado);
  p.LineTo(-kSaturado, kSaturado);
  EXPECT_EQ(PixelsOf(p, kRed).size(), 20u);
}

TEST(RasterPicture, EllipseOutlineIsItsPixelsWithAnOutsideNeighbour) {
  // The boxes include ones partly outside, one far larger than the picture and thin or tiny ones.
  const Rectangulo cajas[] = {{2, 3, 60, 40}, {-30, -10, 50, 45}, {5, 5, 7, 30}, {10, 10, 14, 13},
                              {-1000000, -999990, 1000100, 1000050}, {40, -20, 90, 70}};
  for (const Rectangulo& c : cajas) {
    Imagen p(64, 48);
    p.SetPenColor(kRed);
    p.SetBrushColor(kBlue);
    p.Ellipse(c.left, c.top, c.right, c.bottom);
    auto pintado = [&](int x, int y) { return p.Pixel(x, y) != kColorBlanco; };
    int pintados = 0;
    // Only pixels with all four neighbours inside the picture are checked; painted pixels beside
    // white must be pen, the rest brush.
    for (int y = 1; y < 47; ++y) {
      for (int x = 1; x < 63; ++x) {
        if (!pintado(x, y)) continue;
        ++pintados;
        const bool borde = !pintado(x - 1, y) || !pintado(x + 1, y) || !pintado(x, y - 1) || !pintado(x, y + 1);
        ASSERT_EQ(p.Pixel(x, y), borde ? kRed : kBlue) << c.left << "," << c.top << " at " << x << "," << y;
      }
    }
    EXPECT_GT(pintados, 0) << c.left << "," << c.top;
  }
}

// With a wide pen the outline is a ring as wide as the pen: across it, along the
// middle row and column, there are exactly that many outline pixels on each side,
// and the inside keeps the brush.
TEST(RasterPicture, EllipseOutlineTakesThePenWidth) {
  for (int grosor : {2, 3, 5}) {
    Imagen p(64, 48);
    p.SetPenColor(kRed);
    p.SetBrushColor(kBlue);
    p.SetGrosor(grosor);
    p.Ellipse(2, 3, 61, 44);
    int izquierda = 0, derecha = 0, arriba = 0, abajo = 0;
    // Counting red on the middle row and column either side of (31,23) measures the ring's
    // thickness.
    for (int x = 0; x < 64; ++x) (x < 31 ? izquierda : derecha) += p.Pixel(x, 23) == kRed;
    for (int y = 0; y < 48; ++y) (y < 23 ? arriba : abajo) += p.Pixel(31, y) == kRed;
    EXPECT_EQ(izquierda, grosor);
    EXPECT_EQ(derecha, grosor);
    EXPECT_EQ(arriba, grosor);
    EXPECT_EQ(abajo, grosor);
    EXPECT_EQ(p.Pixel(31, 23), kBlue) << grosor;
    // No gap: every painted pixel with white beside it is outline.
    for (int y = 1; y < 47; ++y) {
      for (int x = 1; x < 63; ++x) {
        if (p.Pixel(x, y) == kColorBlanco) continue;
        const bool borde = p.Pixel(x - 1, y) == kColorBlanco || p.Pixel(x + 1, y) == kColorBlanco ||
                           p.Pixel(x, y - 1) == kColorBlanco || p.Pixel(x, y + 1) == kColorBlanco;
        if (borde) {
          ASSERT_EQ(p.Pixel(x, y), kRed) << grosor << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(RasterPicture, RectanglesEllipseAndDrawAreClipped) {
  Imagen p(10, 10);
  p.SetBrushColor(kBlue);
  // Clipped to x 0..2 and y 0..1, which gives 6 pixels, so right and bottom are exclusive.
  p.FillRect({-5, -5, 3, 2});
  EXPECT_EQ(PixelsOf(p, kBlue).size(), 6u);
  Imagen q(20, 20);
  q.SetPenColor(kRed);
  q.SetBrushColor(kBlue);
  q.Ellipse(10, 10, 90, 90);  // mostly outside: clipped, no crash
  q.Ellipse(2, 2, 11, 11);
  // The outline of a circle is symmetric and stays inside its box.
  for (auto [x, y] : PixelsOf(q, kRed)) {
    if (x >= 11 || y >= 11) continue;
    EXPECT_EQ(q.Pixel(12 - x, y), kRed) << x << "," << y;
    EXPECT_EQ(q.Pixel(x, 12 - y), kRed) << x << "," << y;
    EXPECT_GE(x, 2);
    EXPECT_GE(y, 2);
  }
  EXPECT_EQ(q.Pixel(6, 6), kBlue) << "the inside takes the brush";
  EXPECT_EQ(q.Pixel(2, 6), kRed);
  EXPECT_EQ(q.Pixel(10, 6), kRed);
  EXPECT_EQ(q.Pixel(11, 6), kColorBlanco) << "right edge exclusive";
  // Draw offsets q by (5,5), so p(9,9) takes q(4,4).
  p.Draw(5, 5, q);
  EXPECT_EQ(p.Pixel(9, 9), q.Pixel(4, 4));
  p.Draw(-1000, 7, q);  // entirely outside: nothing happens
  EXPECT_EQ(p.Pixel(0, 7), kColorBlanco);
}

TEST(RasterPicture, EllipsesFillTheirBoxFromEdgeToEdge) {
  struct EllipseCase {
    int x1, y1, x2, y2;
    std::set<std::pair<int, int>> expected;
  };
  // With right and bottom exclusive, a 1×1 box paints one pixel, a 2×2 box four and a 3×1 box one
  // row, all as outline.
  const EllipseCase cases[] = {
      {3, 3, 4, 4, {{3, 3}}},
      {3, 3, 5, 5, {{3, 3}, {4, 3}, {3, 4}, {4, 4}}},
      {2, 2, 5, 3, {{2, 2}, {3, 2}, {4, 2}}},
  };
  for (const auto& c : cases) {
    Imagen p(10, 10);
    p.SetPenColor(kRed);
    p.Ellipse(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(PixelsOf(p, kRed), c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
  // A circle touches all four sides of its box, symmetrically.
  Imagen p(100, 100);
  p.SetPenColor(kRed);
  p.Ellipse(10, 10, 90, 90);
  // The box covers 10..89, centred between 49 and 50, so both middle columns touch the top.
  for (auto [x, y] : std::initializer_list<std::pair<int, int>>{{49, 10}, {50, 10}, {49, 89}, {10, 50}, {89, 49}}) {
    EXPECT_EQ(p.Pixel(x, y), kRed) << x << "," << y;
  }
  // The square box makes the outline symmetric about both centre lines and the diagonal.
  for (auto [x, y] : PixelsOf(p, kRed)) {
    EXPECT_EQ(p.Pixel(99 - x, y), kRed) << x << "," << y;
    EXPECT_EQ(p.Pixel(x, 99 - y), kRed) << x << "," << y;
    EXPECT_EQ(p.Pixel(y, x), kRed) << x << "," << y;
  }
}

}  // namespace
}  // namespace ondivex
