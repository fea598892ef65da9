#include "view/framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/global.h"
#include "core/numeric.h"
#include "core/resource_texts.h"
#include "formula/evaluator.h"
#include "surface_setup.h"
#include "view/mappings.h"
#include "view/vector_ops.h"

namespace ondivex {
namespace {

class FramingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }

  static vector Corner(int i, int j, int k) {
    const DatosSuperficie& d = gDatos;
    return d.cabo + Vec3(i * d.lados[1], j * d.lados[2], k * d.lados[3]);
  }
  // Smallest and largest picture coordinate of the box corners under `map`.
  template <class Map>
  static void CornerExtent(Map map, vector2& lo, vector2& hi) {
    lo = Vec2(1e30L, 1e30L);
    hi = Vec2(-1e30L, -1e30L);
    for (int i = 0; i <= 1; ++i)
      for (int j = 0; j <= 1; ++j)
        for (int k = 0; k <= 1; ++k) {
          const vector2 z = map(Corner(i, j, k));
          for (int c = 1; c <= 2; ++c) {
            lo[c] = std::min(lo[c], z[c]);
            hi[c] = std::max(hi[c], z[c]);
          }
        }
  }
};

TEST_F(FramingTest, TorusBoxEyeAndFrame) {
  PonToro();
  ASSERT_TRUE(CentraFigura());
  const DatosSuperficie& d = gDatos;

  // The 11 x 11 sample includes v = π (z = −1) and v = 0 (z = 1); the widest x is at
  // u = 0 with sin v largest among the samples, v = 2π·2/10.
  EXPECT_EQ(d.cabo[3], -1.0L);
  EXPECT_EQ(d.rabo[3], 1.0L);
  EXPECT_NEAR(static_cast<double>(d.rabo[1]), 2 + std::sin(0.4 * M_PI), 1e-15);
  EXPECT_NEAR(static_cast<double>(d.amplitud3D), static_cast<double>(Length(d.rabo - d.cabo)), 1e-15);

  // The eye: 3.5 diagonals from the lower corner at azimuth π/4 + 0.15, 1.4 above.
  const extended alfa = pi / 4 + 0.15L;
  const extended a = d.amplitud3D;
  EXPECT_NEAR(static_cast<double>(d.mira[1] - d.cabo[1]), static_cast<double>(3.5L * a * std::cos(alfa)), 1e-14);
  EXPECT_NEAR(static_cast<double>(d.mira[2] - d.cabo[2]), static_cast<double>(3.5L * a * std::sin(alfa)), 1e-14);
  EXPECT_NEAR(static_cast<double>(d.mira[3] - d.rabo[3]), static_cast<double>(1.4L * a), 1e-14);
  EXPECT_NEAR(static_cast<double>(std::atan2(d.mira[2] - d.cabo[2], d.mira[1] - d.cabo[1])),
              0.9353981633974483, 1e-15);

  // A right-handed unit frame, horizontal screen axis, screen down pointing down.
  EXPECT_NEAR(static_cast<double>(Length(d.nPant)), 1, 1e-18);
  EXPECT_NEAR(static_cast<double>(Length(d.hPant)), 1, 1e-18);
  EXPECT_EQ(d.hPant[3], 0.0L);
  EXPECT_LT(d.vPant[3], 0);
  const vector hxn = ProdVect(d.hPant, d.nPant);
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(static_cast<double>(hxn[k] - d.vPant[k]), 0, 1e-18);
  EXPECT_LT(d.c0, 0);

  // The projected corners are centred on pixel 176 and the larger extent is 95% of 352.
  vector2 lo, hi;
  CornerExtent(ProyeccionMira, lo, hi);
  EXPECT_NEAR(static_cast<double>((lo[1] + hi[1]) / 2), 176, 1e-12);
  EXPECT_NEAR(static_cast<double>((lo[2] + hi[2]) / 2), 176, 1e-12);
  EXPECT_NEAR(static_cast<double>(std::max(hi[1] - lo[1], hi[2] - lo[2])), 334.4, 1e-12);
  EXPECT_EQ(Proyeccion(d.centro), (Punto{Redondea(ProyeccionMira(d.centro)[1]),
                                        Redondea(ProyeccionMira(d.centro)[2])}));

  // The light: towards the viewer, above and left, in its own centred 352 picture.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(static_cast<double>(gFoco[k]),
                static_cast<double>(d.centro[k] + 2 * a * (d.nPant[k] - d.vPant[k] - 0.8L * d.hPant[k])), 1e-15);
  }
  CornerExtent(ProyeccionFoco, lo, hi);
  EXPECT_NEAR(static_cast<double>((lo[1] + hi[1]) / 2), 176, 1e-12);
  EXPECT_NEAR(static_cast<double>((lo[2] + hi[2]) / 2), 176, 1e-12);
  EXPECT_NEAR(static_cast<double>(std::max(hi[1] - lo[1], hi[2] - lo[2])), 334.4, 1e-12);

  // Depth scales: the farthest corner lies exactly 25000 units beyond minDistanciaZ.
  extended lejos = 0, cerca = 1e30L;
  for (int i = 0; i <= 1; ++i)
    for (int j = 0; j <= 1; ++j)
      for (int k = 0; k <= 1; ++k) {
        lejos = std::max(lejos, Length(Corner(i, j, k) - d.mira));
        cerca = std::min(cerca, Length(Corner(i, j, k) - d.mira));
      }
  EXPECT_NEAR(static_cast<double>((lejos - d.minDistanciaZ) * d.escaladorZ), 25000, 1e-9);
  EXPECT_GT(d.minDistanciaZ, 0);
  EXPECT_LT(d.minDistanciaZ, cerca);
  EXPECT_EQ(expansorZ, 1.01L * d.escaladorZ);
  EXPECT_GT(escaladorF, 0);

  // Derived sizes.
  EXPECT_EQ(d.radio3D, d.amplitud3D / 704);
  EXPECT_EQ(d.maxLongitudSegmento3D, 8 * d.radio3D);
  EXPECT_EQ(d.step2D[1], 2 * pi / 20);
  EXPECT_EQ(d.incr[2], 2 * pi / 16000);
  EXPECT_EQ(d.cuatroin1in2, 4 * d.incr[1] * d.incr[2]);
}

