#include "geometry/picking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "drawn_surface.h"
#include "formula/evaluator.h"
#include "geometry/eye_visibility.h"
#include "render/depth_buffer.h"
#include "view/mappings.h"
#include "view/vector_ops.h"

namespace ondivex {
namespace {

class PickingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }
};

int32_t Buffer(Punto p) { return (*gZBuffer)[p.x][p.y]; }

// A pixel over the white background: no point and no surface evaluation at all.
TEST_F(PickingTest, BackgroundGivesNothingWithoutSearching) {
  DibujaToro();
  int32_t fondo = 0;
  for (int32_t x = 1; x < 352; x += 7) {
    for (int32_t y = 1; y < 352; y += 7) {
      if (Buffer({x, y}) != kLejaniaMaxima) continue;
      ++fondo;
      const uint64_t antes = gEvaluacionesSuperficie;
      vector2 param;
      vector pos;
      EXPECT_FALSE(PuntoPicado({x, y}, param, pos)) << x << " " << y;
      EXPECT_EQ(gEvaluacionesSuperficie, antes);
    }
  }
  EXPECT_GT(fondo, 100);
  // Outside the drawing rectangle, and before anything is drawn.
  vector2 param;
  vector pos;
  for (Punto p : {Punto{0, 176}, Punto{176, 0}, Punto{352, 176}, Punto{176, 352}, Punto{-5, 4000}}) {
    EXPECT_FALSE(PuntoPicado(p, param, pos)) << p.x << " " << p.y;
  }
  yaDibujado = false;
  EXPECT_FALSE(PuntoPicado({176, 176}, param, pos));
}

// Every pixel of a sample that shows the surface gives a visible point whose image is
// that pixel; a parameter point hidden behind another part is never the answer.
TEST_F(PickingTest, FindsTheVisiblePointUnderThePixel) {
  DibujaToro(126);
  int32_t hallados = 0, superficie = 0, ocultos = 0;
  for (int i = 0; i < 40; ++i) {
    for (int j = 0; j < 40; ++j) {
      const vector2 q = Vec2((i + 0.3L) * 2 * pi / 40, (j + 0.6L) * 2 * pi / 40);
      const vector x = laF2Par(q);
      const Punto pixel = Proyeccion(x);
      if (!gRectDib.Contiene(pixel) || Buffer(pixel) == kLejaniaMaxima) continue;
      ++superficie;
      vector2 param;
      vector pos;
      if (!PuntoPicado(pixel, param, pos)) continue;
      ++hallados;
      const Punto visto = Proyeccion(pos);
      EXPECT_LE(std::abs(visto.x - pixel.x) + std::abs(visto.y - pixel.y), 1);
      EXPECT_EQ(pos, laF2Par(param));
      EXPECT_LT(ProfundidadDesdeOjo(pos), Buffer(pixel));
      // A parameter point far behind the drawn surface: the point found is another,
      // in front.
      if (ProfundidadDesdeOjo(x) > Buffer(pixel) + 1000) {
        ++ocultos;
        EXPECT_GT(std::hypot(param[1] - q[1], param[2] - q[2]), 0.1L);
        EXPECT_LT(ProfundidadDesdeOjo(pos), ProfundidadDesdeOjo(x) - 1000);
      }
    }
  }
  EXPECT_GT(ocultos, 20);
  EXPECT_GE(hallados, superficie * 95 / 100) << superficie;
}

