#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contour/display.h"
#include "contour/line_follower.h"
#include "contour/tracer.h"
#include "contour/zero_finder.h"
#include "core/global.h"
#include "core/numeric.h"
#include "core/palette.h"
#include "core/raster_picture.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "render/drawing_pass.h"
#include "simple_camera.h"
#include "view/mappings.h"

namespace ondivex {
namespace {

struct Superficie {
  std::string x, y, z;
  extended uMin, uMax, vMin, vMax;
};

// Compiles the three formulas and sets the rectangle fields as reading the data does.
void Prepara(const Superficie& s, vector direccion = Vec3(0, 0, 1)) {
  ASSERT_EQ(BuildFunctionAsArray(s.x, "uv", gOperador1), "");
  ASSERT_EQ(BuildFunctionAsArray(s.y, "uv", gOperador2), "");
  ASSERT_EQ(BuildFunctionAsArray(s.z, "uv", gOperador3), "");
  DatosSuperficie& d = gDatos;
  d.uMin = s.uMin;
  d.uMax = s.uMax;
  d.vMin = s.vMin;
  d.vMax = s.vMax;
  DerivaMedidasParametricas(d);
  gJoyStick.vectores[1] = direccion;
}

int32_t N() { return (*gContParam)[0].claveNodo; }
const nodoContParam& Nodo(int32_t i) { return (*gContParam)[i]; }

// The list's shape: a count in node 0, polylines of a starting node followed by
// continuing ones, and the closing copy at the end.
void ExpectListaBienFormada() {
  const int32_t n = N();
  ASSERT_GE(n, 2);
  ASSERT_LE(n, kMaxNodos);
  EXPECT_EQ(numNodos, n - 1);
  EXPECT_EQ(Nodo(1).claveNodo, 1);
  EXPECT_EQ(Nodo(n).claveNodo, 0);
  EXPECT_EQ(Nodo(n).lugar2, Nodo(n - 1).lugar2);
  EXPECT_EQ(Nodo(n).lugar3, Nodo(n - 1).lugar3);
  for (int32_t i = 1; i <= n; ++i) {
    ASSERT_TRUE(Nodo(i).claveNodo == 0 || Nodo(i).claveNodo == 1) << i;
    if (Nodo(i).claveNodo == 1) {
      ASSERT_LT(i, n);
      EXPECT_EQ(Nodo(i + 1).claveNodo, 0) << "a polyline of one node at " << i;
    }
  }
}

struct Polilinea {
  int32_t primero, ultimo;
};
std::vector<Polilinea> Polilineas() {
  std::vector<Polilinea> p;
  for (int32_t i = 1; i <= N(); ++i) {
    if (Nodo(i).claveNodo == 1) p.push_back({i, i});
    else if (!p.empty()) p.back().ultimo = i;
  }
  return p;
}

class ContourTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  // The tracer keeps the trial normals and surface values of the last figure for the
  // next tracing; a test leaves none behind, so that what runs next starts afresh.
  void TearDown() override {
    OlvidaValoresDelContorno();
    Liquidacion();
  }
};

// The unit sphere both ways round: its contour seen from above is the equator.
TEST_F(ContourTest, SphereSeenFromAboveGivesItsEquator) {
  const Superficie esferas[] = {
      {"cos(u)*cos(v)", "sin(u)*cos(v)", "sin(v)", 0, 2 * pi, -1.2L, 1.0L},
      {"cos(v)*cos(u)", "sin(v)*cos(u)", "sin(u)", -1.2L, 1.0L, 0, 2 * pi},
  };
  for (const Superficie& s : esferas) {
    SCOPED_TRACE(s.x);
    Prepara(s);
    CalculaProyecciones();
    ExpectListaBienFormada();
    const extended paso = gDatos.maxLongitudSegmento2D;
    for (int32_t i = 1; i <= N(); ++i) {
      const nodoContParam& n = Nodo(i);
      EXPECT_LT(std::fabs(CosProy(n.lugar2)), minCos) << i;
      EXPECT_GE(MargenInterior(n.lugar2), 0) << i;
      EXPECT_NEAR(double(Length(n.lugar3)), 1.0, 1e-15) << i;
      EXPECT_NEAR(double(n.lugar3[3]), 0.0, 1e-6) << i;
      EXPECT_EQ(n.lugar3, laF2Par(n.lugar2)) << i;
    }
    // The whole equator is covered, with steps no longer than the step control allows.
    for (extended angulo = -3.1L; angulo < 3.14L; angulo += 0.02L) {
      bool cubierto = false;
      for (int32_t i = 1; i <= N() && !cubierto; ++i)
        cubierto = std::fabs(std::atan2(Nodo(i).lugar3[2], Nodo(i).lugar3[1]) - angulo) < 1.6L * paso;
      EXPECT_TRUE(cubierto) << "angle " << double(angulo);
    }
    // The equator crosses the rectangle: found from its first start point, it is stored
    // as two polylines from that point, one to each border.
    const auto lineas = Polilineas();
    ASSERT_GE(lineas.size(), 2u);
    EXPECT_EQ(Nodo(lineas[0].primero).lugar2, Nodo(lineas[1].primero).lugar2);
    // (The closing of the list drops the last stored point: the list's last polyline
    // ends one step short.)
    const int eje = s.uMax - s.uMin > 6 ? 1 : 2;  // the parameter along the equator
    auto cercaDe = [&](const Polilinea& p, extended borde) {
      const extended tolerancia = p.ultimo == N() ? 1.5L * paso : 1e-7L;
      return std::fabs(Nodo(p.ultimo).lugar2[eje] - borde) <= tolerancia;
    };
    EXPECT_TRUE((cercaDe(lineas[0], 0) && cercaDe(lineas[1], 2 * pi)) ||
                (cercaDe(lineas[1], 0) && cercaDe(lineas[0], 2 * pi)));
    // Every polyline ends at the border or where it meets a line already traced.
    for (const Polilinea& p : Polilineas()) {
      for (int32_t i = p.primero + 1; i <= p.ultimo; ++i)
        EXPECT_LE(double(Length(Nodo(i).lugar2 - Nodo(i - 1).lugar2)), double(1.5L * paso + 1e-12L)) << i;
      const vector2 fin = Nodo(p.ultimo == N() ? p.ultimo - 1 : p.ultimo).lugar2;
      bool termina = MargenInterior(fin) < 1e-7L;
      for (int32_t i = 1; i <= N() && !termina; ++i)
        if (i < p.primero || i > p.ultimo - 2) termina = i != p.ultimo && Length(Nodo(i).lugar2 - fin) < 3 * paso;
      EXPECT_TRUE(termina) << "polyline " << p.primero << ".." << p.ultimo;
    }
  }
}

TEST_F(ContourTest, PlaneSeenFromAboveHasNoContour) {
  Prepara({"u", "v", "0", -1, 2, -3, 1});
  CalculaProyecciones();
  EXPECT_EQ(N(), 0);
  EXPECT_EQ(numNodos, 0);
  EXPECT_NEAR(double(CosProy(Vec2(0.5L, 0.5L))), 4.0, 1e-15);
}

// f = 4000 (u^2 + v^2) vanishes only at the origin: an isolated contour point, stored
// as a polyline of two equal nodes.
TEST_F(ContourTest, IsolatedContourPointIsTwoEqualNodes) {
  Prepara({"u", "v", "-1000*(u^3/3+u*v^2)", -1, 1.05L, -1.1L, 0.9L}, Vec3(1, 0, 0));
  CalculaProyecciones();
  ExpectListaBienFormada();
  for (const Polilinea& p : Polilineas()) {
    EXPECT_EQ(p.ultimo, p.primero + 1);
    EXPECT_EQ(Nodo(p.primero).lugar2, Nodo(p.ultimo).lugar2);
    EXPECT_EQ(Nodo(p.primero).lugar3, Nodo(p.ultimo).lugar3);
    EXPECT_LT(double(Length(Nodo(p.primero).lugar2)), 1e-3);
  }
}

// About eighty slanted lines 40u + 5v = const cross the whole rectangle: far more
// nodes than the store holds.
TEST_F(ContourTest, LongContourStopsAtTheStoreLimit) {
  Prepara({"u", "v", "sin(40*u+5*v)", 0, 2 * pi, 0, 2 * pi}, Vec3(1, 0, 0));
  CalculaProyecciones();
  EXPECT_EQ(N(), kMaxNodos);
  EXPECT_EQ(numNodos, kMaxNodos - 1);
  ExpectListaBienFormada();
  EXPECT_EQ(Nodo(kMaxNodos).claveNodo, 0);
  EXPECT_EQ(Nodo(kMaxNodos).lugar2, Nodo(kMaxNodos - 1).lugar2);
}

// f and minCos scale together; by a power of two they scale exactly.
TEST_F(ContourTest, OnlyTheDirectionOfTheProjectionVectorMatters) {
  const Superficie toro{"cos(u)(2+sin(v))", "sin(u)(2-sin(v))", "cos(v)", 0, 2 * pi, 0, 2 * pi};
  for (const vector& dir : {Vec3(0, 0, 1), Vec3(1, 1, 1), Vec3(0.3L, -0.2L, 0.9L)}) {
    Prepara(toro, dir);
    CalculaProyecciones();
    ExpectListaBienFormada();
    const ContParam referencia = *gContParam;
    for (extended factor : {4.0L, 0.125L, 1024.0L}) {
      Prepara(toro, factor * dir);
      CalculaProyecciones();
      ASSERT_EQ(N(), referencia[0].claveNodo);
      for (int32_t i = 1; i <= N(); ++i) {
        ASSERT_EQ(Nodo(i).claveNodo, referencia[i].claveNodo) << i;
        ASSERT_EQ(Nodo(i).lugar2, referencia[i].lugar2) << i;
        ASSERT_EQ(Nodo(i).lugar3, referencia[i].lugar3) << i;
      }
    }
  }
}

// The tracer reuses surface values within a tracing and from one tracing to the next;
// the node list must come out bit for bit as computed afresh, whatever came before.
TEST_F(ContourTest, ReusingSurfaceValuesKeepsTheListBitIdentical) {
  auto Lista = [] { return std::vector<nodoContParam>(gContParam->begin(), gContParam->begin() + N() + 1); };
  auto Iguales = [](const std::vector<nodoContParam>& a, const std::vector<nodoContParam>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].claveNodo != b[i].claveNodo || !(a[i].lugar2 == b[i].lugar2) || !(a[i].lugar3 == b[i].lugar3))
        return false;
    return true;
  };
  const Superficie toro{"cos(u)(2+sin(v))", "sin(u)(2-sin(v))", "cos(v)", 0, 2 * pi, 0, 2 * pi};
  const Superficie otroToro{"cos(u)(2+sin(v))", "sin(u)(2-sin(v))", "2cos(v)", 0, 2 * pi, 0, 2 * pi};
  const Superficie menor{"cos(u)(2+sin(v))", "sin(u)(2-sin(v))", "cos(v)", 0, 5, 0, 2 * pi};
  const Superficie esfera{"cos(u)*cos(v)", "sin(u)*cos(v)", "sin(v)", 0, 2 * pi, -1.2L, 1.0L};
  struct Paso {
    const Superficie* s;
    vector dir;
  };
  // A drag on the torus, then other formulas, another rectangle, another surface and back.
  const Paso pasos[] = {{&toro, Vec3(0, 0, 1)},       {&toro, Vec3(0.02L, 0, 1)}, {&toro, Vec3(1, 1, 1)},
                        {&toro, Vec3(1, 1, 1.03L)},   {&toro, Vec3(0, 0, 1)},     {&otroToro, Vec3(0, 0, 1)},
                        {&menor, Vec3(0, 0, 1)},      {&menor, Vec3(1, 1, 1)},    {&esfera, Vec3(0, 0, 1)},
                        {&toro, Vec3(0, 0, 1)},       {&toro, Vec3(0, 0, 1)}};
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.s->z + " " + std::to_string(double(p.s->uMax)));
    gContornoConMemoria = false;
    Prepara(*p.s, p.dir);
    CalculaProyecciones();
    const auto fresca = Lista();
    const int64_t sinReusar = evaluacionesSuperficie;
    ASSERT_GT(fresca.size(), 3u);
    gContornoConMemoria = true;
    Prepara(*p.s, p.dir);
    CalculaProyecciones();
    EXPECT_TRUE(Iguales(Lista(), fresca));
    const int64_t primera = evaluacionesSuperficie;
    CalculaProyecciones();
    EXPECT_TRUE(Iguales(Lista(), fresca));
    EXPECT_LE(evaluacionesSuperficie, primera);
    EXPECT_LT(evaluacionesSuperficie, sinReusar / 2);  // a repeated tracing reuses most values
  }
}

