/*
 * Tests the joystick panel and the seven-vector frame in gJoyStick.vectores.
 * VectorUnitarioSennalado maps a panel pixel onto the front half of the unit sphere.
 * AjustaCamaraAJoyStick rebuilds the frame from the vector typed into vectores[1].
 * TrasladaJoyStick turns the frame by a drag between two sphere points, and PintaJoyStick draws
 * the panel. Each test starts from Inicializa's frame and ends with Liquidacion.
 */
#include "orient/joystick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/global.h"
#include "core/raster_picture.h"

namespace ondivex {
namespace {

class JoyStickTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }

  // Stands for a typed vector: it writes only vectores[1], which AjustaCamaraAJoyStick then reads.
  static void EscribeVector(vector v) {
    gJoyStick.vectores[1] = v;
  }
  // Compares components 1 to 3 after converting them to double. A tolerance of 0 therefore asks
  // for equality at double precision.
  static void ExpectNear(const vector& a, const vector& b, extended tol) {
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(double(a[k]), double(b[k]), double(tol)) << "component " << k;
  }
  // The seven vectors' pairwise dot products: what a rotation must keep.
  static std::array<extended, 49> Gram() {
    // A 7 × 7 table in row order, with the pair (i, j) at (i − 1)·7 + (j − 1).
    std::array<extended, 49> g{};
    for (int i = 1; i <= 7; ++i)
      for (int j = 1; j <= 7; ++j) g[(i - 1) * 7 + (j - 1)] = Dot(gJoyStick.vectores[i], gJoyStick.vectores[j]);
    return g;
  }
  static void ExpectFrameFinite() {
    for (int k = 1; k <= 7; ++k)
      for (int c = 1; c <= 3; ++c) EXPECT_TRUE(std::isfinite(gJoyStick.vectores[k][c])) << k << "," << c;
  }
};

// The panel centre (50, 50) is (1, 0, 0). Moving right raises the second component and moving up
// raises the third, with a radius of 40 pixels. For example, (74, 18) is 24 right and 32 up, which
// gives (0, 24/40, 32/40). Pixels beyond the circle, such as (0, 50), (50, 99) and (100, 0), land
// on the rim in their own direction.
TEST_F(JoyStickTest, PixelsMapOntoTheUnitSphere) {
  struct Case {
    Punto pixel;
    vector expected;
  };
  const extended r = std::sqrt(0.5L);
  const Case cases[] = {
      {{50, 50}, Vec3(1, 0, 0)},   {{90, 50}, Vec3(0, 1, 0)},  {{50, 10}, Vec3(0, 0, 1)},
      {{10, 50}, Vec3(0, -1, 0)},  {{0, 50}, Vec3(0, -1, 0)},  {{50, 99}, Vec3(0, 0, -1)},
      {{100, 0}, Vec3(0, r, r)},   {{74, 18}, Vec3(0, 0.6L, 0.8L)},
  };
  for (const Case& c : cases) {
    ExpectNear(VectorUnitarioSennalado(c.pixel), c.expected, 1e-18L);
  }
  // Over a grid of the whole panel, every result has unit length and a first component that is not
  // negative.
  for (int x = 0; x < 100; x += 7)
    for (int y = 0; y < 100; y += 5) {
      const vector v = VectorUnitarioSennalado({x, y});
      EXPECT_NEAR(double(Length(v)), 1.0, 1e-15) << x << "," << y;
      EXPECT_GE(v[1], 0);
    }
}

// Colours of the reset panel.
TEST_F(JoyStickTest, ResetPanelShowsABlueLineUpAndAPurpleDashOnTop) {
  // With the reset frame, a blue line runs up from the centre to row 12, and a purple dash covers
  // columns 42 to 58 in row 11, just above the line's end.
  Imagen panel(kLadoPanEsf, kLadoPanEsf);
  PintaJoyStick(panel);
  const uint32_t azul = (*gPaleta)[cAzulMedio], morado = (*gPaleta)[cMoradoMedio], gris = (*gPaleta)[cGrisMedio];
  for (int y = 12; y <= 50; ++y) EXPECT_EQ(panel.Pixel(50, y), azul) << "row " << y;
  EXPECT_NE(panel.Pixel(50, 51), azul);
  for (int x = 42; x <= 58; ++x) EXPECT_EQ(panel.Pixel(x, 11), morado) << "column " << x;
  EXPECT_NE(panel.Pixel(41, 11), morado);
  EXPECT_NE(panel.Pixel(59, 11), morado);
  EXPECT_NE(panel.Pixel(50, 12), morado);
  // The grey outline lies within the sphere's square and goes round it; the corners
  // stay white.
  int grises = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (panel.Pixel(x, y) == gris) {
        ++grises;
        EXPECT_TRUE(gCuadrado.Contiene(x, y)) << x << "," << y;
        // dx and dy are twice the offset from the centre (49.5, 49.5), so the grey outline must
        // lie within 1.5 pixels of radius 39.5.
        const int dx = 2 * x - 99, dy = 2 * y - 99;
        EXPECT_NEAR(std::sqrt(double(dx * dx + dy * dy)) / 2, 39.5, 1.5) << x << "," << y;
      }
  EXPECT_GT(grises, 200);
  EXPECT_EQ(panel.Pixel(1, 1), kColorBlanco);
  EXPECT_EQ(panel.Pixel(98, 98), kColorBlanco);
}

