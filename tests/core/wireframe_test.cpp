#include "wire/wireframe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "core/numeric.h"
#include "core/raster_picture.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"

namespace ondivex {
namespace {

constexpr extended kTol = 1e-9L;

// A camera looking down the z axis at the box [-1, 1]^3, its centre at pixel
// (176, 176), as the framing would leave it (orthonormal frame, eye 3.5 diagonals
// away, picture scale `escala`).
void CamaraSencilla(extended escala = 40) {
  DatosSuperficie& g = gDatos;
  g.cabo = Vec3(-1, -1, -1);
  g.rabo = Vec3(1, 1, 1);
  g.lados = g.rabo - g.cabo;
  g.centro = Vec3(0, 0, 0);
  g.amplitud3D = Length(g.lados);
  g.nPant = Vec3(0, 0, 1);
  g.hPant = Vec3(1, 0, 0);
  g.vPant = Vec3(0, -1, 0);
  g.mira = g.centro + 3.5L * g.amplitud3D * g.nPant;
  g.c1 = Dot(g.mira, g.nPant);
  g.c0 = (Dot(g.centro, g.nPant) - g.c1) * escala;
  g.c2 = Dot(g.mira, g.hPant);
  g.c3 = Dot(g.mira, g.vPant);
  g.qh = -176;
  g.qv = -176;
}

void CompilaSuperficie(const char* x, const char* y, const char* z) {
  ASSERT_EQ(BuildFunctionAsArray(x, "uv", gOperador1), "");
  ASSERT_EQ(BuildFunctionAsArray(y, "uv", gOperador2), "");
  ASSERT_EQ(BuildFunctionAsArray(z, "uv", gOperador3), "");
}

class WireframeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    CompilaSuperficie("u", "v", "u v / 4");
    gDatos.uMin = -1;
    gDatos.uMax = 1;
    gDatos.vMin = -1;
    gDatos.vMax = 1;
    CamaraSencilla();
  }
  void TearDown() override { Liquidacion(); }

  static uint32_t Color(int32_t indice) { return (*gPaleta)[indice]; }
  static void ExpectOrthonormal() {
    const DatosSuperficie& g = gDatos;
    EXPECT_NEAR(Length(g.hPant), 1, kTol);
    EXPECT_NEAR(Length(g.vPant), 1, kTol);
    EXPECT_NEAR(Length(g.nPant), 1, kTol);
    EXPECT_NEAR(Dot(g.hPant, g.vPant), 0, kTol);
    EXPECT_NEAR(Dot(g.hPant, g.nPant), 0, kTol);
    EXPECT_NEAR(Dot(g.vPant, g.nPant), 0, kTol);
  }
};

TEST_F(WireframeTest, NetHas32LinesOf41SurfacePoints) {
  ASSERT_TRUE(CalculaAlambre());
  const Alambre& red = *gAlambre;
  ASSERT_EQ(red[0].claveNodo, 1312);
  for (int32_t linea = 0; linea < 32; ++linea) {
    const int32_t primero = 1 + 41 * linea;
    EXPECT_EQ(red[primero].claveNodo, 1) << "line " << linea;
    for (int32_t k = 1; k <= 40; ++k) EXPECT_EQ(red[primero + k].claveNodo, 0);
  }
  // Line 3 of constant u, its 7th point; line 2 of constant v, its last point.
  const vector a = laFPar(-1 + 3 * (2.0L / 15), -1 + 7 * (2.0L / 40));
  const vector b = laFPar(1, -1 + 2 * (2.0L / 15));
  for (int c = 1; c <= 3; ++c) {
    EXPECT_NEAR(red[1 + 41 * 3 + 7].lugar[c], a[c], kTol);
    EXPECT_NEAR(red[1 + 41 * (16 + 2) + 40].lugar[c], b[c], kTol);
  }
}