// A surface that overflows to infinity for u beyond about 2.95: f is NaN there. The
// tracer must end those branches and keep its stores sound.
TEST_F(ContourTest, NonFiniteValuesEndBranchesCleanly) {
  std::string enorme = "exp(999*(u-2))";
  for (int k = 1; k < 12; ++k) enorme += "*exp(999*(u-2))";
  const Superficie casos[] = {
      {"cos(u)*cos(v)", "sin(u)*cos(v)", "sin(v)+" + enorme, 0, 2 * pi, -1.2L, 1.0L},
      {"u", "v", enorme, 0, 2 * pi, 0, 2 * pi},
      {"u*" + enorme, "v", "sin(" + enorme + ")", 0, 2 * pi, 0, 2 * pi},
  };
  for (const Superficie& s : casos) {
    Prepara(s);
    CalculaProyecciones();
    ASSERT_GE(N(), 0);
    ASSERT_LE(N(), kMaxNodos);
    for (int32_t i = 1; i <= N(); ++i) {
      ASSERT_TRUE(std::isfinite(Nodo(i).lugar2[1]) && std::isfinite(Nodo(i).lugar2[2])) << i;
      EXPECT_GE(MargenInterior(Nodo(i).lugar2), 0) << i;
    }
  }
  // The sphere's equator is still traced where the surface is finite.
  Prepara(casos[0]);
  CalculaProyecciones();
  ExpectListaBienFormada();
  int32_t enEcuador = 0;
  for (int32_t i = 1; i <= N(); ++i) enEcuador += Nodo(i).lugar2[1] < 2.8L && std::fabs(Nodo(i).lugar3[3]) < 1e-6L;
  EXPECT_GT(enEcuador, 30);

  // The zero finder gives up at once on a NaN value.
  vector2 cero = Vec2(-7, -7);
  extended avance = 0;
  EXPECT_FALSE(GetNearestZero2D(Vec2(5, 1), Vec2(5, 2), false, avance, cero));
  EXPECT_FALSE(GetNearestZero2D(Vec2(5, 1), Vec2(5, 2), true, avance, cero));
  EXPECT_EQ(cero, Vec2(-7, -7));
}

