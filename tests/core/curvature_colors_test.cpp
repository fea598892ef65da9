/*
 * Tests of the curvature colouring: TintaColor pushes a packed colour towards red or blue by a
 * signed tone while keeping its channel sum. The fixture draws a parametric surface once in normal
 * colours, then repaints it in curvature colours, so the two pictures can be compared pixel by
 * pixel. SetUp needs Inicializa to succeed and TearDown calls Liquidacion around every fixture
 * test. Surfaces whose curvature sign is known (sphere, catenoid, torus) check the warm and cool
 * split. The last test compares per-node tones taken from the exact curvature with those from the
 * cheap computation over the net.
 */
#include "render/curvature_colors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/global.h"
#include "core/raster_picture.h"
#include "geometry/fundamental_forms.h"
#include "render/drawing_pass.h"
#include "render/sampling.h"
#include "surface_setup.h"

namespace ondivex {
namespace {

// Byte k of a colour packed as Rgb packs it, red in byte 0 and blue in byte 2; Suma adds the three
// channels as a measure of brightness.
int Canal(uint32_t c, int k) { return static_cast<int>((c >> (8 * k)) & 0xFF); }
int Suma(uint32_t c) { return Canal(c, 0) + Canal(c, 1) + Canal(c, 2); }
uint32_t Rgb(int r, int g, int b) { return static_cast<uint32_t>(r | g << 8 | b << 16); }

TEST(CurvatureTint, KeepsTheBrightnessAndTurnsWarmOrCoolWithTheSign) {
  const uint32_t colores[] = {Rgb(8, 62, 34), Rgb(147, 255, 198), Rgb(89, 48, 4), Rgb(255, 197, 135),
                              Rgb(0, 31, 85), Rgb(128, 128, 128)};
  for (uint32_t c : colores) {
    for (extended tono : {-1.0L, -0.5L, -0.03L, 0.0L, 0.03L, 0.5L, 1.0L}) {
      const uint32_t t = TintaColor(c, tono);
      // The channel sum may drift by at most 2, which leaves room for rounding in each channel.
      EXPECT_LE(std::abs(Suma(t) - Suma(c)), 2) << std::hex << c << " " << static_cast<double>(tono);
      if (tono > 0) {
        EXPECT_GE(Canal(t, 0), Canal(t, 2));
      }
      if (tono < 0) {
        EXPECT_GE(Canal(t, 2), Canal(t, 0));
      }
      // A zero tone yields a grey of the same brightness rather than the original colour: all
      // three channels end within 1 of each other.
      if (tono == 0) {
        EXPECT_LE(std::abs(Canal(t, 0) - Canal(t, 2)), 1);
        EXPECT_LE(std::abs(Canal(t, 1) - Canal(t, 2)), 1);
      }
    }
    // Saturation grows with the tone.
    EXPECT_LT(Canal(TintaColor(c, 0.2L), 0) - Canal(TintaColor(c, 0.2L), 2),
              Canal(TintaColor(c, 1), 0) - Canal(TintaColor(c, 1), 2) + 1);
  }
  // White and black stay as they are at the two ends of brightness.
  EXPECT_EQ(TintaColor(0xFFFFFF, 1), 0xFFFFFFu);
  EXPECT_EQ(TintaColor(0, -1), 0u);
  // Worked example: grey 128 sums to 384; tone 1 gives 244 + 140 + 0 = 384, the same brightness
  // pushed fully warm; tone −1 swaps red and blue.
  EXPECT_EQ(TintaColor(Rgb(128, 128, 128), 1), Rgb(244, 140, 0));
  EXPECT_EQ(TintaColor(Rgb(128, 128, 128), -1), Rgb(0, 140, 244));
}

TEST(CurvatureTint, ScaleText) {
  // The first value is printed with a minus sign and the second with a plus, to three significant
  // digits; a zero gets no sign.
  EXPECT_EQ(TextoEscalaCurvatura({1, 0.333333L}), "K from \u22121 to +0.333");
  EXPECT_EQ(TextoEscalaCurvatura({0, 2.5e-5L}), "K from 0 to +2.5e-05");
}

class CurvatureColors : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }

  // Draws the surface in the normal colours and then in curvature colours.
  void Dibuja(const char* x, const char* y, const char* z, extended uMin, extended uMax, extended vMin,
              extended vMax, int32_t n = 50) {
    PonSuperficie(x, y, z, uMin, uMax, vMin, vMax, n);
    // An empty string means the pass succeeded; RepintaSuperficie then repaints the same surface
    // and view with the flag on.
    ASSERT_EQ(DibujaPerspectiva(false), "");
    normal = gMundoGrafico->Pixels();
    gColoresCurvatura = true;
    RepintaSuperficie();
    curvatura = gMundoGrafico->Pixels();
  }
  // Painted pixels that are clearly warm (red above blue) and clearly cool.
  void Cuenta(long& pintados, long& calidos, long& frios) const {
    pintados = calidos = frios = 0;
    for (size_t k = 0; k < normal.size(); ++k) {
      // The same pixels are painted, at the same brightness.
      ASSERT_EQ(normal[k] == kColorBlanco, curvatura[k] == kColorBlanco) << k;
      ASSERT_LE(std::abs(Suma(normal[k]) - Suma(curvatura[k])), 2) << k;
      if (normal[k] == kColorBlanco) continue;
      ++pintados;
      const int rb = Canal(curvatura[k], 0) - Canal(curvatura[k], 2);
      // Only red-minus-blue gaps beyond 8 count, so near-grey pixels are neither warm nor cool.
      calidos += rb > 8;
      frios += rb < -8;
    }
  }

  std::vector<uint32_t> normal, curvatura;
};

