#include "contour/contour_singularities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "contour/parabolic_lines.h"
#include "contour/tracer.h"
#include "contour/zero_finder.h"
#include "core/numeric.h"
#include "core/raster_picture.h"
#include "drawn_surface.h"
#include "formula/evaluator.h"
#include "geometry/fundamental_forms.h"
#include "orient/joystick.h"
#include "view/mappings.h"
#include "view/vector_ops.h"

namespace ondivex {
namespace {

class ContourSingularitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    OlvidaSingularidades();
    OlvidaLineasParabolicas();
  }
  void TearDown() override {
    OlvidaSingularidades();
    OlvidaLineasParabolicas();
    Liquidacion();
  }
  // Traces the contour for `d` as the window does and finds its singular points.
  static void Mira(const vector& d) {
    gJoyStick.vectores[1] = d;
    AjustaCamaraAJoyStick();
    CalculaProyecciones();
    CalculaSingularidades();
  }
};

struct Figura {
  const char *nombre, *x, *y, *z;
  extended uMin, uMax, vMin, vMax;
};
const Figura kToroRedondo = {"round torus", "(2+cos(v))cos(u)", "(2+cos(v))sin(u)", "sin(v)", 0, 2 * pi, 0, 2 * pi};
const Figura kSuperficiePorDefecto = {"default surface", kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi};

vector DireccionAlAzar(std::mt19937& azar) {
  std::normal_distribution<double> n(0, 1);
  vector d;
  do d = Vec3(n(azar), n(azar), n(azar));
  while (!(Length(d) > 0.1L));
  return d / Length(d);
}

// Distance from p to the polylines of the parabolic lines traced.
extended DistanciaAParabolicas(const vector2& p) {
  const ContParam& n = LineasParabolicas();
  extended mejor = INFINITY;
  for (int32_t i = 1; i <= n[0].claveNodo; ++i) {
    const vector2 b = n[i].lugar2;
    if (n[i].claveNodo == 1 || i == 1) {
      mejor = std::min(mejor, Length(p - b));
      continue;
    }
    const vector2 a = n[i - 1].lugar2, ab = b - a;
    const extended l2 = Dot(ab, ab);
    const extended t = l2 > 0 ? std::clamp(Dot(p - a, ab) / l2, extended(0), extended(1)) : 0;
    mejor = std::min(mejor, Length(p - (a + t * ab)));
  }
  return mejor;
}

// At every cusp the projection direction is asymptotic, |II(d, d)|/I(d, d) < 1e-6, and
// K < 0; every inflection lies within 1e-4 (of the domain's size) of a parabolic line;
// both lie on the contour. Checked over random directions on the round torus and the
// default surface, which between them have cusps and inflections to find.
TEST_F(ContourSingularitiesTest, CuspsAreAsymptoticAndInflectionsParabolic) {
  std::mt19937 azar(2026);
  for (const Figura& f : {kToroRedondo, kSuperficiePorDefecto}) {
    SCOPED_TRACE(f.nombre);
    DibujaSuperficieDePrueba(f.x, f.y, f.z, f.uMin, f.uMax, f.vMin, f.vMax);
    ASSERT_TRUE(TrazaLineasParabolicas());
    int32_t cuspides = 0, inflexiones = 0;
    for (int k = 0; k < 12; ++k) {
      const vector d = DireccionAlAzar(azar);
      SCOPED_TRACE(testing::Message() << double(d[1]) << " " << double(d[2]) << " " << double(d[3]));
      Mira(d);
      for (const PuntoSingular& s : Singularidades()) {
        EXPECT_TRUE(EsCeroDelContorno(CosProy(s.lugar2), NormalContorno(s.lugar2))) << "off the contour";
        EXPECT_EQ(s.lugar3, laF2Par(s.lugar2));
        if (s.tipo == TipoSingular::Cuspide) {
          ++cuspides;
          extended kn = 1;
          ASSERT_TRUE(CurvaturaNormalEnDireccion(s.lugar2, d, kn));
          EXPECT_LT(std::fabs(kn), 1e-6L) << s.lugar2[1] << " " << s.lugar2[2];
          EXPECT_LT(Curvatura(s.lugar2), 0);
        } else {
          ++inflexiones;
          EXPECT_LT(DistanciaAParabolicas(s.lugar2) / gDatos.amplitud2D, 1e-4L) << s.lugar2[1] << " " << s.lugar2[2];
        }
      }
    }
    EXPECT_GT(cuspides, 10);
    // The round torus's parabolic circles keep one tangent plane: a contour meets them
    // only for horizontal directions, and then along them. The default surface has
    // inflections for most directions.
    if (f.x == kSuperficiePorDefecto.x) {
      EXPECT_GT(inflexiones, 10);
    }
  }
}

