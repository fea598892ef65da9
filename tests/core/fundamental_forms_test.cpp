#include "geometry/fundamental_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "core/numeric.h"
#include "drawn_surface.h"
#include "formula/evaluator.h"
#include "view/framing.h"

namespace ondivex {
namespace {

class FundamentalFormsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }
};

// Points where the normal cannot be formed: K is the marker, no directions, and only
// x, xu, xv are written.
TEST_F(FundamentalFormsTest, DegenerateNormalGivesUndefinedCurvatureAndNoDirections) {
  const std::string nan = "atanh(1)*atanh(1)-atanh(1)*atanh(1)";  // inf − inf
  struct Caso {
    const char *nombre, *x, *y, *z;
    extended uMin, uMax, vMin, vMax, u, v;
  } casos[] = {
      {"default surface, xu parallel to xv", kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi, pi / 4, 0},
      {"sphere, north pole", "2 cos(v) cos(u)", "2 cos(v) sin(u)", "2 sin(v)", 0, 2 * pi, -pi / 2,
       pi / 2, 1, pi / 2},
      {"sphere, south pole", "2 cos(v) cos(u)", "2 cos(v) sin(u)", "2 sin(v)", 0, 2 * pi, -pi / 2,
       pi / 2, 1, -pi / 2},
      {"z not a number", "u", "v", nan.c_str(), -1, 1, -1, 1, 0.3L, 0.2L},
      {"pole of 1/u at the point", "u", "v", "1/u", -1, 1, -1, 1, 0, 0.5L},
      {"infinite x", "atanh(1)*atanh(1)*(u+2)", "v", "u v", -1, 1, -1, 1, 0.3L, 0.2L},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    PonSuperficieMedida(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax);
    const vector2 p = Vec2(c.u, c.v);
    const extended sentinela = 12345;
    extended E = sentinela, F = sentinela, G = sentinela, e = sentinela, f = sentinela, g = sentinela;
    vector x, xu, xv;
    EXPECT_FALSE(CalculaEFGefg(p, E, F, G, e, f, g, x, xu, xv));
    for (extended valor : {E, F, G, e, f, g}) EXPECT_EQ(valor, sentinela);
    const vector esperado = laF2Par(p);
    for (int k = 1; k <= 3; ++k) {
      if (EsFinito(esperado[k])) {
        EXPECT_EQ(x[k], esperado[k]);
      }
    }
    EXPECT_EQ(Curvatura(p), kCurvaturaIndefinida);
    for (Opciones clase : {Asintoticas, DeCurvatura}) {
      vector2 t = Vec2(7, 7);
      EXPECT_FALSE(Direcciones(t, Vec2(0, 0), p, 0, clase));
      EXPECT_EQ(t, Vec2(7, 7));
    }
  }
}