TEST_F(WireframeTest, CamerasFollowTheFramedView) {
  ASSERT_TRUE(CalculaAlambre());
  const DatosSuperficie& g = gDatos;
  EXPECT_EQ(qhInt, -176);
  EXPECT_EQ(qvInt, -176);
  EXPECT_NEAR(d, 3.5L * g.amplitud3D, kTol);
  EXPECT_NEAR(radioEsfVirtual2, 0.175L * 12, kTol);
  EXPECT_NEAR(coefRadio, std::sqrt(radioEsfVirtual2 / (d * d - radioEsfVirtual2)), kTol);
  EXPECT_NEAR(senOjos, 1 / 24.5L, kTol);  // amplitud3D / (7 d)
  EXPECT_NEAR(senOjos * senOjos + cosOjos * cosOjos, 1, kTol);
  EXPECT_NEAR(Dot(nZur, hZur), 0, kTol);
  EXPECT_EQ(vZur, g.vPant);
  // The centre of the box is drawn at the centre pixel by both cameras.
  EXPECT_EQ(proyLocal(g.centro), (Punto{176, 176}));
  EXPECT_EQ(proyLocalZur(g.centro), (Punto{176, 176}));

  // With the eye nearer the centre than the box diagonal the eyes are asin(1/7) apart.
  gDatos.mira = g.centro + 0.5L * g.amplitud3D * g.nPant;
  CalculaCamaras();
  EXPECT_NEAR(senOjos, 1 / 7.0L, kTol);
  EXPECT_NEAR(std::asin(senOjos) * 180 / 3.14159265358979L, 8.2, 0.05);
}

TEST_F(WireframeTest, SaturatedOffsetsKeepFarPointsOnTheirSide) {
  gDatos.qh = -1e300L;
  gDatos.qv = -1e300L;
  ASSERT_TRUE(CalculaAlambre());
  ASSERT_EQ(qhInt, -kSaturado);
  // Far right and far below the picture, not wrapped round to the other side.
  const vector lejos = Vec3(1e300L, -1e300L, 0), nada = Vec3(NAN, NAN, NAN);
  for (const Punto p : {proyLocal(lejos), proyLocal(nada), proyLocalZur(nada)}) {
    EXPECT_EQ(p.x, kSaturado);
    EXPECT_EQ(p.y, kSaturado);
  }
}

TEST_F(WireframeTest, MonoPictureShowsSphereBoxAndNet) {
  ASSERT_TRUE(CalculaAlambre());
  gOffScreenAlambre->SetBrushColor(kColorBlanco);  // white, to see what is painted
  gOffScreenAlambre->FillRect({0, 0, 352, 352});
  PintaAlambre();
  const Imagen& pic = *gOffScreenAlambre;
  // The whole picture is cleared, its first row and column too: lines of an earlier
  // frame that crossed them do not stay.
  EXPECT_EQ(pic.Pixel(0, 0), kColorNegro);
  EXPECT_EQ(pic.Pixel(0, 200), kColorNegro);
  EXPECT_EQ(pic.Pixel(200, 0), kColorNegro);
  EXPECT_EQ(pic.Pixel(5, 5), kColorNegro);
  // The sphere outline: grey pixels around the centre at radius amp, black inside.
  const int32_t amp = static_cast<int32_t>(std::lround(static_cast<double>(coefRadio * c0abs)));
  ASSERT_GT(amp, 10);
  bool bordeGris = false;
  for (int dy = -2; dy <= 2; ++dy) bordeGris |= pic.Pixel(176 + amp + dy, 176) == Color(18) || pic.Pixel(176, 176 - amp + dy) == Color(18);
  EXPECT_TRUE(bordeGris);
  // Every node that starts a drawn segment is painted in the net's light blue.
  const Alambre& red = *gAlambre;
  int32_t comprobados = 0;
  for (int32_t i = 1; i < red[0].claveNodo; ++i) {
    if (red[i + 1].claveNodo != 0) continue;
    const Punto p = proyLocal(red[i].lugar);
    ASSERT_TRUE(gRectDib.Contiene(p));
    EXPECT_EQ(pic.Pixel(p.x, p.y), Color(238)) << "node " << i;
    ++comprobados;
  }
  EXPECT_EQ(comprobados, 1280);
  // The lower corner of the box starts three grey edges (lines leave out their end
  // pixel, so the upper corner, where edges only end, stays black).
  const Punto esquina = proyLocal(gDatos.cabo);
  EXPECT_TRUE(pic.Pixel(esquina.x, esquina.y) == Color(18) || pic.Pixel(esquina.x, esquina.y) == Color(238));
}