// Surfaces with poles, domain errors, cusps and wild oscillation: the tracing ends and
// leaves a sound list of points inside the rectangle where f is (nearly) zero.
TEST_F(ContourTest, IllBehavedSurfacesLeaveASoundList) {
  const Superficie casos[] = {
      {"u", "v", "tan(u)*tan(v)", -3, 3, -3, 3},
      {"u", "v", "1/(u-v)", -1, 1, -1, 1},
      {"u^v", "v^u", "ln(u*v)", -2, 2, -2, 2},
      {"asin(u)", "acos(v)", "u*v", -2, 2, -2, 2},
      {"u", "v", "sin(1000*u*v)", 0, 1, 0, 1},
      {"u*u*u", "v*v", "u*v", -1, 1, -1, 1},
  };
  for (const vector& dir : {Vec3(0, 0, 1), Vec3(1, 2, 3)}) {
    for (const Superficie& s : casos) {
      SCOPED_TRACE(s.x + " " + s.y + " " + s.z);
      Prepara(s, dir);
      CalculaProyecciones();
      if (N() == 0) continue;
      ExpectListaBienFormada();
      for (int32_t i = 1; i <= N(); ++i) EXPECT_GE(MargenInterior(Nodo(i).lugar2), 0) << i;
    }
  }
}

