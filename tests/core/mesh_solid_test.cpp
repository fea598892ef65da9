#include "render/mesh_solid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <utility>

#include "core/global.h"
#include "mesh_checks.h"
#include "surface_setup.h"
#include "view/vector_ops.h"

namespace ondivex {
namespace {

class MeshSolid : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }
};

// A surface of the examples, what thickening it must give, and what Information says.
struct Caso {
  const char* nombre;
  const char* x;
  const char* y;
  const char* z;
  extended uMin, uMax, vMin, vMax;
  int32_t n;
  extended grosor;
  int32_t conchas;     // closed shells of the solid
  int32_t euler;       // Euler characteristic of the solid's boundary
  const char* nota;    // a piece of Information's note ("" for none)
};

const Caso kCasos[] = {
    {"torus", "cos(u)(2+cos(v))", "sin(u)(2+cos(v))", "sin(v)", 0, 2 * pi, 0, 2 * pi, 40, 0.5, 2, 0, ""},
    {"sphere", "cos(u)cos(v)", "sin(u)cos(v)", "sin(v)", 0, 2 * pi, -pi / 2, pi / 2, 40, 0.2, 2, 4, ""},
    {"helicoid", "v*cos(u)", "v*sin(u)", "u/3", 0, 2 * pi, -1, 1, 40, 0.1, 1, 2, ""},
    {"plane", "u", "v", "0", 0, 1, 0, 1, 10, 0.1, 1, 2, ""},
    // The offset of a one-sided band is one closed shell, a solid torus's boundary.
    {"moebius", "(1+v/2*cos(u/2))cos(u)", "(1+v/2*cos(u/2))sin(u)", "v/2*sin(u/2)", 0, 2 * pi, -1, 1, 60, 0.05, 1, 0,
     "one-sided: its thickened solid is one closed shell"},
    // The net leaves out the nodes where z overflows (a disc): the hole's border is closed too.
    {"plane with a hole", "u", "v", "exp(10^9*(0.0407-(u-0.31)^2-(v-0.52)^2))", 0, 1, 0, 1, 20, 0.05, 1, 0, ""},
};

// The Klein bottle of the examples: one-sided and closed, it passes through itself
// (along a circle where the net's nodes meet).
const Caso kKlein = {"klein", "(2+cos(u/2)sin(v)-sin(u/2)sin(2v))cos(u)", "(2+cos(u/2)sin(v)-sin(u/2)sin(2v))sin(u)",
                     "sin(u/2)sin(v)+cos(u/2)sin(2v)", 0, 2 * pi, 0, 2 * pi, 60, 0.05, 1, 0, ""};

TEST_F(MeshSolid, ThickeningGivesAClosedOrientedSolid) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    PonSuperficie(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax, c.n);
    PedidoDeMalla pedido;
    pedido.grosor = c.grosor;
    const MallaPreparada r = PreparaMalla(pedido);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.aviso, "");
    const Topologia t = TopologiaDe(r.malla);
    EXPECT_TRUE(t.cerrada);
    EXPECT_TRUE(t.orientada);
    EXPECT_EQ(t.componentes, c.conchas);
    EXPECT_EQ(t.euler, c.euler);
    EXPECT_GT(Volumen(r.malla), 0) << "the triangles face out of the solid";
    if (c.nota[0] == '\0') {
      EXPECT_EQ(r.nota, "");
    } else {
      EXPECT_NE(r.nota.find(c.nota), std::string::npos) << r.nota;
    }
  }
}