TEST_F(WireframeTest, StereoPictureMergesRedOverCyan) {
  ASSERT_TRUE(CalculaAlambre());
  PintaAlambreEstereo();
  const Imagen& pic = *gOffScreenAlambre;
  const Alambre& red = *gAlambre;
  for (int32_t i = 1; i < red[0].claveNodo; ++i) {
    if (red[i + 1].claveNodo != 0) continue;
    const Punto izq = proyLocal(red[i].lugar);
    const Punto der = proyLocalZur(red[i].lugar);
    EXPECT_EQ(pic.Pixel(izq.x, izq.y) & 0xFFu, 0xFFu) << "red of the left eye, node " << i;
    EXPECT_EQ(pic.Pixel(der.x, der.y) & 0xFFFF00u, Color(cAzulOjo)) << "cyan of the right eye, node " << i;
  }
  // No sphere outline and no grey in stereo.
  EXPECT_EQ(std::count(pic.Pixels().begin(), pic.Pixels().end(), Color(18)), 0);
}

TEST_F(WireframeTest, PointedSphereVector) {
  ASSERT_TRUE(CalculaAlambre());
  vector e{};
  ASSERT_TRUE(VectorUnitarioSenalado({176, 176}, e));
  EXPECT_NEAR(e[1], 0, kTol);
  EXPECT_NEAR(e[2], 0, kTol);
  EXPECT_NEAR(e[3], 1, kTol);
  ASSERT_TRUE(VectorUnitarioSenalado({196, 176}, e));
  EXPECT_NEAR(Length(e), 1, kTol);
  EXPECT_GT(e[1], 0);  // screen right is +x here
  // A pixel far outside the outline misses the sphere and leaves the vector alone.
  const vector antes = e;
  EXPECT_FALSE(VectorUnitarioSenalado({5, 5}, e));
  EXPECT_EQ(e, antes);
}

TEST_F(WireframeTest, RotationCarriesThePointedSpherePointUnderThePointer) {
  ASSERT_TRUE(CalculaAlambre());
  elModo = ModoAlambreMono;
  const Punto desde{176, 176}, hasta{190, 168};
  vector e1{};
  ASSERT_TRUE(VectorUnitarioSenalado(desde, e1));
  MueveAlambre(desde, hasta, EstadoTeclas{});
  ExpectOrthonormal();
  EXPECT_NEAR(Length(gDatos.mira - gDatos.centro), d, 1e-9L * d);
  vector ahora{};
  ASSERT_TRUE(VectorUnitarioSenalado(hasta, ahora));
  for (int c = 1; c <= 3; ++c) EXPECT_NEAR(ahora[c], e1[c], 1e-9L);
  EXPECT_NEAR(Dot(nZur, gDatos.nPant), cosOjos, kTol);
  // The wireframe was redrawn for the new camera.
  const Punto p = proyLocal((*gAlambre)[1].lugar);
  EXPECT_EQ(gOffScreenAlambre->Pixel(p.x, p.y), Color(238));
}