TEST_F(FramingTest, ProjectionPanelFitCentresAndScalesEachAxis) {
  PonToro();
  ASSERT_TRUE(CentraFigura());
  InicializaJoyStick();  // axes (1, 0, 0) and (0, 1, 0): looking down the z axis
  FijaMarco();
  const DatosSuperficie& d = gDatos;
  const extended a1 = 323.84L / (d.lados[1] + 1e-12L), a2 = 279.68L / (d.lados[2] + 1e-12L);
  EXPECT_NEAR(static_cast<double>(gJoyStick.vectores[6][1]), static_cast<double>(a1), 1e-12);
  EXPECT_NEAR(static_cast<double>(gJoyStick.vectores[7][2]), static_cast<double>(a2), 1e-12);
  // The box's x extent spans 176 ± 161.92, its y extent 152 ± 139.84.
  EXPECT_NEAR(static_cast<double>(gJoyStick.origen[1] + a1 * d.cabo[1]), 176 - 161.92, 1e-9);
  EXPECT_NEAR(static_cast<double>(gJoyStick.origen[2] + a2 * d.rabo[2]), 152 + 139.84, 1e-9);
  // The surface point at (0, 0) is (2, 0, 1).
  EXPECT_EQ(DeR2AVentanaProyeccion(Vec2(0, 0)),
            (Punto{Redondea(2 * a1 + gJoyStick.origen[1]), Redondea(gJoyStick.origen[2])}));
  // Fitting fitted axes again changes them only by the 1e-12 guard.
  const vector eje = gJoyStick.vectores[6];
  FijaMarco();
  EXPECT_NEAR(static_cast<double>(gJoyStick.vectores[6][1] / eje[1]), 1, 1e-12);

  // A direction in which the box projects to a segment: huge but finite scales.
  gJoyStick.vectores[6] = Vec3(1, 0, 0);
  gJoyStick.vectores[7] = Vec3(0, 0, 0);
  FijaMarco();
  EXPECT_TRUE(EsFinito(gJoyStick.vectores[6][1]));
  EXPECT_TRUE(EsFinito(gJoyStick.origen[2]));
  EXPECT_EQ(gJoyStick.origen[2], 152);
}

