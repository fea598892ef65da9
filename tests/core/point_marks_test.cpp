#include "geometry/point_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/raster_picture.h"
#include "drawn_surface.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "geometry/eye_visibility.h"
#include "view/mappings.h"

namespace ondivex {
namespace {

// The three panels over the shaded picture, with a pen colour like the contour's.
struct Paneles {
  Imagen par{kAnchura, kAltura}, persp{kAnchura, kAltura}, proy{kAnchura + 1, kAlturaMenor};
  Paneles() {
    persp.Draw(0, 0, *gMundoGrafico);
    par.Draw(0, 0, *gMundoGrafico);
    proy.Draw(0, 0, *gMundoGrafico);
    par.SetPenColor(0x00A040C0);
    proy.SetPenColor(0x00A040C0);
  }
};

class PointMarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    DibujaToro();
  }
  void TearDown() override { Liquidacion(); }
};

// The first point of a 30 × 30 sample of the default surface that is seen (or lies far
// behind the drawn surface).
vector2 PuntoDeLaMuestra(bool visto) {
  for (int i = 0; i < 30; ++i) {
    for (int j = 0; j < 30; ++j) {
      const vector2 q = Vec2((i + 0.5L) * 2 * pi / 30, (j + 0.5L) * 2 * pi / 30);
      const vector x = laF2Par(q);
      const Punto p = Proyeccion(x);
      if (!gRectDib.Contiene(p)) continue;
      if (visto ? VisibleDesdeOjo(x, p) : ProfundidadDesdeOjo(x) > (*gZBuffer)[p.x][p.y] + 1000) return q;
    }
  }
  ADD_FAILURE() << "no such point";
  return Vec2(0, 0);
}
vector2 PuntoVisible() { return PuntoDeLaMuestra(true); }
vector2 PuntoOculto() { return PuntoDeLaMuestra(false); }

