#include "render/triangle_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/global.h"
#include "core/raster_picture.h"
#include "render/depth_buffer.h"

namespace ondivex {
namespace {

// One triangle over pixels (100, 100)-(200, 110)-(110, 200) with constant levels and
// a constant place (fh, fv) in the light's picture.
struct Triangulo {
  triangCol col;
  triangEfim efi;
};

Triangulo Constante(int32_t dz, int32_t pm, int32_t foc, int32_t df, extended fh, extended fv) {
  Triangulo t;
  const vector2 lugares[3] = {Vec2(100, 100), Vec2(200, 110), Vec2(110, 200)};
  for (int k = 1; k <= 3; ++k) {
    t.col[k].lugar = lugares[k - 1];
    t.col[k].dz = dz;
    t.col[k].pm = pm;
    t.efi[k].foc = foc;
    t.efi[k].df = df;
    t.efi[k].ptVirtual = Vec2(fh, fv);
  }
  return t;
}

class TriangleFillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    InicializaZBufferAMaxInt();
    InicializaFBufferAMaxInt();
  }
  void TearDown() override { Liquidacion(); }

  static uint32_t At(int32_t x, int32_t y) { return gMundoGrafico->Pixel(x, y); }
  static uint32_t Colour(int index) { return (*gPaleta)[index]; }
  static void Paint(const Triangulo& t) {
    gMundoGrafico->FillRect(gRectDib);
    RellenaTriangulo(t.col, t.efi);
  }
};

TEST_F(TriangleFillTest, LightDepthAtExactlyTheToleranceIsShadow) {
  // distFoco = 100 and 0.99·100 = 99 exactly in extended arithmetic.
  ASSERT_EQ(kReductor * 100, 99.0L);
  struct Caso {
    int32_t stored;  // the light buffer around the point
    int index;       // 128 + pm (+ foc when lit)
  };
  for (const Caso& c : {Caso{99, 128 + 10}, Caso{100, 128 + 10 + 20}, Caso{98, 128 + 10}}) {
    for (auto& column : *gFBuffer) column.fill(c.stored);
    Paint(Constante(50, 10, 20, 100, 150, 150));
    EXPECT_EQ(At(150, 150), Colour(c.index)) << "stored " << c.stored;
    EXPECT_EQ(At(110, 105), Colour(c.index)) << "stored " << c.stored;
  }
}

// The paint from the eye buffer's owners decides light and shadow as the fill does,
// also where the light's depth lies at the tolerance: exactly (a uniform light buffer
// of 99 against 0.99·100), or 2^−23 short of it where a steep light buffer (a step of
// 2^25 per column) magnifies the double rounding of the place fh = 150.5 − 2^−47 to
// put it 2^−23 beyond.
TEST_F(TriangleFillTest, OwnersPaintTakesTheFillsColoursAtTheTolerance) {
  struct Caso {
    const char* que;
    int32_t stored;  // the light buffer, and its elements around the place (fh, fv):
    int32_t aqui, derecha, abajo;
    extended fh, fv;
  };
  const extended kFh = 150.5L - std::ldexp(1.0L, -47), kFv = 150 + std::ldexp(1.0L, -23);
  const int32_t kAqui = 99 - (1 << 24);
  const Caso casos[] = {
      {"uniform 98", 98, 98, 98, 98, 150, 150},
      {"uniform 99", 99, 99, 99, 99, 150, 150},
      {"uniform 100", 100, 100, 100, 100, 150, 150},
      {"steep, 2^-23 short", 98, kAqui, kAqui + (1 << 25), kAqui + 1, kFh, kFv},
  };
  const int32_t ancho = gZBuffer->Ancho();
  for (const Caso& c : casos) {
    for (auto& column : *gFBuffer) column.fill(c.stored);
    (*gFBuffer)[150][150] = c.aqui;
    (*gFBuffer)[151][150] = c.derecha;
    (*gFBuffer)[150][151] = c.abajo;
    // The light depth runs from 100 to 101 over the triangle (0.99·100 = 99 exactly),
    // and the levels from 10 to 11 and 20 to 21, so that no level is an integer there.
    Triangulo t = Constante(50, 10, 20, 100, c.fh, c.fv);
    t.efi[2].df = 101;
    t.col[2].pm = 11;
    t.efi[2].foc = 21;
    Paint(t);
    const std::vector<uint32_t> fill = gMundoGrafico->Pixels();
    // Every pixel the fill painted belongs to the triangle.
    const uint32_t fondo = At(1, 1);
    std::vector<int32_t> duenos(static_cast<size_t>(ancho) * static_cast<size_t>(gZBuffer->Alto()), kSinDueno);
    for (int32_t y = 1; y < kAltura; ++y) {
      for (int32_t x = 1; x < kAnchura; ++x) {
        if (At(x, y) != fondo) duenos[static_cast<size_t>(y) * static_cast<size_t>(ancho) + static_cast<size_t>(x)] = 0;
      }
    }
    TrianguloPlano plano;
    ASSERT_TRUE(PreparaTriangulo(t.col[1].lugar, t.col[2].lugar, t.col[3].lugar, plano));
    const std::vector<Relleno> rellenos{
        PreparaRelleno(0, plano, t.col[1], t.col[2], t.col[3], t.efi[1], t.efi[2], t.efi[3], nullptr)};
    const int32_t indice[1] = {0};
    gMundoGrafico->FillRect(gRectDib);
    EXPECT_TRUE(PintaDesdeDuenos(duenos.data(), ancho, rellenos, indice, false, false, 1, kAnchura - 1));
    EXPECT_TRUE(gMundoGrafico->Pixels() == fill) << c.que;
  }
}

