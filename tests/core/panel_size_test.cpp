// The panels at other sizes than the default: the same figure, drawn at 704 and 1056
// device pixels, agrees with the default picture, contour, picking and traces.
#include "core/panel_size.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "contour/display.h"
#include "contour/tracer.h"
#include "core/global.h"
#include "core/numeric.h"
#include "core/palette.h"
#include "core/window_link.h"
#include "core/raster_picture.h"
#include "core/smoothing.h"
#include "drawn_surface.h"
#include "geometry/curve_tracer.h"
#include "geometry/picking.h"
#include "orient/joystick.h"
#include "view/framing.h"
#include "view/mappings.h"

namespace ondivex {
namespace {

// The default torus drawn at `lado` device pixels with its contour for (0, 0, 1).
void DibujaToroDeLado(int32_t lado) {
  ASSERT_TRUE(Inicializa());
  ASSERT_TRUE(FijaTamanoPanel(lado));
  DibujaToro();
  gJoyStick.vectores[1] = Vec3(0, 0, 1);
  ASSERT_TRUE(AjustaCamaraAJoyStick());
  FijaMarco();
  CalculaProyecciones();
}

// True when the 3 × 3 neighbourhood of (x, y) in `p` is all one kind: all background
// (white) or all surface; that is, (x, y) lies away from the outline.
bool LejosDelContorno(const Imagen& p, int32_t x, int32_t y) {
  const bool fondo = p.Pixel(x, y) == kColorBlanco;
  for (int32_t dy = -1; dy <= 1; ++dy) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
      if ((p.Pixel(x + dx, y + dy) == kColorBlanco) != fondo) return false;
    }
  }
  return true;
}

int32_t Canal(uint32_t c, int k) { return static_cast<int32_t>((c >> (8 * k)) & 0xFFu); }

class PanelSizeTest : public ::testing::TestWithParam<int32_t> {
 protected:
  void TearDown() override {
    SetWindowLink(nullptr);
    Liquidacion();
  }
};

TEST(PanelSize, TheDefaultSizeAndItsFigures) {
  ASSERT_TRUE(Inicializa());
  EXPECT_EQ(gPanel.lado, 352);
  EXPECT_EQ(gPanel.altoProy, 304);
  EXPECT_EQ(gPanel.anchoProy, 353);
  EXPECT_EQ(UltimoPixel(), 351);
  EXPECT_EQ(PantallaUtil(), 334.4L);
  EXPECT_EQ(DivisorRadio(), 704);
  EXPECT_EQ(CapacidadNodos(), kMaxNodos);
  EXPECT_EQ(gZBuffer->Ancho(), 352);
  EXPECT_EQ(gMundoGrafico->Width(), 352);
  // Sides out of range change nothing.
  for (int32_t lado : {0, -5, kLadoMinimo - 1, kLadoMaximo + 1}) {
    EXPECT_FALSE(FijaTamanoPanel(lado)) << lado;
    EXPECT_EQ(gPanel.lado, 352);
    EXPECT_EQ(gZBuffer->Ancho(), 352);
  }
  ASSERT_TRUE(FijaTamanoPanel(1056));
  EXPECT_EQ(gPanel.altoProy, 912);
  EXPECT_EQ(gPanel.escala, 3);
  EXPECT_EQ(gRectDib.right, 1056);
  EXPECT_EQ(gRectProy.bottom, 912);
  EXPECT_EQ(gZBuffer->Ancho(), 1056);
  EXPECT_EQ(gFBuffer->Alto(), 1056);
  EXPECT_EQ(gMundoGrafico->Height(), 1056);
  EXPECT_EQ(gOffScreenAlambre->Width(), 1056);
  EXPECT_GE(gContParam->size(), size_t{3 * kMaxNodos + 1});
  // A second start returns to the default.
  ASSERT_TRUE(Inicializa());
  EXPECT_EQ(gPanel.lado, 352);
  EXPECT_EQ(gZBuffer->Ancho(), 352);
  Liquidacion();
}

// Resizing a drawn figure keeps its view: the picture drawn again at 704 and back at
// 352 is the one first drawn (the frame is scaled by powers of two, exactly).
TEST(PanelSize, AResizeKeepsTheViewAndComesBackExactly) {
  DibujaToroDeLado(352);
  const std::vector<uint32_t> antes = gMundoGrafico->Pixels();
  ASSERT_TRUE(FijaTamanoPanel(704));
  ASSERT_EQ(DibujaPerspectiva(true), "");
  EXPECT_EQ(gMundoGrafico->Width(), 704);
  ASSERT_TRUE(FijaTamanoPanel(352));
  ASSERT_EQ(DibujaPerspectiva(true), "");
  EXPECT_TRUE(gMundoGrafico->Pixels() == antes);
  Liquidacion();
}