// The standard torus seen from above: its outer circle v = 0 = 2 pi lies on two edges
// of the rectangle, along v (rows) or along u (columns) as the parameters are named.
// It is traced as one polyline on each edge, with nothing else near those edges.
// On a torus over the whole parameter square the contour crosses the seam u = 0 = 2 pi:
// the branches reaching it must end on the border, where their pieces meet, not a
// step short of it where the next zero lies just outside.
TEST_F(ContourTest, BranchesReachTheSeamOfAClosedSurface) {
  const Superficie toro{"cos(u)(2+cos(v))", "sin(u)(2+cos(v))", "sin(v)", 0, 2 * pi, 0, 2 * pi};
  for (const vector& direccion : {Vec3(1, 0, 2), Vec3(0, 0, 1), Vec3(0.3L, 0.2L, 1)}) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<double>{double(direccion[1]), double(direccion[2]),
                                                              double(direccion[3])}));
    Prepara(toro, direccion);
    CalculaProyecciones();
    ExpectListaBienFormada();
    int32_t enLaCostura = 0;
    for (const Polilinea& p : Polilineas()) {
      // (The closing of the list drops its last point: the last polyline ends a step short.)
      if (p.ultimo == N()) continue;
      // (A polyline starts at a start point, inside; its end is where the branch stopped.)
      const extended u = Nodo(p.ultimo).lugar2[1];
      if (u > 0.05L && u < 2 * pi - 0.05L) continue;
      ++enLaCostura;
      EXPECT_LT(MargenInterior(Nodo(p.ultimo).lugar2), 1e-7L) << "node " << p.ultimo << " at u = " << double(u);
    }
    EXPECT_GE(enLaCostura, 2);
  }
}

// Seen along its axis a cylinder projects onto its contour: every point is a zero. The
// tracer draws the outline of that region, which projects onto the circle, and says so,
// instead of filling the region with lines of zeros. Where only part of the surface is
// a cylinder, only that part's outline is drawn.
TEST_F(ContourTest, RegionThatProjectsOntoItsContourIsDrawnByItsOutline) {
  struct Caso {
    Superficie s;
    vector direccion;
    ProyeccionEnContorno esperada;
    extended vMaxDeLaRegion;
  };
  const Caso casos[] = {
      {{"cos(u)", "sin(u)", "v", 0, 2 * pi, -1, 1}, Vec3(0, 0, 1), ProyeccionEnContorno::Toda, 1},
      {{"cos(u)", "sin(u)", "v", 0, 2 * pi, -1, 1}, Vec3(0, 0, -3e-6L), ProyeccionEnContorno::Toda, 1},
      {{"1000cos(u)", "1000sin(u)", "0.001v", 0, 2 * pi, -1, 1}, Vec3(0, 0, 1), ProyeccionEnContorno::Toda, 1},
      // A cylinder for v < 0 widening into a cone for v > 0.
      {{"cos(u)(1+v+abs(v))", "sin(u)(1+v+abs(v))", "v", 0, 2 * pi, -1, 1},
       Vec3(0, 0, 1),
       ProyeccionEnContorno::Parte,
       0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.s.x + " " + c.s.z);
    Prepara(c.s, c.direccion);
    CalculaProyecciones();
    ExpectListaBienFormada();
    EXPECT_EQ(proyeccionEnContorno, c.esperada);
    EXPECT_NE(std::string(AvisoDeProyeccionEnContorno()), "");
    // The outline: the edges v = -1 and v = vMaxDeLaRegion of the cylinder's parameter
    // region (and its sides u = 0, 2 pi), no stripes across it.
    const extended radio = Length(laF2Par(Vec2(0, -1)) - Vec3(0, 0, laF2Par(Vec2(0, -1))[3]));
    const extended paso = gDatos.step2D[2];
    for (int32_t i = 1; i <= N(); ++i) {
      const vector2 p = Nodo(i).lugar2;
      const bool enLado = p[1] == 0 || p[1] == 2 * pi;
      EXPECT_TRUE(enLado || std::fabs(p[2] + 1) < 1e-12L || std::fabs(p[2] - c.vMaxDeLaRegion) <= paso / 2)
          << i << ": " << double(p[1]) << ", " << double(p[2]);
      EXPECT_LE(p[2], c.vMaxDeLaRegion + paso / 2) << i;
      if (!enLado) {
        const vector x = Nodo(i).lugar3;
        EXPECT_NEAR(double(std::hypot(x[1], x[2]) / radio), 1.0, 0.02) << i;
      }
    }
    const auto lineas = Polilineas();
    EXPECT_LE(lineas.size(), 6u);
    EXPECT_LT(N(), 600);
    // Both ends of the region are drawn all round.
    for (const extended v : {extended(-1), c.vMaxDeLaRegion}) {
      int32_t cubiertos = 0;
      for (int32_t i = 1; i <= N(); ++i) cubiertos += std::fabs(Nodo(i).lugar2[2] - v) <= paso / 2;
      EXPECT_GE(cubiertos, 40) << double(v);
    }
  }
  // An ordinary figure has no such region.
  Prepara({"cos(u)(2+cos(v))", "sin(u)(2+cos(v))", "sin(v)", 0, 2 * pi, 0, 2 * pi}, Vec3(1, 0, 2));
  CalculaProyecciones();
  EXPECT_EQ(proyeccionEnContorno, ProyeccionEnContorno::Ninguna);
  EXPECT_EQ(std::string(AvisoDeProyeccionEnContorno()), "");
}

