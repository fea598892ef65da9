#include "geometry/readout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/raster_picture.h"
#include "core/window_link.h"
#include "drawn_surface.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "geometry/fundamental_forms.h"
#include "geometry/point_marks.h"
#include "render/depth_buffer.h"
#include "view/mappings.h"

namespace ondivex {
namespace {

TEST(ReadoutFormat, FixedNotation) {
  const extended inf = std::numeric_limits<extended>::infinity();
  struct Caso {
    extended valor;
    int32_t decimales;
    const char* texto;
  } casos[] = {
      {1.5L, 3, "1.500"},
      {0.25L, 3, "0.250"},
      {-0.75L, 3, "-0.750"},
      {-0.123456L, 4, "-0.1235"},
      {0, 3, "0.000"},
      {-0.0004L, 3, "0.000"},
      {2.0006L, 3, "2.001"},
      {-1234.5678L, 4, "-1234.5678"},
      {12345678901.23456L, 3, "12345678901.235"},
      {1234567890123.456L, 3, "1234567890123.500"},  // 14 significant digits, then zeros
      {99999999999999.0L, 3, "99999999999999.000"},
      {1e14L, 3, "1E14"},
      {-1.5e15L, 3, "-1.5E15"},
      {123456789012345678.0L, 3, "1.2345678901235E17"},
      {k1e100, 3, "1E100"},
      {std::nan(""), 3, ""},
      {inf, 4, ""},
      {-inf, 3, ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(FormatoFijo(c.valor, c.decimales), c.texto) << double(c.valor);
}

// The nine lines of the example (K, k1, k2, H in that order under z), under a comma
// locale too; undefined curvatures and a coordinate that is not a number leave their
// lines empty.
TEST(ReadoutFormat, NineLinesWhateverTheLocale) {
  const std::string esperado = "1.500\n0.250\n2.200\n-0.750\n0.960\n-0.1235\n0.2500\n-0.4938\n-0.1219";
  const Curvaturas c{-0.123456L, -0.121913L, 0.25L, -0.493827L};
  EXPECT_EQ(TextoDeDatos(&c, Vec2(1.5L, 0.25L), Vec3(2.2L, -0.75L, 0.96L)), esperado);
  EXPECT_EQ(TextoDeDatos(nullptr, Vec2(1.5L, 0.25L), Vec3(2.2L, std::nan(""), 0.96L)),
            "1.500\n0.250\n2.200\n\n0.960\n\n\n\n");
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  EXPECT_EQ(TextoDeDatos(&c, Vec2(1.5L, 0.25L), Vec3(2.2L, -0.75L, 0.96L)), esperado);
  std::setlocale(LC_ALL, "C");
}

// The readout of the point p as the box must show it.
std::string Lectura(const vector2& p) {
  Curvaturas c;
  return TextoDeDatos(CurvaturasPrincipales(p, c) ? &c : nullptr, p, laF2Par(p));
}

// Records what the core sends to the window.
struct Registro : WindowLink {
  std::vector<std::string> coordenadas;
  std::vector<Cursor> cursores;
  void Coordenadas(const std::string& lines) override { coordenadas.push_back(lines); }
  void SetCursor(Cursor c) override { cursores.push_back(c); }
};

class HoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    DibujaToro();
    SetWindowLink(&registro);
    persp.Draw(0, 0, *gMundoGrafico);
    par.SetPenColor(0x00A040C0);
    proy.SetPenColor(0x00A040C0);
  }
  void TearDown() override {
    SetWindowLink(nullptr);
    Liquidacion();
  }
  bool Mueve(Punto p) { return doNoEventPerspectiva(p.x, p.y, par, persp, proy); }
  static bool Superficie(Punto p) { return (*gZBuffer)[p.x][p.y] != kLejaniaMaxima; }

  Registro registro;
  Imagen par{kAnchura, kAltura}, persp{kAnchura, kAltura}, proy{kAnchura + 1, kAlturaMenor};
};

// Over the surface: the readout of the point found, its marks and the cursor of the
// view's state; over the background: an empty box and the default cursor, no marks.
TEST_F(HoverTest, PerspectiveReadoutMarksAndCursor) {
  const Imagen parAntes = par, perspAntes = persp, proyAntes = proy;
  const Punto sobre{176, 176}, fondo{3, 3};
  ASSERT_TRUE(Superficie(sobre));
  ASSERT_FALSE(Superficie(fondo));
  gOpcion = DeCurvatura;
  for (bool mov : {true, false}) {
    SCOPED_TRACE(mov ? "movable" : "fixed");
    movible = mov;
    ASSERT_TRUE(Mueve(sobre));
    EXPECT_EQ(registro.cursores.back(), mov ? Cursor::Mano : Cursor::Flecha);
    EXPECT_TRUE(hayCruces);
    EXPECT_TRUE(hayCruzPersp);
    EXPECT_TRUE(hayAspa);
    EXPECT_EQ(lugarAnterior, sobre);
    const vector2 p = paramCruces;
    EXPECT_EQ(registro.coordenadas.back(), Lectura(p));
    EXPECT_NE(par.Pixels(), parAntes.Pixels());
    EXPECT_NE(persp.Pixels(), perspAntes.Pixels());

    EXPECT_FALSE(Mueve(fondo));
    EXPECT_EQ(registro.coordenadas.back(), "");
    EXPECT_EQ(registro.cursores.back(), Cursor::Normal);
    EXPECT_FALSE(hayCruces || hayCruzPersp || hayAspa);
    EXPECT_EQ(par.Pixels(), parAntes.Pixels());
    EXPECT_EQ(persp.Pixels(), perspAntes.Pixels());
    EXPECT_EQ(proy.Pixels(), proyAntes.Pixels());
  }
}

// In a wireframe mode a move erases the marks and leaves the readout as it was.
TEST_F(HoverTest, WireframeErasesMarksAndKeepsTheReadout) {
  const Imagen parAntes = par, perspAntes = persp, proyAntes = proy;
  gOpcion = Asintoticas;
  ASSERT_TRUE(Mueve({176, 176}));
  const size_t lecturas = registro.coordenadas.size();
  for (Modos modo : {ModoAlambreMono, ModoAlambreEstereo}) {
    elModo = modo;
    EXPECT_FALSE(Mueve({180, 170}));
    EXPECT_EQ(registro.coordenadas.size(), lecturas);
    EXPECT_FALSE(hayCruces || hayCruzPersp || hayAspa);
    EXPECT_EQ(par.Pixels(), parAntes.Pixels());
    EXPECT_EQ(persp.Pixels(), perspAntes.Pixels());
    EXPECT_EQ(proy.Pixels(), proyAntes.Pixels());
  }
}

// Hovering the parameter panel: one readout per move, never two crosses, and the
// marks of the last point only.
TEST_F(HoverTest, ParameterPanelKeepsOneSetOfMarks) {
  const Imagen parAntes = par, perspAntes = persp, proyAntes = proy;
  gOpcion = DeCurvatura;
  movible = false;
  const Punto camino[] = {{40, 300}, {41, 300}, {120, 80}, {300, 200}, {300, 200}, {176, 176}};
  for (Punto p : camino) HoverParametros(p.x, p.y, par, persp, proy);
  EXPECT_EQ(registro.coordenadas.size(), std::size(camino));
  const vector2 ultimo = DeVentanaParametrosAR2(176, 176);
  EXPECT_EQ(registro.coordenadas.back(), Lectura(ultimo));
  // The panels are the pictures with the last point's marks alone.
  Imagen parUna = parAntes, perspUna = perspAntes, proyUna = proyAntes;
  PintaCruces(parUna, proyUna, ultimo);
  const bool cruz = PintaCruzPersp(perspUna, ultimo);
  const bool aspa = PintaAspa(perspUna, ultimo, DeCurvatura);
  EXPECT_EQ(hayCruzPersp, cruz);
  EXPECT_EQ(hayAspa, aspa);
  EXPECT_EQ(par.Pixels(), parUna.Pixels());
  EXPECT_EQ(proy.Pixels(), proyUna.Pixels());
  EXPECT_EQ(persp.Pixels(), perspUna.Pixels());

  // Before any drawing nothing happens.
  yaDibujado = false;
  HoverParametros(100, 100, par, persp, proy);
  EXPECT_EQ(registro.coordenadas.size(), std::size(camino));
}

// Where z is not a number: the lines that can be shown, no mark but the parameter cross.
TEST_F(HoverTest, NonFinitePointShowsWhatItCan) {
  ASSERT_EQ(BuildFunctionAsArray("atanh(1)*atanh(1)-atanh(1)*atanh(1)", "uv", gOperador3), "");
  const Imagen perspAntes = persp, proyAntes = proy;
  gOpcion = DeCurvatura;
  movible = false;
  HoverParametros(100, 100, par, persp, proy);
  const vector2 p = DeVentanaParametrosAR2(100, 100);
  const vector x = laF2Par(p);
  EXPECT_EQ(registro.coordenadas.back(), FormatoFijo(p[1], 3) + "\n" + FormatoFijo(p[2], 3) + "\n" +
                                             FormatoFijo(x[1], 3) + "\n" + FormatoFijo(x[2], 3) + "\n\n\n\n\n");
  EXPECT_EQ(std::count(registro.coordenadas.back().begin(), registro.coordenadas.back().end(), '\n'), 8);
  EXPECT_TRUE(hayCruces);
  EXPECT_FALSE(hayCruzPersp || hayAspa);
  EXPECT_EQ(persp.Pixels(), perspAntes.Pixels());
  EXPECT_EQ(proy.Pixels(), proyAntes.Pixels());
}

}  // namespace
}  // namespace ondivex