// The descent towards a ray: a refined point outside the domain rectangle is refused
// even though its image lies on the ray.
TEST_F(PickingTest, RefinedPointOutsideTheDomainIsRefused) {
  DibujaSuperficieDePrueba("u", "v", "u v/4", 0, 1, 0, 1);
  struct Caso {
    extended u, v;
    bool dentro;
  } casos[] = {{0.95L, 0.5L, true}, {1.04L, 0.5L, false}, {0.5L, -0.03L, false}, {0.02L, 0.97L, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << double(c.u) << " " << double(c.v));
    const vector blanco = laFPar(c.u, c.v);
    const vector rayo = (blanco - gDatos.mira) / Length(blanco - gDatos.mira);
    // From the centre of the search cell nearest the target inside the domain.
    const vector2 celda = Vec2(std::clamp(c.u, 0.025L, 0.975L), std::clamp(c.v, 0.025L, 0.975L));
    vector2 cero = Vec2(-9, -9);
    EXPECT_EQ(GetNearestZero2D(rayo, gDatos.mira, celda, cero), c.dentro);
    EXPECT_NEAR(cero[1], c.u, 5e-3L);
    EXPECT_NEAR(cero[2], c.v, 5e-3L);
  }
}

// Another pre-image of a space point: across the seam of a periodic surface it is
// found; a surface that does not close up, or a point off the surface, has none.
TEST_F(PickingTest, NearestPointAcrossTheSeam) {
  struct Caso {
    const char *nombre, *x, *y, *z;
    extended uMin, uMax, vMin, vMax;
    vector2 desde, hasta;      // the last point inside and the target's parameters
    extended alejamiento;      // the target moved this far along the z axis
    bool hay;
    vector2 esperado;
  } casos[] = {
      {"torus beyond u = 2π", "cos(u)(2+cos(v))", "sin(u)(2+cos(v))", "sin(v)", 0, 2 * pi, 0, 2 * pi,
       Vec2(2 * pi - 0.01L, 1), Vec2(2 * pi + 0.02L, 1), 0, true, Vec2(0.02L, 1)},
      {"default surface beyond v = 0", kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi,
       Vec2(2, 0.01L), Vec2(2, -0.02L), 0, true, Vec2(2, 2 * pi - 0.02L)},
      {"plane beyond its edge", "u", "v", "u v/4", 0, 1, 0, 1, Vec2(0.99L, 0.5L), Vec2(1.02L, 0.5L), 0,
       false, Vec2(0, 0)},
      {"torus, target off the surface", "cos(u)(2+cos(v))", "sin(u)(2+cos(v))", "sin(v)", 0, 2 * pi, 0,
       2 * pi, Vec2(2 * pi - 0.01L, 1), Vec2(2 * pi + 0.02L, 1), 0.3L, false, Vec2(0, 0)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DibujaSuperficieDePrueba(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax);
    const vector ultimo = laF2Par(c.desde);
    const vector objetivo = laF2Par(c.hasta) + Vec3(0, 0, c.alejamiento);
    vector2 param = c.desde, vel = Vec2(99, 99);
    const extended dentro = PuntoMasCercano(ultimo, objetivo, param, vel);
    if (!c.hay) {
      EXPECT_EQ(dentro, -1);
      EXPECT_EQ(param, c.desde);
      continue;
    }
    EXPECT_GT(dentro, 0);
    EXPECT_NEAR(param[1], c.esperado[1], 2e-3L);
    EXPECT_NEAR(param[2], c.esperado[2], 2e-3L);
    // The parameter velocity whose image is the step from the last point: the same
    // parameter step, carried across the seam.
    EXPECT_NEAR(vel[1], c.hasta[1] - c.desde[1], 3e-3L);
    EXPECT_NEAR(vel[2], c.hasta[2] - c.desde[2], 3e-3L);
  }
  yaDibujado = false;
  vector2 param = Vec2(1, 1), vel;
  EXPECT_EQ(PuntoMasCercano(Vec3(0, 0, 0), laFPar(0.1L, 1), param, vel), -1);
}

// The search cells' points are kept while formulas and intervals stay, and sampled
// again as soon as either changes: a changed formula is picked as it now is.
TEST_F(PickingTest, CellPointsFollowTheFormulas) {
  DibujaSuperficieDePrueba("u", "v", "u v/4", 0, 1, 0, 1);
  vector2 param;
  vector pos;
  ASSERT_TRUE(PuntoPicado({176, 176}, param, pos));
  const uint64_t antes = gEvaluacionesSuperficie;
  ASSERT_TRUE(PuntoPicado({176, 176}, param, pos));
  const uint64_t segunda = gEvaluacionesSuperficie - antes;
  EXPECT_LT(segunda, 400u);
  // The same figure with u and v exchanged in x and y: the picked point follows.
  const vector2 primero = param;
  DibujaSuperficieDePrueba("v", "u", "u v/4", 0, 1, 0, 1);
  ASSERT_TRUE(PuntoPicado({176, 176}, param, pos));
  EXPECT_NEAR(param[1], primero[2], 1e-3L);
  EXPECT_NEAR(param[2], primero[1], 1e-3L);
}

// The nearest intersection of the eye's ray through `pixel` with the default surface,
// found without the picking's own search: the ray is cut with the triangles of a fine
// mesh of the whole domain, and each crossing is made exact by Newton's method on
// S(u, v) = eye + t·ray in the three unknowns u, v, t.
bool InterseccionMasCercana(Punto pixel, vector2& param, vector& pos) {
  const DatosSuperficie& d = gDatos;
  const extended ah = pixel.x + d.qh, av = pixel.y + d.qv, an = d.c0;
  const vector rayo = (ah * d.hPant + av * d.vPant + an * d.nPant) / std::sqrt(ah * ah + av * av + an * an);
  constexpr int32_t n = 400;
  const extended paso = 2 * pi / n;
  std::vector<vector> nodos((n + 1) * (n + 1));
  for (int32_t i = 0; i <= n; ++i) {
    for (int32_t j = 0; j <= n; ++j) nodos[i * (n + 1) + j] = laF2Par(Vec2(i * paso, j * paso));
  }
  // The ray's parameter t and the triangle's barycentric (s, r) where it crosses it.
  const auto corta = [&](const vector& p0, const vector& p1, const vector& p2, extended& t, extended& s,
                         extended& r) {
    const vector e1 = p1 - p0, e2 = p2 - p0, h = ProdVect(rayo, e2);
    const extended det = ProdEsc(e1, h);
    if (std::fabs(det) < 1e-30L) return false;
    const vector w = d.mira - p0;
    s = ProdEsc(w, h) / det;
    const vector q = ProdVect(w, e1);
    r = ProdEsc(rayo, q) / det;
    t = ProdEsc(e2, q) / det;
    return s >= 0 && r >= 0 && s + r <= 1 && t > 0;
  };
  bool hay = false;
  extended mejor = 0;
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < n; ++j) {
      const vector& a = nodos[i * (n + 1) + j];
      const vector& b = nodos[(i + 1) * (n + 1) + j];
      const vector& c = nodos[i * (n + 1) + j + 1];
      const vector& e = nodos[(i + 1) * (n + 1) + j + 1];
      extended t, s, r;
      vector2 q;
      if (corta(a, b, c, t, s, r)) {
        q = Vec2((i + s) * paso, (j + r) * paso);
      } else if (corta(e, c, b, t, s, r)) {
        q = Vec2((i + 1 - s) * paso, (j + 1 - r) * paso);
      } else {
        continue;
      }
      // Newton on F(u, v, t) = S(u, v) - eye - t·ray, with central differences.
      for (int k = 0; k < 30; ++k) {
        const vector f = laF2Par(q) - d.mira - t * rayo;
        const extended h = 1e-7L;
        const vector su = (laF2Par(Vec2(q[1] + h, q[2])) - laF2Par(Vec2(q[1] - h, q[2]))) / (2 * h);
        const vector sv = (laF2Par(Vec2(q[1], q[2] + h)) - laF2Par(Vec2(q[1], q[2] - h))) / (2 * h);
        // Solve [su sv -ray]·(du, dv, dt) = -f by Cramer's rule.
        const extended det = ProdEsc(su, ProdVect(sv, -rayo));
        if (std::fabs(det) < 1e-30L) break;
        q[1] -= ProdEsc(f, ProdVect(sv, -rayo)) / det;
        q[2] -= ProdEsc(su, ProdVect(f, -rayo)) / det;
        t -= ProdEsc(su, ProdVect(sv, f)) / det;
      }
      const vector x = laF2Par(q);
      if (!(Length(x - d.mira - t * rayo) < 1e-9L * d.amplitud3D) || !(t > 0)) continue;
      if (!hay || t < mejor) {
        hay = true;
        mejor = t;
        for (int k = 1; k <= 2; ++k) q[k] -= 2 * pi * std::floor(q[k] / (2 * pi));
        param = q;
        pos = x;
      }
    }
  }
  return hay;
}