// Each mark drawn twice at the same point leaves every panel byte for byte as before;
// the perspective cross only where the point is seen, the aspa also where it is hidden.
TEST_F(PointMarksTest, DrawingTwiceRestoresThePanels) {
  struct Caso {
    const char* nombre;
    vector2 lugar;
    bool cruzPersp;
  } casos[] = {{"visible", PuntoVisible(), true}, {"hidden", PuntoOculto(), false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Paneles p;
    const Paneles antes;
    PintaCruces(p.par, p.proy, c.lugar);
    EXPECT_NE(p.par.Pixels(), antes.par.Pixels());
    EXPECT_NE(p.proy.Pixels(), antes.proy.Pixels());
    PintaCruces(p.par, p.proy, c.lugar);
    EXPECT_EQ(p.par.Pixels(), antes.par.Pixels());
    EXPECT_EQ(p.proy.Pixels(), antes.proy.Pixels());

    EXPECT_EQ(PintaCruzPersp(p.persp, c.lugar), c.cruzPersp);
    EXPECT_EQ(p.persp.Pixels() != antes.persp.Pixels(), c.cruzPersp);
    EXPECT_EQ(PintaCruzPersp(p.persp, c.lugar), c.cruzPersp);
    EXPECT_EQ(p.persp.Pixels(), antes.persp.Pixels());

    for (Opciones clase : {DeCurvatura, Asintoticas}) {
      if (!PintaAspa(p.persp, c.lugar, clase)) continue;
      EXPECT_NE(p.persp.Pixels(), antes.persp.Pixels());
      EXPECT_TRUE(PintaAspa(p.persp, c.lugar, clase));
      EXPECT_EQ(p.persp.Pixels(), antes.persp.Pixels());
    }
    EXPECT_EQ(p.persp.PenMode(), ModoPluma::Copia);
    EXPECT_EQ(p.par.PenMode(), ModoPluma::Copia);
  }
  // The lines of curvature have directions at the hidden point: the aspa is drawn.
  Paneles p;
  EXPECT_TRUE(PintaAspa(p.persp, PuntoOculto(), DeCurvatura));
}

// Changing the family while an aspa is shown: erasing removes what was drawn.
TEST_F(PointMarksTest, AspaIsErasedWithItsOwnFamily) {
  Paneles p;
  const Paneles antes;
  gOpcion = DeCurvatura;
  MarcaAspa(p.persp, PuntoVisible());
  ASSERT_TRUE(hayAspa);
  gOpcion = Coordenadas;
  BorraMarcasPersp(p.persp);
  EXPECT_FALSE(hayAspa);
  EXPECT_EQ(p.persp.Pixels(), antes.persp.Pixels());
}

// At the saddle z = u·v the asymptotic aspa lies along the x and y axes; the sphere,
// every point umbilical and of positive curvature, has no aspa of either family.
TEST_F(PointMarksTest, AspaDirections) {
  DibujaSuperficieDePrueba("u", "v", "u v", -1, 1, -1, 1);
  Imagen blanco(kAnchura, kAltura);
  ASSERT_TRUE(PintaAspa(blanco, Vec2(0, 0), Asintoticas));
  const extended L = 4 * gDatos.maxLongitudSegmento3D;
  // Distance in pixels from (x, y) to the drawn image of the segment a-b.
  auto distancia = [](extended x, extended y, Punto a, Punto b) {
    const extended dx = b.x - a.x, dy = b.y - a.y;
    extended t = ((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0L, 1.0L);
    return std::hypot(x - a.x - t * dx, y - a.y - t * dy);
  };
  const Punto ejeX[2] = {Proyeccion(Vec3(-L, 0, 0)), Proyeccion(Vec3(L, 0, 0))};
  const Punto ejeY[2] = {Proyeccion(Vec3(0, -L, 0)), Proyeccion(Vec3(0, L, 0))};
  int32_t pintados = 0;
  for (int32_t y = 0; y < kAltura; ++y) {
    for (int32_t x = 0; x < kAnchura; ++x) {
      if (blanco.Pixel(x, y) == kColorBlanco) continue;
      ++pintados;
      EXPECT_LT(std::min(distancia(x, y, ejeX[0], ejeX[1]), distancia(x, y, ejeY[0], ejeY[1])), 1.0L)
          << x << " " << y;
    }
  }
  EXPECT_GT(pintados, 20);

  DibujaSuperficieDePrueba("2 cos(v) cos(u)", "2 cos(v) sin(u)", "2 sin(v)", 0, 2 * pi, -pi / 2, pi / 2);
  for (Opciones clase : {DeCurvatura, Asintoticas}) {
    Imagen lienzo(kAnchura, kAltura);
    lienzo.SetPenColor(0x123456);
    EXPECT_FALSE(PintaAspa(lienzo, Vec2(1, 0.4L), clase));
    EXPECT_EQ(lienzo.PenColor(), 0x123456u);
    EXPECT_EQ(lienzo.Pixels(), Imagen(kAnchura, kAltura).Pixels());
  }
}

// A point the formulas cannot give gets no mark in perspective or projection.
TEST_F(PointMarksTest, NoMarkForANonFinitePoint) {
  ASSERT_EQ(BuildFunctionAsArray("atanh(1)*atanh(1)-atanh(1)*atanh(1)", "uv", gOperador3), "");
  Paneles p;
  const Paneles antes;
  PintaCruces(p.par, p.proy, Vec2(1, 1));
  EXPECT_NE(p.par.Pixels(), antes.par.Pixels());
  EXPECT_EQ(p.proy.Pixels(), antes.proy.Pixels());
  EXPECT_FALSE(PintaCruzPersp(p.persp, Vec2(1, 1)));
  EXPECT_FALSE(PintaAspa(p.persp, Vec2(1, 1), DeCurvatura));
  EXPECT_EQ(p.persp.Pixels(), antes.persp.Pixels());
}

}  // namespace
}  // namespace ondivex