TEST_F(TriangleFillTest, LightBufferIsInterpolatedBetweenNeighbours) {
  // At fh = 150.5 the value is halfway between columns 150 and 151: 98.5 or 99.5.
  (*gFBuffer)[150][150] = 98;
  (*gFBuffer)[151][150] = 101;
  (*gFBuffer)[150][151] = 98;
  Paint(Constante(50, 5, 20, 100, 150.5L, 150));  // 98 + 0.5·3 = 99.5: lit
  EXPECT_EQ(At(150, 150), Colour(128 + 5 + 20));
  (*gFBuffer)[151][150] = 99;
  Paint(Constante(50, 5, 20, 100, 150.5L, 150));  // 98.5: shadow
  EXPECT_EQ(At(150, 150), Colour(128 + 5));
  (*gFBuffer)[150][151] = 102;
  Paint(Constante(50, 5, 20, 100, 150.5L, 150.5L));  // 98.5 + 0.5·4 = 100.5: lit
  EXPECT_EQ(At(150, 150), Colour(128 + 5 + 20));
}

TEST_F(TriangleFillTest, LastColumnAndRowOfTheLightPictureUseTheElementItself) {
  (*gFBuffer)[351][351] = 100;
  (*gFBuffer)[351][200] = 100;
  (*gFBuffer)[200][351] = 100;
  struct Caso {
    extended fh, fv;
  };
  for (const Caso& c : {Caso{351.5L, 351.5L}, Caso{351.9L, 200}, Caso{200, 351.25L}}) {
    Paint(Constante(50, 5, 20, 100, c.fh, c.fv));
    EXPECT_EQ(At(150, 150), Colour(128 + 5 + 20)) << c.fh << ", " << c.fv;
  }
}

TEST_F(TriangleFillTest, PointsOutsideTheLightPictureAreNotPainted) {
  const std::pair<extended, extended> outside[] = {{0.5L, 150}, {150, 0.99L}, {352, 150}, {150, 352.5L},
                                                   {-1e30L, 150}, {150, 1e4000L}};
  for (const auto& [fh, fv] : outside) {
    Paint(Constante(50, 5, 20, 100, fh, fv));
    EXPECT_EQ(At(150, 150), kColorBlanco) << fh << ", " << fv;
  }
}

TEST_F(TriangleFillTest, PaintedWhereTheDepthDoesNotExceedTheEyeBuffer) {
  for (auto& column : *gFBuffer) column.fill(200);
  struct Caso {
    int32_t stored;
    bool painted;
  };
  for (const Caso& c : {Caso{50, true}, Caso{51, true}, Caso{49, false}}) {
    (*gZBuffer)[150][150] = c.stored;
    Paint(Constante(50, -7, 20, 100, 150, 150));
    EXPECT_EQ(At(150, 150), c.painted ? Colour(32 + 7 + 20) : kColorBlanco) << "stored " << c.stored;
  }
}

TEST_F(TriangleFillTest, CoversExactlyThePixelsOfTheBufferScan) {
  for (auto& column : *gFBuffer) column.fill(200);
  Triangulo t = Constante(50, 5, 20, 100, 150, 150);
  t.col[2].dz = 3000;  // a sloping depth, to exercise the shared depth formula
  t.col[3].dz = -700;
  CalculaZBufferTriangulo(t.col);
  Paint(t);
  int painted = 0;
  for (int32_t i = 0; i < kAnchura; ++i) {
    for (int32_t j = 0; j < kAltura; ++j) {
      const bool stored = (*gZBuffer)[i][j] != kLejaniaMaxima;
      EXPECT_EQ(At(i, j) != kColorBlanco, stored) << i << ", " << j;
      painted += stored;
    }
  }
  EXPECT_GT(painted, 5000);
}

}  // namespace
}  // namespace ondivex