// Where the visible point lies across the seam v = 0 = 2π, or where another sheet
// passes close behind it, the readout is the ray's nearest intersection.
TEST_F(PickingTest, PicksTheNearestIntersectionOfTheRay) {
  DibujaToro();
  for (Punto pixel : {Punto{144, 96}, Punto{112, 104}, Punto{160, 208}, Punto{173, 167}, Punto{200, 150}}) {
    SCOPED_TRACE(std::to_string(pixel.x) + " " + std::to_string(pixel.y));
    vector2 esperado, param;
    vector posEsperada, pos;
    ASSERT_TRUE(InterseccionMasCercana(pixel, esperado, posEsperada));
    if (!PuntoPicado(pixel, param, pos)) {
      ADD_FAILURE() << "nothing picked";
      continue;
    }
    // Within half a pixel's width of the exact point.
    EXPECT_LT(Length(pos - posEsperada), gDatos.radio3D);
    // The same parameter point, up to a whole turn (a fraction of a search cell: where
    // the surface is slanted, half a pixel is a longer way in the parameters).
    for (int k = 1; k <= 2; ++k) {
      const extended diferencia = param[k] - esperado[k];
      EXPECT_NEAR(diferencia - 2 * pi * std::nearbyint(diferencia / (2 * pi)), 0, 0.05L) << k;
    }
  }
}

}  // namespace
}  // namespace ondivex