// The contour is convex where K > 0 and concave where K < 0: over 50 random directions
// on each figure, at contour nodes away from cusps and parabolic lines, the projected
// contour (three consecutive projected nodes) bends towards the side where the surface
// projects exactly when K > 0 (the sign test the cusps and inflections rest on). That side is the one the unit normal, projected, points
// to where the normal curvature along the projection direction is positive.
TEST_F(ContourSingularitiesTest, ContourBendsAsTheGaussianCurvatureSays) {
  std::mt19937 azar(7);
  for (const Figura& f : {kToroRedondo, kSuperficiePorDefecto}) {
    SCOPED_TRACE(f.nombre);
    DibujaSuperficieDePrueba(f.x, f.y, f.z, f.uMin, f.uMax, f.vMin, f.vMax);
    int32_t comprobados = 0;
    for (int k = 0; k < 50; ++k) {
      const vector d = DireccionAlAzar(azar);
      Mira(d);
      const vector &e1 = gJoyStick.vectores[6], &e2 = gJoyStick.vectores[7];
      const ContParam& n = *gContParam;
      auto P = [&](int32_t i) { return Vec2(Dot(n[i].lugar3, e1), Dot(n[i].lugar3, e2)); };
      for (int32_t i = 2; i + 1 <= numNodos; ++i) {
        if (n[i].claveNodo != 0 || n[i + 1].claveNodo != 0) continue;  // three nodes of one polyline
        const vector2 t0 = P(i) - P(i - 1), t1 = P(i + 1) - P(i);
        const extended giro = t0[1] * t1[2] - t0[2] * t1[1];
        if (!(std::fabs(giro) > 1e-3L * Length(t0) * Length(t1))) continue;
        const vector2 p = n[i].lugar2;
        Curvaturas c;
        extended kn = 0;
        if (!CurvaturasPrincipales(p, c) || !CurvaturaNormalEnDireccion(p, d, kn)) continue;
        if (std::fabs(c.K) < 0.02L || std::fabs(kn) < 0.05L) continue;  // near a parabolic line or a cusp
        if (std::fabs(c.K) > 10) continue;  // beside a pinch point, where K grows without bound
        // Three nodes show the bend only where they are close beside its radius, kn/K
        // (the projected nodes are in pixels of the projection panel).
        if (std::max(Length(t0), Length(t1)) / Length(e1) * std::fabs(c.K / kn) > 0.3L) continue;
        // No cusp between the three nodes: the projected contour goes on forwards and the
        // normal curvature along d keeps its sign at the neighbours.
        extended knAntes = 0, knDespues = 0;
        if (!(Dot(t0, t1) > 0) || !CurvaturaNormalEnDireccion(n[i - 1].lugar2, d, knAntes) ||
            !CurvaturaNormalEnDireccion(n[i + 1].lugar2, d, knDespues) || knAntes * kn <= 0 || knDespues * kn <= 0) {
          continue;
        }
        vector xu, xv;
        CalculaParciales(p, xu, xv);
        vector normal = ProdVect(xu, xv);
        // Away from the default surface's pinch points, where xu and xv fall parallel
        // and the contour's discrete shape says little.
        if (Length(normal) < 0.1L * Length(xu) * Length(xv)) continue;
        normal = normal / Length(normal);
        const vector2 lado = (kn > 0 ? 1 : -1) * Vec2(Dot(normal, e1), Dot(normal, e2));
        const vector2 haciaDentro = (giro > 0 ? 1 : -1) * Vec2(-t1[2], t1[1]);
        const bool convexo = Dot(haciaDentro, lado) > 0;
        EXPECT_EQ(convexo, c.K > 0) << "u " << double(p[1]) << " v " << double(p[2]) << " K " << double(c.K);
        ++comprobados;
      }
    }
    EXPECT_GT(comprobados, 1000);
  }
}