TEST_F(FramingTest, LightStraightAboveTheCentreTakesTheFallbackAxes) {
  PonToro();
  ASSERT_TRUE(CentraFigura());
  DatosSuperficie& d = gDatos;
  d.nPant = Vec3(0, 0, 1);
  d.hPant = Vec3(0, 0, 0);
  d.vPant = Vec3(0, 0, 0);
  EnmarcarDesdeFoco();
  EXPECT_EQ(hPantF, Vec3(1, 0, 0));
  EXPECT_EQ(vPantF, Vec3(0, 1, 0));
  EXPECT_EQ(nPantF, Vec3(0, 0, 1));
}

// Bit-for-bit copy of the view data, to show that a refusal changes nothing.
struct Instantanea {
  explicit Instantanea() {
    std::memcpy(datos, &gDatos, sizeof datos);
    foco = gFoco;
  }
  bool operator==(const Instantanea& o) const {
    return std::memcmp(datos, o.datos, sizeof datos) == 0 && foco == o.foco;
  }
  unsigned char datos[sizeof(DatosSuperficie)];
  vector foco;
};

TEST_F(FramingTest, FiguresWithoutAnExtentAreRefusedUntouched) {
  struct Caso {
    const char *x, *y, *z;
    extended uMin, uMax;
  };
  const Caso casos[] = {
      {"0", "0", "0", -1, 1},               // every sample the same point
      {"3", "u - u + 2", "-1", -1, 1},      // the same, written otherwise
      {"1/0", "0", "0", -1, 1},             // every sample at the overflow substitute
      {"ln(u)", "sqrt(u)", "ln(u)", -5, -1},  // every sample out of domain, substituted
      {"1/(u-u)", "v", "0", -1, 1},           // every sample bad: the overflow substitute
  };
  for (const Caso& c : casos) {
    PonToro();
    ASSERT_TRUE(CentraFigura());
    PonSuperficie(c.x, c.y, c.z, c.uMin, c.uMax == c.uMin ? 1 : c.uMax, 0, 1, 20);
    const Instantanea antes;
    EXPECT_FALSE(CentraFigura()) << c.x << ", " << c.y << ", " << c.z;
    EXPECT_TRUE(antes == Instantanea()) << c.x;
  }
}

