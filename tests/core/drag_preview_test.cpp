#include "orient/drag_preview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/global.h"
#include "core/numeric.h"
#include "core/raster_picture.h"
#include "render/depth_buffer.h"
#include "render/drawing_pass.h"
#include "render/lighting.h"
#include "render/sampling.h"
#include "surface_setup.h"
#include "view/framing.h"

namespace ondivex {
namespace {

constexpr EstadoTeclas kGira{};
constexpr EstadoTeclas kConCtrl{.ctrl = true};
constexpr EstadoTeclas kConShift{.shift = true};
constexpr EstadoTeclas kConAmbas{.shift = true, .ctrl = true};

class DragPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }

  static void Dibuja(int32_t nMalla = 50) {
    PonToro(nMalla);
    ASSERT_EQ(DibujaPerspectiva(false), "");
  }
  static std::vector<uint32_t> Picture() { return gMundoGrafico->Pixels(); }
  static std::vector<int32_t> ZBuffer() {
    std::vector<int32_t> z;
    for (const auto& columna : *gZBuffer) z.insert(z.end(), columna.begin(), columna.end());
    return z;
  }
  // The largest difference between the camera frames of two states.
  static extended DistanciaCamara(const DatosSuperficie& a, const DatosSuperficie& b) {
    extended m = 0;
    for (int k = 1; k <= 3; ++k) {
      for (extended dif : {a.hPant[k] - b.hPant[k], a.vPant[k] - b.vPant[k], a.nPant[k] - b.nPant[k],
                           a.mira[k] - b.mira[k]}) {
        m = std::max(m, std::fabs(dif));
      }
    }
    return std::max({m, std::fabs(a.c1 - b.c1), std::fabs(a.c2 - b.c2), std::fabs(a.c3 - b.c3)});
  }
};

// The preview as first described: every triangle scan-converted and then filled one by
// one, over nodes sampled afresh.
void VistaPreviaTrianguloATriangulo() {
  previa::FijaEscalasDistancias();
  gId = tresBytes{{1, 2, 3}};
  expansorZ = kExpansor * gDatos.escaladorZ;
  previa::InicializaZBufferAMaxInt();
  previa::ColocaNodos(true);
  const depositoCol& N = *gColocaciones;
  const int32_t n = MallaEnUso();
  auto triangulos = [&](auto&& hacer) {
    for (int32_t i = 1; i <= n; ++i) {
      for (int32_t j = 1; j <= n; ++j) {
        if (!NodoDibujable(i, j) || !NodoDibujable(i - 1, j - 1)) continue;
        if (NodoDibujable(i - 1, j)) hacer(triangCol{{N[i][j], N[i - 1][j - 1], N[i - 1][j]}});
        if (NodoDibujable(i, j - 1)) hacer(triangCol{{N[i][j], N[i - 1][j - 1], N[i][j - 1]}});
      }
    }
  };
  triangulos([](const triangCol& t) { CalculaZBufferTriangulo(t); });
  previa::CalculaColores();
  gMundoGrafico->FillRect(gRectDib);
  triangulos([](const triangCol& t) { previa::RellenaTriangulo(t); });
}

TEST_F(DragPreviewTest, StepWithStoredNodesEqualsResamplingBitForBit) {
  struct Caso {
    const char *x, *y, *z;
    extended uMin, uMax, vMin, vMax;
    int32_t nMalla;
  };
  const Caso casos[] = {
      {kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi, 50},
      {kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi, 126},
      // Undefined patches: NaN, infinities and the 1e100 substitute among the nodes.
      {"u", "v", "1/u", -1, 1, 0, 1, 40},
      {"u", "v^(1/0)", "u*v", -1, 1, -1, 1, 40},
      {"u", "v", "ln(u)", -0.5L, 1, 0, 1, 40},
      {"cos(u)/v", "sin(u)/v", "v", 0, 2 * pi, 0, 1, 40},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.z);
    PonSuperficie(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax, c.nMalla);
    ASSERT_EQ(DibujaPerspectiva(false), "");
    const std::vector<uint32_t> completa = Picture();
    // Two turning steps and a pan, each compared with the same view re-sampled.
    const Punto pasos[][2] = {{{150, 170}, {185, 160}}, {{185, 160}, {200, 200}}};
    for (int k = 0; k < 3; ++k) {
      if (k < 2) {
        MueveSuperficie(pasos[k][0], pasos[k][1], kGira);
      } else {
        MueveSuperficie({100, 100}, {120, 90}, kConCtrl);
      }
      const std::vector<uint32_t> reusada = Picture();
      const std::vector<int32_t> zReusada = ZBuffer();
      previa::DibujaVistaPrevia(true);
      EXPECT_EQ(Picture(), reusada) << "step " << k;
      EXPECT_EQ(ZBuffer(), zReusada) << "step " << k;
      VistaPreviaTrianguloATriangulo();
      EXPECT_EQ(Picture(), reusada) << "step " << k;
      EXPECT_EQ(ZBuffer(), zReusada) << "step " << k;
      // The eye buffer's net scan, then the fill of the triangles it reached.
      previa::FijaEscalasDistancias();
      previa::CalculaZBufferLocal(true);
      previa::CalculaColores();
      gMundoGrafico->FillRect(gRectDib);
      previa::DibujaSuperficieSinSombras();
      EXPECT_EQ(Picture(), reusada) << "step " << k;
      EXPECT_EQ(ZBuffer(), zReusada) << "step " << k;
    }
    EXPECT_NE(Picture(), completa);
  }
  // The torus is really drawn (not an empty picture equal to an empty one).
  Dibuja(50);
  MueveSuperficie({150, 170}, {185, 160}, kGira);
  long pintados = 0;
  for (uint32_t p : Picture()) pintados += p != kColorBlanco;
  EXPECT_GT(pintados, 20000);
}