TEST_F(MeshSolid, OneSidedSurfacesWithoutThicknessAreWrittenAsTheyAre) {
  const struct {
    const Caso& caso;
    extended grosor;
    const char* nota;
  } tabla[] = {{kCasos[4], 0, "The surface is one-sided: the mesh is written as it is"},
               {kKlein, 0, "The surface passes through itself: it cannot become a valid solid"},
               {kKlein, 0.05, "The surface passes through itself: it cannot become a valid solid"}};
  for (const auto& [c, grosor, nota] : tabla) {
    SCOPED_TRACE(testing::Message() << c.nombre << ", thickness " << grosor);
    PonSuperficie(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax, c.n);
    const MallaTriangulos net = MallaDeLaRed();
    PedidoDeMalla pedido;
    pedido.grosor = grosor;
    const MallaPreparada r = PreparaMalla(pedido);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.nota.rfind(nota, 0), 0u) << r.nota;
    if (grosor == 0) {
      EXPECT_EQ(r.malla.triangulos.size(), net.triangulos.size());
      EXPECT_EQ(r.malla.posiciones.size(), net.posiciones.size());
    }
  }
  // A two-sided surface has nothing to say.
  PonToro(30);
  EXPECT_EQ(PreparaMalla(PedidoDeMalla{}).nota, "");
}

// A closed surface written as it is faces out, whichever way (u, v) turns it: the sphere
// with x and y exchanged turns its net's triangles inwards.
TEST_F(MeshSolid, ClosedSurfacesFaceOut) {
  const struct {
    const char* x;
    const char* y;
  } tabla[] = {{"cos(u)cos(v)", "sin(u)cos(v)"}, {"sin(u)cos(v)", "cos(u)cos(v)"}};
  for (const auto& [x, y] : tabla) {
    SCOPED_TRACE(x);
    PonSuperficie(x, y, "sin(v)", 0, 2 * pi, -pi / 2, pi / 2, 40);
    const MallaPreparada r = PreparaMalla(PedidoDeMalla{});
    const Topologia t = TopologiaDe(r.malla);
    EXPECT_TRUE(t.cerrada && t.orientada);
    EXPECT_NEAR(Volumen(r.malla), 4.0L / 3 * pi, 0.01 * 4 / 3 * pi);
    // The normals turn with the triangles.
    const MallaTriangulos::Triangulo& tri = r.malla.triangulos[0];
    const vector& a = r.malla.posiciones[tri.v[0]];
    const vector cara = ProdVect(r.malla.posiciones[tri.v[1]] - a, r.malla.posiciones[tri.v[2]] - a);
    EXPECT_GT(ProdEsc(cara, r.malla.normales[tri.v[0]]), 0);
  }
}

// A thin piece of helicoid encloses its area times the thickness (the curvature terms
// are of the thickness cubed); a thick sphere the volume between its two spheres.
TEST_F(MeshSolid, VolumeOfTheSolid) {
  const Caso& helicoide = kCasos[2];
  PonSuperficie(helicoide.x, helicoide.y, helicoide.z, helicoide.uMin, helicoide.uMax, helicoide.vMin, helicoide.vMax,
                60);
  const extended area = Area(MallaDeLaRed());
  PedidoDeMalla pedido;
  pedido.grosor = 0.1;
  const MallaPreparada h = PreparaMalla(pedido);
  EXPECT_NEAR(Volumen(h.malla), area * 0.1, area * 0.1 * 0.01);

  PonSuperficie("cos(u)cos(v)", "sin(u)cos(v)", "sin(v)", 0, 2 * pi, -pi / 2, pi / 2, 60);
  pedido.grosor = 0.2;
  const MallaPreparada s = PreparaMalla(pedido);
  const extended esperado = 4.0L / 3 * pi * (std::pow(1.1L, 3) - std::pow(0.9L, 3));
  EXPECT_NEAR(Volumen(s.malla), esperado, esperado * 0.01);
}

// The longest side of the written mesh's box is the size asked for, with and without a
// thickness (the solid's box counts the thickness).
TEST_F(MeshSolid, SizeScalesTheLongestSide) {
  const struct {
    extended tamano, grosor;
  } tabla[] = {{80, 0}, {80, 2}, {0.5, 0.01}, {1000, 0}};
  for (const auto& [tamano, grosor] : tabla) {
    SCOPED_TRACE(testing::Message() << tamano << " mm, thickness " << grosor);
    PonToro(30);
    PedidoDeMalla pedido;
    pedido.tamano = tamano;
    pedido.grosor = grosor;
    const MallaPreparada r = PreparaMalla(pedido);
    ASSERT_EQ(r.error, "");
    EXPECT_NEAR(LadoMayor(r.malla), tamano, tamano * 1e-12);
  }
  // A thickness wider than the size cannot fit.
  PonToro(30);
  PedidoDeMalla pedido;
  pedido.tamano = 1;
  pedido.grosor = 3;
  EXPECT_NE(PreparaMalla(pedido).error, "");
}