// A direction straight at the viewer is drawn as red pixels 8 away from the centre, with the
// centre left white and no blue line anywhere.
TEST_F(JoyStickTest, TypedVectorTowardsTheViewerGivesARedSquareAndNoLine) {
  EscribeVector(Vec3(1, 0, 0));
  ASSERT_EQ(AjustaCamaraAJoyStick(), cGoodStick);
  ExpectNear(gJoyStick.vectores[1], Vec3(1, 0, 0), 1e-18L);
  Imagen panel(kLadoPanEsf, kLadoPanEsf);
  PintaJoyStick(panel);
  const uint32_t rojo = (*gPaleta)[cRojoOjo], azul = (*gPaleta)[cAzulMedio];
  for (Punto p : {Punto{58, 50}, Punto{42, 50}, Punto{50, 42}, Punto{50, 58}, Punto{42, 42}, Punto{58, 58}})
    EXPECT_EQ(panel.Pixel(p.x, p.y), rojo) << p.x << "," << p.y;
  EXPECT_EQ(panel.Pixel(50, 50), kColorBlanco);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) EXPECT_NE(panel.Pixel(x, y), azul);
}

// Each typed vector, of any length or direction, must survive the rebuild within 1e-15 of its own
// length. The dot products among vectors 2 to 7 must match the reset frame's, so the frame is only
// turned. Axes 6 and 7 must be perpendicular to the direction.
TEST_F(JoyStickTest, RebuildKeepsTheTypedLengthAndTurnsTheWholeFrame) {
  const vector typed[] = {Vec3(2, 0, 0.0001L), Vec3(0.3L, -4, 1), Vec3(-1, -1, -1), Vec3(1e-9L, 0, 5),
                          Vec3(0, 0, 7)};
  for (const vector& t : typed) {
    ASSERT_TRUE(Inicializa());
    const auto gramReset = Gram();
    EscribeVector(t);
    ASSERT_EQ(AjustaCamaraAJoyStick(), cGoodStick);
    const extended a = Length(t);
    ExpectNear(gJoyStick.vectores[1], t, 1e-15L * a);
    // Axes stay unit and perpendicular to the direction; the marker stays around it.
    const auto gram = Gram();
    for (int i = 2; i <= 7; ++i)
      for (int j = 2; j <= 7; ++j)
        EXPECT_NEAR(double(gram[(i - 1) * 7 + (j - 1)]), double(gramReset[(i - 1) * 7 + (j - 1)]), 1e-12);
    EXPECT_NEAR(double(Dot(gJoyStick.vectores[1], gJoyStick.vectores[6])), 0, 1e-15);
    EXPECT_NEAR(double(Dot(gJoyStick.vectores[1], gJoyStick.vectores[7])), 0, 1e-15);
  }
  // Rebuilding from the frame left by the last case, (0, 0, 7), still gives the typed length 2.
  EscribeVector(Vec3(2, 0, 0.0001L));
  AjustaCamaraAJoyStick();
  EXPECT_NEAR(double(Length(gJoyStick.vectores[1])), 2.0, 1e-8);
}

// Straight down is exactly opposite the reset direction (0, 0, 1). The vector is kept exactly,
// axes 6 and 7 become (1, 0, 0) and (0, −1, 0) at double precision, and the panel for the last
// length shows a line from row 50 down to 88 with the dash at row 89.
TEST_F(JoyStickTest, StraightDownIsAHalfTurnShownAndUsedAsTyped) {
  for (extended len : {1.0L, 3.0L}) {
    ASSERT_TRUE(Inicializa());
    EscribeVector(Vec3(0, 0, -len));
    ASSERT_EQ(AjustaCamaraAJoyStick(), cGoodStick);
    EXPECT_EQ(gJoyStick.vectores[1], Vec3(0, 0, -len));
    ExpectNear(gJoyStick.vectores[6], Vec3(1, 0, 0), 0);
    ExpectNear(gJoyStick.vectores[7], Vec3(0, -1, 0), 0);
    ExpectFrameFinite();
  }
  Imagen panel(kLadoPanEsf, kLadoPanEsf);
  PintaJoyStick(panel);
  const uint32_t azul = (*gPaleta)[cAzulMedio], morado = (*gPaleta)[cMoradoMedio];
  for (int y = 50; y <= 88; ++y) EXPECT_EQ(panel.Pixel(50, y), azul) << "row " << y;
  for (int x = 42; x <= 58; ++x) EXPECT_EQ(panel.Pixel(x, 89), morado) << "column " << x;
}