// The torus scaled up and moved far from the origin (every coordinate beyond 10^20)
// is framed as it is at the origin: its box fills the perspective picture and the
// projection panel the same way.
TEST_F(FramingTest, FarFiguresAreFramedLikeNearOnes) {
  struct Caso {
    const char* escala;
    const char* desplazamiento;
    extended tamanno;
  };
  const Caso casos[] = {{"10^11", "0", 1e11L},
                        {"10^11", "10^21", 1e11L},
                        {"10^40", "(-10^50)", 1e40L},
                        {"10^85", "10^90", 1e85L}};
  vector2 loCerca, hiCerca;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.desplazamiento);
    auto f = [&](const char* g) { return std::string(c.escala) + "*" + g + "+" + c.desplazamiento; };
    PonSuperficie(f(kToroX), f(kToroY), f(kToroZ), 0, 2 * pi, 0, 2 * pi, 50);
    ASSERT_TRUE(CentraFigura());
    const DatosSuperficie& dd = gDatos;
    EXPECT_NEAR(static_cast<double>(dd.lados[3] / c.tamanno), 2, 1e-6);
    vector2 lo, hi;
    CornerExtent(ProyeccionMira, lo, hi);
    if (&c == casos) loCerca = lo, hiCerca = hi;
    for (int c = 1; c <= 2; ++c) {
      EXPECT_NEAR(static_cast<double>(lo[c]), static_cast<double>(loCerca[c]), 1e-6);
      EXPECT_NEAR(static_cast<double>(hi[c]), static_cast<double>(hiCerca[c]), 1e-6);
    }
    EXPECT_GT(dd.minDistanciaZ, 0);
    EXPECT_TRUE(EsFinito(dd.escaladorZ) && EsFinito(escaladorF));
    InicializaJoyStick();
    FijaMarco();
    // The box's x extent spans 176 ± 161.92, its y extent 152 ± 139.84.
    const extended a1 = gJoyStick.vectores[6][1], a2 = gJoyStick.vectores[7][2];
    EXPECT_NEAR(static_cast<double>(gJoyStick.origen[1] + a1 * dd.cabo[1]), 176 - 161.92, 1e-3);
    EXPECT_NEAR(static_cast<double>(gJoyStick.origen[1] + a1 * dd.rabo[1]), 176 + 161.92, 1e-3);
    EXPECT_NEAR(static_cast<double>(gJoyStick.origen[2] + a2 * dd.rabo[2]), 152 + 139.84, 1e-3);
  }
}

// A figure too small for the arithmetic at its distance from the origin is refused
// with its own message, and nothing changes; a point is still a point.
TEST_F(FramingTest, FiguresTooSmallForTheirDistanceAreRefusedWithAMessage) {
  struct Caso {
    const char* escala;
    const char* desplazamiento;
    const char* motivo;
  };
  const Caso casos[] = {
      {"1", "10^21", sFiguraLejana},      // all samples round to the same point
      {"10^8", "10^21", sFiguraLejana},   // a box of 10^-13 of its distance
      {"10^(-6)", "10^9", sFiguraLejana},   // the same, nearer
      {"0", "2", sFiguraPuntual},         // a single point
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.escala);
    PonToro();
    ASSERT_TRUE(CentraFigura());
    auto f = [&](const char* g) { return std::string(c.escala) + "*" + g + "+" + c.desplazamiento; };
    PonSuperficie(f(kToroX), f(kToroY), f(kToroZ), 0, 2 * pi, 0, 2 * pi, 50);
    const Instantanea antes;
    EXPECT_FALSE(CentraFigura());
    EXPECT_STREQ(MotivoDelRechazo(), c.motivo);
    EXPECT_TRUE(antes == Instantanea());
  }
  // A figure of about 10^-11 of its distance is still framed.
  auto f = [](const char* g) { return std::string("10^10*") + g + "+10^21"; };
  PonSuperficie(f(kToroX), f(kToroY), f(kToroZ), 0, 2 * pi, 0, 2 * pi, 50);
  EXPECT_TRUE(CentraFigura());
}

TEST_F(FramingTest, BadSamplesAreLeftOutOfTheBox) {
  // z = 1/u over [-1, 1]: the sample at u = 0 is the substitute 1e100.
  PonSuperficie("u", "v", "1/u", -1, 1, 0, 1, 20);
  ASSERT_TRUE(CentraFigura());
  const DatosSuperficie& d = gDatos;
  EXPECT_NEAR(static_cast<double>(d.rabo[3]), 5, 1e-15);
  EXPECT_NEAR(static_cast<double>(d.cabo[3]), -5, 1e-15);
  EXPECT_TRUE(EsFinito(d.escaladorZ));
  EXPECT_TRUE(EsFinito(d.c0) && EsFinito(d.qh) && EsFinito(escaladorF));
}

}  // namespace
}  // namespace ondivex