TEST_F(ContourTest, ContourAlongAnEdgeIsOnePolylineOnTheEdge) {
  struct Caso {
    Superficie s;
    int fija;  // the parameter that is constant along the outer circle
  };
  const Caso casos[] = {
      {{"(2+cos(v))cos(u)", "(2+cos(v))sin(u)", "sin(v)", 0, 2 * pi, 0, 2 * pi}, 2},
      {{"(2+cos(u))cos(v)", "(2+cos(u))sin(v)", "sin(u)", 0, 2 * pi, 0, 2 * pi}, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.s.x);
    Prepara(c.s);
    CalculaProyecciones();
    ExpectListaBienFormada();
    const int corre = 3 - c.fija;
    const extended paso = gDatos.maxLongitudSegmento2D;
    for (const extended borde : {extended(0), 2 * pi}) {
      // Exactly one polyline lies on this edge, from corner to corner in steps of at
      // most one follower step, and every node near the edge is on it.
      int32_t enBorde = 0;
      for (const Polilinea& p : Polilineas()) {
        if (Nodo(p.primero).lugar2[c.fija] != borde) continue;
        ++enBorde;
        // (The closing of the list drops its last point: the list's last polyline ends
        // one step short, on a copy of the node before.)
        const int32_t ultimo = p.ultimo == N() ? p.ultimo - 1 : p.ultimo;
        extended antes = Nodo(p.primero).lugar2[corre];
        EXPECT_EQ(antes, 0);
        for (int32_t i = p.primero + 1; i <= ultimo; ++i) {
          EXPECT_EQ(Nodo(i).lugar2[c.fija], borde) << i;
          EXPECT_GT(Nodo(i).lugar2[corre], antes) << i;
          EXPECT_LE(Nodo(i).lugar2[corre] - antes, paso) << i;
          EXPECT_NEAR(double(Length(Nodo(i).lugar3)), 3.0, 1e-15) << i;  // the outer circle
          antes = Nodo(i).lugar2[corre];
        }
        EXPECT_GE(antes, 2 * pi - (ultimo == p.ultimo ? 0 : paso));
      }
      EXPECT_EQ(enBorde, 1) << double(borde);
    }
    for (int32_t i = 1; i <= N(); ++i) {
      const extended v = Nodo(i).lugar2[c.fija];
      if (v < 0.3L || v > 2 * pi - 0.3L) {
        EXPECT_TRUE(v == 0 || v == 2 * pi) << i << " " << double(v);
      }
    }
    // The inner circle v = pi is still traced whole, as an ordinary contour.
    int32_t interior = 0;
    for (int32_t i = 1; i <= N(); ++i) interior += std::fabs(Length(Nodo(i).lugar3) - 1) < 1e-6L;
    EXPECT_GT(interior, 80);
  }
}

// On a sphere over the whole latitude range the normal vanishes along the edges
// v = -pi/2 and v = pi/2 (the poles), where f is zero for every direction: no node may
// lie there, while the great circle across the direction is traced.
TEST_F(ContourTest, EdgesWhereTheNormalVanishesGetNoNodes) {
  const Superficie esfera{"cos(u)*cos(v)", "sin(u)*cos(v)", "sin(v)", 0, 2 * pi, -pi / 2, pi / 2};
  for (const vector& dir : {Vec3(0, 0, 1), Vec3(1, 1, 1), Vec3(1, 0, 0.3L), Vec3(-0.2L, 0.5L, -1)}) {
    SCOPED_TRACE(double(dir[1]));
    Prepara(esfera, dir);
    CalculaProyecciones();
    ExpectListaBienFormada();
    const vector d = dir / Length(dir);
    // The great circle is reached in about as many follower steps as its length in
    // the parameter plane needs; dashes at the poles would add hundreds.
    EXPECT_GT(N(), 90);
    EXPECT_LT(N(), 250);
    for (int32_t i = 1; i <= N(); ++i) {
      EXPECT_LT(std::fabs(Nodo(i).lugar2[2]), pi / 2 - 1e-3L) << i;
      // (A branch leaving the rectangle ends on the border where its last step
      // crosses it, not on a zero.)
      if (MargenInterior(Nodo(i).lugar2) > 1e-7L) {
        EXPECT_LT(std::fabs(Dot(Nodo(i).lugar3, d)), 1e-4L) << i;
      }
    }
  }
}

// Only the direction of the projection vector counts, whatever its size: a vector
// whose squared length overflows (or underflows) gives the contour of its direction.
// f and the normals grow with the square of the figure's size: a torus a hundred times
// smaller fell apart into fragments and one 1e8 times larger kept only part of its
// contour. Scaled figures have the contour of the figure at its ordinary size: seen
// along (1, 0, 0), the torus's two meridians u = pi/2, 3 pi/2 and its top and bottom
// circles v = pi/2, 3 pi/2.
TEST_F(ContourTest, ScaledFiguresKeepTheContourOfTheFigureAtOrdinarySize) {
  const auto toro = [](const std::string& k) {
    return Superficie{k + "cos(u)(2+cos(v))", k + "sin(u)(2+cos(v))", k + "sin(v)", 0, 2 * pi, 0, 2 * pi};
  };
  // Every node on the contour: (1, 0, 0) within about a degree of the tangent plane.
  const auto enElContorno = [] {
    for (int32_t i = 1; i <= N(); ++i) {
      const vector n = NormalContorno(Nodo(i).lugar2);
      ASSERT_LT(double(std::fabs(n[1]) / Length(n)), 0.02) << i;
    }
  };
  Prepara(toro(""), Vec3(1, 0, 0));
  CalculaProyecciones();
  ExpectListaBienFormada();
  enElContorno();
  const int32_t nodos = N();
  const size_t polilineas = Polilineas().size();
  ASSERT_GE(polilineas, 4u);
  for (const char* escala : {"0.01*", "0.00000001*", "100000000*", "100000000000*"}) {
    SCOPED_TRACE(escala);
    Prepara(toro(escala), Vec3(1, 0, 0));
    CalculaProyecciones();
    ExpectListaBienFormada();
    enElContorno();
    EXPECT_NEAR(double(N()), double(nodos), 0.1 * nodos);
    EXPECT_LE(Polilineas().size(), polilineas + 2);
    EXPECT_GE(Polilineas().size() + 2, polilineas);
  }
}

