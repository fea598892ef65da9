/*
 * Checks the global start-up. Inicializa gives every global its starting value, and a second call
 * puts back everything a test changed. PreparaGrandesAlmacenes, made to fail at a chosen step,
 * keeps only the stores obtained before that step. Liquidacion then releases whatever was
 * obtained. The fixture's TearDown calls Liquidacion after each test, so no test inherits the
 * stores of the one before.
 */
#include "core/global.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/raster_picture.h"

namespace ondivex {
namespace {

class GlobalTest : public ::testing::Test {
 protected:
  void TearDown() override { Liquidacion(); }
};

// The state right after a first Inicializa: every flag off, the normal mode, both wire modes on, a
// blank z-buffer, a white world picture and a black wire brush.
TEST_F(GlobalTest, StartValues) {
  ASSERT_TRUE(Inicializa());
  EXPECT_FALSE(yaDibujado);
  EXPECT_FALSE(movible);
  EXPECT_EQ(elModo, ModoNormal);
  EXPECT_EQ(gOpcion, Coordenadas);
  EXPECT_TRUE(gModosAlambre.Tiene(ModoAlambreMono));
  EXPECT_TRUE(gModosAlambre.Tiene(ModoAlambreEstereo));
  EXPECT_FALSE(gModosAlambre.Tiene(ModoNormal));
  EXPECT_TRUE(gOpcionesAspa.Tiene(Asintoticas));
  EXPECT_FALSE(gOpcionesAspa.Tiene(Coordenadas));
  // The joystick vectors are indexed from 1. Vector 4 is vector 2 with its first two components
  // negated and its third kept.
  EXPECT_EQ(gJoyStick.vectores[1], Vec3(0, 0, 1));
  const vector& v2 = gJoyStick.vectores[2];
  EXPECT_NEAR(v2[1], 7.94677323L, 5e-9L);
  EXPECT_NEAR(v2[2], 7.94677323L, 5e-9L);
  EXPECT_NEAR(v2[3], 39.20266311L, 5e-9L);
  EXPECT_EQ(gJoyStick.vectores[4], Vec3(-v2[1], -v2[2], v2[3]));
  // The drawing rectangle takes pixels 1 to 351 inclusive, so both 0 and 352 fall outside it.
  EXPECT_TRUE(gRectDib.Contiene(1, 1));
  EXPECT_TRUE(gRectDib.Contiene(351, 351));
  EXPECT_FALSE(gRectDib.Contiene(352, 10));
  EXPECT_FALSE(gRectDib.Contiene(0, 10));
  EXPECT_EQ((*gZBuffer)[0][0], 0);
  EXPECT_EQ(gMundoGrafico->Pixel(100, 100), kColorBlanco);
  EXPECT_EQ(gOffScreenAlambre->BrushColor(), kColorNegro);
}

// Changes flags, the mode, surface data, joystick vectors, the help text, the z-buffer and the
// world picture, then checks that a second Inicializa undoes each change.
TEST_F(GlobalTest, InicializaAgainResetsEverything) {
  ASSERT_TRUE(Inicializa());
  yaDibujado = movible = sucia = ponerCubo = true;
  elModo = ModoAlambreEstereo;
  gDatos.nMalla = 77;
  gJoyStick.vectores[1] = Vec3(1, 2, 3);
  gJoyStick.origen = Vec2(5, 5);
  textoF1.push_back('u');  // (assigning a literal trips a false -Wrestrict in g++ 12)
  (*gZBuffer)[3][3] = 12;
  gMundoGrafico->SetPixel(4, 4, 0x123456);
  ASSERT_TRUE(Inicializa());
  EXPECT_FALSE(yaDibujado || movible || sucia || ponerCubo);
  EXPECT_EQ(elModo, ModoNormal);
  EXPECT_EQ(gDatos.nMalla, 0);
  EXPECT_EQ(gJoyStick.vectores[1], Vec3(0, 0, 1));
  EXPECT_EQ(gJoyStick.origen, Vec2(0, 0));
  EXPECT_TRUE(textoF1.empty());
  EXPECT_EQ((*gZBuffer)[3][3], 0);
  EXPECT_EQ(gMundoGrafico->Pixel(4, 4), kColorBlanco);
}

TEST_F(GlobalTest, AFailedStoreStopsTheStartAndLiquidacionReleasesWhatWasObtained) {
  // For each step from 1 to 11, the store preparation is made to fail at that step and must return
  // false.
  for (int paso = 1; paso <= 11; ++paso) {
    // Releases whatever the previous iteration left, so each attempt starts with no stores.
    Liquidacion();
    InicializaVariablesGlobales();
    EXPECT_FALSE(PreparaGrandesAlmacenes(paso)) << "step " << paso;
    // The stores before the failing step exist, the ones after it do not.
    EXPECT_EQ(gColocaciones != nullptr, paso > 1) << "step " << paso;
    EXPECT_EQ(gContPersp.datos != nullptr, false) << "step " << paso;
    // Whichever step failed, Liquidacion must null the store pointers and clear gAlmacenesListos.
    Liquidacion();
    EXPECT_EQ(gColocaciones, nullptr);
    EXPECT_EQ(gMundoGrafico, nullptr);
    EXPECT_FALSE(gAlmacenesListos);
  }
  // With no step argument the preparation runs through and obtains the perspective store as well.
  EXPECT_TRUE(PreparaGrandesAlmacenes());
  EXPECT_NE(gContPersp.datos, nullptr);
}

}  // namespace
}  // namespace ondivex