// In curvature colours a step tints each pixel from the tones of the last full pass: the
// one-pass scan-and-paint gives the picture of the eye buffer's scan followed by the fill,
// and the picture shows both hues of the torus and none of the normal green ramp.
TEST_F(DragPreviewTest, CurvatureColoursStepIsTheSameInOnePassAndTwo) {
  gColoresCurvatura = true;
  Dibuja(50);
  MueveSuperficie({150, 170}, {185, 160}, kGira);
  const std::vector<uint32_t> paso = Picture();
  const std::vector<int32_t> zPaso = ZBuffer();
  previa::FijaEscalasDistancias();
  previa::CalculaZBufferLocal(true);
  previa::CalculaColores();
  gMundoGrafico->FillRect(gRectDib);
  previa::DibujaSuperficieSinSombras();
  EXPECT_EQ(Picture(), paso);
  EXPECT_EQ(ZBuffer(), zPaso);
  long calidos = 0, frios = 0, verdes = 0;
  for (uint32_t c : paso) {
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    calidos += r > b + 30;
    frios += b > r + 30;
    verdes += g > r + 20 && g > b + 20;
  }
  EXPECT_GT(calidos, 3000);
  EXPECT_GT(frios, 3000);
  EXPECT_EQ(verdes, 0);
  // The same step in normal colours paints other pixels.
  gColoresCurvatura = false;
  Dibuja(50);
  MueveSuperficie({150, 170}, {185, 160}, kGira);
  EXPECT_NE(Picture(), paso);
  EXPECT_EQ(ZBuffer(), zPaso);
}

TEST_F(DragPreviewTest, PreviewLeavesTheLightAndItsBufferAlone) {
  Dibuja();
  const vector foco = gFoco;
  const extended escalaF = escaladorF, minF = minDistanciaF;
  const std::vector<int32_t> antes(&(*gFBuffer)[0][0], &(*gFBuffer)[0][0] + kAnchura * kAltura);
  auto efimeros = std::make_unique<depositoEfim>(*gEfimeros);
  sucia = false;
  MueveSuperficie({150, 170}, {185, 160}, kGira);
  MueveSuperficie({150, 170}, {185, 160}, kConShift);
  EXPECT_TRUE(sucia);
  EXPECT_EQ(std::memcmp(&(*gFBuffer)[0][0], antes.data(), antes.size() * sizeof(int32_t)), 0);
  EXPECT_EQ(std::memcmp(gEfimeros.get(), efimeros.get(), sizeof(depositoEfim)), 0);
  EXPECT_EQ(gFoco, foco);
  EXPECT_EQ(escaladorF, escalaF);
  EXPECT_EQ(minDistanciaF, minF);
}

TEST_F(DragPreviewTest, PanZoomAndTheirModifiers) {
  Dibuja();
  const DatosSuperficie inicio = gDatos;
  // Ctrl wins over Shift: both held pan by the pointer's travel.
  MueveSuperficie({100, 100}, {130, 80}, kConAmbas);
  EXPECT_EQ(gDatos.qh, inicio.qh - 30);
  EXPECT_EQ(gDatos.qv, inicio.qv + 20);
  EXPECT_EQ(gDatos.c0, inicio.c0);
  EXPECT_EQ(DistanciaCamara(gDatos, inicio), 0);

  struct Caso {
    extended c0abs;
    int32_t desdeY, hastaY;
    extended factor;  // expected |c0| after / before
  };
  const Caso casos[] = {
      {0.9L, 200, 150, 1.1L},    // below the lower bound, upwards still enlarges
      {0.9L, 150, 200, 1},       // and downwards does nothing
      {5000, 150, 200, 0.9L},    // inside the bounds, downwards shrinks
      {20000, 200, 150, 1},      // above the upper bound, upwards does nothing
      {20000, 150, 200, 0.9L},   // and downwards shrinks
      {5000, 100, 600, 1},       // 500 pixels down: a zero scale is not applied
      {5000, 0, 700, 1},         // nor a negative one
      {5000, 100, 100, 1},       // a level move does not zoom
  };
  for (const Caso& c : casos) {
    gDatos.c0 = -c.c0abs;
    MueveSuperficie({10, c.desdeY}, {60, c.hastaY}, kConShift);
    EXPECT_NEAR(gDatos.c0, -c.c0abs * c.factor, 1e-12L * c.c0abs) << c.c0abs << " " << c.desdeY << "->" << c.hastaY;
  }
}

