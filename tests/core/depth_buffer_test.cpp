#include "render/depth_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/global.h"
#include "core/numeric.h"
#include "render/sampling.h"
#include "render/scan_conversion.h"
#include "surface_setup.h"
#include "view/framing.h"

namespace ondivex {
namespace {

class DepthBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    InicializaZBufferAMaxInt();
  }
  void TearDown() override { Liquidacion(); }

  static colocacion Nodo(extended h, extended v, int32_t dz) {
    colocacion c;
    c.lugar = Vec2(h, v);
    c.dz = dz;
    return c;
  }
  // The covered columns of row j as [first, last], or {0, -1} when none.
  static std::pair<int32_t, int32_t> Fila(int32_t j) {
    int32_t first = 0, last = -1;
    for (int32_t i = 0; i < kAnchura; ++i) {
      if ((*gZBuffer)[i][j] != kLejaniaMaxima) {
        if (last < 0) first = i;
        last = i;
      }
    }
    return {first, last};
  }
  static int CoveredPixels() {
    int n = 0;
    for (const auto& column : *gZBuffer)
      for (int32_t d : column) n += d != kLejaniaMaxima;
    return n;
  }
};

TEST_F(DepthBufferTest, ScanCoversPixelCentresOnTheEdgesAndSplitsAtTheMiddleRow) {
  // A = (10, 10), B = (20, 20), C = (10, 30): row j covers columns 10..min(j, 40 − j);
  // row 20 (exactly at B) belongs to the upper part, and is covered once.
  CalculaZBufferTriangulo(triangCol{{Nodo(10, 10, 5), Nodo(20, 20, 5), Nodo(10, 30, 5)}});
  for (int32_t j = 0; j < kAltura; ++j) {
    const auto [first, last] = Fila(j);
    if (j < 10 || j > 30) {
      EXPECT_EQ(last, -1) << "row " << j;
    } else {
      EXPECT_EQ(first, 10) << "row " << j;
      EXPECT_EQ(last, std::min(j, 40 - j)) << "row " << j;
    }
  }
  EXPECT_EQ(CoveredPixels(), 121);
}

// A vertical edge exactly on a column covers it, on the left and on the right, in
// both parts of the triangle, beside a slanted edge at fractional places.
TEST_F(DepthBufferTest, AnEdgeExactlyOnAColumnCoversIt) {
  struct Caso {
    const char* que;
    extended columna, punta;  // the vertical edge's column and the middle vertex's
  };
  for (const Caso& c : {Caso{"on the left", 10, 20.5L}, Caso{"on the right", 20, 9.5L}}) {
    InicializaZBufferAMaxInt();
    CalculaZBufferTriangulo(triangCol{{Nodo(c.columna, 10, 5), Nodo(c.punta, 20, 5), Nodo(c.columna, 30, 5)}});
    // The slanted edges, as the scan finds them.
    const extended paso = (c.punta - c.columna) / 10;
    for (int32_t j = 11; j < 30; ++j) {
      const extended oblicua = j <= 20 ? c.columna + (j - 10) * paso : c.punta + (j - 20) * -paso;
      const auto [first, last] = Fila(j);
      if (c.columna < c.punta) {
        EXPECT_EQ(first, 10) << c.que << ", row " << j;
        EXPECT_EQ(last, Piso(oblicua)) << c.que << ", row " << j;
      } else {
        EXPECT_EQ(first, Techo(oblicua)) << c.que << ", row " << j;
        EXPECT_EQ(last, 20) << c.que << ", row " << j;
      }
    }
  }
}

TEST_F(DepthBufferTest, ScanOfFractionalVerticesAndVertexOrder) {
  // The same region from a shifted triangle, with the vertices given in any order:
  // rows ceil(10.5) = 11 .. 29, columns ceil(left edge) .. trunc(right edge).
  const colocacion a = Nodo(10.5L, 10.5L, 7), b = Nodo(20.5L, 20.5L, 7), c = Nodo(10.5L, 30.5L, 7);
  const triangCol orders[] = {{{a, b, c}}, {{c, b, a}}, {{b, a, c}}, {{b, c, a}}};
  for (const triangCol& t : orders) {
    InicializaZBufferAMaxInt();
    CalculaZBufferTriangulo(t);
    for (int32_t j = 0; j < kAltura; ++j) {
      const auto [first, last] = Fila(j);
      if (j < 11 || j > 30) {
        EXPECT_EQ(last, -1) << "row " << j;
      } else {
        EXPECT_EQ(first, 11) << "row " << j;
        // Right edge at 10.5 + (j − 10.5) above row 20.5, 10.5 + (30.5 − j) below.
        EXPECT_EQ(last, j <= 20 ? j : 41 - j) << "row " << j;
      }
    }
  }
}

