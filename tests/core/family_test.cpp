// A family of surfaces through a parameter: the catenoid bent into the helicoid. Every
// member is the same surface to its inhabitants (the first fundamental form, hence K,
// does not change with t) and every member is minimal (H = 0); and a member drawn by a
// parameter step is the one a fresh drawing at that value gives.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "core/document.h"
#include "core/global.h"
#include "core/raster_picture.h"
#include "core/resource_texts.h"
#include "formula/parameters.h"
#include "geometry/fundamental_forms.h"
#include "render/drawing_pass.h"
#include "render/parameter_step.h"
#include "view/framing.h"

namespace ondivex {
namespace {

// Loads an example document's formulas, bounds and parameters as the data reading does.
void CargaEjemplo(const std::string& nombre) {
  std::ifstream in(std::string(ONDIVEX_TEST_DATA) + "/../../examples/" + nombre, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LineasDocumento l;
  std::vector<std::string> resto;
  ASSERT_EQ(LeeDocumento(bytes, l, &resto), "") << nombre;
  uint32_t hay = 0;
  ASSERT_EQ(LeeParametrosDocumento(resto, gParametros, hay), "") << nombre;
  ASSERT_NE(hay, 0u) << nombre;
  FunctionAsArray* f[3] = {&gOperador1, &gOperador2, &gOperador3};
  for (int k = 0; k < 3; ++k) ASSERT_EQ(CompilaFormulaSuperficie(l[static_cast<std::size_t>(k)], *f[k]), "");
  extended* limites[4] = {&gDatos.uMin, &gDatos.uMax, &gDatos.vMin, &gDatos.vMax};
  for (std::size_t k = 0; k < 4; ++k) {
    ASSERT_EQ(LeeLimite(l[3 + k], *limites[k], &gLimiteLee[k]), "");
    gTextosLimite[k] = l[3 + k];
  }
  gDatos.nMalla = 50;
  DerivaMedidasParametricas(gDatos);
}

class FamiliaTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }
};

TEST_F(FamiliaTest, TheCatenoidBendsIsometricallyIntoTheHelicoidThroughMinimalSurfaces) {
  CargaEjemplo("catenoid-helicoid-bending.ovx");
  const int t = IndiceParametro('t');
  const extended valores[5] = {0, pi / 8, pi / 4, 3 * pi / 8, pi / 2};
  const vector2 puntos[10] = {Vec2(0.1L, 0.2L),  Vec2(-2.5L, 0.9L), Vec2(1.3L, -1.1L), Vec2(3.0L, 0),
                              Vec2(-0.7L, -0.4L), Vec2(2.2L, 0.6L),  Vec2(-3.1L, -1.0L), Vec2(0.5L, 1.15L),
                              Vec2(-1.9L, 0.05L), Vec2(1.0L, -0.75L)};
  for (const vector2& p : puntos) {
    extended K0 = 0, E0 = 0, F0 = 0, G0 = 0;
    for (int n = 0; n < 5; ++n) {
      gParametros[static_cast<std::size_t>(t)].valor = valores[n];
      ASSERT_EQ(AplicaParametros(), "");
      extended E, F, G, e, f, g;
      vector x, xu, xv;
      ASSERT_TRUE(CalculaEFGefg(p, E, F, G, e, f, g, x, xu, xv));
      const extended K = Curvatura(p);
      ASSERT_NE(K, kCurvaturaIndefinida);
      // The mean curvature from both forms.
      const extended H = (e * G - 2 * f * F + g * E) / (2 * (E * G - F * F));
      EXPECT_LT(std::fabs(H), 1e-6L) << "t = " << double(valores[n]) << " at " << double(p[1]) << ", " << double(p[2]);
      if (n == 0) {
        K0 = K;
        E0 = E;
        F0 = F;
        G0 = G;
        ASSERT_LT(K, 0);  // a minimal surface bends against itself
        continue;
      }
      EXPECT_NEAR(double(K), double(K0), 1e-6 * std::fabs(double(K0))) << "t = " << double(valores[n]);
      EXPECT_NEAR(double(E), double(E0), 1e-6 * double(E0));
      EXPECT_NEAR(double(F), double(F0), 1e-6 * double(E0 + G0));
      EXPECT_NEAR(double(G), double(G0), 1e-6 * double(G0));
    }
  }
}

// A member drawn by a parameter step is the member a drawing with the same view gives
// from scratch at that value: no work of the previous value stays in the picture.
TEST_F(FamiliaTest, AStepDrawsTheMemberOfTheNewValue) {
  CargaEjemplo("torus-tube-radius.ovx");
  const std::size_t r = static_cast<std::size_t>(IndiceParametro('r'));
  gParametros[r].valor = 1.5L;
  ASSERT_EQ(AplicaParametros(), "");
  ASSERT_EQ(DibujaPerspectiva(false), "");
  const std::vector<uint32_t> ancho = gMundoGrafico->Pixels();
  gParametros[r].valor = 0.5L;
  ASSERT_EQ(DibujaMiembro(false), "");
  const std::vector<uint32_t> previa = gMundoGrafico->Pixels();
  ASSERT_EQ(DibujaMiembro(true), "");
  const std::vector<uint32_t> completa = gMundoGrafico->Pixels();
  EXPECT_NE(previa, ancho);
  EXPECT_NE(completa, ancho);
  // From scratch: the view of the wide member, the value 0.5.
  gParametros[r].valor = 0.5L;
  ASSERT_EQ(AplicaParametros(), "");
  ASSERT_TRUE(RenuevaCaja());
  ASSERT_EQ(DibujaPerspectiva(true), "");
  EXPECT_EQ(gMundoGrafico->Pixels(), completa);
}

// A member without extent is refused with the framing's message, and the next value
// draws again; a bound that reads the parameter and crosses the other is refused.
TEST_F(FamiliaTest, DegenerateMembersAndBadBoundsAreRefusedAndTheNextValueDraws) {
  CargaEjemplo("torus-tube-radius.ovx");
  ASSERT_EQ(DibujaPerspectiva(false), "");
  const std::size_t r = static_cast<std::size_t>(IndiceParametro('r'));
  // All points equal: a sphere of radius r at r = 0.
  gTextosLimite[1] = "2 pi r";
  gLimiteLee[1] = 1u << r;
  ASSERT_EQ(CompilaFormulaSuperficie("r cos(u)cos(v)", gOperador1), "");
  ASSERT_EQ(CompilaFormulaSuperficie("r sin(u)cos(v)", gOperador2), "");
  ASSERT_EQ(CompilaFormulaSuperficie("r sin(v)", gOperador3), "");
  gParametros[r].valor = 0;
  const DatosSuperficie antes = gDatos;
  EXPECT_EQ(DibujaMiembro(false), sMinimoU);  // u from 0 to 0
  EXPECT_EQ(gDatos.uMax, antes.uMax);
  gTextosLimite[1] = "2 pi";
  gLimiteLee[1] = 0;
  EXPECT_EQ(DibujaMiembro(false), sFiguraPuntual);
  gParametros[r].valor = 1;
  EXPECT_EQ(DibujaMiembro(false), "");
  EXPECT_EQ(DibujaMiembro(true), "");
}

}  // namespace
}  // namespace ondivex