// None of these drags may change the frame at all: two pairs of opposite rim points, a zero
// vector, a NaN component and an infinite component.
TEST_F(JoyStickTest, DragsThatGiveNoRotationLeaveTheFrameAlone) {
  EscribeVector(Vec3(0.2L, 0.5L, 0.7L));
  AjustaCamaraAJoyStick();
  const DatosJoyStick before = gJoyStick;
  const vector arriba = VectorUnitarioSennalado({50, 0});   // (0, 0, 1) on the rim
  const vector abajo = VectorUnitarioSennalado({50, 100});  // (0, 0, -1)
  const extended nan = std::nan("");
  const std::pair<vector, vector> drags[] = {
      {arriba, abajo},
      {VectorUnitarioSennalado({0, 50}), VectorUnitarioSennalado({100, 50})},
      {Vec3(0, 0, 0), Vec3(0, 1, 0)},
      {Vec3(nan, 0, 1), Vec3(0, 1, 0)},
      {Vec3(0, 0, 1), Vec3(0, INFINITY, 0)},
  };
  for (const auto& [e1, e2] : drags) {
    TrasladaJoyStick(e1, e2);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(gJoyStick.vectores[k], before.vectores[k]) << k;
  }
}

TEST_F(JoyStickTest, DragCarriesTheFirstPointOntoTheSecond) {
  // Pointing at the viewer, a drag from the centre to a pixel outside the circle turns
  // the direction onto the rim, towards that pixel.
  EscribeVector(Vec3(1, 0, 0));
  AjustaCamaraAJoyStick();
  const auto gram = Gram();
  TrasladaJoyStick(VectorUnitarioSennalado({50, 50}), VectorUnitarioSennalado({100, 50}));
  // With the whole Gram table kept within 1e-13, the drag is a pure rotation.
  ExpectNear(gJoyStick.vectores[1], Vec3(0, 1, 0), 1e-18L);
  const auto after = Gram();
  for (size_t i = 0; i < gram.size(); ++i) EXPECT_NEAR(double(after[i]), double(gram[i]), 1e-13);

  // Each pair of neighbouring points on this path is tried from a frame reset with
  // InicializaJoyStick. vectores[1] is written again after the reset so that each drag starts
  // exactly from e1, and the drag must end on e2.
  const Punto path[] = {{50, 50}, {55, 48}, {61, 40}, {70, 33}, {20, 80}};
  for (size_t i = 0; i + 1 < std::size(path); ++i) {
    const vector e1 = VectorUnitarioSennalado(path[i]), e2 = VectorUnitarioSennalado(path[i + 1]);
    EscribeVector(e1);
    InicializaJoyStick();
    EscribeVector(e1);
    TrasladaJoyStick(e1, e2);
    ExpectNear(gJoyStick.vectores[1], e2, 1e-17L);
  }
}

// A zero, NaN or infinite typed vector gives cBadStick, and the frame stays finite with a third
// direction component near 1.
TEST_F(JoyStickTest, UnusableTypedVectorsAreRefusedWithASoundFrame) {
  const extended nan = std::nan("");
  const vector bad[] = {Vec3(0, 0, 0), Vec3(nan, 1, 1), Vec3(INFINITY, 0, 0)};
  for (const vector& v : bad) {
    ASSERT_TRUE(Inicializa());
    EscribeVector(v);
    EXPECT_EQ(AjustaCamaraAJoyStick(), cBadStick);
    ExpectFrameFinite();
    EXPECT_NEAR(double(gJoyStick.vectores[1][3]), 1.0, 1e-12);
  }
  // Huge but finite components still give a direction.
  EscribeVector(Vec3(0, 1e4000L, 1e4000L));
  EXPECT_EQ(AjustaCamaraAJoyStick(), cGoodStick);
  ExpectFrameFinite();
  EXPECT_NEAR(double(gJoyStick.vectores[1][2] / gJoyStick.vectores[1][3]), 1.0, 1e-15);
}

// However short, a non-zero vector keeps its direction and its length.
TEST_F(JoyStickTest, TinyVectorsKeepTheirDirection) {
  // These run down to the smallest denormal, so results are compared after dividing by the largest
  // component m, where a fixed absolute tolerance would say nothing.
  const vector casos[] = {Vec3(1e-13L, 0, 0), Vec3(0, -3e-13L, 4e-13L), Vec3(0, 0, 1e-5L),
                          Vec3(2e-3000L, 0, -2e-3000L), Vec3(std::numeric_limits<extended>::denorm_min(), 0, 0)};
  for (const vector& v : casos) {
    ASSERT_TRUE(Inicializa());
    EscribeVector(v);
    EXPECT_EQ(AjustaCamaraAJoyStick(), cGoodStick);
    ExpectFrameFinite();
    const vector& r = gJoyStick.vectores[1];
    const extended m = std::max({std::fabs(v[1]), std::fabs(v[2]), std::fabs(v[3])});
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(double(r[k] / m), double(v[k] / m), 1e-15) << k;
    // The projection plane's axes are perpendicular to it.
    EXPECT_NEAR(double(Dot(gJoyStick.vectores[6], r / m)), 0.0, 1e-15);
    EXPECT_NEAR(double(Dot(gJoyStick.vectores[7], r / m)), 0.0, 1e-15);
  }
}

}  // namespace
}  // namespace ondivex
