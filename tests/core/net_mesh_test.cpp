#include "render/net_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <utility>

#include "core/global.h"
#include "surface_setup.h"
#include "view/vector_ops.h"

namespace ondivex {
namespace {

class NetMesh : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }
};

// How many triangles use each undirected edge, and whether every directed edge is used
// at most once (two triangles sharing an edge run along it in opposite directions).
struct Aristas {
  std::map<std::pair<int32_t, int32_t>, int> usos;
  bool orientadas = true;
};

Aristas CuentaAristas(const MallaTriangulos& m) {
  Aristas a;
  std::set<std::pair<int32_t, int32_t>> dirigidas;
  for (const auto& t : m.triangulos) {
    for (int s = 0; s < 3; ++s) {
      const int32_t p = t.v[s], q = t.v[(s + 1) % 3];
      a.usos[{std::min(p, q), std::max(p, q)}]++;
      if (!dirigidas.insert({p, q}).second) a.orientadas = false;
    }
  }
  return a;
}

// Every edge between exactly two triangles, run in opposite directions.
void EsperaCerrada(const MallaTriangulos& m) {
  const Aristas a = CuentaAristas(m);
  for (const auto& [arista, usos] : a.usos) {
    ASSERT_EQ(usos, 2) << "edge " << arista.first << "-" << arista.second;
  }
  EXPECT_TRUE(a.orientadas);
}

TEST_F(NetMesh, PlaneHasOneVertexPerNodeAndAnOpenBorder) {
  PonSuperficie("u", "v", "0", 0, 1, 0, 1, 10);
  const MallaTriangulos m = MallaDeLaRed();
  EXPECT_EQ(m.posiciones.size(), 121u);
  EXPECT_EQ(m.texturas.size(), 121u);
  EXPECT_EQ(m.triangulos.size(), 200u);
  const Aristas a = CuentaAristas(m);
  int borde = 0;
  for (const auto& [arista, usos] : a.usos) {
    EXPECT_LE(usos, 2);
    borde += usos == 1;
  }
  EXPECT_EQ(borde, 40);
  EXPECT_TRUE(a.orientadas);
  // u × v is +z; texture coordinates are (u, v) over the unit square here.
  for (const vector& n : m.normales) EXPECT_NEAR(n[3], 1.0L, 1e-15L);
  for (const auto& t : m.triangulos) {
    for (int s = 0; s < 3; ++s) {
      EXPECT_NEAR(m.texturas[t.t[s]][1], m.posiciones[t.v[s]][1], 1e-15L);
      EXPECT_NEAR(m.texturas[t.t[s]][2], m.posiciones[t.v[s]][2], 1e-15L);
    }
  }
}

TEST_F(NetMesh, TorusSeamsCloseTheMeshWithOutwardNormals) {
  PonSuperficie("(2+cos(v))cos(u)", "(2+cos(v))sin(u)", "sin(v)", 0, 2 * pi, 0, 2 * pi, 20);
  const MallaTriangulos m = MallaDeLaRed();
  EXPECT_EQ(m.posiciones.size(), 400u);  // the last row and column fall on the first
  EXPECT_EQ(m.texturas.size(), 441u);    // but keep their own (u, v)
  EXPECT_EQ(m.triangulos.size(), 800u);
  EsperaCerrada(m);
  for (size_t k = 0; k < m.posiciones.size(); ++k) {
    const vector& p = m.posiciones[k];
    const extended r = std::hypot(p[1], p[2]);
    const vector centroTubo = Vec3(2 * p[1] / r, 2 * p[2] / r, 0);
    const vector haciaFuera = p - centroTubo;
    EXPECT_GT(ProdEsc(m.normales[k], haciaFuera / Length(haciaFuera)), 0.98L) << k;
  }
}

TEST_F(NetMesh, SpherePolesCollapseIntoOneVertexEach) {
  const int32_t n = 16;
  PonSuperficie("cos(u)cos(v)", "sin(u)cos(v)", "sin(v)", 0, 2 * pi, -pi / 2, pi / 2, n);
  const MallaTriangulos m = MallaDeLaRed();
  EXPECT_EQ(m.posiciones.size(), static_cast<size_t>(n * (n - 1) + 2));
  // At each pole one triangle of every cell has two vertices there and is left out.
  EXPECT_EQ(m.triangulos.size(), static_cast<size_t>(2 * n * n - 2 * n));
  EsperaCerrada(m);
}

// A node near a pole, or a coordinate many orders larger than the others, sets no
// merging scale for the rest: no node without a twin merges, and every cell keeps its
// triangles (only those touching an undrawable node go).
TEST_F(NetMesh, APoleOrALongAxisMergesNothingElse) {
  const struct {
    const char *x, *y, *z;
    extended u0, u1, v0, v1;
    int32_t n;
  } casos[] = {
      {"u", "v", "1/u", -1, 1, -1, 1, 90},
      {"u", "v", "tan(u)", 0, 10 * pi / 7, 0, 1, 20},
      {"10^99*u", "v", "u v", -1, 1, -1, 1, 20},
      {"u", "10^(-60)*v", "u+v", -1, 1, -1, 1, 20},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.x + std::string(", ") + c.z);
    PonSuperficie(c.x, c.y, c.z, c.u0, c.u1, c.v0, c.v1, c.n);
    const MallaTriangulos m = MallaDeLaRed();
    std::set<std::vector<long double>> distintos;
    for (const vector& p : m.posiciones) distintos.insert({p[1], p[2], p[3]});
    EXPECT_EQ(distintos.size(), m.posiciones.size());
    EXPECT_EQ(m.posiciones.size(), m.texturas.size()) << "no node merged with another";
    EXPECT_GT(m.triangulos.size(), static_cast<size_t>(c.n * c.n));
  }
}

TEST_F(NetMesh, TrianglesTouchingAPoleAreLeftOut) {
  // z = 1/v is undrawable along the row v = 0 (node 8 of 16): the two rows of cells
  // beside it lose both their triangles and the mesh falls into two pieces.
  PonSuperficie("u", "v", "1/v", -1, 1, -1, 1, 16);
  const MallaTriangulos m = MallaDeLaRed();
  EXPECT_EQ(m.posiciones.size(), 17u * 17u - 17u);
  EXPECT_EQ(m.triangulos.size(), 2u * 16u * 16u - 2u * 2u * 16u);
  for (const vector& p : m.posiciones) {
    EXPECT_TRUE(EsPuntoDibujable(p));
    EXPECT_NE(p[2], 0.0L);
  }
}

}  // namespace
}  // namespace ondivex