TEST_P(PanelSizeTest, ShadedPictureReducedAgreesWithTheDefaultAwayFromTheOutline) {
  const int32_t lado = GetParam(), factor = lado / 352;
  DibujaToroDeLado(352);
  const Imagen base = *gMundoGrafico;
  DibujaToroDeLado(lado);
  const Imagen reducida = ReduceImagen(*gMundoGrafico, factor);
  long comparados = 0, iguales = 0;
  for (int32_t y = 1; y < 351; ++y) {
    for (int32_t x = 1; x < 351; ++x) {
      if (!LejosDelContorno(base, x, y)) continue;
      ++comparados;
      // The same colour up to the blend of neighbouring shades in a block.
      int32_t diferencia = 0;
      for (int k = 0; k < 3; ++k) {
        diferencia = std::max(diferencia, std::abs(Canal(base.Pixel(x, y), k) - Canal(reducida.Pixel(x, y), k)));
      }
      iguales += diferencia <= 16;
    }
  }
  ASSERT_GT(comparados, 100000);
  EXPECT_GE(double(iguales) / double(comparados), 0.98) << iguales << " of " << comparados;
}

// The contour in the parameter and projection panels at `lado` lies within one pixel
// of the default layout of the default contour.
TEST_P(PanelSizeTest, ContourLiesWithinOneDefaultPixelOfTheDefaultContour) {
  const int32_t lado = GetParam();
  DibujaToroDeLado(352);
  Imagen param352(352, 352), proy352(353, 304);
  ProyectaContornoEn2D(param352, proy352, true);
  const vector2 origen352 = gJoyStick.origen, eje352 = Vec2(Length(gJoyStick.vectores[6]), Length(gJoyStick.vectores[7]));
  DibujaToroDeLado(lado);
  Imagen param(lado, lado), proy(gPanel.anchoProy, gPanel.altoProy);
  ProyectaContornoEn2D(param, proy, true);
  const uint32_t morado = (*gPaleta)[cMoradoMedio];

  // Whether the default picture has the contour within one pixel of (x, y).
  auto cerca = [&](const Imagen& p, extended x, extended y) {
    for (int32_t dy = -1; dy <= 1; ++dy) {
      for (int32_t dx = -1; dx <= 1; ++dx) {
        if (p.Pixel(Redondea(x) + dx, Redondea(y) + dy) == morado) return true;
      }
    }
    return false;
  };
  long contorno = 0, lejos = 0;
  for (int32_t y = 0; y < lado; ++y) {
    for (int32_t x = 0; x < lado; ++x) {
      if (param.Pixel(x, y) != morado) continue;
      ++contorno;
      // The parameter point of the pixel, at the default layout's pixel.
      const vector2 uv = DeVentanaParametrosAR2(x, y);
      const extended u = (uv[1] - gDatos.uMin) * 350 / gDatos.lados2D[1] + 1;
      const extended v = 351 - (uv[2] - gDatos.vMin) * 350 / gDatos.lados2D[2];
      lejos += !cerca(param352, u, v);
    }
  }
  EXPECT_GT(contorno, 1000);
  EXPECT_EQ(lejos, 0) << "of " << contorno;

  // The projection panel: the same space point has its default pixel at
  // origen352 + (its coordinates) · (the default axes' lengths).
  const vector2 origen = gJoyStick.origen, eje = Vec2(Length(gJoyStick.vectores[6]), Length(gJoyStick.vectores[7]));
  contorno = lejos = 0;
  for (int32_t y = 0; y < proy.Height(); ++y) {
    for (int32_t x = 0; x < proy.Width(); ++x) {
      if (proy.Pixel(x, y) != morado) continue;
      ++contorno;
      const extended px = origen352[1] + (x - origen[1]) * eje352[1] / eje[1];
      const extended py = origen352[2] + (y - origen[2]) * eje352[2] / eje[2];
      lejos += !cerca(proy352, px, py);
    }
  }
  EXPECT_GT(contorno, 1000);
  EXPECT_EQ(lejos, 0) << "of " << contorno;
}