TEST_F(CurvatureColors, SphereIsWarmAndCatenoidCool) {
  long pintados, calidos, frios;
  Dibuja("cos(u)cos(v)", "sin(u)cos(v)", "sin(v)", 0, 2 * pi, -pi / 2, pi / 2);
  Cuenta(pintados, calidos, frios);
  EXPECT_GT(pintados, 10000);
  // The sphere's curvature is positive everywhere, so not one pixel may come out cool.
  EXPECT_EQ(frios, 0);
  EXPECT_GT(calidos, pintados * 9 / 10);

  Dibuja("ch(v)cos(u)", "ch(v)sin(u)", "v", 0, 2 * pi, -1, 1);
  Cuenta(pintados, calidos, frios);
  EXPECT_GT(pintados, 10000);
  EXPECT_EQ(calidos, 0);
  EXPECT_GT(frios, pintados * 9 / 10);
}

TEST_F(CurvatureColors, TorusIsWarmOutsideCoolInsideAndGreyOnTopAndBottom) {
  // With n = 48 the nodes j = 12 and 36 sit at v = π/2 and 3π/2, where cos v is 0, so the grey
  // branch below has nodes to test.
  const int32_t n = 48;
  Dibuja("(2+cos(v))cos(u)", "(2+cos(v))sin(u)", "sin(v)", 0, 2 * pi, 0, 2 * pi, n);
  long pintados, calidos, frios;
  Cuenta(pintados, calidos, frios);
  EXPECT_GT(calidos, pintados / 5);
  EXPECT_GT(frios, pintados / 10);
  for (int32_t i = 0; i <= n; ++i) {
    for (int32_t j = 0; j <= n; ++j) {
      const extended cosV = std::cos(2 * pi * j / n);
      const extended tono = TonoDeNodo(i, j);
      // The sign of the torus's curvature follows cos v; nodes inside the band |cos v| ≤ 0.2 are
      // not checked against a sign.
      if (cosV > 0.2L) {
        EXPECT_GT(tono, 0.2L) << i << " " << j;
      } else if (cosV < -0.2L) {
        EXPECT_LT(tono, -0.1L) << i << " " << j;
      } else if (std::fabs(cosV) < 1e-6L) {
        EXPECT_LT(std::fabs(tono), 0.01L) << i << " " << j;  // v = π/2 and 3π/2
      }
    }
  }
}

TEST_F(CurvatureColors, SwitchingBackGivesTheNormalPictureByteForByte) {
  Dibuja(kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi);
  // The pictures must differ first, or the byte-for-byte equality that follows would prove
  // nothing.
  EXPECT_NE(curvatura, normal);
  gColoresCurvatura = false;
  RepintaSuperficie();
  EXPECT_EQ(gMundoGrafico->Pixels(), normal);
  // A whole pass in curvature colours leaves nothing behind that a normal pass sees.
  gColoresCurvatura = true;
  ASSERT_EQ(DibujaPerspectiva(false), "");
  EXPECT_EQ(gMundoGrafico->Pixels(), curvatura);
  gColoresCurvatura = false;
  ASSERT_EQ(DibujaPerspectiva(false), "");
  EXPECT_EQ(gMundoGrafico->Pixels(), normal);
}

// The net's second differences against Curvatura at every node: the colours may take
// the cheap way only where it agrees with the exact one.
TEST_F(CurvatureColors, NetDifferencesAgreeWithTheCurvatureAtEachNode) {
  const struct {
    const char *x, *y, *z;
    extended uMin, uMax, vMin, vMax;
    int32_t n;
  } superficies[] = {
      {"cos(u)cos(v)", "sin(u)cos(v)", "sin(v)", 0, 2 * pi, -pi / 2, pi / 2, 50},
      {"ch(v)cos(u)", "ch(v)sin(u)", "v", 0, 2 * pi, -1, 1, 50},
      {"(2+cos(v))cos(u)", "(2+cos(v))sin(u)", "sin(v)", 0, 2 * pi, 0, 2 * pi, 50},
      {kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi, 50},
      {kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi, 126},
      {"u", "v", "u^3-3u v^2", -1, 1, -1, 1, 50},
  };
  for (const auto& s : superficies) {
    {
      const int32_t n = s.n;
      PonSuperficie(s.x, s.y, s.z, s.uMin, s.uMax, s.vMin, s.vMax, n);
      ASSERT_EQ(DibujaPerspectiva(false), "");
      // The argument true fills each node from the exact curvature, false from the cheap way; both
      // passes must agree on which nodes are undefined.
      CalculaCurvaturasDeLaRed(true);
      std::vector<extended> exactas, tonosExactos;
      for (int32_t i = 0; i <= n; ++i) {
        for (int32_t j = 0; j <= n; ++j) {
          exactas.push_back(CurvaturaDeNodo(i, j));
          tonosExactos.push_back(TonoDeNodo(i, j));
        }
      }
      CalculaCurvaturasDeLaRed(false);
      extended peor = 0;
      size_t k = 0;
      for (int32_t i = 0; i <= n; ++i) {
        for (int32_t j = 0; j <= n; ++j, ++k) {
          const bool definida = exactas[k] != kCurvaturaIndefinida;
          EXPECT_EQ(definida, CurvaturaDeNodo(i, j) != kCurvaturaIndefinida) << s.x << " " << i << " " << j;
          peor = std::max(peor, std::fabs(TonoDeNodo(i, j) - tonosExactos[k]));
        }
      }
      // One step of the colour table is 1/32.
      EXPECT_LT(peor, n == 50 ? 0.03L : 0.01L) << s.x << " at density " << n;
    }
  }
}

}  // namespace
}  // namespace ondivex