// Curvature and the absence of directions where the geometry has none.
TEST_F(FundamentalFormsTest, SphereAndPlane) {
  struct Caso {
    const char *nombre, *x, *y, *z;
    extended uMin, uMax, vMin, vMax, K;
  } casos[] = {
      {"sphere of radius 2", "2 cos(v) cos(u)", "2 cos(v) sin(u)", "2 sin(v)", 0, 2 * pi, -pi / 2, pi / 2, 0.25L},
      {"sphere of radius 0.5", "cos(v) cos(u)/2", "cos(v) sin(u)/2", "sin(v)/2", 0, 2 * pi, -pi / 2, pi / 2, 4},
      {"oblique plane", "u+v", "u-2v", "3u+v/2", -3, 2, 0, 5, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    PonSuperficieMedida(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax);
    for (int i = 1; i <= 4; ++i) {
      for (int j = 1; j <= 4; ++j) {
        const vector2 p = Vec2(c.uMin + i * (c.uMax - c.uMin) / 5, c.vMin + j * (c.vMax - c.vMin) / 5);
        EXPECT_NEAR(Curvatura(p), c.K, 1e-5L * (1 + c.K)) << p[1] << " " << p[2];
        for (Opciones clase : {Asintoticas, DeCurvatura}) {
          for (int32_t eje : {0, 1}) {
            vector2 t;
            EXPECT_FALSE(Direcciones(t, Vec2(1, 0), p, eje, clase)) << clase << " " << eje;
          }
        }
      }
    }
  }
}

// The saddle z = u·v at (0, 0): both classes, both axes, three sign references.
TEST_F(FundamentalFormsTest, SaddleDirections) {
  PonSuperficieMedida("u", "v", "u v", -1, 1, -1, 1);
  const extended r = 1 / std::sqrt(2.0L);
  struct Caso {
    Opciones clase;
    int32_t eje;
    vector2 anterior, esperada;
  } casos[] = {
      {Asintoticas, 0, Vec2(0, 0), Vec2(0, -1)},   {Asintoticas, 1, Vec2(0, 0), Vec2(-1, 0)},
      {DeCurvatura, 0, Vec2(0, 0), Vec2(r, r)},    {DeCurvatura, 1, Vec2(0, 0), Vec2(-r, r)},
      {Asintoticas, 0, Vec2(0, 1), Vec2(0, 1)},    {Asintoticas, 1, Vec2(0, 1), Vec2(-1, 0)},
      {DeCurvatura, 0, Vec2(0, 1), Vec2(r, r)},    {DeCurvatura, 1, Vec2(0, 1), Vec2(-r, r)},
      {Asintoticas, 1, Vec2(0.5L, 0), Vec2(1, 0)}, {DeCurvatura, 0, Vec2(-1, 0), Vec2(-r, -r)},
      {DeCurvatura, 1, Vec2(1, 0), Vec2(r, -r)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "class " << int(c.clase) << " axis " << c.eje << " previous ("
                                    << double(c.anterior[1]) << ", " << double(c.anterior[2]) << ")");
    vector2 t, otra;
    ASSERT_TRUE(Direcciones(t, c.anterior, Vec2(0, 0), c.eje, c.clase));
    EXPECT_NEAR(t[1], c.esperada[1], 1e-9L);
    EXPECT_NEAR(t[2], c.esperada[2], 1e-9L);
    // Only the previous direction decides the sign: a second call gives the same.
    ASSERT_TRUE(Direcciones(otra, c.anterior, Vec2(0, 0), c.eje, c.clase));
    EXPECT_EQ(t, otra);
  }
  EXPECT_NEAR(Curvatura(Vec2(0, 0)), -1, 1e-9L);
}

// The threshold on B² − AC follows the figure's size once it is framed: the saddle
// shrunk ten-thousandfold keeps its directions where the full-size one has them.
TEST_F(FundamentalFormsTest, DiscriminantThresholdFollowsTheFiguresSize) {
  vector2 t;
  PonSuperficieMedida("u", "v", "u v", -1, 1, -1, 1);
  ASSERT_TRUE(CentraFigura());
  ASSERT_TRUE(Direcciones(t, Vec2(0, 0), Vec2(0.1L, 0.2L), 0, Asintoticas));
  PonSuperficieMedida("u/10000", "v/10000", "u v/10000", -1, 1, -1, 1);
  ASSERT_TRUE(CentraFigura());
  for (Opciones clase : {Asintoticas, DeCurvatura}) EXPECT_TRUE(Direcciones(t, Vec2(0, 0), Vec2(0.1L, 0.2L), 0, clase));
}

// Principal and mean curvatures against closed forms, signed with xu × xv: the torus
// (2 + cos v)(cos u, sin u) + sin v has −1 across its tube and −cos v/(2 + cos v) along
// it, the helicoid H = 0, the sphere with an outward normal k1 = k2 = −1/r (an umbilic,
// where rounding must not give k2 > k1 or a NaN), the oblique plane 0. K is always
// Curvatura's number, and figures scaled by 1e-8 and 1e8 give curvatures scaled back.
TEST_F(FundamentalFormsTest, PrincipalAndMeanCurvatures) {
  struct Caso {
    const char* nombre;
    std::string x, y, z;
    extended uMin, uMax, vMin, vMax;
    extended (*k1)(extended u, extended v);
    extended (*k2)(extended u, extended v);
  } casos[] = {
      {"torus", "(2+cos(v))cos(u)", "(2+cos(v))sin(u)", "sin(v)", 0, 2 * pi, 0, 2 * pi,
       [](extended, extended v) { return -std::cos(v) / (2 + std::cos(v)); }, [](extended, extended) { return extended(-1); }},
      {"helicoid", "v cos(u)", "v sin(u)", "u", 0, 2 * pi, -1, 1,
       [](extended, extended v) { return 1 / (1 + v * v); }, [](extended, extended v) { return -1 / (1 + v * v); }},
      {"sphere of radius 2, normal outwards", "2 cos(v) cos(u)", "2 cos(v) sin(u)", "2 sin(v)", 0, 2 * pi, -pi / 2, pi / 2,
       [](extended, extended) { return extended(-0.5); }, [](extended, extended) { return extended(-0.5); }},
      {"sphere of radius 2, normal inwards", "2 cos(u) cos(v)", "2 sin(u) cos(v)", "-2 sin(v)", 0, 2 * pi, -pi / 2, pi / 2,
       [](extended, extended) { return extended(0.5); }, [](extended, extended) { return extended(0.5); }},
      {"oblique plane", "u+v", "u-2v", "3u+v/2", -3, 2, 0, 5,
       [](extended, extended) { return extended(0); }, [](extended, extended) { return extended(0); }},
  };
  for (const Caso& c : casos) {
    const std::pair<extended, const char*> escalas[] = {{1e-8L, "0.00000001"}, {1, "1"}, {1e8L, "100000000"}};
    for (const auto& [escala, texto] : escalas) {
      SCOPED_TRACE(testing::Message() << c.nombre << " scaled by " << texto);
      const std::string e = std::string("*") + texto;
      PonSuperficieMedida("(" + c.x + ")" + e, "(" + c.y + ")" + e, "(" + c.z + ")" + e, c.uMin, c.uMax, c.vMin, c.vMax);
      ASSERT_TRUE(CentraFigura());
      for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= 6; ++j) {
          const vector2 p = Vec2(c.uMin + i * (c.uMax - c.uMin) / 7, c.vMin + j * (c.vMax - c.vMin) / 7);
          Curvaturas k;
          ASSERT_TRUE(CurvaturasPrincipales(p, k)) << p[1] << " " << p[2];
          const extended k1 = c.k1(p[1], p[2]) / escala, k2 = c.k2(p[1], p[2]) / escala;
          const extended tol = 1e-6L / escala;
          EXPECT_NEAR(k.k1, std::max(k1, k2), tol) << p[1] << " " << p[2];
          EXPECT_NEAR(k.k2, std::min(k1, k2), tol) << p[1] << " " << p[2];
          EXPECT_NEAR(k.H, (k1 + k2) / 2, tol) << p[1] << " " << p[2];
          EXPECT_LE(k.k2, k.k1);
          EXPECT_EQ(k.K, Curvatura(p));
          EXPECT_NEAR(k.k1 * k.k2, k.K, 1e-9L * (1 + std::fabs(k.K)) / (escala * escala));
        }
      }
    }
  }
}

