#include "geometry/cube.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/global.h"
#include "core/raster_picture.h"
#include "view/mappings.h"
#include "simple_camera.h"

namespace ondivex {
namespace {

// The box [-a, a]^2 x [0, h], with amplitud3D set to `amplitud`.
void Caja(extended a, extended h, extended amplitud) {
  gDatos.cabo = Vec3(-a, -a, 0);
  gDatos.rabo = Vec3(a, a, h);
  gDatos.amplitud3D = amplitud;
}

struct Trazo {
  std::vector<Punto> puntos;
};

// The strokes of gCubo, checking the list's shape on the way.
std::vector<Trazo> Trazos() {
  std::vector<Trazo> trazos;
  const Cubo& lista = *gCubo;
  int32_t i = 0;
  for (; i <= kMaxCubo && lista[i].y != kMarcaCubo; ++i) {
    if (lista[i].x == kMarcaCubo) {
      trazos.push_back({});
    } else {
      EXPECT_FALSE(trazos.empty()) << "a point before any stroke start, entry " << i;
      if (!trazos.empty()) trazos.back().puntos.push_back(lista[i]);
    }
  }
  EXPECT_LE(i, kMaxCubo) << "the list has no end mark";
  EXPECT_EQ(i, contador + 1);
  for (const Trazo& t : trazos) EXPECT_GE(t.puntos.size(), 2u);
  return trazos;
}

class CubeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    CamaraSencilla();
  }
  void TearDown() override { Liquidacion(); }
};

TEST_F(CubeTest, PiecesFollowTheEdgeLengthAgainstTheDiagonal) {
  struct Caso {
    vector a, b;
    extended amplitud;
    int32_t piezas;
  };
  const Caso casos[] = {
      {Vec3(-3, 0, 0), Vec3(3, 0, 0), 6, 121},       // as long as the diagonal
      {Vec3(-2, -1, 0), Vec3(1, 2, 0), 6, 121},      // 3 + 3, in the sum of differences
      {Vec3(-3, 0, 0), Vec3(0, 0, 0), 6, 61},
      {Vec3(0, 0, 0), Vec3(0, 0, 0), 6, 1},          // a flat box's vertical edge
      {Vec3(-3, 0, 0), Vec3(3, 0, 0), 1e-30L, 1000}, // far too many: capped
      {Vec3(-3, 0, 0), Vec3(3, 0, 0), 0, 1000},
  };
  for (const Caso& c : casos) {
    gDatos.amplitud3D = c.amplitud;
    contador = -1;
    interrumpido = true;
    CalculaSegmentoLargo(c.a, c.b);
    // All visible: one stroke start, the first piece's two ends, one end per further piece.
    if (c.piezas + 2 <= kMaxCubo) {
      EXPECT_EQ(contador, c.piezas + 1) << c.piezas;
      EXPECT_EQ((*gCubo)[1], Proyeccion(c.a));
      EXPECT_EQ((*gCubo)[contador], Proyeccion(c.b));
    } else {
      EXPECT_LE(contador, kMaxCubo);
    }
  }
}

TEST_F(CubeTest, VisibleEdgesMakeTwelveStrokesAndHiddenOnesNothing) {
  Caja(5, 2, 20);
  CalculaCubo();
  EXPECT_EQ(Trazos().size(), 12u);

  for (auto& columna : *gZBuffer) columna.fill(0);
  CalculaCubo();
  EXPECT_EQ(contador, -1);
  EXPECT_EQ((*gCubo)[0].y, kMarcaCubo);
  EXPECT_TRUE(Trazos().empty());
  Imagen panel(kAnchura, kAltura);
  DibujaCubo(panel);
  for (uint32_t p : panel.Pixels()) ASSERT_EQ(p, kColorBlanco);
}

// The left half of the panel is behind a wall: the edges are cut where they enter it,
// to within 3 pixels, and resume as new strokes.
TEST_F(CubeTest, EdgesAreCutWhereTheyPassBehindTheSurface) {
  MuroHasta(176);
  Caja(5, 0, 20);
  CalculaCubo();
  const auto trazos = Trazos();
  ASSERT_FALSE(trazos.empty());
  for (const Trazo& t : trazos)
    for (const Punto& p : t.puntos) EXPECT_GE(p.x, 176);
  // The bottom edge y = -5 from x = -5 to 5 starts a stroke within 3 pixels of the wall.
  bool cortado = false;
  for (const Trazo& t : trazos)
    cortado |= t.puntos.front().y == 226 && t.puntos.front().x <= 179 && t.puntos.back().x == 226;
  EXPECT_TRUE(cortado);

  Imagen panel(kAnchura, kAltura);
  DibujaCubo(panel);
  const uint32_t gris = (*gPaleta)[cGrisMedio];
  EXPECT_EQ(panel.Pixel(200, 226), gris);
  EXPECT_EQ(panel.Pixel(226, 200), gris);
  EXPECT_NE(panel.Pixel(150, 226), gris);
}

TEST_F(CubeTest, ListStopsBeforeItsLastEntries) {
  // Vertical edges of 121 pieces and horizontal ones of 601: far more than fits.
  Caja(5, 2, 2);
  CalculaCubo();
  EXPECT_LE(contador, kMaxCubo - 1);
  EXPECT_GT(contador, kMaxCubo - 20);
  EXPECT_EQ((*gCubo)[contador + 1].y, kMarcaCubo);
  Trazos();
  Imagen panel(kAnchura, kAltura);
  DibujaCubo(panel);
  // A list filled to the last entry without an end mark is still walked safely.
  for (Punto& p : *gCubo) p = Punto{100, 100};
  (*gCubo)[kMaxCubo - 1].x = kMarcaCubo;
  DibujaCubo(panel);
}

TEST_F(CubeTest, BisectionEndsForAnyEnds) {
  const extended nan = std::nan("");
  const std::pair<vector, vector> piezas[] = {
      {Vec3(0, 0, 0), Vec3(INFINITY, 0, 0)},
      {Vec3(0, 0, 0), Vec3(nan, 0, 0)},
      {Vec3(0, 0, 0), Vec3(1e4000L, 1e4000L, 0)},
      {Vec3(-1e4000L, 0, 0), Vec3(0, 0, 0)},
  };
  for (const auto& [a, b] : piezas) {
    contador = -1;
    interrumpido = true;
    CalculaSegmento(a, b);
    EXPECT_LE(contador, kMaxCubo);
  }
}

}  // namespace
}  // namespace ondivex
