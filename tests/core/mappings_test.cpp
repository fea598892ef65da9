/*
 * Tests the vector products, the check for drawable points, the two-way map between the parameter
 * rectangle and the 351-pixel parameter panel, and the perspective projection. The fixture sets up
 * the globals with Inicializa before each test and releases them with Liquidacion afterwards.
 * PonOjoSimple writes an eye and a screen directly into gDatos, so the projection can be checked
 * against numbers worked out by hand.
 */
#include "view/mappings.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/global.h"
#include "view/vector_ops.h"

namespace ondivex {
namespace {

class MappingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }

  // An eye on the z axis looking down at the plane z = 0, whose points are magnified
  // by `escala` and centred at pixel (176, 176); screen down is −y.
  static void PonOjoSimple(extended escala) {
    DatosSuperficie& d = gDatos;
    d.mira = Vec3(0, 0, 10);
    d.nPant = Vec3(0, 0, 1);
    d.hPant = Vec3(1, 0, 0);
    d.vPant = Vec3(0, -1, 0);
    // c1 is the eye's height along the screen normal, 10 here.
    d.c1 = ProdEsc(d.mira, d.nPant);
    d.c0 = -10 * escala;
    d.c2 = 0;
    d.c3 = 0;
    d.qh = -176;
    d.qv = -176;
  }
};

TEST(VectorOps, ProductsFollowTheRightHand) {
  const vector e1 = Vec3(1, 0, 0), e2 = Vec3(0, 1, 0), e3 = Vec3(0, 0, 1);
  EXPECT_EQ(ProdVect(e1, e2), e3);
  EXPECT_EQ(ProdVect(e2, e3), e1);
  EXPECT_EQ(ProdVect(e2, e1), -e3);
  // (2·6 − 3·5, 3·4 − 1·6, 1·5 − 2·4) = (−3, 6, −3). The dot product below is 4 − 10 + 18 = 12.
  EXPECT_EQ(ProdVect(Vec3(1, 2, 3), Vec3(4, 5, 6)), Vec3(-3, 6, -3));
  EXPECT_EQ(ProdEsc(Vec3(1, 2, 3), Vec3(4, -5, 6)), 12.0L);
}

// A point is drawable only when every component is finite and below k1e100 in size: 9.9e99 passes,
// and k1e100 itself is refused.
TEST(VectorOps, DrawablePoints) {
  EXPECT_TRUE(EsPuntoDibujable(Vec3(1, -2, 9.9e99L)));
  EXPECT_FALSE(EsPuntoDibujable(Vec3(1, k1e100, 0)));
  EXPECT_FALSE(EsPuntoDibujable(Vec3(-k1e100, 0, 0)));
  EXPECT_FALSE(EsPuntoDibujable(Vec3(0, 0, std::numeric_limits<extended>::quiet_NaN())));
  EXPECT_FALSE(EsPuntoDibujable(Vec3(std::numeric_limits<extended>::infinity(), 0, 0)));
}

TEST_F(MappingsTest, ParameterPanelCornersAndInverse) {
  DatosSuperficie& d = gDatos;
  d.uMin = -1.25L;
  d.uMax = 2.5L;
  d.vMin = 0.1L;
  d.vMax = 7;
  d.lados2D = Vec2(d.uMax - d.uMin, d.vMax - d.vMin);
  // u runs from column 1 on the left to 351 on the right. v runs from row 351 at the bottom to row
  // 1 at the top.
  EXPECT_EQ(DeR2AVentanaParametros(Vec2(d.uMin, d.vMin)), (Punto{1, 351}));
  EXPECT_EQ(DeR2AVentanaParametros(Vec2(d.uMax, d.vMax)), (Punto{351, 1}));
  EXPECT_EQ(DeR2AVentanaParametros(Vec2(d.uMin, d.vMax)), (Punto{1, 1}));
  const vector2 back = DeVentanaParametrosAR2(1, 351);
  EXPECT_EQ(back[1], d.uMin);
  EXPECT_EQ(back[2], d.vMin);
  // Pixel 176 is the middle of the panel: u = (−1.25 + 2.5)/2 = 0.625 and v = (0.1 + 7)/2 = 3.55.
  const vector2 middle = DeVentanaParametrosAR2(176, 176);
  EXPECT_NEAR(static_cast<double>(middle[1]), (2.5 - 1.25) / 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(middle[2]), 7.1 / 2, 1e-15);
}

// A pixel however far outside the panel (a drag past its edge) maps back to a
// parameter point on its own side of the rectangle, without wrapping around.
TEST_F(MappingsTest, PixelsFarOutsideThePanelMapBackOnTheirOwnSide) {
  DatosSuperficie& d = gDatos;
  d.uMin = 0;
  d.vMin = 0;
  d.lados2D = Vec2(350, 350);
  struct Caso {
    int32_t x, y;
    extended u, v;
  };
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  // With sides of 350 and minima of 0, one pixel is one parameter unit, so u = x − 1 and v = 351 −
  // y. For example, kMin gives u = −2147483649 and kMax gives v = 351 − 2147483647 = −2147483296.
  // Both lie beyond int32, so the map must do its arithmetic outside int32.
  const Caso casos[] = {
      {kMin, kMax, -2147483649.0L, -2147483296.0L},
      {kMax, kMin, 2147483646.0L, 2147483999.0L},
      {kMin + 1, -400, -2147483648.0L, 751},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(DeVentanaParametrosAR2(c.x, c.y), Vec2(c.u, c.v)) << c.x << ", " << c.y;
  }
}

TEST_F(MappingsTest, HalfWayPointsRoundToEven) {
  DatosSuperficie& d = gDatos;
  d.uMin = 0;
  d.vMin = 0;
  d.lados2D = Vec2(350, 350);
  struct Caso {
    extended u, v;
    Punto pixel;
  };
  // The column is 1 + u and the row is 351 − v, and exact halves go to the even neighbour.
  const Caso casos[] = {
      {1.5L, 0.5L, {2, 350}},   // columns 2.5 -> 2, rows 350.5 -> 350
      {2.5L, 1.5L, {4, 350}},   // columns 3.5 -> 4, rows 349.5 -> 350
      {2.25L, 2.75L, {3, 348}}, // no tie: nearest
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(DeR2AVentanaParametros(Vec2(c.u, c.v)), c.pixel) << c.u << ", " << c.v;
  }
}

TEST_F(MappingsTest, PerspectiveProjectionRoundsHalvesToEven) {
  PonOjoSimple(2);
  struct Caso {
    vector x;
    Punto pixel;
  };
  // With escala 2 and the eye at height 10, a point maps to 176 + 2·10/(10 − z)·x along columns
  // and 176 − 2·10/(10 − z)·y along rows. For (10, 20, 5) the factor is 4, which gives column 216
  // and row 96.
  const Caso casos[] = {
      {Vec3(0, 0, 0), {176, 176}},
      {Vec3(0.25L, 0, 0), {176, 176}},    // 176.5
      {Vec3(0.75L, 0, 0), {178, 176}},    // 177.5
      {Vec3(0, -0.25L, 0), {176, 176}},   // row 176.5
      {Vec3(0, 0.75L, 0), {176, 174}},    // row 174.5
      {Vec3(10, 20, 5), {216, 96}},       // nearer points are magnified more
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(Proyeccion(c.x), c.pixel) << c.x[1] << " " << c.x[2] << " " << c.x[3];
  }
}

}  // namespace
}  // namespace ondivex