// Where the normal cannot be formed, or the formulas give NaN, infinities or the
// overflow substitute, there are no curvatures and nothing is written.
TEST_F(FundamentalFormsTest, NoCurvaturesWhereTheNormalFails) {
  struct Caso {
    const char *x, *y, *z;
    vector2 p;
  } casos[] = {
      {"2 cos(v) cos(u)", "2 cos(v) sin(u)", "2 sin(v)", Vec2(1, pi / 2)},  // pole
      {"u", "v", "1/u", Vec2(0, 0.5L)},                                        // 1/0
      {"atanh(1)*atanh(1)*(u+2)", "v", "u v", Vec2(0.3L, 0.2L)},              // infinite x
      {"u", "v", "atanh(1)*atanh(1)-atanh(1)*atanh(1)", Vec2(0.3L, 0.2L)},    // z not a number
      {"u", "v", "exp(exp(exp(u+10)))", Vec2(0.5L, 0.5L)},                     // overflow
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.x) + ", " + c.z);
    PonSuperficieMedida(c.x, c.y, c.z, -1, 1, -1, 1);
    Curvaturas k{7, 7, 7, 7};
    EXPECT_FALSE(CurvaturasPrincipales(c.p, k));
    EXPECT_EQ(k.K, 7);
    EXPECT_EQ(k.k1, 7);
    EXPECT_EQ(Curvatura(c.p), kCurvaturaIndefinida);
  }
}