// A figure scaled by 1e-8 or 1e8 has the same cusps and inflections; surfaces without
// them, or whose formulas break down, show none or only sound ones, and their symbols
// stay inside the panels.
TEST_F(ContourSingularitiesTest, ScaledAndIllBehavedFigures) {
  const vector d = Vec3(1, 1, 1);
  DibujaToro();
  Mira(d);
  const std::vector<PuntoSingular> ordinarios = Singularidades();
  ASSERT_GE(ordinarios.size(), 8u);
  for (const char* escala : {"0.00000001", "100000000"}) {
    SCOPED_TRACE(escala);
    auto e = [&](const char* f) { return "(" + std::string(f) + ")*" + escala; };
    DibujaSuperficieDePrueba(e(kToroX), e(kToroY), e(kToroZ), 0, 2 * pi, 0, 2 * pi);
    Mira(d);
    ASSERT_EQ(Singularidades().size(), ordinarios.size());
    for (size_t i = 0; i < ordinarios.size(); ++i) {
      EXPECT_EQ(Singularidades()[i].tipo, ordinarios[i].tipo);
      EXPECT_LT(Length(Singularidades()[i].lugar2 - ordinarios[i].lugar2), 1e-6L);
    }
  }

  const Figura casos[] = {
      {"sphere", "cos(v)cos(u)", "cos(v)sin(u)", "sin(v)", 0, 2 * pi, -1.5L, 1.5L},
      {"plane", "u+v", "u-v", "u", -1, 1, -1, 1},
      {"pole inside", "u", "v", "1/(u^2+v^2-0.25)", -1, 1, -1, 1},
      {"infinite at the edges", "u", "v", "atanh(u) v^2+u^3", -1, 1, -1, 1},
      {"logarithm of negatives", "u", "v", "ln(u) v^3+u^3", -1, 1, -1, 1},
      {"overflow", "u", "v", "exp(exp(exp(4u)))+u^3-3u v^2", -1, 1, -1, 1},
  };
  for (const Figura& f : casos) {
    SCOPED_TRACE(f.nombre);
    DibujaSuperficieDePrueba(f.x, f.y, f.z, f.uMin, f.uMax, f.vMin, f.vMax);
    for (const vector& direccion : {Vec3(1, 1, 1), Vec3(0, 1, 0.2L), Vec3(0, 0, 1)}) {
      Mira(direccion);
      for (const PuntoSingular& s : Singularidades()) {
        ASSERT_TRUE(EsFinito(s.lugar2[1]) && EsFinito(s.lugar2[2]));
        if (s.tipo == TipoSingular::Cuspide) {
          EXPECT_LT(Curvatura(s.lugar2), 0);
        }
      }
      if (std::string(f.nombre) == "sphere" || std::string(f.nombre) == "plane") {
        EXPECT_TRUE(Singularidades().empty());
      }
      // Drawing never writes outside the panels (the pictures would catch a stray
      // write under the sanitizers) and leaves the pen as it was.
      Imagen par(kAnchura, kAltura), proy(kAnchura + 1, kAlturaMenor), persp(kAnchura, kAltura);
      par.SetPenColor(0x123456);
      DibujaSingularidadesEn2D(par, proy);
      DibujaSingularidadesPersp(persp);
      EXPECT_EQ(par.PenColor(), 0x123456u);
    }
  }
}

// The symbols: a red ring for a cusp, a black diamond for an inflection, where the
// points lie in the parameter panel.
TEST_F(ContourSingularitiesTest, SymbolsInTheirColoursWhereThePointsLie) {
  DibujaToro();
  Mira(Vec3(1, 1, 1));
  ASSERT_FALSE(Singularidades().empty());
  Imagen par(kAnchura, kAltura), proy(kAnchura + 1, kAlturaMenor);
  DibujaSingularidadesEn2D(par, proy);
  for (const PuntoSingular& s : Singularidades()) {
    const Punto c = DeR2AVentanaParametros(s.lugar2);
    const uint32_t color = s.tipo == TipoSingular::Cuspide ? kColorCuspide : kColorInflexion;
    int32_t cuenta = 0;
    for (int32_t dx = -4; dx <= 4; ++dx)
      for (int32_t dy = -4; dy <= 4; ++dy) cuenta += par.Pixel(c.x + dx, c.y + dy) == color;
    EXPECT_GE(cuenta, 6) << s.lugar2[1] << " " << s.lugar2[2];
  }
  EXPECT_GT(std::count(proy.Pixels().begin(), proy.Pixels().end(), kColorCuspide), 20);
}

}  // namespace
}  // namespace ondivex