TEST_F(DepthBufferTest, DepthIsThePlaneFlooredAndOnlyASmallerDepthReplaces) {
  // Depth 0.5·column + 0.25·row + 3 over the triangle (100, 100), (200, 100), (100, 200).
  auto d = [](extended h, extended v) { return 0.5L * h + 0.25L * v + 3; };
  CalculaZBufferTriangulo(triangCol{{Nodo(100, 100, Piso(d(100, 100))), Nodo(200, 100, Piso(d(200, 100))),
                                     Nodo(100, 200, Piso(d(100, 200)))}});
  for (int32_t i : {100, 101, 133, 150, 199}) {
    for (int32_t j : {101, 120, 150}) {
      if (i + j > 300) continue;
      EXPECT_EQ((*gZBuffer)[i][j], Piso(d(i, j))) << i << ", " << j;
    }
  }
  // The flat top row lies on no upper part: it is left to the triangle above.
  EXPECT_EQ(Fila(100).second, -1);
  // Another triangle over the same pixels: equal depth keeps, smaller replaces.
  struct Caso {
    int32_t stored, written, expected;
  };
  for (const Caso& c : {Caso{80, 80, 80}, Caso{80, 79, 79}, Caso{80, 81, 80}}) {
    (*gZBuffer)[150][150] = c.stored;
    CalculaZBufferTriangulo(triangCol{{Nodo(140, 140, c.written), Nodo(160, 140, c.written),
                                       Nodo(140, 160, c.written)}});
    EXPECT_EQ((*gZBuffer)[150][150], c.expected) << c.stored << " <- " << c.written;
  }
}

TEST_F(DepthBufferTest, DegenerateAndHostileTrianglesWriteNothingOutside) {
  const extended nan = std::numeric_limits<extended>::quiet_NaN();
  const extended inf = std::numeric_limits<extended>::infinity();
  const triangCol nothing[] = {
      {{Nodo(10, 50, 1), Nodo(100, 50, 1), Nodo(300, 50, 1)}},      // one row: det = 0
      {{Nodo(10, 10, 1), Nodo(20, 20, 1), Nodo(30, 30, 1)}},        // collinear
      {{Nodo(nan, 10, 1), Nodo(20, 20, 1), Nodo(30, 50, 1)}},
      {{Nodo(10, inf, 1), Nodo(20, 20, 1), Nodo(30, 50, 1)}},
      {{Nodo(-500, -500, 1), Nodo(-400, -500, 1), Nodo(-500, -10, 1)}},  // above-left
  };
  for (const triangCol& t : nothing) CalculaZBufferTriangulo(t);
  EXPECT_EQ(CoveredPixels(), 0);

  // Enormous triangles are clipped before any loop: the panel is covered, nothing else.
  CalculaZBufferTriangulo(triangCol{{Nodo(-1e30L, -1e30L, 10), Nodo(1e30L, -1e30L, 10), Nodo(0, 1e30L, 10)}});
  CalculaZBufferTriangulo(triangCol{{Nodo(-1e4000L, -1e4000L, 10), Nodo(1e4000L, 0, 10), Nodo(0, 1e4000L, 10)}});
  EXPECT_EQ((*gZBuffer)[176][176], 10);
  EXPECT_EQ((*gZBuffer)[351][351], 10);
  CalculaZBufferTriangulo(triangCol{{Nodo(-2e9L, -2e9L, kSaturado), Nodo(2e9L, 5, -kSaturado), Nodo(3, 2e9L, 0)}});
  for (int32_t k = 0; k < kAnchura; ++k) {
    EXPECT_EQ((*gZBuffer)[0][k], kLejaniaMaxima);
    EXPECT_EQ((*gZBuffer)[k][0], kLejaniaMaxima);
  }
}

