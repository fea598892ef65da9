#include "geometry/umbilics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/palette.h"
#include "core/raster_picture.h"
#include "drawn_surface.h"
#include "formula/evaluator.h"
#include "geometry/fundamental_forms.h"
#include "view/mappings.h"
#include "view/vector_ops.h"

namespace ondivex {
namespace {

class UmbilicsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override {
    OlvidaUmbilicos();
    gVerUmbilicos = false;
    Liquidacion();
  }
  static Umbilicos Busca() {
    Umbilicos r;
    EXPECT_TRUE(BuscaUmbilicos(r));
    return r;
  }
};

// "f" scaled by s, as formula text.
std::string Escalada(const std::string& s, const char* f) { return s == "1" ? f : s + "*(" + f + ")"; }

// The ellipsoid with semi-axes 3, 2, 1 has four umbilics, at x = ±3√(5/8), y = 0,
// z = ±√(3/8); the same at any size of the figure and any density, on the seam u = 0
// (= 2π) too, where both sides find the same point.
TEST_F(UmbilicsTest, TheEllipsoidHasFourUmbilicsAtAnySize) {
  const struct {
    const char* escala;
    extended s;
    int32_t nMalla;
  } casos[] = {{"1", 1, 50}, {"1", 1, 126}, {"1e-8", 1e-8L, 50}, {"1e8", 1e8L, 50}, {"1", 1, 13}};
  const extended x0 = 3 * std::sqrt(5.0L / 8), z0 = std::sqrt(3.0L / 8);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.escala) + " at " + std::to_string(c.nMalla));
    const std::string e = c.escala;
    DibujaSuperficieDePrueba(Escalada(e, "3cos(u)cos(v)"), Escalada(e, "2sin(u)cos(v)"), Escalada(e, "sin(v)"), 0,
                             2 * pi, -pi / 2, pi / 2, c.nMalla);
    const Umbilicos r = Busca();
    EXPECT_EQ(r.region, RegionUmbilical::Ninguna);
    ASSERT_EQ(r.puntos.size(), 4u);
    bool visto[2][2] = {};
    for (const Umbilico& u : r.puntos) {
      const vector p = u.punto / c.s;
      EXPECT_NEAR(static_cast<double>(std::fabs(p[1])), static_cast<double>(x0), 1e-6);
      EXPECT_NEAR(static_cast<double>(p[2]), 0, 1e-6);
      EXPECT_NEAR(static_cast<double>(std::fabs(p[3])), static_cast<double>(z0), 1e-6);
      visto[p[1] > 0][p[3] > 0] = true;
      // K = 1/(a² c²)·... at the umbilic both curvatures equal; K is their square.
      EXPECT_GT(u.K * c.s * c.s, 0);
      EXPECT_GE(u.lugar[1], 0);
      EXPECT_LE(u.lugar[1], 2 * pi);
    }
    EXPECT_TRUE(visto[0][0] && visto[0][1] && visto[1][0] && visto[1][1]);
  }
}

// The monkey saddle u, v, u³ − 3uv² is flat at the origin and umbilical nowhere else:
// found on a node, and between nodes by the refinement.
TEST_F(UmbilicsTest, TheMonkeySaddleHasAFlatUmbilicAtTheOrigin) {
  const struct {
    extended uMin, uMax, vMin, vMax;
    int32_t nMalla;
  } casos[] = {{-1, 1, -1, 1, 50}, {-0.93L, 1.1L, -1.07L, 0.95L, 37}, {-1e-3L, 2e-3L, -2e-3L, 1e-3L, 20}};
  for (const auto& c : casos) {
    SCOPED_TRACE(static_cast<double>(c.uMin));
    DibujaSuperficieDePrueba("u", "v", "u^3-3u v^2", c.uMin, c.uMax, c.vMin, c.vMax, c.nMalla);
    const Umbilicos r = Busca();
    EXPECT_EQ(r.region, RegionUmbilical::Ninguna);
    ASSERT_EQ(r.puntos.size(), 1u);
    const extended lado = c.uMax - c.uMin;
    EXPECT_NEAR(static_cast<double>(r.puntos[0].lugar[1] / lado), 0, 1e-6);
    EXPECT_NEAR(static_cast<double>(r.puntos[0].lugar[2] / lado), 0, 1e-6);
    EXPECT_NEAR(static_cast<double>(r.puntos[0].K * lado * lado), 0, 1e-6);
  }
}

