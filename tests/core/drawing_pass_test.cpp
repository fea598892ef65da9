#include "render/drawing_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/panel_size.h"
#include "orient/drag_preview.h"
#include "core/numeric.h"
#include "core/raster_picture.h"
#include "core/resource_texts.h"
#include "render/depth_buffer.h"
#include "render/lighting.h"
#include "render/triangle_fill.h"
#include "pixel_figures.h"
#include "surface_setup.h"
#include "view/framing.h"
#include "view/vector_ops.h"

namespace ondivex {
namespace {

constexpr uint32_t kCentinela = 0x00123456;

class DrawingPassTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }

  // Marks column 0 and row 0 of the picture, which the pass must never touch.
  static void MarcaBordes() {
    for (int32_t k = 0; k < kAnchura; ++k) {
      gMundoGrafico->SetPixel(0, k, kCentinela);
      gMundoGrafico->SetPixel(k, 0, kCentinela);
    }
  }
  static void EsperaBordesIntactos() {
    for (int32_t k = 0; k < kAnchura; ++k) {
      ASSERT_EQ(gMundoGrafico->Pixel(0, k), kCentinela) << k;
      ASSERT_EQ(gMundoGrafico->Pixel(k, 0), kCentinela) << k;
      ASSERT_EQ((*gZBuffer)[0][k], kLejaniaMaxima) << k;
      ASSERT_EQ((*gZBuffer)[k][0], kLejaniaMaxima) << k;
      ASSERT_EQ((*gFBuffer)[0][k], kLejaniaMaxima) << k;
      ASSERT_EQ((*gFBuffer)[k][0], kLejaniaMaxima) << k;
    }
  }
  // The palette indices present in the drawing area.
  static std::set<int> Indices() {
    std::set<int> found;
    for (int32_t x = 1; x < kAnchura; ++x)
      for (int32_t y = 1; y < kAltura; ++y) {
        const uint32_t c = gMundoGrafico->Pixel(x, y);
        for (int k = 0; k < 256; ++k)
          if ((*gPaleta)[k] == c) {
            found.insert(k);
            break;
          }
      }
    return found;
  }
};

TEST_F(DrawingPassTest, TorusPaintsExactlyTheFrontSurfaceInBothRampsWithShadows) {
  PonToro(50);
  MarcaBordes();
  ASSERT_EQ(DibujaPerspectiva(false), "");
  EsperaBordesIntactos();
  int painted = 0;
  for (int32_t x = 1; x < kAnchura; ++x) {
    for (int32_t y = 1; y < kAltura; ++y) {
      const bool covered = (*gZBuffer)[x][y] != kLejaniaMaxima;
      const bool white = gMundoGrafico->Pixel(x, y) == kColorBlanco;
      ASSERT_EQ(covered, !white) << x << ", " << y;
      painted += covered;
    }
  }
  EXPECT_GT(painted, 20000);
  const std::set<int> indices = Indices();
  auto some = [&](int lo, int hi) {
    return std::any_of(indices.begin(), indices.end(), [&](int k) { return k >= lo && k <= hi; });
  };
  EXPECT_TRUE(some(128, 234)) << "the side the normal points to";
  EXPECT_TRUE(some(32, 138)) << "the other side";
  EXPECT_TRUE(some(200, 234)) << "highlights";

  // A cast shadow: some pixels the eye sees are covered, towards the light, by surface
  // more than 1% nearer (their light-picture place shows a smaller stored depth).
  int shadowed = 0;
  const depositoEfim& E = *gEfimeros;
  for (int i = 0; i <= 50; ++i)
    for (int j = 0; j <= 50; ++j) {
      const vector2 f = E[i][j].ptVirtual;
      const int32_t x = Piso(f[1]), y = Piso(f[2]);
      if (gRectDib.Contiene(x, y) && (*gFBuffer)[x][y] < 0.9L * E[i][j].df) ++shadowed;
    }
  EXPECT_GT(shadowed, 20);
}

// The unit square z = 0 seen from far above its centre, magnified 300 times, with the
// light at the eye and both depth scales `escala`: the fixed frame of the tests below.
void PonVistaCenital(extended escala) {
  DatosSuperficie& d = gDatos;
  d.mira = Vec3(0.5L, 0.5L, 1000);
  d.nPant = Vec3(0, 0, 1);
  d.hPant = Vec3(1, 0, 0);
  d.vPant = Vec3(0, -1, 0);
  d.c1 = 1000;
  d.c0 = -300000;
  d.c2 = 0.5L;
  d.c3 = -0.5L;
  d.qh = d.qv = -176;
  d.minDistanciaZ = 999;
  d.escaladorZ = escala;
  gFoco = d.mira;
  nPantF = d.nPant;
  hPantF = d.hPant;
  vPantF = d.vPant;
  c0F = d.c0;
  c1F = d.c1;
  c2F = d.c2;
  c3F = d.c3;
  qhF = d.qh;
  qvF = d.qv;
  minDistanciaF = 999;
  escaladorF = escala;
}