// Half the thickness against the smallest radius of curvature: the torus's tube has
// radius 1 (curvature 1 across it), the other principal curvature is at most 1/3.
TEST_F(MeshSolid, ThicknessBeyondTheRadiusOfCurvatureWarns) {
  const struct {
    extended grosor, tamano;
    bool aviso;
  } tabla[] = {{2.5, 0, true}, {1.9, 0, false}, {0.6, 0, false}, {25, 60, true}, {10, 60, false}};
  for (const auto& [grosor, tamano, aviso] : tabla) {
    SCOPED_TRACE(testing::Message() << "thickness " << grosor << ", size " << tamano);
    PonSuperficie("cos(u)(2+cos(v))", "sin(u)(2+cos(v))", "sin(v)", 0, 2 * pi, 0, 2 * pi, 60);
    PedidoDeMalla pedido;
    pedido.grosor = grosor;
    pedido.tamano = tamano;
    const MallaPreparada r = PreparaMalla(pedido);
    ASSERT_EQ(r.error, "");
    if (!aviso) {
      EXPECT_EQ(r.aviso, "");
      continue;
    }
    EXPECT_EQ(r.aviso.rfind("The thickness exceeds the radius of curvature near u = ", 0), 0u) << r.aviso;
    // Scaled to 60 mm the torus (6 across before) has a tube of radius 10 mm.
    const PliegueDeGrosor p = BuscaPliegue(MallaDeLaRed(), 1.25);
    EXPECT_TRUE(p.hallado);
    EXPECT_NEAR(p.curvatura, 1, 0.01);
  }
  // A sphere of radius 1 as thick as 1.2 folds nowhere near its poles' rows.
  PonSuperficie("cos(u)cos(v)", "sin(u)cos(v)", "sin(v)", 0, 2 * pi, -pi / 2, pi / 2, 60);
  EXPECT_FALSE(BuscaPliegue(MallaDeLaRed(), 0.6).hallado);
  EXPECT_TRUE(BuscaPliegue(MallaDeLaRed(), 1.05).hallado);
}

TEST_F(MeshSolid, NoTriangleLeftWritesNothing) {
  for (extended grosor : {0.0L, 1.0L}) {
    PonSuperficie("exp(1000+u)", "v", "0", 0, 1, 0, 1, 10);  // x overflows everywhere
    PedidoDeMalla pedido;
    pedido.grosor = grosor;
    pedido.tamano = 50;
    const MallaPreparada r = PreparaMalla(pedido);
    EXPECT_EQ(r.error, "The net has no drawable triangle: no mesh was written");
    EXPECT_TRUE(r.malla.triangulos.empty());
  }
}

TEST(Millimetres, ReadsSizesAndThicknesses) {
  const struct {
    const char* texto;
    bool bien;
    double valor;
  } tabla[] = {{"", true, 0},      {"0", true, 0},     {" 80 ", true, 80},  {"2.5", true, 2.5},
               {"1e-6", true, 1e-6}, {"1e9", true, 1e9}, {"1e10", false, 0}, {"-1", false, 0},
               {"2,5", false, 0},  {"nan", false, 0},  {"inf", false, 0},   {"1e-7", false, 0},
               {"5mm", false, 0}};
  for (const auto& c : tabla) {
    SCOPED_TRACE(c.texto);
    extended v = -7;
    std::string error;
    EXPECT_EQ(LeeMilimetros(c.texto, "The size", v, error), c.bien);
    if (c.bien) {
      EXPECT_EQ(v, extended(c.valor));
    } else {
      EXPECT_EQ(error.rfind("The size must be", 0), 0u) << error;
    }
  }
}

}  // namespace
}  // namespace ondivex