TEST_F(DragPreviewTest, TurnsKeepTheEyeDistanceAndUndoInReverse) {
  Dibuja();
  const DatosSuperficie inicio = gDatos;
  const extended distancia = Length(gDatos.mira - gDatos.centro);
  std::vector<Punto> camino;
  for (int k = 0; k <= 30; ++k) camino.push_back({150 + 2 * k, 190 - (k * k) % 37});
  for (size_t k = 1; k < camino.size(); ++k) {
    const DatosSuperficie antes = gDatos;
    MueveSuperficie(camino[k - 1], camino[k], kGira);
    EXPECT_GT(DistanciaCamara(gDatos, antes), 0) << "every step hits the sphere and turns";
    EXPECT_NEAR(Length(gDatos.mira - gDatos.centro), distancia, 1e-12L * distancia);
  }
  for (size_t k = camino.size() - 1; k >= 1; --k) MueveSuperficie(camino[k], camino[k - 1], kGira);
  EXPECT_LT(DistanciaCamara(gDatos, inicio), 1e-12L * distancia);
  EXPECT_EQ(gDatos.c0, inicio.c0);
  EXPECT_EQ(gDatos.qh, inicio.qh);
}

TEST_F(DragPreviewTest, StepsOffTheSphereDoNotTurnButRedraw) {
  Dibuja();
  const DatosSuperficie inicio = gDatos;
  const std::vector<uint32_t> completa = Picture();
  vector e;
  ASSERT_FALSE(previa::VectorUnitarioSenalado({2, 2}, e));
  ASSERT_TRUE(previa::VectorUnitarioSenalado({176, 176}, e));
  EXPECT_NEAR(Length(e), 1, 1e-15L);
  MueveSuperficie({2, 2}, {176, 176}, kGira);
  EXPECT_EQ(DistanciaCamara(gDatos, inicio), 0);
  MueveSuperficie({176, 176}, {350, 2}, kGira);
  EXPECT_EQ(DistanciaCamara(gDatos, inicio), 0);
  // Redrawn as a preview: no light and no shadows, so not the full pass's picture.
  EXPECT_NE(Picture(), completa);
  const std::vector<uint32_t> previa = Picture();
  previa::DibujaVistaPrevia(true);
  EXPECT_EQ(Picture(), previa);
}

TEST_F(DragPreviewTest, SquareFacingTheEyeTakesTheEndsOfBothRamps) {
  Dibuja();
  // A node right below the eye, with its normal towards it, and the other side.
  const vector pos = gDatos.mira - 5 * gDatos.nPant;
  previa::AssignCol(3, 4, pos, gDatos.hPant, gDatos.vPant * -1);
  EXPECT_EQ((*gColocaciones)[3][4].pm, 80);
  previa::AssignCol(3, 4, pos, gDatos.vPant * -1, gDatos.hPant);
  EXPECT_EQ((*gColocaciones)[3][4].pm, -80);
  previa::AssignCol(3, 4, pos, gDatos.hPant, gDatos.hPant * 2);
  EXPECT_EQ((*gColocaciones)[3][4].pm, 40) << "no normal";

  // A flat triangle with these levels paints 208 on the normal's side, 112 on the other.
  for (auto [nivel, indice] : {std::pair{80, 208}, std::pair{-80, 112}}) {
    previa::InicializaZBufferAMaxInt();
    gMundoGrafico->FillRect(gRectDib);
    triangCol t;
    const vector2 esquinas[3] = {Vec2(100, 100), Vec2(200, 110), Vec2(120, 220)};
    for (int k = 1; k <= 3; ++k) t[k] = colocacion{pos, esquinas[k - 1], 1000, nivel};
    CalculaZBufferTriangulo(t);
    previa::RellenaTriangulo(t);
    EXPECT_EQ(gMundoGrafico->Pixel(140, 140), (*gPaleta)[indice]);
    EXPECT_EQ(gMundoGrafico->Pixel(20, 20), kColorBlanco);
  }
}

}  // namespace
}  // namespace ondivex