// Every triangle of the net filled one by one, in the pass's order.
std::vector<uint32_t> TodosLosTriangulos() {
  gMundoGrafico->FillRect(gRectDib);
  const depositoCol& N = *gColocaciones;
  const depositoEfim& E = *gEfimeros;
  const int32_t n = gDatos.nMalla;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      RellenaTriangulo(triangCol{{N[i][j], N[i - 1][j - 1], N[i - 1][j]}},
                       triangEfim{{E[i][j], E[i - 1][j - 1], E[i - 1][j]}});
      RellenaTriangulo(triangCol{{N[i][j], N[i - 1][j - 1], N[i][j - 1]}},
                       triangEfim{{E[i][j], E[i - 1][j - 1], E[i][j - 1]}});
    }
  }
  return gMundoGrafico->Pixels();
}

TEST_F(DrawingPassTest, PassingByHiddenTrianglesChangesNoPixel) {
  for (int32_t densidad : {10, 50, 126}) {
    PonToro(densidad);
    ASSERT_EQ(DibujaPerspectiva(false), "");
    const std::vector<uint32_t> pass = gMundoGrafico->Pixels();
    EXPECT_TRUE(pass == TodosLosTriangulos()) << "density " << densidad;
  }
  // A square folded onto itself: the second half (u > 0) lies exactly on the first
  // with its normal turned over, every node at depth 1. Its triangles write nothing
  // new into the eye buffer, yet at equal depth they are painted: the first half is
  // seen from its back (32 + 23 + 83), the second from its front.
  PonSuperficie("abs(u)/4", "v", "0", -4, 4, 0, 1, 8);
  PonVistaCenital(1);
  gMundoGrafico->FillRect(gRectDib);
  CalculaZBuffer(false);
  ASSERT_EQ((*gColocaciones)[7][3].pos, (*gColocaciones)[1][3].pos);
  ASSERT_EQ((*gColocaciones)[7][3].dz, 1);
  CalculaFBuffer();
  CalculaColores();
  DibujaSuperficie();
  const std::vector<uint32_t> pass = gMundoGrafico->Pixels();
  EXPECT_TRUE(pass == TodosLosTriangulos());
  EXPECT_EQ(gMundoGrafico->Pixel(176, 176), (*gPaleta)[128 + 23 + 83]);
}

struct PlanoCaso {
  const char* what;
  const char* x;
  extended uMin, uMax;
  vector foco;
  int index;
};

TEST_F(DrawingPassTest, FlatSquareFacingTheEyeTakesTheLightingColours) {
  // The unit square z = 0 seen from far above its centre, magnified 300 times: every
  // node is met squarely (23.75·σ -> 23); with the light at the eye the light term is
  // 71.25/0.85·(1 − tiny) -> 83. Both depth scales map 999..1000.001 onto 0..25000.
  const PlanoCaso casos[] = {
      {"front, lit", "u", 0, 1, Vec3(0.5L, 0.5L, 1000), 128 + 23 + 83},
      {"back, lit", "1-u", 0, 1, Vec3(0.5L, 0.5L, 1000), 32 + 23 + 83},
      {"front, light below", "u", 0, 1, Vec3(0.5L, 0.5L, -1000), 128 + 23},
  };
  for (const PlanoCaso& c : casos) {
    PonSuperficie(c.x, "v", "0", c.uMin, c.uMax, 0, 1, 20);
    PonVistaCenital(25000 / 1.001L);
    gFoco = c.foco;
    gMundoGrafico->FillRect(gRectDib);
    CalculaZBuffer(false);
    CalculaFBuffer();
    CalculaColores();
    DibujaSuperficie();
    int painted = 0;
    for (int32_t x = 1; x < kAnchura; ++x) {
      for (int32_t y = 1; y < kAltura; ++y) {
        const uint32_t p = gMundoGrafico->Pixel(x, y);
        // Row 26 is the edge v = 1, where a flat-topped triangle leaves the row to the
        // one above it; the nodes lie on it only up to rounding, so it may go either way.
        const bool inside = x >= 26 && x <= 326 && y >= 27 && y <= 326;
        if (y == 26 && p != kColorBlanco) {
          ASSERT_EQ(p, (*gPaleta)[c.index]) << c.what << " at " << x << ", " << y;
        } else if (inside) {
          ++painted;
          ASSERT_EQ(p, (*gPaleta)[c.index]) << c.what << " at " << x << ", " << y;
        } else if (y != 26) {
          ASSERT_EQ(p, kColorBlanco) << c.what << " at " << x << ", " << y;
        }
      }
    }
    EXPECT_EQ(painted, 301 * 300) << c.what;
  }
}

