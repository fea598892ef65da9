#include "geometry/runge_kutta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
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

// The Dormand–Prince pair on a circular Kepler orbit (x, y, x', y'), r = 1, whose exact
// solution is (cos t, sin t, −sin t, cos t): halving the step divides the error of the
// step's end by about 2^6, the error estimate by 2^5 and the dense output's error by at
// least 2^5; a wrong coefficient would lower an order.
using Kepler = Arreglo1<extended, 4>;
bool CampoKepler(const Kepler& y, Kepler& dy) {
  const extended r = std::sqrt(y[1] * y[1] + y[2] * y[2]);
  const extended r3 = r * r * r;
  dy = Kepler{{y[3], y[4], -y[1] / r3, -y[2] / r3}};
  return true;
}
Kepler OrbitaExacta(extended t) { return Kepler{{std::cos(t), std::sin(t), -std::sin(t), std::cos(t)}}; }

// A field that asks is told which stage is the step's end: the last of each trial, taken
// at the point the trial ends at; the values are those of the field that does not ask.
TEST_F(RungeKuttaTest, DormandPrinceTellsTheFieldWhichStageIsTheStepsEnd) {
  const Kepler y0 = OrbitaExacta(0);
  std::vector<std::pair<Kepler, bool>> etapas;
  const auto campo = [&etapas](const Kepler& y, Kepler& dy, bool fin) {
    etapas.emplace_back(y, fin);
    return CampoKepler(y, dy);
  };
  EtapasDP<4> k, otra;
  ASSERT_TRUE(CampoKepler(y0, k.k[0]));
  otra = k;
  Kepler fin, dif, fin2, dif2;
  ASSERT_TRUE(EnsayoDP<4>(y0, 0.1L, k, fin, dif, campo));
  ASSERT_TRUE(EnsayoDP<4>(y0, 0.1L, otra, fin2, dif2, CampoKepler));
  ASSERT_EQ(etapas.size(), 6u);
  for (size_t i = 0; i < etapas.size(); ++i) EXPECT_EQ(etapas[i].second, i == 5) << i;
  EXPECT_EQ(etapas.back().first, fin);
  EXPECT_EQ(fin, fin2);
  EXPECT_EQ(dif, dif2);
}

TEST_F(RungeKuttaTest, DormandPrinceHasItsOrdersInTheStepTheEstimateAndTheDenseOutput) {
  const Kepler y0 = OrbitaExacta(0);
  struct Medida {
    extended fin, estimacion, densa[3];
  };
  const extended fracciones[3] = {0.25L, 0.5L, 0.75L};
  Medida m[2];
  for (int i = 0; i < 2; ++i) {
    const extended h = 0.2L / (1 << i);
    EtapasDP<4> k;
    ASSERT_TRUE(CampoKepler(y0, k.k[0]));
    Kepler fin, dif;
    ASSERT_TRUE(EnsayoDP<4>(y0, h, k, fin, dif, CampoKepler));
    m[i].fin = Length(fin - OrbitaExacta(h));
    m[i].estimacion = Length(dif);
    const DensaDP<4> densa = SalidaDensaDP<4>(y0, fin, k, h);
    EXPECT_EQ(InterpolaDP(densa, 0), y0);
    EXPECT_EQ(InterpolaDP(densa, 1), fin);
    for (int j = 0; j < 3; ++j) {
      m[i].densa[j] = Length(InterpolaDP(densa, fracciones[j]) - OrbitaExacta(fracciones[j] * h));
    }
  }
  EXPECT_GT(m[0].fin / m[1].fin, 45);
  EXPECT_GT(m[0].estimacion / m[1].estimacion, 24);
  EXPECT_LT(m[0].estimacion / m[1].estimacion, 45);
  for (int j = 0; j < 3; ++j) EXPECT_GT(m[0].densa[j] / m[1].densa[j], 24) << fracciones[j];
}

TEST_F(RungeKuttaTest, DormandPrinceStepsMeetTheToleranceOrFailWithoutMoving) {
  // Accepted steps round the orbit: each within the tolerance, the next step at most five
  // times longer.
  const extended tolerancia = 1e-10L;
  Kepler y = OrbitaExacta(0);
  extended paso = 0, pasoest = 1, t = 0;
  EtapasDP<4> k;
  const auto error = [](const Kepler& dif, extended) { return Length(dif); };
  while (t < 2 * pi) {
    ASSERT_TRUE(CampoKepler(y, k.k[0]));
    const Kepler antes = y;
    ASSERT_TRUE(PasoAdaptativoDP<4>(paso, pasoest, y, k, tolerancia, CampoKepler, error));
    Kepler fin, dif;
    EtapasDP<4> otra = k;
    ASSERT_TRUE(EnsayoDP<4>(antes, paso, otra, fin, dif, CampoKepler));
    EXPECT_LT(Length(dif), tolerancia);
    EXPECT_EQ(fin, y);
    EXPECT_LE(pasoest, 5 * paso);
    t += paso;
  }
  EXPECT_LT(Length(y - OrbitaExacta(t)), 1e-8L) << "after a turn in " << gCuentaPasos.aceptados << " steps";
  EXPECT_GT(gCuentaPasos.rechazos, 0) << "the first trial, a step of 1, was too long";

  // A field without a value, or not finite, fails the step and leaves y where it was.
  const auto sinValor = [](const Kepler&, Kepler&) { return false; };
  const auto infinito = [](const Kepler&, Kepler& dy) {
    dy = Kepler{{std::numeric_limits<extended>::infinity(), 0, 0, 0}};
    return true;
  };
  for (int caso = 0; caso < 2; ++caso) {
    gCuentaPasos = {};
    const Kepler inicio = y;
    pasoest = 0.1L;
    const bool ok = caso == 0 ? PasoAdaptativoDP<4>(paso, pasoest, y, k, tolerancia, sinValor, error)
                              : PasoAdaptativoDP<4>(paso, pasoest, y, k, tolerancia, infinito, error);
    EXPECT_FALSE(ok) << caso;
    EXPECT_EQ(y, inicio) << caso;
    EXPECT_EQ(gCuentaPasos.fallos, 1) << caso;
  }
}

}  // namespace
}  // namespace ondivex