namespace ondivex {
namespace {

// Where a pole's substitute values blow up the figure's size, every search cell passes
// the search's tolerance, and every refined point that left the domain would be carried
// across its edge by a search of the whole domain: hundreds of thousands of evaluations
// at one move of the pointer. A pick stops carrying once it has cost
// kEvaluacionesPorPicado, and what it answers is still a visible point under the pixel.
TEST_F(PickingTest, AMoveOfThePointerOverAPoleSurfaceDoesBoundedWork) {
  const struct {
    const char *x, *y, *z;
  } casos[] = {{"u v", "v", "sqr(30^u-3-v)"}, {"u v", "v", "sqr(-2^9u3-v)"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.z);
    DibujaSuperficieDePrueba(c.x, c.y, c.z, -1, 1, -1, 1);
    uint64_t mayor = 0;
    int32_t hallados = 0;
    for (int32_t x = 0; x < 352; x += 22) {
      for (int32_t y = 0; y < 352; y += 22) {
        const uint64_t antes = gEvaluacionesSuperficie;
        vector2 param;
        vector pos;
        const bool hay = PuntoPicado({x, y}, param, pos);
        mayor = std::max(mayor, gEvaluacionesSuperficie - antes);
        if (!hay) continue;
        ++hallados;
        EXPECT_EQ(pos, laF2Par(param));
        EXPECT_LT(ProfundidadDesdeOjo(pos), Buffer({x, y}));
      }
    }
    EXPECT_GE(hallados, 5) << "the pole surface is seen and picked";
    EXPECT_LE(mayor, kEvaluacionesPorPicado + 1000);
  }
}

}  // namespace
}  // namespace ondivex