// A parametrisation stretched along one variable, u → u·k on [0, 2π/k] (or v): the
// same figure, so the same contour, followed as finely along the narrow interval as
// along the other (the lines along it included), not broken into dots.
TEST_F(ContourTest, StretchedParametrisationsKeepTheContourOfTheOrdinaryOne) {
  struct Caso {
    const char* nombre;
    const char* u;  // what replaces u in the formulas
    const char* v;
    extended ku, kv;  // the intervals are [0, 2π / ku] × [0, 2π / kv]
  };
  const Caso casos[] = {
      {"u times 10^7", "(u*10^7)", "v", 1e7L, 1},
      {"u over 10^7", "(u/10^7)", "v", 1e-7L, 1},
      {"v times 10^7", "u", "(v*10^7)", 1, 1e7L},
      {"v times 10^12", "u", "(v*10^12)", 1, 1e12L},
      {"u times 1000", "(u*1000)", "v", 1000, 1},
  };
  const auto toro = [](const std::string& u, const std::string& v, extended ku, extended kv) {
    return Superficie{"cos(" + u + ")(2+cos(" + v + "))", "sin(" + u + ")(2+cos(" + v + "))", "sin(" + v + ")", 0,
                      2 * pi / ku, 0, 2 * pi / kv};
  };
  const auto enElContorno = [] {
    for (int32_t i = 1; i <= N(); ++i) {
      const vector n = NormalContorno(Nodo(i).lugar2);
      ASSERT_LT(double(std::fabs(n[1]) / Length(n)), 0.02) << i;
    }
  };
  Prepara(toro("u", "v", 1, 1), Vec3(1, 0, 0));
  CalculaProyecciones();
  ExpectListaBienFormada();
  const int32_t nodos = N();
  const size_t polilineas = Polilineas().size();
  ASSERT_GE(polilineas, 4u);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Prepara(toro(c.u, c.v, c.ku, c.kv), Vec3(1, 0, 0));
    CalculaProyecciones();
    ExpectListaBienFormada();
    enElContorno();
    EXPECT_NEAR(double(N()), double(nodos), 0.15 * nodos);
    EXPECT_LE(Polilineas().size(), polilineas + 2);
    // Both families of lines are there: those along u (v = ±π/2) and along v.
    int32_t aLoLargoDeU = 0, aLoLargoDeV = 0;
    for (const Polilinea& p : Polilineas()) {
      const vector2 a = Nodo(p.primero).lugar2, b = Nodo(p.ultimo).lugar2;
      const extended du = std::fabs(b[1] - a[1]) * c.ku, dv = std::fabs(b[2] - a[2]) * c.kv;
      (du > dv ? aLoLargoDeU : aLoLargoDeV) += 1;
    }
    EXPECT_GE(aLoLargoDeU, 1);
    EXPECT_GE(aLoLargoDeV, 1);
  }
}

TEST_F(ContourTest, ProjectionVectorsOfExtremeSizeGiveTheContourOfTheirDirection) {
  const Superficie toro{"cos(u)(2+sin(v))", "sin(u)(2-sin(v))", "cos(v)", 0, 2 * pi, 0, 2 * pi};
  Prepara(toro, Vec3(1, 0, 0));
  CalculaProyecciones();
  ExpectListaBienFormada();
  const ContParam referencia = *gContParam;
  for (const vector& dir : {Vec3(1.3e2603L, 0, 0), Vec3(3e-3000L, 0, 0), Vec3(1e4900L, 1e-4900L, 0)}) {
    SCOPED_TRACE(double(std::log10(dir[1])));
    Prepara(toro, dir);
    CalculaProyecciones();
    ASSERT_EQ(N(), referencia[0].claveNodo);
    for (int32_t i = 1; i <= N(); ++i) {
      ASSERT_EQ(Nodo(i).claveNodo, referencia[i].claveNodo) << i;
      ASSERT_LT(double(Length(Nodo(i).lugar2 - referencia[i].lugar2)), 1e-12) << i;
    }
  }
  // A vector with no direction has no contour.
  for (const vector& dir : {Vec3(0, 0, 0), Vec3(NAN, 0, 1), Vec3(INFINITY, 0, 0)}) {
    Prepara(toro, dir);
    CalculaProyecciones();
    EXPECT_EQ(N(), 0);
  }
}

TEST_F(ContourTest, FlagWalkMarksADigitalLineAndStaysOnTheGrid) {
  for (auto& fila : alreadyUsed2D) fila.fill(false);
  EXPECT_FALSE(MarkAsUsed(0, 0, 4, 2));
  // Halves round to even: (1, 0.5) -> (1, 0), (3, 1.5) -> (3, 2).
  const std::pair<int, int> marcadas[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}};
  int cuenta = 0;
  for (const auto& fila : alreadyUsed2D)
    for (bool b : fila) cuenta += b;
  EXPECT_EQ(cuenta, 5);
  for (const auto& [i, j] : marcadas) EXPECT_TRUE(alreadyUsed2D[i][j]) << i << "," << j;
  EXPECT_TRUE(MarkAsUsed(2, 4, 2, 0));   // crosses (2, 1)
  EXPECT_FALSE(MarkAsUsed(4, 2, 4, 2));  // a single cell is never a repetition
  EXPECT_FALSE(MarkAsUsed(10, 10, 10, 11));

  for (auto& fila : alreadyUsed2D) fila.fill(false);
  EXPECT_FALSE(MarkAsUsed(-kSaturado, kSaturado, kSaturado, -kSaturado));
  EXPECT_TRUE(alreadyUsed2D[0][kNumFlags]);
  EXPECT_TRUE(alreadyUsed2D[kNumFlags][0]);
  for (auto& fila : alreadyUsed2D) fila.fill(false);
  int32_t i = 0, j = 0;
  gDatos.uMin = gDatos.vMin = 0;
  gDatos.flagStep2D = Vec2(0.1L, 0.1L);
  CeldaDeMarca(Vec2(std::nan(""), -INFINITY), i, j);
  EXPECT_FALSE(MarkAsUsed(3, 3, i, j));
}

