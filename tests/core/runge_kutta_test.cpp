#include "geometry/runge_kutta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/global.h"

namespace ondivex {
namespace {

// Unit fields of the plane with the calling convention of the surface's direction
// fields: signed to agree with the reference, a zero dot product keeping the sign.
bool Firma(vector2& salida, vector2 d, const vector2& referencia) {
  if (Dot(d, referencia) < 0) d = -d;
  salida = d;
  return true;
}

// Circles round the origin (eje 0) and rays from it (eje 1).
bool Circulos(vector2& t, const vector2& ref, const vector2& p, int32_t eje, Opciones) {
  const extended r = Length(p);
  if (r < 1e-9L) return false;
  return Firma(t, eje == 0 ? Vec2(-p[2] / r, p[1] / r) : p / r, ref);
}

// The circle field, recording the step of every trial: the second stage is taken at
// u + h k1 with |k1| = 1, right after the first at u.
std::vector<extended> gPasosEnsayados;
vector2 gPrimeraEtapa;
int gEtapa = 0;
bool CirculosRegistrados(vector2& t, const vector2& ref, const vector2& p, int32_t eje, Opciones c) {
  if (gEtapa % 3 == 0) gPrimeraEtapa = p;
  if (gEtapa % 3 == 1) gPasosEnsayados.push_back(Length(p - gPrimeraEtapa));
  ++gEtapa;
  return Circulos(t, ref, p, eje, c);
}

bool NaNs(vector2& t, const vector2&, const vector2&, int32_t, Opciones) {
  t = Vec2(std::numeric_limits<extended>::quiet_NaN(), 0);
  return true;
}

class RungeKuttaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    // The square [-1, 1]² as the domain: the error is relative to its diagonal.
    gDatos.uMin = gDatos.vMin = -1;
    gDatos.uMax = gDatos.vMax = 1;
    DerivaMedidasParametricas(gDatos);
    gCuentaPasos = {};
    gPasosEnsayados.clear();
    gEtapa = 0;
  }
  void TearDown() override { Liquidacion(); }
};

TEST_F(RungeKuttaTest, InterpolaStartsAtThePointAndEndsAtTheStep) {
  const vector2 x = Vec2(0.5L, 0), rk1 = Vec2(0, 1), rk2 = Vec2(-0.6L, 0.8L), rk3 = Vec2(-0.28L, 0.96L);
  const extended h = 0.3L;
  EXPECT_EQ(Interpola(x, rk1, rk2, rk3, h, 0), x);
  const vector2 fin = Interpola(x, rk1, rk2, rk3, h, 1);
  const vector2 paso = x + (rk1 + rk2 + 4 * rk3) * (h / 6);
  EXPECT_NEAR(fin[1], paso[1], 1e-18L);
  EXPECT_NEAR(fin[2], paso[2], 1e-18L);

  // RunKut's own step ends where the dense output says.
  extended p = 0.3L, salto = 0, pe = 0.3L;
  vector2 y = x, k1, k2, k3 = Vec2(0, 1);
  ASSERT_TRUE(RunKut(p, salto, pe, y, k1, k2, k3, 0, DeCurvatura, Circulos));
  const vector2 denso = Interpola(x, k1, k2, k3, p, 1);
  EXPECT_NEAR(denso[1], y[1], 1e-18L);
  EXPECT_NEAR(denso[2], y[2], 1e-18L);
  EXPECT_NEAR(salto, std::fabs(y[1] - x[1]) + std::fabs(y[2] - x[2]), 1e-18L);
}

TEST_F(RungeKuttaTest, AcceptedStepsMeetTheToleranceAndFollowACircle) {
  vector2 x = Vec2(0.5L, 0), rk1, rk2, rk3 = Vec2(0, 1);
  extended paso = 0.01L, salto = 0, pasoest = paso;
  extended angulo = 0;
  int pasos = 0;
  while (angulo < 2 * pi && pasos < 10000) {
    const vector2 antes = x, referencia = rk3;
    ASSERT_TRUE(RunKut(paso, salto, pasoest, x, rk1, rk2, rk3, 0, DeCurvatura, Circulos));
    ++pasos;
    // The accepted step, tried again, has the error the tolerance asks for.
    extended err = 0;
    vector2 a, b, c;
    ASSERT_TRUE(CalcElem(err, antes, paso, a, b, c, referencia, 0, DeCurvatura, Circulos));
    EXPECT_LT(err, kToleranciaPaso);
    // Next step between 0.5 and 2 times this one, and above 0.8 after an accepted step.
    EXPECT_GT(pasoest / paso, 0.8L);
    EXPECT_LE(pasoest / paso, 2);
    // Counter-clockwise: the sign reference carries the direction along.
    angulo += std::atan2(antes[1] * x[2] - antes[2] * x[1], Dot(antes, x));
  }
  EXPECT_GT(pasos, 20) << "the steps stay short on a circle of radius 0.5";
  EXPECT_LT(pasos, 200);
  // About 2.4e-4 over 67 steps; a first-order step would drift by some 0.1.
  EXPECT_NEAR(Length(x), 0.5L, 1e-3L) << "the radius over a turn";
  EXPECT_EQ(gCuentaPasos.aceptados, pasos);
}