TEST_F(DepthBufferTest, NetOfDensityTenHas121NodesAnd200Triangles) {
  // A flat square seen from above: its 200 triangles tile the projected quadrilateral
  // without gaps, and the nodes past index 10 are not touched.
  PonSuperficie("u", "v", "0", 0, 1, 0, 1, 10);
  ASSERT_TRUE(CentraFigura());
  (*gColocaciones)[11][3].dz = -7;
  (*gColocaciones)[4][11].dz = -7;
  (*gEfimeros)[11][11].df = -7;
  CalculaZBuffer(false);
  const depositoCol& N = *gColocaciones;
  EXPECT_EQ(N[11][3].dz, -7);
  EXPECT_EQ(N[4][11].dz, -7);
  EXPECT_EQ((*gEfimeros)[11][11].df, -7);
  EXPECT_EQ(N[10][10].pos, Vec3(1, 1, 0));
  EXPECT_NE((*gEfimeros)[10][0].df, 0);

  // Every pixel centre at least one pixel inside the projected square is covered,
  // every one a pixel outside it is not.
  const vector2 q[4] = {N[0][0].lugar, N[10][0].lugar, N[10][10].lugar, N[0][10].lugar};
  const extended area = (q[1][1] - q[0][1]) * (q[2][2] - q[0][2]) - (q[2][1] - q[0][1]) * (q[1][2] - q[0][2]);
  // Smallest signed distance of (x, y) to the four edges, positive inside.
  auto depth = [&](extended x, extended y) {
    extended lowest = 1e30L;
    for (int k = 0; k < 4; ++k) {
      const vector2 a = q[k], b = q[(k + 1) % 4];
      const extended cross = (b[1] - a[1]) * (y - a[2]) - (b[2] - a[2]) * (x - a[1]);
      const extended s = (area > 0 ? cross : -cross) / Length(b - a);
      lowest = std::min(lowest, s);
    }
    return lowest;
  };
  int deep = 0, covered = 0;
  for (int32_t i = 1; i < kAnchura; ++i) {
    for (int32_t j = 1; j < kAltura; ++j) {
      const extended s = depth(i, j);
      const bool stored = (*gZBuffer)[i][j] != kLejaniaMaxima;
      covered += stored;
      if (s >= 1) {
        ++deep;
        EXPECT_TRUE(stored) << i << ", " << j;
      } else if (s <= -1) {
        EXPECT_FALSE(stored) << i << ", " << j;
      }
    }
  }
  EXPECT_GT(deep, 10000);
  EXPECT_GE(covered, deep);
}


TEST_F(DepthBufferTest, NetScansAgreeWithTheTriangleByTriangleScan) {
  // The net scans test each node once and skip triangles without a row early; the
  // result must be that of handing every triangle with drawable nodes, in the net's
  // order, to the single-triangle scans. Surfaces with undefined patches (NaN,
  // infinities) and a folded one are included.
  struct Caso {
    const char *x, *y, *z;
    extended uMin, uMax, vMin, vMax;
    int32_t n;
  };
  const Caso casos[] = {
      {kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi, 50},
      {"u", "v", "sqrt(1-u*u-v*v)", -1.2L, 1.2L, -1.2L, 1.2L, 90},
      {"u", "v", "1/(u*v)", -1, 1, -1, 1, 41},
      {"(1+v/2*cos(u/2))cos(u)", "(1+v/2*cos(u/2))sin(u)", "v/2*sin(u/2)", 0, 2 * pi, -1, 1, 100},
  };
  for (const Caso& c : casos) {
    PonSuperficie(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax, c.n);
    ASSERT_TRUE(CentraFigura()) << c.z;
    CalculaZBuffer(false);
    CalculaFBuffer();
    const lejanias ojo = *gZBuffer, foco = *gFBuffer;
    int32_t cubiertos = 0;
    for (const auto& columna : ojo)
      for (int32_t d : columna) cubiertos += d != kLejaniaMaxima;
    EXPECT_GT(cubiertos, 1000) << c.z;

    InicializaZBufferAMaxInt();
    InicializaFBufferAMaxInt();
    const depositoCol& N = *gColocaciones;
    const depositoEfim& E = *gEfimeros;
    for (int32_t i = 1; i <= c.n; ++i) {
      for (int32_t j = 1; j <= c.n; ++j) {
        if (!NodoDibujable(i, j) || !NodoDibujable(i - 1, j - 1)) continue;
        if (NodoDibujable(i - 1, j)) {
          CalculaZBufferTriangulo(triangCol{{N[i][j], N[i - 1][j - 1], N[i - 1][j]}});
          CalculaFBufferTriangulo(triangEfim{{E[i][j], E[i - 1][j - 1], E[i - 1][j]}});
        }
        if (NodoDibujable(i, j - 1)) {
          CalculaZBufferTriangulo(triangCol{{N[i][j], N[i - 1][j - 1], N[i][j - 1]}});
          CalculaFBufferTriangulo(triangEfim{{E[i][j], E[i - 1][j - 1], E[i][j - 1]}});
        }
      }
    }
    EXPECT_TRUE(ojo == *gZBuffer) << c.z;
    EXPECT_TRUE(foco == *gFBuffer) << c.z;
  }
}

}  // namespace
}  // namespace ondivex
