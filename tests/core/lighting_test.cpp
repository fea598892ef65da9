#include "render/lighting.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/global.h"
#include "render/depth_buffer.h"
#include "surface_setup.h"
#include "view/framing.h"

namespace ondivex {
namespace {

class LightingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }
};

TEST_F(LightingTest, NodeLevels) {
  const extended nan = std::numeric_limits<extended>::quiet_NaN();
  const vector x = Vec3(1, 0, 0), y = Vec3(0, 1, 0);
  struct Caso {
    const char* what;
    vector foco, ph, pv;
    int32_t pm, foc;
  };
  // The node at the origin, the eye straight above it at (0, 0, 10).
  const Caso casos[] = {
      // Facing eye and light squarely: 23.75 -> 23, 71.25/0.85 -> 83.
      {"square", Vec3(0, 0, 5), x, y, 23, 83},
      {"other side", Vec3(0, 0, 5), y, x, -23, 83},
      {"light behind", Vec3(0, 0, -5), x, y, 23, 0},
      {"pinched", Vec3(0, 0, 5), x, 2 * x, 40, 0},
      {"no difference", Vec3(0, 0, 5), x, Vec3(0, 0, 0), 40, 0},
      {"bad neighbour", Vec3(0, 0, 5), Vec3(nan, 0, 0), y, 40, 0},
      {"edge-on", Vec3(0, 0, 5), x, Vec3(0, 0, 1), 0, 0},
      // Light at 45° in the x-z plane: lambda = √½, omega = 1 − √½ before the fourth
      // power; fComp = λ(½ + ½ω⁴(2λ² − 2λ + 1)) = 0.4053, times 71.25/0.85.
      {"oblique", Vec3(5, 0, 5), x, y, 23, 33},
  };
  gDatos.mira = Vec3(0, 0, 10);
  for (const Caso& c : casos) {
    gFoco = c.foco;
    (*gColocaciones)[3][4].pm = -99;
    (*gEfimeros)[3][4].foc = -99;
    AssignCol(3, 4, Vec3(0, 0, 0), c.ph, c.pv);
    EXPECT_EQ((*gColocaciones)[3][4].pm, c.pm) << c.what;
    EXPECT_EQ((*gEfimeros)[3][4].foc, c.foc) << c.what;
  }
}

TEST_F(LightingTest, PixelIndexFromLevels) {
  struct Caso {
    extended pm, foc;
    bool lit;
    int index;
  };
  const Caso casos[] = {
      {23.9L, 83.5L, true, 234}, {23.9L, 83.5L, false, 151}, {0.7L, 10, true, 42},
      {0, 0, false, 32},         {-23.2L, 83, true, 138},    {-0.5L, 5, false, 32},
      {40, 0, true, 168},        {1e9L, 1e9L, true, (128 + 1000000000 + 1000000000) & 0xFF},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(IndiceColor(c.pm, c.foc, c.lit), c.index) << c.pm << " " << c.foc << " " << c.lit;
  }
}

TEST_F(LightingTest, EveryKindOfNodeOrientsTheNormalAlongUTimesV) {
  // A flat square seen from above: u × v points up, to the eye, at every corner,
  // border and inner node; running u the other way turns every node to the other side.
  struct Caso {
    const char* x;
    extended uMin, uMax;
    int sign;
  };
  for (const Caso& c : {Caso{"u", 0, 1, 1}, Caso{"-u", -1, 0, -1}}) {
    PonSuperficie(c.x, "v", "0", c.uMin, c.uMax, 0, 1, 10);
    ASSERT_TRUE(CentraFigura());
    CalculaZBuffer(false);
    CalculaColores();
    for (int i = 0; i <= 10; ++i) {
      for (int j = 0; j <= 10; ++j) {
        const int32_t pm = (*gColocaciones)[i][j].pm;
        EXPECT_GT(pm * c.sign, 0) << c.x << " node " << i << ", " << j;
        EXPECT_LT(pm * c.sign, 24) << c.x << " node " << i << ", " << j;
      }
    }
  }
}

TEST_F(LightingTest, ConeTipIsPinched) {
  // A cone whose tip is the whole edge u = 0: the nodes there have no normal.
  PonSuperficie("u cos(v)", "u sin(v)", "u", 0, 1, 0, 2 * pi, 20);
  ASSERT_TRUE(CentraFigura());
  CalculaZBuffer(false);
  CalculaColores();
  for (int j = 1; j < 20; ++j) {
    EXPECT_EQ((*gColocaciones)[0][j].pm, 40) << j;
    EXPECT_EQ((*gEfimeros)[0][j].foc, 0) << j;
  }
  EXPECT_LT((*gColocaciones)[10][5].pm, 24);
}

}  // namespace
}  // namespace ondivex