// Surfaces umbilical everywhere are said to be so and marked nowhere; a surface with a
// flat piece is partly umbilical; a torus or a helicoid has no umbilic at all.
TEST_F(UmbilicsTest, WholeRegionsAreReportedAndSurfacesWithoutUmbilicsShowNone) {
  const struct {
    const char *x, *y, *z;
    extended uMin, uMax, vMin, vMax;
    RegionUmbilical region;
  } casos[] = {
      {"cos(u)cos(v)", "sin(u)cos(v)", "sin(v)", 0, 2 * pi, -pi / 2, pi / 2, RegionUmbilical::Toda},
      {"5e7cos(u)cos(v)", "5e7sin(u)cos(v)", "5e7sin(v)", 0, 2 * pi, -1.5L, 1.5L, RegionUmbilical::Toda},
      {"u", "v", "2u-3v", -1, 1, -1, 1, RegionUmbilical::Toda},
      {"1e-9u", "1e-9v", "0", -1, 1, -1, 1, RegionUmbilical::Toda},
      {"u", "v", "(u+abs(u))^3", -1, 1, -1, 1, RegionUmbilical::Parte},
      {"(2+cos(v))cos(u)", "(2+cos(v))sin(u)", "sin(v)", 0, 2 * pi, 0, 2 * pi, RegionUmbilical::Ninguna},
      {"v cos(u)", "v sin(u)", "u", 0, 2 * pi, -1, 1, RegionUmbilical::Ninguna},
      {"cos(u)", "sin(u)", "v", 0, 2 * pi, -1, 1, RegionUmbilical::Ninguna},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.x) + ", " + c.y + ", " + c.z);
    DibujaSuperficieDePrueba(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax);
    const Umbilicos r = Busca();
    EXPECT_EQ(r.region, c.region);
    if (c.region != RegionUmbilical::Parte) {
      EXPECT_TRUE(r.puntos.empty());
    }
  }
}

// Poles, domain errors and overflow substitutes: no umbilic outside the domain or at a
// point the formulas cannot give, and every search ends.
TEST_F(UmbilicsTest, PolesAndDomainErrorsLeaveOnlyRealPoints) {
  const char* zs[] = {"1/(u-0.5)", "v/(u-0.5)", "ln(u-0.5)v", "sqrt(0.5-u)+v^2", "tan(3u)v", "exp(1e4u)", "u^2+v^2+sqrt(0.7-u)"};
  for (const char* z : zs) {
    SCOPED_TRACE(z);
    DibujaSuperficieDePrueba("u", "v", z, 0, 1, 0, 1);
    const Umbilicos r = Busca();
    for (const Umbilico& u : r.puntos) {
      EXPECT_TRUE(u.lugar[1] >= 0 && u.lugar[1] <= 1 && u.lugar[2] >= 0 && u.lugar[2] <= 1);
      EXPECT_TRUE(EsPuntoDibujable(u.punto));
      EXPECT_TRUE(std::isfinite(u.K));
    }
  }
  // The paraboloid's one umbilic, at its vertex, with a domain error beyond u = 0.7.
  DibujaSuperficieDePrueba("u", "v", "u^2+v^2+sqrt(0.7-u)*0", -0.5L, 1, -0.5L, 0.5L);
  const Umbilicos r = Busca();
  ASSERT_EQ(r.puntos.size(), 1u);
  EXPECT_NEAR(static_cast<double>(r.puntos[0].lugar[1]), 0, 1e-6);
  EXPECT_NEAR(static_cast<double>(r.puntos[0].lugar[2]), 0, 1e-6);
}

// The marks sit on the umbilics in the parameter and projection panels and on the
// visible ones in perspective, and nowhere else.
TEST_F(UmbilicsTest, MarksAreDrawnAtTheUmbilicsOnly) {
  DibujaSuperficieDePrueba("3cos(u)cos(v)", "2sin(u)cos(v)", "sin(v)", 0, 2 * pi, -pi / 2, pi / 2);
  ASSERT_TRUE(CalculaUmbilicos());
  ASSERT_EQ(gUmbilicos.puntos.size(), 4u);
  Imagen param{kAnchura, kAltura}, proy{gRectProy.right + 1, gRectProy.bottom + 1};
  DibujaUmbilicosEn2D(param, proy);
  const uint32_t tono = (*gPaleta)[cAzulOjo];
  // Every marked pixel lies within the mark's radius of an umbilic's pixel.
  auto cerca = [&](const Imagen& im, auto pixelDe) {
    long marcados = 0;
    for (int32_t y = 0; y < im.Height(); ++y) {
      for (int32_t x = 0; x < im.Width(); ++x) {
        if (im.Pixel(x, y) == kColorBlanco) continue;
        EXPECT_EQ(im.Pixel(x, y), tono);
        bool junto = false;
        for (const Umbilico& u : gUmbilicos.puntos) {
          const Punto c = pixelDe(u);
          junto = junto || (std::abs(c.x - x) + std::abs(c.y - y) <= 4);
        }
        EXPECT_TRUE(junto) << x << "," << y;
        ++marcados;
      }
    }
    return marcados;
  };
  EXPECT_GT(cerca(param, [](const Umbilico& u) { return DeR2AVentanaParametros(u.lugar); }), 40);
  EXPECT_GT(cerca(proy, [](const Umbilico& u) { return DeR2AVentanaProyeccion(u.lugar); }), 40);

  Imagen persp = *gMundoGrafico;
  DibujaUmbilicosPersp(persp);
  long cambiados = 0;
  for (size_t i = 0; i < persp.Pixels().size(); ++i) cambiados += persp.Pixels()[i] != gMundoGrafico->Pixels()[i];
  EXPECT_GT(cambiados, 10) << "some umbilic is visible from the default eye";
}

}  // namespace
}  // namespace ondivex