// The partial derivatives and the first form agree with the exact ones.
// The acceleration of a geodesic from the five points along and across the velocity (or
// with the partial derivatives along the axes) is −Γᵏᵢⱼ wⁱ wʲ of the seven-point symbols,
// in every direction, quadratic in the velocity, with the same metric; on a sphere it is
// the exact one: u″ = 2 tan v u′ v′, v″ = −sin v cos v u′².
TEST_F(FundamentalFormsTest, GeodesicAccelerationAlongTheVelocity) {
  struct Caso {
    const char *nombre, *x, *y, *z;
    extended uMin, uMax, vMin, vMax, u, v;
    bool esfera;  // of radius 2
  } casos[] = {
      {"sphere", "2 cos(v) cos(u)", "2 cos(v) sin(u)", "2 sin(v)", 0, 2 * pi, -pi / 2, pi / 2, 1, 0.7L, true},
      {"torus", "(2+cos(v))cos(u)", "(2+cos(v))sin(u)", "sin(v)", 0, 2 * pi, -pi, pi, 4, -2, false},
      {"helicoid", "v cos(u)", "v sin(u)", "u", 0, 2 * pi, -2, 2, 1, 0.5L, false},
      {"sheared, stretched", "3u + v", "v", "0.2 sin(u + v)", -1, 1, -1, 1, 0.1L, -0.2L, false},
      {"default surface", kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi, 1, 2, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    PonSuperficieMedida(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax);
    const vector2 p = Vec2(c.u, c.v);
    Christoffel s;
    ASSERT_TRUE(CalculaChristoffel(p, s));
    vector xu, xv;
    CalculaParciales(p, xu, xv);
    for (int k = 0; k < 16; ++k) {
      const bool ejes = k % 2 == 1;
      const extended angulo = 2 * pi * (k / 2) / 8 + 0.1L;
      const vector2 w = Vec2(std::cos(angulo), 0.6L * std::sin(angulo));
      Metrica m;
      vector2 a;
      ASSERT_TRUE(AceleracionGeodesica(p, w, m, a, ejes)) << k;
      EXPECT_EQ(m.x, laF2Par(p));
      if (ejes) {
        EXPECT_EQ(m.xu, xu) << k;
        EXPECT_EQ(m.xv, xv) << k;
      }
      const extended escala = s.E + std::fabs(s.F) + s.G;
      EXPECT_NEAR(m.E, s.E, 1e-7L * escala) << k;
      EXPECT_NEAR(m.F, s.F, 1e-7L * escala) << k;
      EXPECT_NEAR(m.G, s.G, 1e-7L * escala) << k;
      const vector2 esperada =
          Vec2(-(s.u[0] * w[1] * w[1] + 2 * s.u[1] * w[1] * w[2] + s.u[2] * w[2] * w[2]),
               -(s.v[0] * w[1] * w[1] + 2 * s.v[1] * w[1] * w[2] + s.v[2] * w[2] * w[2]));
      const extended tamano = Length(esperada) + Dot(w, w);
      EXPECT_NEAR(a[1], esperada[1], 1e-6L * tamano) << k;
      EXPECT_NEAR(a[2], esperada[2], 1e-6L * tamano) << k;
      if (c.esfera) {
        EXPECT_NEAR(a[1], 2 * std::tan(c.v) * w[1] * w[2], 1e-6L * tamano) << k;
        EXPECT_NEAR(a[2], -std::sin(c.v) * std::cos(c.v) * w[1] * w[1], 1e-6L * tamano) << k;
      }
      // Three times the velocity: nine times the acceleration.
      vector2 a3;
      ASSERT_TRUE(AceleracionGeodesica(p, 3 * w, m, a3, ejes)) << k;
      EXPECT_NEAR(a3[1], 9 * a[1], 1e-9L * 9 * tamano) << k;
      EXPECT_NEAR(a3[2], 9 * a[2], 1e-9L * 9 * tamano) << k;
    }
  }

  // No velocity, a pole, a surface with no values there: no acceleration.
  PonSuperficieMedida("2 cos(v) cos(u)", "2 cos(v) sin(u)", "2 sin(v)", 0, 2 * pi, -pi / 2, pi / 2);
  Metrica m;
  vector2 a = Vec2(7, 7);
  for (bool ejes : {false, true}) {
    EXPECT_FALSE(AceleracionGeodesica(Vec2(1, 0.5L), Vec2(0, 0), m, a, ejes));
    EXPECT_FALSE(AceleracionGeodesica(Vec2(1, pi / 2), Vec2(1, 1), m, a, ejes));
  }
  PonSuperficieMedida("u", "v", "1/u", -1, 1, -1, 1);
  for (bool ejes : {false, true}) EXPECT_FALSE(AceleracionGeodesica(Vec2(0, 0.5L), Vec2(1, 1), m, a, ejes));
  EXPECT_EQ(a, Vec2(7, 7));
}

TEST_F(FundamentalFormsTest, PartialsAndFirstForm) {
  PonSuperficieMedida(kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi);
  const vector2 p = Vec2(1.1L, 0.7L);
  const extended u = p[1], v = p[2];
  const vector xuExacta = Vec3(-std::sin(u) * (2 + std::sin(v)), std::cos(u) * (2 - std::sin(v)), 0);
  const vector xvExacta = Vec3(std::cos(u) * std::cos(v), -std::sin(u) * std::cos(v), -std::sin(v));
  extended E, F, G;
  vector xu, xv;
  CalculaEFGYParc(p, E, F, G, xu, xv);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(xu[k], xuExacta[k], 1e-6L);
    EXPECT_NEAR(xv[k], xvExacta[k], 1e-6L);
  }
  EXPECT_NEAR(E, Dot(xuExacta, xuExacta), 1e-6L);
  EXPECT_NEAR(F, Dot(xuExacta, xvExacta), 1e-6L);
  EXPECT_NEAR(G, Dot(xvExacta, xvExacta), 1e-6L);
}

}  // namespace
}  // namespace ondivex