// ---- drawing the contour ----------------------------------------------------------

class ContourDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    CamaraSencilla();
  }
  void TearDown() override { Liquidacion(); }

  static const segmentoColor& Segmento(int32_t i) { return (*gContPersp.datos)[i]; }
  // A node list of the given nodes (claveNodo, surface point), parameter points unused.
  static void Nodos(std::initializer_list<std::pair<int32_t, vector>> nodos) {
    int32_t i = 0;
    for (const auto& [clave, p] : nodos) {
      ++i;
      (*gContParam)[i].claveNodo = clave;
      (*gContParam)[i].lugar3 = p;
    }
    (*gContParam)[0].claveNodo = i;
  }
};

TEST_F(ContourDisplayTest, VisibleSegmentIsStoredInTheShadeOfThePictureBeneath) {
  struct Caso {
    uint32_t fondo;
    uint8_t color;
  };
  for (const Caso c : {Caso{kColorBlanco, 254}, Caso{kColorNegro, 240}, Caso{0x808080, 247}}) {
    Imagen panel(kAnchura, kAltura, c.fondo);
    numSegmentos = 0;
    EXPECT_TRUE(CalculaSegmentoContorno(panel, Vec3(-5, 1, 0), Vec3(5, -1, 0)));
    ASSERT_EQ(numSegmentos, 1);
    EXPECT_EQ(Segmento(1).inicio, (Punto{126, 166}));
    EXPECT_EQ(Segmento(1).fin, (Punto{226, 186}));
    EXPECT_EQ(Segmento(1).color, c.color);
  }
}

TEST_F(ContourDisplayTest, HiddenPartsAreLeftOutToWithinThreePixels) {
  MuroHasta(176);
  Imagen panel(kAnchura, kAltura);
  numSegmentos = 0;
  CalculaSegmentoContorno(panel, Vec3(-3, 0, 0), Vec3(-1, 0, 0));  // wholly behind the wall
  EXPECT_EQ(numSegmentos, 0);
  for (const auto& [a, b] : {std::pair{Vec3(-5, 0, 0), Vec3(5, 0, 0)}, std::pair{Vec3(5, 0, 0), Vec3(-5, 0, 0)}}) {
    numSegmentos = 0;
    CalculaSegmentoContorno(panel, a, b);
    ASSERT_GT(numSegmentos, 0);
    int32_t masCerca = 1000, masLejos = 0;
    for (int32_t i = 1; i <= numSegmentos; ++i)
      for (const Punto& p : {Segmento(i).inicio, Segmento(i).fin}) {
        EXPECT_GE(p.x, 176);
        masCerca = std::min(masCerca, p.x);
        masLejos = std::max(masLejos, p.x);
      }
    EXPECT_LE(masCerca, 179);
    EXPECT_EQ(masLejos, 226);
  }
  // An end outside the panel is cut back to its edge in the same way.
  numSegmentos = 0;
  CalculaSegmentoContorno(panel, Vec3(1, 0, 0), Vec3(30, 0, 0));
  int32_t masLejos = 0;
  for (int32_t i = 1; i <= numSegmentos; ++i) masLejos = std::max({masLejos, Segmento(i).inicio.x, Segmento(i).fin.x});
  EXPECT_GE(masLejos, 348);
  EXPECT_LE(masLejos, 351);
}

TEST_F(ContourDisplayTest, SegmentStoreStopsAtItsCapacityAndBisectionAlwaysEnds) {
  Imagen panel(kAnchura, kAltura);
  numSegmentos = 0;
  for (int k = 0; k < kMaxNodos + 100; ++k) CalculaSegmentoContorno(panel, Vec3(0, 0, 0), Vec3(1, 0, 0));
  EXPECT_EQ(numSegmentos, kMaxNodos);

  const extended nan = std::nan("");
  numSegmentos = 0;
  for (const vector& lejos : {Vec3(INFINITY, 0, 0), Vec3(nan, 0, 0), Vec3(1e4000L, 0, 0), Vec3(0, -1e4000L, 0)}) {
    CalculaSegmentoContorno(panel, Vec3(0, 0, 0), lejos);
    CalculaSegmentoContorno(panel, lejos, Vec3(0, 0, 0));
  }
  EXPECT_LT(numSegmentos, 200);
  for (int32_t i = 1; i <= numSegmentos; ++i) EXPECT_TRUE(gRectDib.Contiene(Segmento(i).fin));
}

