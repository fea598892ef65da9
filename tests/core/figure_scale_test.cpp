// The same figure at any size, or with stretched parameters, gives the same curvature
// (times the size squared), the same directions, the same picked point and the same
// picture: the geometry's tolerances follow the figure's and the intervals' sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contour/tracer.h"
#include "core/numeric.h"
#include "core/raster_picture.h"
#include "drawn_surface.h"
#include "formula/evaluator.h"
#include "geometry/fundamental_forms.h"
#include "geometry/picking.h"
#include "geometry/runge_kutta.h"
#include "view/framing.h"

namespace ondivex {
namespace {

class FigureScaleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }
};

// The unit sphere times `r` (a constant formula such as "2^(-100)").
void DibujaEsfera(const std::string& r) {
  DibujaSuperficieDePrueba(r + "*cos(v)*cos(u)", r + "*cos(v)*sin(u)", r + "*sin(v)", 0, 2 * pi, -pi / 2, pi / 2);
}

extended Valor(const std::string& texto) {
  extended valor = 0;
  EXPECT_EQ(LeeCampoConstante(texto, valor), "");
  return valor;
}

struct Esfera {
  vector2 picado;
  vector pos;
  bool hayPicado = false;
  extended Kr2 = 0;
  Imagen imagen{1, 1};
};

Esfera MideEsfera(const std::string& r) {
  Esfera e;
  DibujaEsfera(r);
  const extended radio = Valor(r);
  e.Kr2 = Curvatura(Vec2(1, 0.5L)) * radio * radio;
  e.hayPicado = PuntoPicado(Punto{173, 167}, e.picado, e.pos);
  e.pos = e.pos / radio;
  e.imagen = *gMundoGrafico;
  return e;
}

TEST_F(FigureScaleTest, SphereOfAnySizeGivesTheSameReadoutAndPicture) {
  const Esfera unidad = MideEsfera("1");
  ASSERT_TRUE(unidad.hayPicado);
  ASSERT_NEAR(unidad.Kr2, 1, 1e-6L);
  struct Caso {
    const char* r;
    bool potenciaDeDos;  // the picture is then the same bit for bit
  } casos[] = {{"10^(-30)", false}, {"10^(-8)", false}, {"10^(-5)", false}, {"10^(-3)", false},
               {"10^8", false},     {"10^30", false},   {"2^(-100)", true}, {"2^(-20)", true},
               {"2^27", true},      {"2^90", true}};
  for (const Caso& c : casos) {
    const Esfera e = MideEsfera(c.r);
    EXPECT_NEAR(e.Kr2, unidad.Kr2, 1e-9L) << c.r;
    ASSERT_TRUE(e.hayPicado) << c.r;
    EXPECT_NEAR(e.picado[1], unidad.picado[1], 1e-9L) << c.r;
    EXPECT_NEAR(e.picado[2], unidad.picado[2], 1e-9L) << c.r;
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(e.pos[k], unidad.pos[k], 1e-9L) << c.r;
    // The shaded picture: the same wherever the figure's coordinates scale exactly, and
    // nearly so (rounding of the coordinates) otherwise.
    int32_t distintos = 0;
    for (int32_t x = 0; x < e.imagen.Width(); ++x) {
      for (int32_t y = 0; y < e.imagen.Height(); ++y) distintos += e.imagen.Pixel(x, y) != unidad.imagen.Pixel(x, y);
    }
    if (c.potenciaDeDos) {
      EXPECT_EQ(distintos, 0) << c.r;
    } else {
      EXPECT_LT(distintos, 200) << c.r;
    }
  }
}

// Principal and asymptotic directions of a torus shrunk, or with stretched parameters,
// exist where those of the ordinary torus do, and agree with them.
TEST_F(FigureScaleTest, DirectionsOfScaledFigures) {
  struct Caso {
    const char *nombre, *x, *y, *z;
    extended lado, escalaParametro;  // interval width, and the factor of (u, v)
  } casos[] = {
      {"torus", kToroX, kToroY, kToroZ, 2 * pi, 1},
      {"torus times 0.01", "0.01 cos(u)(2+sin(v))", "0.01 sin(u)(2-sin(v))", "0.01 cos(v)", 2 * pi, 1},
      {"torus times 10^-9", "10^(-9) cos(u)(2+sin(v))", "10^(-9) sin(u)(2-sin(v))", "10^(-9) cos(v)", 2 * pi, 1},
      {"torus, u and v times 1000", "cos(u/1000)(2+sin(v/1000))", "sin(u/1000)(2-sin(v/1000))", "cos(v/1000)",
       2000 * pi, 1000},
      {"torus, u times 10^7", "cos(u/10^7)(2+sin(v))", "sin(u/10^7)(2-sin(v))", "cos(v)", 2e7L * pi, 1},
  };
  const vector2 p = Vec2(1, 0.5L);
  vector2 referencia[2][2];
  for (const Caso& c : casos) {
    PonSuperficieMedida(c.x, c.y, c.z, 0, c.lado, 0, 2 * pi * c.escalaParametro);
    ASSERT_TRUE(CentraFigura()) << c.nombre;
    const extended su = c.lado / (2 * pi), sv = c.escalaParametro;
    const vector2 q = Vec2(p[1] * su, p[2] * sv);
    for (Opciones clase : {DeCurvatura, Asintoticas}) {
      for (int32_t eje : {0, 1}) {
        vector2 t;
        ASSERT_TRUE(Direcciones(t, Vec2(0, 0), q, eje, clase)) << c.nombre << " " << clase << " " << eje;
        // The same direction in the ordinary torus's parameters.
        vector2 t0 = Vec2(t[1] / su, t[2] / sv);
        t0 = t0 / std::hypot(t0[1], t0[2]);
        vector2& ref = referencia[clase == DeCurvatura][eje];
        if (std::string(c.nombre) == "torus") ref = t0;
        EXPECT_NEAR(std::fabs(t0[1] * ref[1] + t0[2] * ref[2]), 1, 1e-6L) << c.nombre << " " << clase << " " << eje;
      }
    }
  }
}

