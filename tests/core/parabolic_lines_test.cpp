#include "contour/parabolic_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "contour/tracer.h"
#include "core/numeric.h"
#include "core/palette.h"
#include "core/raster_picture.h"
#include "core/resource_texts.h"
#include "drawn_surface.h"
#include "formula/evaluator.h"
#include "geometry/fundamental_forms.h"
#include "render/depth_buffer.h"

namespace ondivex {
namespace {

class ParabolicLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    OlvidaLineasParabolicas();
  }
  void TearDown() override {
    OlvidaLineasParabolicas();
    Liquidacion();
  }
  // The traced polylines as lists of parameter points.
  static std::vector<std::vector<vector2>> Lineas() {
    std::vector<std::vector<vector2>> r;
    const ContParam& n = LineasParabolicas();
    const int32_t total = n.empty() ? 0 : n[0].claveNodo;
    for (int32_t i = 1; i <= total; ++i) {
      if (n[i].claveNodo == 1 || r.empty()) r.emplace_back();
      r.back().push_back(n[i].lugar2);
    }
    return r;
  }
};

std::string Escalada(const std::string& f, const char* escala) { return "(" + f + ")*" + escala; }

// The torus (2 + cos v)(cos u, sin u), sin v has K = cos v/(2 + cos v): its parabolic
// lines are v = π/2 and v = 3π/2, each run across the whole u interval. Every traced
// point lies within 1e-6 of them in v, for the figure at ordinary size and scaled by
// 1e-8 and 1e8 (the tolerances follow the figure's size).
TEST_F(ParabolicLinesTest, TorusHasTheTwoCirclesWhereKVanishes) {
  for (const char* escala : {"1", "0.00000001", "100000000"}) {
    SCOPED_TRACE(escala);
    DibujaSuperficieDePrueba(Escalada("(2+cos(v))cos(u)", escala), Escalada("(2+cos(v))sin(u)", escala),
                             Escalada("sin(v)", escala), 0, 2 * pi, 0, 2 * pi);
    ASSERT_TRUE(TrazaLineasParabolicas());
    EXPECT_STREQ(AvisoDeParabolicas(), "");
    std::vector<extended> usPorLinea[2];
    for (const auto& linea : Lineas()) {
      for (const vector2& p : linea) {
        const extended a = std::fabs(p[2] - pi / 2), b = std::fabs(p[2] - 3 * pi / 2);
        ASSERT_LT(std::min(a, b), 1e-6L) << p[1] << " " << p[2];
        usPorLinea[a < b ? 0 : 1].push_back(p[1]);
      }
    }
    // Each circle is covered from u = 0 to 2π, to within a step of the tracer at its
    // ends and without a gap wider than two between.
    for (auto& us : usPorLinea) {
      ASSERT_FALSE(us.empty());
      std::sort(us.begin(), us.end());
      EXPECT_LT(us.front(), 2 * gDatos.maxLongitudSegmento2D);
      EXPECT_GT(us.back(), 2 * pi - 2 * gDatos.maxLongitudSegmento2D);
      for (size_t i = 1; i < us.size(); ++i) EXPECT_LT(us[i] - us[i - 1], 2 * gDatos.maxLongitudSegmento2D) << us[i];
    }
  }
}