TEST_F(WireframeTest, MovesOffTheSphereOrBetweenOppositePointsChangeNothing) {
  ASSERT_TRUE(CalculaAlambre());
  const DatosSuperficie antes = gDatos;
  MueveAlambre({176, 176}, {3, 3}, EstadoTeclas{});
  EXPECT_EQ(gDatos.nPant, antes.nPant);
  EXPECT_EQ(gDatos.mira, antes.mira);

  // Eye at the centre and no focal length: opposite pixels point at opposite
  // sphere points, whose bisector does not exist.
  gDatos.mira = gDatos.centro;
  gDatos.c0 = 0;
  gDatos.qh = gDatos.qv = 0;
  CalculaCamaras();
  vector e1{}, e2{};
  ASSERT_TRUE(VectorUnitarioSenalado({10, 0}, e1));
  ASSERT_TRUE(VectorUnitarioSenalado({-10, 0}, e2));
  ASSERT_EQ(e1 + e2, (vector{}));
  const DatosSuperficie medio = gDatos;
  MueveAlambre({10, 0}, {-10, 0}, EstadoTeclas{});
  EXPECT_EQ(gDatos.hPant, medio.hPant);
  EXPECT_EQ(gDatos.vPant, medio.vPant);
  EXPECT_EQ(gDatos.nPant, medio.nPant);
  EXPECT_EQ(gDatos.c1, medio.c1);
}

TEST_F(WireframeTest, PanAndZoom) {
  ASSERT_TRUE(CalculaAlambre());
  elModo = ModoAlambreMono;
  EstadoTeclas ctrl;
  ctrl.ctrl = true;
  MueveAlambre({100, 100}, {110, 95}, ctrl);
  EXPECT_EQ(qhInt, -186);
  EXPECT_EQ(qvInt, -171);
  EXPECT_EQ(gDatos.qh, -186);
  EXPECT_EQ(gDatos.qv, -171);
  EXPECT_EQ(proyLocal(gDatos.centro), (Punto{186, 171})) << "the picture follows the pointer";

  EstadoTeclas shift;
  shift.shift = true;
  const extended c0 = gDatos.c0;
  MueveAlambre({100, 100}, {140, 100}, shift);
  EXPECT_EQ(gDatos.c0, c0) << "a horizontal move does not zoom";
  MueveAlambre({100, 100}, {100, 50}, shift);
  EXPECT_NEAR(gDatos.c0, c0 * 1.1L, 1e-12L * std::fabs(c0));
  EXPECT_EQ(c0abs, std::fabs(gDatos.c0));
  EXPECT_EQ(c0cuad, c0abs * c0abs);

  // Above 10000 the picture no longer grows, but still shrinks.
  gDatos.c0 = -20000;
  c0abs = 20000;
  MueveAlambre({100, 100}, {100, 50}, shift);
  EXPECT_EQ(gDatos.c0, -20000);
  MueveAlambre({100, 50}, {100, 100}, shift);
  EXPECT_NEAR(gDatos.c0, -18000, 1e-9L);
  // Below 1 it no longer shrinks; a move of 500 pixels or more down is not applied.
  gDatos.c0 = -0.5L;
  c0abs = 0.5L;
  MueveAlambre({100, 50}, {100, 100}, shift);
  EXPECT_EQ(gDatos.c0, -0.5L);
  gDatos.c0 = -400;
  c0abs = 400;
  MueveAlambre({0, 0}, {0, 700}, shift);
  EXPECT_EQ(gDatos.c0, -400);
}

TEST_F(WireframeTest, NonFiniteSurfacePointsDrawNothingOutsideThePicture) {
  CompilaSuperficie("1/u", "ln(v)", "u^1000000");
  ASSERT_TRUE(CalculaAlambre());
  PintaAlambre();
  PintaAlambreEstereo();
  elModo = ModoAlambreEstereo;
  MueveAlambre({176, 176}, {180, 180}, EstadoTeclas{});
  // The finite part of the net is still drawn.
  const auto& px = gOffScreenAlambre->Pixels();
  EXPECT_GT(std::count(px.begin(), px.end(), Color(cRojoOjo)), 100);
}

}  // namespace
}  // namespace ondivex
