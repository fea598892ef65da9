#include "view/depth_segment.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "core/global.h"
#include "core/numeric.h"
#include "core/palette.h"
#include "core/raster_picture.h"
#include "simple_camera.h"
#include "view/vector_ops.h"

namespace ondivex {
namespace {

// An eye at (0, 0, 10) looking down at the plane z = 0 with unit magnification:
// (x, y, 0) lands on pixel (176 + x, 176 − y) at depth round(|(x, y, −10)|).
class DepthSegmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    CamaraSencilla(1, 1);
  }
  void TearDown() override { Liquidacion(); }

  static void SetBuffer(int32_t value) {
    for (auto& column : *gZBuffer) column.fill(value);
  }
  // Hides every pixel from column `from` on.
  static void HideColumnsFrom(int32_t from) {
    for (int32_t x = from; x < kAnchura; ++x) (*gZBuffer)[x].fill(0);
  }
  // The columns of row `row` that are not white.
  static std::set<int32_t> DrawnColumns(const Imagen& picture, int32_t row) {
    std::set<int32_t> drawn;
    for (int32_t x = 0; x < picture.Width(); ++x) {
      if (picture.Pixel(x, row) != kColorBlanco) drawn.insert(x);
    }
    return drawn;
  }
  static size_t DrawnPixels(const Imagen& picture) {
    size_t n = 0;
    for (uint32_t p : picture.Pixels()) n += p != kColorBlanco;
    return n;
  }
  // Columns lo..hi inclusive.
  static std::set<int32_t> Range(int32_t lo, int32_t hi) {
    std::set<int32_t> r;
    for (int32_t x = lo; x <= hi; ++x) r.insert(x);
    return r;
  }
};

TEST_F(DepthSegmentTest, BothEndsHiddenDrawsNothingEvenWhenTheMiddleIsVisible) {
  Imagen picture(kAnchura, kAltura);
  (*gZBuffer)[76].fill(0);   // the first end's column
  (*gZBuffer)[276].fill(0);  // the second end's column
  DibujaSegmento(picture, Vec3(-100, 0, 0), Vec3(100, 0, 0), cAzulOscuro, anchuraAzul);
  EXPECT_EQ(DrawnPixels(picture), 0u);
}

TEST_F(DepthSegmentTest, BothEndsVisibleIsDrawnWholeInTheRampShadeOfWhite) {
  Imagen picture(kAnchura, kAltura);
  picture.SetPenMode(ModoPluma::Xor);
  HideColumnsFrom(100);
  (*gZBuffer)[276].fill(32767);  // only the second end's column is visible again
  DibujaSegmento(picture, Vec3(-100, 0, 0), Vec3(100, 0, 0), cAzulOscuro, anchuraAzul);
  // The whole segment, without its end pixel; over white the shade is the ramp's last.
  EXPECT_EQ(DrawnColumns(picture, 176), Range(76, 275));
  EXPECT_EQ(DrawnPixels(picture), 200u);
  EXPECT_EQ(picture.Pixel(150, 176), (*gPaleta)[cAzulClaro]);
  EXPECT_EQ(picture.PenMode(), ModoPluma::Copia);
}

TEST_F(DepthSegmentTest, ShadeFollowsTheBrightnessUnderTheMiddle) {
  Imagen picture(kAnchura, kAltura, kColorNegro);
  DibujaSegmento(picture, Vec3(-10, 5, 0), Vec3(10, 5, 0), cGrisOscuro, anchuraGris);
  EXPECT_EQ(picture.Pixel(170, 171), (*gPaleta)[cGrisOscuro]);
}

// Given the surface picture, the shade follows it, whatever the canvas holds under the
// middle (a cube line, a contour, another curve).
TEST_F(DepthSegmentTest, GivenTheSurfacePictureTheShadeIgnoresWhatIsDrawnOverIt) {
  const struct {
    uint32_t superficie, encima;
    bool oro;  // the ramp of colour values, else palette entries
    uint32_t esperado;
  } casos[] = {
      {kColorNegro, (*gPaleta)[cGrisMedio], false, (*gPaleta)[cGrisOscuro]},
      {kColorBlanco, kColorNegro, false, (*gPaleta)[cGrisOscuro + anchuraGris - 1]},
      {kColorNegro, kColorBlanco, true, gRampaOro[0]},
      {kColorBlanco, kColorNegro, true, gRampaOro[anchuraOro - 1]},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << std::hex << "surface " << c.superficie << " under " << c.encima);
    const Imagen superficie(kAnchura, kAltura, c.superficie);
    Imagen picture(kAnchura, kAltura, c.encima);
    if (c.oro) {
      DibujaSegmento(picture, Vec3(-10, 5, 0), Vec3(10, 5, 0), gRampaOro.data(), anchuraOro, &superficie);
    } else {
      DibujaSegmento(picture, Vec3(-10, 5, 0), Vec3(10, 5, 0), cGrisOscuro, anchuraGris, &superficie);
    }
    EXPECT_EQ(picture.Pixel(170, 171), c.esperado);
  }
}