// Hover at corresponding pixels picks the same surface point, within the picking's
// tolerance (the descent stops within about half a pixel of the default layout).
TEST_P(PanelSizeTest, PickingAtCorrespondingPixelsFindsTheSamePoint) {
  const int32_t lado = GetParam(), factor = lado / 352;
  DibujaToroDeLado(352);
  const Imagen base = *gMundoGrafico;
  const extended tolerancia = gDatos.radio3D;  // half a default pixel in space
  std::map<std::pair<int32_t, int32_t>, vector> puntos;
  for (int32_t y = 20; y < 340; y += 9) {
    for (int32_t x = 20; x < 340; x += 9) {
      if (base.Pixel(x, y) == kColorBlanco || !LejosDelContorno(base, x, y)) continue;
      vector2 uv;
      vector pos;
      if (PuntoPicado(Punto{x, y}, uv, pos)) puntos[{x, y}] = pos;
    }
  }
  ASSERT_GT(puntos.size(), 300u);
  DibujaToroDeLado(lado);
  size_t cerca = 0;
  for (const auto& [pixel, pos352] : puntos) {
    vector2 uv;
    vector pos;
    // Device pixel factor·x is the default layout's pixel x.
    ASSERT_TRUE(PuntoPicado(Punto{factor * pixel.first, factor * pixel.second}, uv, pos))
        << pixel.first << ", " << pixel.second;
    cerca += Length(pos - pos352) <= tolerancia;
  }
  // Where the ray grazes a fold, a hit on another sheet is as good; they are few.
  EXPECT_GE(cerca, puntos.size() * 98 / 100) << cerca << " of " << puntos.size();
}

// A click traces the same lines of curvature at every size, within the tracer's own
// tolerance at the default size (two half-pixel radii in the parameter plane).
TEST_P(PanelSizeTest, AClickTracesTheSameCurve) {
  struct Grabador : ObservadorTrazo {
    void PuntoDibujado(int32_t rama, const vector2& uv, const vector&) override { puntos[rama].push_back(uv); }
    std::map<int32_t, std::vector<vector2>> puntos;
  };
  const int32_t lado = GetParam();
  auto traza = [](int32_t n, Grabador& g) {
    DibujaToroDeLado(n);
    gSemillaTrazo = 1;
    gOpcion = DeCurvatura;
    movible = false;
    Imagen panel(n, n);
    panel.Draw(0, 0, *gMundoGrafico);
    PintaCurvas(panel, Vec2(1.1L, 2.3L), &g);
    gSemillaTrazo.reset();
  };
  Grabador base, grande;
  traza(352, base);
  const extended tolerancia = 2 * gDatos.radio2D;
  const extended paso = gDatos.maxLongitudSegmento2D;
  traza(lado, grande);
  ASSERT_FALSE(base.puntos.empty());
  ASSERT_EQ(base.puntos.size(), grande.puntos.size());
  // Distance from p to the polyline of the default trace's branch.
  auto distancia = [&](const std::vector<vector2>& linea, const vector2& p) {
    extended mejor = 1e300L;
    for (size_t k = 0; k + 1 < linea.size(); ++k) {
      const vector2 a = linea[k], ab = linea[k + 1] - a, ap = p - a;
      const extended l2 = ab[1] * ab[1] + ab[2] * ab[2];
      // Steps across the seam are jumps, not segments.
      if (std::sqrt(l2) > 2 * paso) continue;
      extended t = l2 > 0 ? (ap[1] * ab[1] + ap[2] * ab[2]) / l2 : 0;
      t = std::clamp(t, extended(0), extended(1));
      const vector2 q = a + t * ab;
      mejor = std::fmin(mejor, std::hypot(p[1] - q[1], p[2] - q[2]));
    }
    return mejor;
  };
  for (const auto& [rama, puntos] : grande.puntos) {
    ASSERT_TRUE(base.puntos.count(rama)) << rama;
    const auto& linea = base.puntos.at(rama);
    ASSERT_GT(linea.size(), 5u);
      // Within a step of the domain's edge the default trace has stopped short of where
    // the finer one still draws: only points farther in are compared.
    extended peor = 0;
    size_t comparados = 0;
    for (const vector2& p : puntos) {
      const extended margen = std::fmin(gDatos.semilados2D[1] - std::fabs(p[1] - gDatos.centro2D[1]),
                                        gDatos.semilados2D[2] - std::fabs(p[2] - gDatos.centro2D[2]));
      if (margen < paso) continue;
      ++comparados;
      peor = std::fmax(peor, distancia(linea, p));
    }
    EXPECT_GT(comparados, puntos.size() / 2);
    EXPECT_LE(peor, tolerancia) << "branch " << rama;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelSizeTest, ::testing::Values(704, 1056));

}  // namespace
}  // namespace ondivex