TEST_F(RungeKuttaTest, RejectedTrialsShrinkTheStepByHalfToFourFifths) {
  vector2 x = Vec2(0.5L, 0), rk1, rk2, rk3 = Vec2(0, 1);
  extended paso = 0, salto = 0, pasoest = 2;  // a step of twice the circle's diameter
  ASSERT_TRUE(RunKut(paso, salto, pasoest, x, rk1, rk2, rk3, 0, DeCurvatura, CirculosRegistrados));
  ASSERT_GE(gPasosEnsayados.size(), 2u);
  EXPECT_EQ(gCuentaPasos.rechazos, static_cast<int64_t>(gPasosEnsayados.size()) - 1);
  for (size_t i = 1; i < gPasosEnsayados.size(); ++i) {
    const extended factor = gPasosEnsayados[i] / gPasosEnsayados[i - 1];
    EXPECT_GE(factor, 0.5L - 1e-15L) << i;
    EXPECT_LE(factor, 0.8L + 1e-15L) << i;
  }
  EXPECT_EQ(paso, gPasosEnsayados.back());
}

TEST_F(RungeKuttaTest, StepsThatCanNeverPassEndWithoutMoving) {
  struct Caso {
    const char* nombre;
    extended diagonal;
    CampoDirecciones campo;
    extended pasoest;
  };
  const Caso casos[] = {
      // The error's floor, 1e-7 of the intervals' scale (left at 1 here), over
      // amplitud2D alone reaches the tolerance: no trial can pass.
      {"domain diagonal 0.001", 0.001L, Circulos, 0.01L},
      {"domain diagonal 1e-6", 1e-6L, Circulos, 1e-9L},
      {"non-finite direction", 2.8L, NaNs, 0.01L},
      {"non-finite step", 2.8L, Circulos, std::numeric_limits<extended>::infinity()},
  };
  for (const Caso& c : casos) {
    gDatos.amplitud2D = c.diagonal;
    gCuentaPasos = {};
    const vector2 inicio = Vec2(0.5L, 0), sentido = Vec2(0, 1);
    vector2 x = inicio, rk1, rk2, rk3 = sentido;
    extended paso = 0.25L, salto = 0.125L, pasoest = c.pasoest;
    EXPECT_FALSE(RunKut(paso, salto, pasoest, x, rk1, rk2, rk3, 0, DeCurvatura, c.campo)) << c.nombre;
    EXPECT_EQ(x, inicio) << c.nombre;
    EXPECT_EQ(salto, 0.125L) << c.nombre;
    EXPECT_TRUE(std::isfinite(rk3[1]) && std::isfinite(rk3[2])) << c.nombre << ": the sign reference stays a direction";
    EXPECT_LE(gCuentaPasos.ensayos, kMaxRechazos) << c.nombre;
  }
}

TEST_F(RungeKuttaTest, AStageWithoutDirectionFailsTheStep) {
  // The circle field has no direction at the origin: a step through it fails at once.
  vector2 x = Vec2(-0.01L, 0), rk1, rk2, rk3 = Vec2(1, 0);
  extended paso = 0, salto = 0, pasoest = 0.01L;
  EXPECT_FALSE(RunKut(paso, salto, pasoest, x, rk1, rk2, rk3, 1, DeCurvatura, Circulos));
  EXPECT_EQ(x, Vec2(-0.01L, 0));
  EXPECT_EQ(gCuentaPasos.ensayos, 1);
  EXPECT_EQ(gCuentaPasos.fallos, 1);
}

}  // namespace
}  // namespace ondivex