TEST_F(ContourDisplayTest, FlatPanelsShowTheWholeContourInPurple) {
  gDatos.uMin = -1;
  gDatos.vMin = 2;
  gDatos.lados2D = Vec2(4, 8);
  (*gContParam)[1] = {1, Vec2(-1, 2), Vec3(-5, 0, 0)};
  (*gContParam)[2] = {0, Vec2(3, 10), Vec3(5, 0, 0)};
  (*gContParam)[3] = {1, Vec2(-1, 10), Vec3(0, -5, 0)};
  (*gContParam)[4] = {0, Vec2(3, 2), Vec3(0, 5, 0)};
  (*gContParam)[0].claveNodo = 4;
  gJoyStick.vectores[6] = Vec3(10, 0, 0);
  gJoyStick.vectores[7] = Vec3(0, -10, 0);
  gJoyStick.origen = Vec2(176, 152);
  Imagen param(kAnchura, kAltura, kColorNegro), proy(kAnchura + 1, kAlturaMenor, kColorNegro);

  yaDibujado = false;
  ProyectaContornoEn2D(param, proy, true);
  for (uint32_t p : param.Pixels()) ASSERT_EQ(p, kColorNegro);

  yaDibujado = true;
  ProyectaContornoEn2D(param, proy, true);
  const uint32_t morado = (*gPaleta)[cMoradoMedio];
  // The diagonals of the parameter rectangle, corner pixels (1, 351) and (351, 1).
  for (int32_t x = 1; x < 351; ++x) {
    EXPECT_EQ(param.Pixel(x, 352 - x), morado) << x;
    EXPECT_EQ(param.Pixel(x, x), morado) << x;
  }
  EXPECT_EQ(param.Pixel(100, 120), kColorBlanco);
  // The whole pictures are cleared, beyond the drawing area too: a mark or a line that
  // crossed the first column or row, or the projection's last column, leaves nothing.
  EXPECT_EQ(param.Pixel(0, 0), kColorBlanco);
  EXPECT_EQ(param.Pixel(0, 200), kColorBlanco);
  EXPECT_EQ(proy.Pixel(kAnchura, 10), kColorBlanco);
  // The projection: a cross through (176, 152), 100 pixels each way.
  for (int32_t d = -50; d < 50; ++d) {
    EXPECT_EQ(proy.Pixel(176 + d, 152), morado) << d;
    EXPECT_EQ(proy.Pixel(176, 152 - d), morado) << d;
  }
  EXPECT_EQ(proy.Pixel(100, 100), kColorBlanco);
}

TEST_F(ContourDisplayTest, PerspectiveContourOnlyInTheShadedMode) {
  Nodos({{1, Vec3(-5, 0, 0)}, {0, Vec3(0, 0, 0)}, {0, Vec3(5, 0, 0)}, {0, Vec3(5, 0, 0)}});
  gMundoGrafico->SetBrushColor(kColorNegro);
  gMundoGrafico->FillRect({0, 0, kAnchura, kAltura});
  Imagen panel(kAnchura, kAltura);

  elModo = ModoAlambreMono;
  CalculaYProyectaContornoPersp(panel, true);
  EXPECT_EQ(numSegmentos, 0);
  for (uint32_t p : panel.Pixels()) ASSERT_EQ(p, kColorBlanco);

  elModo = ModoNormal;
  CalculaYProyectaContornoPersp(panel, true);
  ASSERT_EQ(numSegmentos, 3);
  EXPECT_EQ(Segmento(1).color, 240);  // over the black picture
  EXPECT_EQ(panel.Pixel(150, 176), (*gPaleta)[240]);
  EXPECT_EQ(panel.Pixel(200, 176), (*gPaleta)[240]);
  EXPECT_EQ(panel.Pixel(150, 100), kColorNegro);  // the picture was copied first
}

// The equator of a sphere seen from above and aside: its far half lies behind the
// sphere and must be missing from the perspective list.
TEST_F(ContourDisplayTest, ContourBehindTheSurfaceIsAbsentInPerspective) {
  Prepara({"cos(u)*cos(v)", "sin(u)*cos(v)", "sin(v)", 0, 2 * pi, -1.5L, 1.4L});
  gDatos.nMalla = 60;
  ASSERT_EQ(DibujaPerspectiva(false), "");
  yaDibujado = true;
  CalculaProyecciones();
  ExpectListaBienFormada();
  Imagen panel(kAnchura, kAltura);
  CalculaYProyectaContornoPersp(panel, true);
  ASSERT_GT(numSegmentos, 0);

  std::vector<std::pair<Punto, Punto>> guardados;
  for (int32_t i = 1; i <= numSegmentos; ++i) guardados.push_back({Segmento(i).inicio, Segmento(i).fin});
  auto guardado = [&](Punto a, Punto b) {
    return std::find(guardados.begin(), guardados.end(), std::pair{a, b}) != guardados.end();
  };
  const vector haciaOjo = gDatos.mira - gDatos.centro;
  int32_t delante = 0, detras = 0;
  for (int32_t i = 2; i <= N(); ++i) {
    if (Nodo(i).claveNodo != 0 || Nodo(i - 1).lugar3 == Nodo(i).lugar3) continue;
    const vector a = Nodo(i - 1).lugar3, b = Nodo(i).lugar3;
    if (std::fabs(a[3]) > 1e-3L) continue;  // only the equator
    const extended lado = std::min(Dot(a, haciaOjo), Dot(b, haciaOjo)) / Length(haciaOjo);
    const extended otro = std::max(Dot(a, haciaOjo), Dot(b, haciaOjo)) / Length(haciaOjo);
    if (otro < -0.3L) {
      ++detras;
      EXPECT_FALSE(guardado(Proyeccion(a), Proyeccion(b))) << "node " << i;
    } else if (lado > 0.3L) {
      ++delante;
      EXPECT_TRUE(guardado(Proyeccion(a), Proyeccion(b))) << "node " << i;
    }
  }
  EXPECT_GT(detras, 10);
  EXPECT_GT(delante, 10);
  // Drawn in the purple ramp over the shaded picture.
  int32_t morados = 0;
  for (uint32_t p : panel.Pixels())
    for (int c = cMoradoOscuro; c <= cMoradoClaro; ++c) morados += p == (*gPaleta)[c];
  EXPECT_GT(morados, 100);
}

}  // namespace
}  // namespace ondivex