// The saddle 10000u, 10000v, 10^8(u² − v²) on ±5e-5 is the saddle u, v, u² − v² on
// ±0.5 with both parameters shrunk by 10^4: its lines of curvature and asymptotic lines
// are followed as there.
TEST_F(FigureScaleTest, SmallSaddleIsTraced) {
  const extended m = 5e-5L;
  PonSuperficieMedida("10000u", "10000v", "10^8(u*u-v*v)", -m, m, -m, m);
  ASSERT_TRUE(CentraFigura());
  for (Opciones clase : {DeCurvatura, Asintoticas}) {
    vector2 x = Vec2(1e-5L, 2e-5L), rk1, rk2, rk3;
    ASSERT_TRUE(Direcciones(rk3, Vec2(1, 0), x, 0, clase)) << clase;
    extended paso = 0, salto = 0, pasoest = gDatos.radio2D;
    EXPECT_TRUE(RunKut(paso, salto, pasoest, x, rk1, rk2, rk3, 0, clase, Direcciones)) << clase;
    EXPECT_GT(salto, 0) << clase;
  }
}

// A step of the curve tracer on a tiny parameter domain passes as on an ordinary one.
TEST_F(FigureScaleTest, RungeKuttaStepOnATinyDomain) {
  const auto circulos = [](vector2& t, const vector2& anterior, const vector2& lugar, int32_t, Opciones) {
    const extended n = std::hypot(lugar[1], lugar[2]);
    t = Vec2(-lugar[2] / n, lugar[1] / n);
    if (t[1] * anterior[1] + t[2] * anterior[2] < 0) t = -t;
    return true;
  };
  for (extended lado : {2.0L, 2e-7L, 2e-30L}) {
    PonSuperficieMedida("u", "v", "0", -lado / 2, lado / 2, -lado / 2, lado / 2);
    vector2 x = Vec2(lado / 4, 0), rk1, rk2, rk3 = Vec2(0, 1);
    extended paso = 0, salto = 0, pasoest = lado / 100;
    ASSERT_TRUE(RunKut(paso, salto, pasoest, x, rk1, rk2, rk3, 0, DeCurvatura, circulos)) << lado;
    EXPECT_NEAR(std::hypot(x[1], x[2]) / (lado / 4), 1, 1e-4L) << lado;
  }
}

// K from |xu × xv|²: E·G − F² cancels where xu and xv are nearly parallel.
TEST_F(FigureScaleTest, CurvatureOfNearlyParallelPartials) {
  struct Caso {
    const char* x;
    extended K;
  } casos[] = {{"10^3*(u+v)", 4e12L}, {"u+v", 1e18L}};
  for (const Caso& c : casos) {
    PonSuperficieMedida(c.x, "10^(-9)*v", "u*u+v*v", -1, 1, -1, 1);
    ASSERT_TRUE(CentraFigura());
    EXPECT_NEAR(Curvatura(Vec2(0.5L, 0.5L)) / c.K, 1, 1e-4L) << c.x;
  }
}

// The torus stretched by 10^-90 along x and 10^90 along y has, seen from above, the
// contour of the ordinary torus in the parameter plane.
TEST_F(FigureScaleTest, ContourOfAFigureWithMixedScales) {
  const auto contorno = [](const std::string& fx, const std::string& fy) {
    PonSuperficieMedida(fx, fy, kToroZ, 0, 2 * pi, 0, 2 * pi);
    EXPECT_TRUE(CentraFigura());
    gJoyStick.vectores[1] = Vec3(0, 0, 1);
    CalculaProyecciones();
    std::vector<vector2> nodos;
    for (int32_t i = 1; i <= (*gContParam)[0].claveNodo; ++i) nodos.push_back((*gContParam)[i].lugar2);
    return nodos;
  };
  const std::vector<vector2> ordinario = contorno(kToroX, kToroY);
  ASSERT_GT(ordinario.size(), 100u);
  const std::string x = std::string("10^(-90)*") + kToroX, y = std::string("10^90*") + kToroY;
  const std::vector<vector2> mixto = contorno(x, y);
  EXPECT_NEAR(static_cast<double>(mixto.size()), static_cast<double>(ordinario.size()), 0.05 * ordinario.size());
  // Every node lies on the ordinary contour (near one of its nodes), and the other way
  // round.
  const extended cerca = 2 * gDatos.maxLongitudSegmento2D;
  const auto cubre = [&](const std::vector<vector2>& a, const std::vector<vector2>& b) {
    int32_t lejos = 0;
    for (const vector2& p : a) {
      extended mejor = INFINITY;
      for (const vector2& q : b) mejor = std::fmin(mejor, std::hypot(p[1] - q[1], p[2] - q[2]));
      lejos += !(mejor < cerca);
    }
    return lejos;
  };
  EXPECT_EQ(cubre(mixto, ordinario), 0);
  EXPECT_EQ(cubre(ordinario, mixto), 0);
}

}  // namespace
}  // namespace ondivex