// The tracer's gradient of the scaled eg − f², from third derivatives, against central
// differences of the value itself (one forms' step each way) on figures of ordinary and
// extreme size; where a point two steps out cannot be had there is no gradient.
TEST_F(ParabolicLinesTest, GradientAgreesWithDifferencesOfTheValue) {
  struct Caso {
    const char *nombre, *x, *y, *z;
    extended uMin, uMax, vMin, vMax;
    vector2 p;
    bool existe;
  } casos[] = {
      {"torus", "(2+cos(v))cos(u)", "(2+cos(v))sin(u)", "sin(v)", 0, 2 * pi, 0, 2 * pi, Vec2(0.7L, 1.2L), true},
      {"default surface", "cos(u)(2+sin(v))", "sin(u)(2-sin(v))", "cos(v)", 0, 2 * pi, 0, 2 * pi, Vec2(2.1L, 4.4L),
       true},
      {"tiny", "(cos(u)(2+sin(v)))*0.00000001", "(sin(u)(2-sin(v)))*0.00000001", "cos(v)*0.00000001", 0, 2 * pi, 0,
       2 * pi, Vec2(5.3L, 0.4L), true},
      {"huge", "(cos(u)(2+sin(v)))*100000000", "(sin(u)(2-sin(v)))*100000000", "cos(v)*100000000", 0, 2 * pi, 0,
       2 * pi, Vec2(3.3L, 2.9L), true},
      {"skew cubic, narrow v", "u+v", "u v", "u^3+v^3-u v^2", -1, 1, -0.01L, 0.01L, Vec2(0.3L, 0.004L), true},
      {"pole two steps out", "u", "v", "1/u+v^2", 0, 1, -1, 1, Vec2(2.0L / 16000, 0.2L), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ASSERT_NO_FATAL_FAILURE(DibujaSuperficieDePrueba(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax));
    const extended h1 = gDatos.incr[1], h2 = gDatos.incr[2];
    const extended u = c.p[1], v = c.p[2];
    const EstencilDeFormas s = {laFPar(u, v),      laFPar(u - h1, v),      laFPar(u + h1, v), laFPar(u, v - h2),
                                laFPar(u, v + h2), laFPar(u - h1, v - h2), laFPar(u + h1, v + h2)};
    vector2 g;
    ASSERT_EQ(GradienteParabolico(c.p, s, g), c.existe);
    if (!c.existe) continue;
    extended m = 0;
    const vector2 d = Vec2((ValorParabolico(Vec2(u + h1, v), m) - ValorParabolico(Vec2(u - h1, v), m)) / (2 * h1),
                           (ValorParabolico(Vec2(u, v + h2), m) - ValorParabolico(Vec2(u, v - h2), m)) / (2 * h2));
    const extended tamano = std::hypot(d[1] * h1, d[2] * h2);
    ASSERT_GT(tamano, 0);
    EXPECT_LT(std::fabs(g[1] - d[1]) * h1, 1e-4L * tamano) << g[1] << " " << d[1];
    EXPECT_LT(std::fabs(g[2] - d[2]) * h2, 1e-4L * tamano) << g[2] << " " << d[2];
  }
}

// Surfaces without parabolic points show none; surfaces flat everywhere are said to be
// so; formulas that break down (poles, NaN, the overflow substitute, infinities) end
// the lines cleanly; a tracing leaves the contour's list as it was.
TEST_F(ParabolicLinesTest, SurfacesWithoutLinesAndIllBehavedOnes) {
  struct Caso {
    const char *nombre, *x, *y, *z;
    extended uMin, uMax, vMin, vMax;
    int lineas;  // 1 some, 0 none, −1 either
    const char* aviso;
  } casos[] = {
      {"sphere", "cos(v)cos(u)", "cos(v)sin(u)", "sin(v)", 0, 2 * pi, -1.5L, 1.5L, 0, ""},
      {"saddle", "u", "v", "u v", -1, 1, -1, 1, 0, ""},
      {"plane", "u+v", "u-v", "u", -1, 1, -1, 1, 0, sTodaParabolica},
      {"cylinder", "cos(u)", "sin(u)", "v", 0, 2 * pi, -1, 1, 0, sTodaParabolica},
      {"cubic cylinder beside a saddle", "u", "v", "u^3+v^2", -1, 1, -1, 1, 1, ""},
      {"monkey saddle", "u", "v", "u^3-3u v^2", -1, 1, -1, 1, -1, ""},
      {"pole inside", "u", "v", "1/(u^2+v^2-0.25)", -1, 1, -1, 1, -1, ""},
      // Where the formulas give their substitute the surface is flat: K vanishes there.
      {"logarithm of negatives", "u", "v", "ln(u) v^3", -1, 1, -1, 1, -1, sParteParabolica},
      {"overflow", "u", "v", "exp(exp(exp(4u)))+u^3", -1, 1, -1, 1, -1, sParteParabolica},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DibujaSuperficieDePrueba(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax);
    gJoyStick.vectores[1] = Vec3(1, 2, 3);
    CalculaProyecciones();
    const ContParam contorno(gContParam->begin(), gContParam->begin() + (*gContParam)[0].claveNodo + 1);
    const int32_t cuenta = numNodos;
    ASSERT_TRUE(TrazaLineasParabolicas());
    EXPECT_STREQ(AvisoDeParabolicas(), c.aviso);
    if (c.lineas >= 0) {
      EXPECT_EQ(NumeroDeNodosParabolicos() > 0, c.lineas == 1) << NumeroDeNodosParabolicos();
    }
    EXPECT_EQ(numNodos, cuenta);
    for (size_t i = 0; i < contorno.size(); ++i) ASSERT_EQ((*gContParam)[i].lugar2, contorno[i].lugar2) << i;
    // Every node is a finite point of the rectangle with K of either sign or zero
    // nearby (a traced point, or an edge run's).
    const ContParam& n = LineasParabolicas();
    for (int32_t i = 1; i <= n[0].claveNodo; ++i) {
      const vector2 p = n[i].lugar2;
      ASSERT_TRUE(EsFinito(p[1]) && EsFinito(p[2]));
      EXPECT_GE(p[1], c.uMin);
      EXPECT_LE(p[1], c.uMax);
      EXPECT_GE(p[2], c.vMin);
      EXPECT_LE(p[2], c.vMax);
    }
  }
}

// The monkey saddle u, v, u³ − 3uv² has K < 0 everywhere but at its flat point: the
// only parabolic point is the origin, and whatever is traced sits there.
TEST_F(ParabolicLinesTest, MonkeySaddleHasOnlyItsFlatPoint) {
  DibujaSuperficieDePrueba("u", "v", "u^3-3u v^2", -1, 1, -1, 1);
  ASSERT_TRUE(TrazaLineasParabolicas());
  for (const auto& linea : Lineas())
    for (const vector2& p : linea) EXPECT_LT(std::hypot(p[1], p[2]), 0.05L) << p[1] << " " << p[2];
}

// Drawn in their colour in the parameter and projection panels, and over the shaded
// perspective picture only where the surface is seen.
TEST_F(ParabolicLinesTest, DrawnInTheirColourInTheThreePanels) {
  DibujaToro();
  Imagen par(kAnchura, kAltura), proy(kAnchura + 1, kAlturaMenor), persp(kAnchura, kAltura);
  auto cuenta = [](const Imagen& im) {
    return std::count(im.Pixels().begin(), im.Pixels().end(), kColorParabolicas);
  };
  DibujaParabolicasEn2D(par, proy);
  EXPECT_EQ(cuenta(par) + cuenta(proy), 0) << "nothing before a tracing";
  ASSERT_TRUE(TrazaLineasParabolicas());
  DibujaParabolicasEn2D(par, proy);
  persp.Draw(0, 0, *gMundoGrafico);
  DibujaParabolicasPersp(persp);
  EXPECT_GT(cuenta(par), 300);
  EXPECT_GT(cuenta(proy), 100);
  EXPECT_GT(cuenta(persp), 50);
  // In the parameter panel, the rows of v = π/2 and 3π/2.
  for (int32_t x = 20; x < kAnchura - 20; x += 40) {
    bool encontrada = false;
    for (int32_t y = 0; y < kAltura; ++y) encontrada = encontrada || par.Pixel(x, y) == kColorParabolicas;
    EXPECT_TRUE(encontrada) << x;
  }
  // Nothing over the background of the perspective panel: a pixel of the line is a
  // pixel of the surface, or beside one where the line runs along the outline.
  auto superficie = [](int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < kAnchura && y < kAltura && (*gZBuffer)[x][y] != kLejaniaMaxima;
  };
  for (int32_t x = 0; x < kAnchura; ++x) {
    for (int32_t y = 0; y < kAltura; ++y) {
      if (persp.Pixel(x, y) != kColorParabolicas) continue;
      bool cerca = false;
      for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dy = -1; dy <= 1; ++dy) cerca = cerca || superficie(x + dx, y + dy);
      EXPECT_TRUE(cerca) << x << " " << y;
    }
  }
  // Forgotten lines are not drawn.
  OlvidaLineasParabolicas();
  Imagen otro(kAnchura, kAltura), otroProy(kAnchura + 1, kAlturaMenor);
  DibujaParabolicasEn2D(otro, otroProy);
  EXPECT_EQ(cuenta(otro) + cuenta(otroProy), 0);
}

}  // namespace
}  // namespace ondivex