// Everything the refused pass must leave alone, bit for bit.
struct Mundo {
  Mundo() {
    std::memcpy(datos, &gDatos, sizeof datos);
    foco = gFoco;
    z = *gZBuffer;
    f = *gFBuffer;
    pixels = gMundoGrafico->Pixels();
    joy6 = gJoyStick.vectores[6];
  }
  bool operator==(const Mundo& o) const {
    return std::memcmp(datos, o.datos, sizeof datos) == 0 && foco == o.foco && z == o.z && f == o.f &&
           pixels == o.pixels && joy6 == o.joy6;
  }
  unsigned char datos[sizeof(DatosSuperficie)];
  vector foco, joy6;
  lejanias z, f;
  std::vector<uint32_t> pixels;
};

TEST_F(DrawingPassTest, PointLikeFigureIsRefusedAndChangesNothing) {
  PonToro(30);
  ASSERT_EQ(DibujaPerspectiva(false), "");
  const char* puntuales[][3] = {{"0", "0", "0"}, {"1/(u-u)", "0", "v"}, {"sqrt(-1-u*u)", "2", "ln(-1)"}};
  for (const auto& f : puntuales) {
    PonSuperficie(f[0], f[1], f[2], -1, 1, -1, 1, 30);
    const Mundo antes;
    EXPECT_EQ(DibujaPerspectiva(false), sFiguraPuntual) << f[0];
    EXPECT_TRUE(antes == Mundo()) << f[0];
  }
}

TEST_F(DrawingPassTest, SurfacesThatBlowUpInsideTheirDomainStillDraw) {
  // Substitutes such as ln(0) = -11356 are drawable and may squash the rest of the
  // figure into a sliver of the box: those pictures may be (nearly) empty.
  struct Caso {
    const char *x, *y, *z;
    extended uMin, uMax, vMin, vMax;
    bool visible;
  };
  const Caso casos[] = {
      {"u", "v", "1/u", -1, 1, 0, 1, true},
      {"u", "v", "tan(u)", -3, 3, 0, 1, true},
      {"u", "v", "ln(u)", 0, 1, 0, 1, false},
      {"u", "v", "ln(u)", -0.5L, 1, 0, 1, false},
      {"u", "v", "1/(u*u+v*v)", -1, 1, -1, 1, true},
      {"cos(u)/v", "sin(u)/v", "v", 0, 2 * pi, 0, 1, true},
      {"u", "v", "exp(exp(exp(u)))", 0, 3, 0, 1, false},
      {"u", "v^(1/0)", "u*v", -1, 1, -1, 1, true},
      {"u", "v", "(u-0.5)^(-1000)", 0, 1, 0, 1, false},
  };
  for (const Caso& c : casos) {
    PonSuperficie(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax, 126);
    MarcaBordes();
    EXPECT_EQ(DibujaPerspectiva(false), "") << c.z;
    EsperaBordesIntactos();
    int painted = 0;
    for (uint32_t p : gMundoGrafico->Pixels()) painted += p != kColorBlanco && p != kCentinela;
    if (c.visible) {
      EXPECT_GT(painted, 100) << c.x << " " << c.y << " " << c.z;
    }
  }
}

TEST_F(DrawingPassTest, RedrawAfterADragKeepsTheEyeAndRenewsTheLight) {
  PonToro(30);
  ASSERT_EQ(DibujaPerspectiva(false), "");
  DatosSuperficie& d = gDatos;
  // What a drag leaves: a turned eye frame, a zoom and a pan.
  d.qh += 20;
  d.c0 *= 1.5L;
  d.mira = d.centro + 3 * d.amplitud3D * Vec3(0.6L, 0, 0.8L);
  d.nPant = Vec3(0.6L, 0, 0.8L);
  d.hPant = Vec3(0, 1, 0);
  d.vPant = ProdVect(d.hPant, d.nPant);
  d.c1 = ProdEsc(d.mira, d.nPant);
  d.c2 = ProdEsc(d.mira, d.hPant);
  d.c3 = ProdEsc(d.mira, d.vPant);
  const DatosSuperficie antes = d;
  ASSERT_EQ(DibujaPerspectiva(true), "");
  EXPECT_EQ(d.mira, antes.mira);
  EXPECT_EQ(d.nPant, antes.nPant);
  EXPECT_EQ(d.c0, antes.c0);
  EXPECT_EQ(d.qh, antes.qh);
  EXPECT_EQ(d.qv, antes.qv);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(static_cast<double>(gFoco[k]),
                static_cast<double>(d.centro[k] + 2 * d.amplitud3D * (d.nPant[k] - d.vPant[k] - 0.8L * d.hPant[k])),
                1e-15);
  }
  // A new framing resets zoom and pan.
  ASSERT_EQ(DibujaPerspectiva(false), "");
  EXPECT_NE(d.qh, antes.qh);
  EXPECT_NE(d.c0, antes.c0);
}