TEST_F(DepthSegmentTest, OneVisibleEndIsHalvedUntilPiecesOfThreePixels) {
  Imagen picture(kAnchura, kAltura);
  HideColumnsFrom(151);
  DibujaSegmento(picture, Vec3(-100, 0, 0), Vec3(100, 0, 0), cAzulOscuro, anchuraAzul);
  const std::set<int32_t> drawn = DrawnColumns(picture, 176);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(*drawn.begin(), 76);
  // The last drawn piece ends at most 3 pixels before the first hidden column, and its
  // end pixel is not set.
  EXPECT_GE(*drawn.rbegin(), 146);
  EXPECT_LE(*drawn.rbegin(), 149);
  EXPECT_EQ(drawn, Range(76, *drawn.rbegin()));
}

TEST_F(DepthSegmentTest, PiecesOfAtMostThreePixelsAreDropped) {
  HideColumnsFrom(151);
  struct Caso {
    extended from, to;  // x of the two ends; pixels 176 + x
    std::set<int32_t> drawn;
  };
  const Caso casos[] = {
      {-28, -25, {}},          // 148 -> 151: one end visible, 3 pixels
      {-28, -24, {148, 149}},  // 148 -> 152: the visible half 148 -> 150 is drawn
      {-24, -28, {149, 150}},  // the other way: 150 -> 148, without the pixel 148
      {-27, -25, {}},          // 2 pixels
  };
  for (const Caso& c : casos) {
    Imagen picture(kAnchura, kAltura);
    DibujaSegmento(picture, Vec3(c.from, 0, 0), Vec3(c.to, 0, 0), cAzulOscuro, anchuraAzul);
    EXPECT_EQ(DrawnColumns(picture, 176), c.drawn) << c.from << " -> " << c.to;
  }
}

TEST_F(DepthSegmentTest, AnEndAtTheStoredDepthIsHidden) {
  // (3, 4, 0) and (−3, 4, 0) lie at distance sqrt(125) = 11.18 from the eye: 11 units.
  struct Caso {
    int32_t stored;
    bool drawn;
  };
  for (const Caso& c : {Caso{11, false}, Caso{12, true}}) {
    (*gZBuffer)[179][172] = c.stored;
    (*gZBuffer)[173][172] = c.stored;
    Imagen picture(kAnchura, kAltura);
    DibujaSegmento(picture, Vec3(3, 4, 0), Vec3(-3, 4, 0), cAzulOscuro, anchuraAzul);
    EXPECT_EQ(DrawnPixels(picture) > 0, c.drawn) << "stored " << c.stored;
  }
}

TEST_F(DepthSegmentTest, EndsOnTheBorderColumnsAndRowsAreHidden) {
  // Both ends' depths pass the test, but one end projects to column 0, row 0, or
  // column or row 352, outside the drawing area: only the bisection draws, and never
  // on that column or row.
  const vector ends[] = {Vec3(-176, 0, 0), Vec3(0, 176, 0), Vec3(176, 0, 0), Vec3(0, -176, 0)};
  for (const vector& end : ends) {
    Imagen picture(kAnchura, kAltura);
    DibujaSegmento(picture, Vec3(0, 0, 0), end, cAzulOscuro, anchuraAzul);
    const Punto p{Redondea(176 + end[1]), Redondea(176 - end[2])};
    EXPECT_GT(DrawnPixels(picture), 150u);
    if (p.x < kAnchura && p.y < kAltura) {
      EXPECT_EQ(picture.Pixel(p.x, p.y), kColorBlanco);
    }
  }
}

TEST_F(DepthSegmentTest, HostileEndsTerminateWithoutDrawingOutside) {
  const extended nan = std::numeric_limits<extended>::quiet_NaN();
  const extended inf = std::numeric_limits<extended>::infinity();
  const vector hostile[] = {Vec3(nan, 0, 0), Vec3(inf, 0, 0), Vec3(0, 0, -inf),
                            Vec3(0, 0, 10),             // in the eye plane
                            Vec3(5, 5, 20),             // behind the eye
                            Vec3(1e99L, -1e99L, 0), Vec3(0, 0, 9.999999999L)};
  for (const vector& end : hostile) {
    Imagen picture(kAnchura, kAltura);
    DibujaSegmento(picture, Vec3(1, 1, 0), end, cAzulOscuro, anchuraAzul);
    DibujaSegmento(picture, end, Vec3(1, 1, 0), cAzulOscuro, anchuraAzul);
    EXPECT_EQ(picture.Pixel(0, 0), kColorBlanco);
  }
  Imagen picture(kAnchura, kAltura);
  DibujaSegmento(picture, Vec3(nan, 0, 0), Vec3(nan, 1, 0), cAzulOscuro, anchuraAzul);
  EXPECT_EQ(DrawnPixels(picture), 0u);
}

}  // namespace
}  // namespace ondivex