// The pass paints each pixel once, from the triangle the eye scan found last to reach
// it; the picture is the one the fill of every triangle in net order gives: at the
// default size and larger, in both colourings, for each of the pixel tests' figures.
TEST_F(DrawingPassTest, EachPixelFromItsLastTriangleIsTheTriangleByTriangleFill) {
  const auto kFiguras = FigurasDePixeles(50);
  for (int32_t lado : {352, 704}) {
    ASSERT_TRUE(FijaTamanoPanel(lado));
    for (const FiguraDePixeles& f : kFiguras) {
      SCOPED_TRACE(std::string(f.z) + " at " + std::to_string(lado));
      PonSuperficie(f.x, f.y, f.z, f.uMin, f.uMax, f.vMin, f.vMax, f.malla);
      ASSERT_EQ(DibujaPerspectiva(false), "");
      ASSERT_NE(DuenosDelOjo(), nullptr);
      const std::vector<uint32_t> pass = gMundoGrafico->Pixels();
      EXPECT_GT(std::set<uint32_t>(pass.begin(), pass.end()).size(), 20u);
      EXPECT_TRUE(pass == TodosLosTriangulos());
      // In curvature colours, against the same fill with the owners forgotten.
      gColoresCurvatura = true;
      ASSERT_EQ(DibujaPerspectiva(false), "");
      const std::vector<uint32_t> tonos = gMundoGrafico->Pixels();
      OlvidaDuenos();
      gMundoGrafico->FillRect(gRectDib);
      DibujaSuperficie();
      gColoresCurvatura = false;
      EXPECT_TRUE(tonos == gMundoGrafico->Pixels());
      EXPECT_FALSE(tonos == pass);
    }
  }
}

// Where the last triangle to reach a pixel finds its place outside the light's
// picture it paints nothing, and an earlier one at the same depth may: the pass then
// keeps the colours of the fill triangle by triangle. The square folded onto itself:
// the light's places of its second half (u > 0, painted last) are moved far outside.
TEST_F(DrawingPassTest, PixelsWhoseLastTriangleFallsOutsideTheLightsPictureKeepTheFillsColours) {
  PonSuperficie("abs(u)/4", "v", "0", -4, 4, 0, 1, 8);
  PonVistaCenital(1);
  gMundoGrafico->FillRect(gRectDib);
  CalculaZBuffer(false);
  CalculaFBuffer();
  CalculaColores();
  depositoEfim& E = *gEfimeros;
  for (int32_t i = 5; i <= 8; ++i) {
    for (int32_t j = 0; j <= 8; ++j) E[i][j].ptVirtual[1] += 2 * kAnchura;
  }
  ASSERT_NE(DuenosDelOjo(), nullptr);
  DibujaSuperficie();
  const std::vector<uint32_t> pass = gMundoGrafico->Pixels();
  EXPECT_TRUE(pass == TodosLosTriangulos());
  // The first half, seen from its back, shows where the second half cannot paint.
  const size_t espalda = static_cast<size_t>(std::count(pass.begin(), pass.end(), (*gPaleta)[32 + 23 + 83]));
  EXPECT_GT(espalda, 1000u);
}

// Anything else that writes the eye buffer makes the pass forget the owners.
TEST_F(DrawingPassTest, OwnersAreForgottenWhenTheEyeBufferIsWrittenOtherwise) {
  PonToro(50);
  ASSERT_EQ(DibujaPerspectiva(false), "");
  ASSERT_NE(DuenosDelOjo(), nullptr);
  // The preview's step scans the net with owners of its own; its reset forgets them.
  MueveSuperficie(Punto{170, 176}, Punto{190, 176}, EstadoTeclas{});
  ASSERT_NE(DuenosDelOjo(), nullptr);
  previa::InicializaZBufferAMaxInt();
  EXPECT_EQ(DuenosDelOjo(), nullptr);
  ASSERT_EQ(DibujaPerspectiva(true), "");
  ASSERT_NE(DuenosDelOjo(), nullptr);
  InicializaZBufferAMaxInt();
  EXPECT_EQ(DuenosDelOjo(), nullptr);
  CalculaZBuffer(false);
  ASSERT_NE(DuenosDelOjo(), nullptr);
  CalculaZBufferTriangulo(triangCol{{(*gColocaciones)[1][1], (*gColocaciones)[0][0], (*gColocaciones)[0][1]}});
  EXPECT_EQ(DuenosDelOjo(), nullptr);
  ASSERT_TRUE(FijaTamanoPanel(704));
  EXPECT_EQ(DuenosDelOjo(), nullptr);
}

}  // namespace
}  // namespace ondivex
