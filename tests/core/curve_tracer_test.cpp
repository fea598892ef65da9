#include "geometry/curve_tracer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/raster_picture.h"
#include "core/resource_texts.h"
#include "core/window_link.h"
#include "drawn_surface.h"
#include "formula/evaluator.h"
#include "geometry/point_marks.h"
#include "geometry/runge_kutta.h"
#include "core/palette.h"
#include "geometry/fundamental_forms.h"
#include "geometry/geodesics.h"
#include "view/mappings.h"

namespace ondivex {
namespace {

// What the tracer tells the window.
class EnlaceGrabador : public WindowLink {
 public:
  void Informa(const std::string& text) override { informes.push_back(text); }
  void SetCursor(Cursor c) override { cursores.push_back(c); }
  void SetStopCaption(const std::string& caption) override { rotulos.push_back(caption); }
  void MiraAVer() override {
    ++bombeos;
    if (alBombear) alBombear();
  }

  std::vector<std::string> informes;
  std::vector<Cursor> cursores;
  std::vector<std::string> rotulos;
  int bombeos = 0;
  std::function<void()> alBombear;
};

// The drawn points of every branch, split into polylines at each jump.
struct Punto2y3 {
  vector2 uv;
  vector xyz;
};
class Grabador : public ObservadorTrazo {
 public:
  void PuntoDibujado(int32_t rama, const vector2& uv, const vector& xyz) override {
    auto& trazos = ramas[rama];
    if (trazos.empty()) trazos.emplace_back();
    trazos.back().push_back({uv, xyz});
  }
  void Salto(int32_t rama) override { ramas[rama].emplace_back(); }
  void FinDeRama(int32_t rama, FinRama motivo) override {
    fines[rama] = motivo;
    evaluacionesAlFin[rama] = gEvaluacionesSuperficie;
  }

  std::vector<Punto2y3> Todos(int32_t rama) const {
    std::vector<Punto2y3> todos;
    if (ramas.count(rama) != 0) {
      for (const auto& t : ramas.at(rama)) todos.insert(todos.end(), t.begin(), t.end());
    }
    return todos;
  }
  std::map<int32_t, std::vector<std::vector<Punto2y3>>> ramas;
  std::map<int32_t, FinRama> fines;
  std::map<int32_t, uint64_t> evaluacionesAlFin;  // surface evaluations when each branch ended
};

extended Margen(const vector2& p) {
  const DatosSuperficie& d = gDatos;
  return std::fmin(d.semilados2D[1] - std::fabs(p[1] - d.centro2D[1]),
                   d.semilados2D[2] - std::fabs(p[2] - d.centro2D[2]));
}

class CurveTracerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    SetWindowLink(&enlace);
    gSemillaTrazo = 1;
  }
  void TearDown() override {
    SetWindowLink(nullptr);
    gSemillaTrazo.reset();
    gMaxPasosRama = kMaxPasosRama;
    Liquidacion();
  }
  // A click in the fixed view on the drawn picture.
  void Traza(Opciones familia, const vector2& p) {
    gOpcion = familia;
    movible = false;
    panel.Draw(0, 0, *gMundoGrafico);
    antes = panel.Pixels();
    PintaCurvas(panel, p, &grabador);
  }
  // The colours of a family's ramp.
  static std::set<uint32_t> Rampa(int32_t base, int32_t anchura) {
    std::set<uint32_t> c;
    for (int32_t i = base; i < base + anchura; ++i) c.insert((*gPaleta)[i]);
    return c;
  }
  // Pixels the trace changed, and whether all of them took colours of `rampa`.
  long Cambiados(const std::set<uint32_t>& rampa, bool& todosDeLaRampa) const {
    long n = 0;
    todosDeLaRampa = true;
    for (size_t i = 0; i < antes.size(); ++i) {
      if (panel.Pixels()[i] == antes[i]) continue;
      ++n;
      if (rampa.count(panel.Pixels()[i]) == 0) todosDeLaRampa = false;
    }
    return n;
  }

  EnlaceGrabador enlace;
  Grabador grabador;
  Imagen panel{kAnchura, kAltura};
  std::vector<uint32_t> antes;
};

TEST_F(CurveTracerTest, CoordinateLinesRunAlongTheNetAcrossTheDomain) {
  DibujaToro(50);
  // A mark left by the pointer is erased before the trace: afterwards only the lines
  // differ from the picture.
  panel.Draw(0, 0, *gMundoGrafico);
  antes = panel.Pixels();
  for (extended u = 0.5L; u < 6 && !hayCruzPersp; u += 0.5L) {
    paramCruzPersp = Vec2(u, 1);
    hayCruzPersp = PintaCruzPersp(panel, paramCruzPersp);
  }
  ASSERT_TRUE(hayCruzPersp);
  gOpcion = Coordenadas;
  movible = false;
  PintaCurvas(panel, Vec2(1, 2), &grabador);
  EXPECT_FALSE(hayCruzPersp);

  const DatosSuperficie& d = gDatos;
  for (int32_t rama = 0; rama <= 1; ++rama) {
    const auto puntos = grabador.Todos(rama);
    ASSERT_EQ(puntos.size(), 51u) << "nMalla segments";
    const int fijo = rama == 0 ? 1 : 2, libre = 3 - fijo;
    for (size_t k = 0; k < puntos.size(); ++k) {
      EXPECT_EQ(puntos[k].uv[fijo], rama == 0 ? 1 : 2);
      EXPECT_NEAR(puntos[k].uv[libre], k * (2 * pi) / 50, 1e-15L);
    }
    EXPECT_EQ(puntos.front().uv[libre], rama == 0 ? d.vMin : d.uMin);
  }
  EXPECT_EQ(grabador.ramas.count(2), 0u);
  bool deLaRampa = false;
  EXPECT_GT(Cambiados(Rampa(cGrisClaro, 6), deLaRampa), 100);
  EXPECT_TRUE(deLaRampa);
  EXPECT_FALSE(gCalculando);
  EXPECT_EQ(enlace.cursores, (std::vector<Cursor>{Cursor::Espera, Cursor::Normal}));
}

// Given the parameter panel, every family is drawn there as well: each drawn piece in
// the family's one shade, along the points handed to the perspective drawer (the jumps
// across a seam not drawn), and the crosses of the pointer are taken off first so their
// exclusive-or cannot leave pixels behind.
TEST_F(CurveTracerTest, TheParameterPanelShowsTheSameCurves) {
  DibujaToro(50);
  // A point of negative curvature for the asymptotic lines; any for the others.
  vector2 silla{};
  for (extended v = 0.1L; v < 6.2L && silla[1] == 0; v += 0.1L) {
    const extended K = Curvatura(Vec2(1, v));
    if (K != kCurvaturaIndefinida && K < -0.05L) silla = Vec2(1, v);
  }
  ASSERT_NE(silla[1], 0);
  const struct {
    Opciones familia;
    vector2 clic;
    int32_t tono;
  } casos[] = {{Coordenadas, Vec2(1, 2), cGrisClaro},
               {DeCurvatura, Vec2(1, 2), cRojoOscuro + anchuraRojo / 2},
               {Asintoticas, silla, cAzulMedio}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.familia);
    Imagen param{kAnchura, kAltura}, proy{kAnchura, kAltura};
    const std::vector<uint32_t> proyAntes = proy.Pixels();
    paramCruces = Vec2(2, 3);
    PintaCruces(param, proy, paramCruces);
    hayCruces = true;
    grabador = Grabador();
    gOpcion = c.familia;
    movible = false;
    panel.Draw(0, 0, *gMundoGrafico);
    PintaCurvas(panel, param, proy, c.clic, &grabador);
    EXPECT_FALSE(hayCruces);
    EXPECT_EQ(proy.Pixels(), proyAntes) << "the projection panel's cross is gone";

    // The drawn pieces in pixels: consecutive points of one polyline.
    std::vector<std::pair<Punto, Punto>> piezas;
    for (const auto& [rama, trazos] : grabador.ramas) {
      for (const auto& trazo : trazos) {
        for (size_t k = 1; k < trazo.size(); ++k) {
          piezas.emplace_back(DeR2AVentanaParametros(trazo[k - 1].uv), DeR2AVentanaParametros(trazo[k].uv));
        }
      }
    }
    ASSERT_GT(piezas.size(), 20u);
    auto cerca = [&](int32_t x, int32_t y) {
      for (const auto& [a, b] : piezas) {
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
        if (std::hypot(a.x + t * dx - x, a.y + t * dy - y) <= 1.5) return true;
      }
      return false;
    };
    const uint32_t tono = (*gPaleta)[c.tono];
    long dibujados = 0;
    for (int32_t y = 0; y < kAltura; ++y) {
      for (int32_t x = 0; x < kAnchura; ++x) {
        if (param.Pixel(x, y) == kColorBlanco) continue;
        ASSERT_EQ(param.Pixel(x, y), tono) << x << "," << y;
        ASSERT_TRUE(cerca(x, y)) << x << "," << y;
        ++dibujados;
      }
    }
    // And the pieces are there: every piece's start pixel is drawn.
    for (const auto& [a, b] : piezas) {
      if (a.x == b.x && a.y == b.y) continue;
      ASSERT_EQ(param.Pixel(a.x, a.y), tono) << a.x << "," << a.y;
    }
    EXPECT_GT(dibujados, 100);
  }
}

TEST_F(CurveTracerTest, NothingIsTracedWhileTheViewCannotShowIt) {
  DibujaToro(30);
  struct Caso {
    const char* nombre;
    bool movible, dibujado;
    Modos modo;
  } casos[] = {{"movable view", true, true, ModoNormal},
               {"nothing drawn", false, false, ModoNormal},
               {"wireframe", false, true, ModoAlambreMono}};
  for (const Caso& c : casos) {
    panel.Draw(0, 0, *gMundoGrafico);
    movible = c.movible;
    yaDibujado = c.dibujado;
    elModo = c.modo;
    gOpcion = DeCurvatura;
    PintaCurvas(panel, Vec2(1, 2), &grabador);
    EXPECT_EQ(panel.Pixels(), gMundoGrafico->Pixels()) << c.nombre;
    EXPECT_TRUE(grabador.ramas.empty()) << c.nombre;
    EXPECT_TRUE(enlace.cursores.empty()) << c.nombre;
  }
}

// x = cosh v cos u, y = cosh v sin u, z = sinh v: its lines of curvature are the
// meridians u = const, which leave the domain at v = ±1, and the parallels v = const,
// which close across the seam u = 2π.
TEST_F(CurveTracerTest, LinesOfCurvatureOfASurfaceOfRevolution) {
  DibujaSuperficieDePrueba("cosh(v)cos(u)", "cosh(v)sin(u)", "sinh(v)", 0, 2 * pi, -1, 1);
  const vector2 clic = Vec2(1, 0.3L);
  Traza(DeCurvatura, clic);

  // Which field is which depends on the signs of the forms; find the meridian's.
  const int32_t meridiano = std::fabs(grabador.Todos(0).back().uv[2] - 0.3L) > 0.5L ? 0 : 2;
  const int32_t paralelo = 2 - meridiano;
  for (int32_t rama : {meridiano, meridiano + 1}) {
    const auto puntos = grabador.Todos(rama);
    ASSERT_GT(puntos.size(), 5u) << rama;
    for (const auto& p : puntos) EXPECT_NEAR(p.uv[1], 1, 1e-6L) << rama;
    EXPECT_EQ(grabador.fines[rama], FinRama::Borde) << rama;
    EXPECT_LT(Margen(puntos.back().uv), gDatos.maxLongitudSegmento2D) << rama << ": it reaches the edge";
  }
  const auto paralelo0 = grabador.Todos(paralelo);
  ASSERT_GT(paralelo0.size(), 20u);
  std::set<int> vueltas;
  for (const auto& p : paralelo0) {
    EXPECT_NEAR(p.uv[2], 0.3L, 1e-3L);
    EXPECT_NEAR(std::hypot(p.xyz[1], p.xyz[2]), std::cosh(0.3L), 1e-3L);
    vueltas.insert(static_cast<int>(std::floor(p.uv[1])));
  }
  EXPECT_EQ(vueltas.size(), 7u) << "the parallel runs once round the whole u interval";
  EXPECT_EQ(grabador.fines[paralelo], FinRama::Cerrada);
  EXPECT_GE(grabador.ramas[paralelo].size(), 2u) << "it crossed the seam";
  EXPECT_EQ(grabador.ramas.count(paralelo + 1), 0u) << "a closed curve needs no second branch";
  EXPECT_EQ(enlace.informes, (std::vector<std::string>{""}));
  bool deLaRampa = false;
  EXPECT_GT(Cambiados(Rampa(cRojoOscuro, anchuraRojo), deLaRampa), 100);
  EXPECT_TRUE(deLaRampa);
}

// z = u² − v²: its asymptotic lines are the straight lines u ± v = const; nothing
// continues them beyond the square, so every branch ends at its edge.
TEST_F(CurveTracerTest, AsymptoticLinesOfASaddleEndAtTheEdge) {
  DibujaSuperficieDePrueba("u", "v", "u^2-v^2", -1, 1, -1, 1);
  Traza(Asintoticas, Vec2(0.2L, 0.1L));
  std::set<int> familias;
  for (int32_t rama = 0; rama < 4; ++rama) {
    const auto puntos = grabador.Todos(rama);
    ASSERT_GT(puntos.size(), 5u) << rama;
    const bool suma = std::fabs(puntos.back().uv[1] + puntos.back().uv[2] - 0.3L) < 1e-9L;
    familias.insert(2 * (rama / 2) + (suma ? 1 : 0));
    for (const auto& p : puntos) {
      EXPECT_NEAR(suma ? p.uv[1] + p.uv[2] : p.uv[1] - p.uv[2], suma ? 0.3L : 0.1L, 1e-9L) << rama;
    }
    EXPECT_EQ(grabador.fines[rama], FinRama::Borde) << rama;
    EXPECT_LT(Margen(puntos.back().uv), gDatos.maxLongitudSegmento2D) << rama;
    EXPECT_EQ(grabador.ramas[rama].size(), 1u) << "no jump";
  }
  EXPECT_EQ(familias.size(), 2u) << "each field gives one of the two lines";
  bool deLaRampa = false;
  EXPECT_GT(Cambiados(Rampa(cAzulOscuro, anchuraAzul), deLaRampa), 100);
  EXPECT_TRUE(deLaRampa);
}

// The default surface is periodic in u and v: a curve that leaves at u = 2π goes on
// from u ≈ 0 at the same place in space, and no segment is drawn across the domain.
TEST_F(CurveTracerTest, ACurveCrossingTheSeamContinuesWithoutADrawnJump) {
  DibujaToro(50);
  Traza(DeCurvatura, Vec2(1, 2));
  const DatosSuperficie& d = gDatos;
  int crucesEnU = 0;
  for (const auto& [rama, trazos] : grabador.ramas) {
    for (const auto& trazo : trazos) {
      for (size_t k = 1; k < trazo.size(); ++k) {
        const vector2 paso = trazo[k].uv - trazo[k - 1].uv;
        ASSERT_LE(std::fabs(paso[1]) + std::fabs(paso[2]), 2 * d.maxLongitudSegmento2D) << rama;
      }
    }
    for (size_t t = 1; t < trazos.size(); ++t) {
      ASSERT_FALSE(trazos[t].empty());
      const Punto2y3& ultimo = trazos[t - 1].back();
      const Punto2y3& primero = trazos[t].front();
      EXPECT_LT(Length(primero.xyz - ultimo.xyz), 0.2L) << "the same place in space";
      if (std::fabs(ultimo.uv[1] - primero.uv[1]) > pi) ++crucesEnU;
    }
  }
  EXPECT_GE(crucesEnU, 1);
}

TEST_F(CurveTracerTest, PointsWithoutDirectionsGiveTheFamilysMessage) {
  DibujaSuperficieDePrueba("cos(u)cos(v)", "sin(u)cos(v)", "sin(v)", 0, 2 * pi, -1.4L, 1.4L);
  const struct {
    Opciones familia;
    const char* mensaje;
  } casos[] = {{DeCurvatura, sCasiUmbilical}, {Asintoticas, sSinAsintoticas}};
  for (const auto& c : casos) {
    enlace.informes.clear();
    Traza(c.familia, Vec2(1, 0.5L));
    EXPECT_EQ(enlace.informes, (std::vector<std::string>{c.mensaje}));
    EXPECT_EQ(panel.Pixels(), antes) << "nothing drawn";
    EXPECT_TRUE(grabador.ramas.empty());
    EXPECT_EQ(enlace.rotulos.back(), "");
  }
}

// The Stop button pressed while the events run inside the trace ends the branch then
// running; the next branches still run.
TEST_F(CurveTracerTest, StopEndsTheRunningBranchOnly) {
  DibujaToro(50);
  bool calculandoAlBombear = false;
  enlace.alBombear = [&] {
    if (enlace.bombeos != 1) return;
    calculandoAlBombear = gCalculando;
    // What the Stop button's handler does.
    enlace.SetStopCaption("");
    parar = true;
  };
  Traza(DeCurvatura, Vec2(1, 2));
  EXPECT_TRUE(calculandoAlBombear);
  EXPECT_EQ(grabador.fines[0], FinRama::Parada);
  EXPECT_LE(grabador.Todos(0).size(), 25u * 8) << "it ended at the first pump";
  EXPECT_NE(grabador.fines[2], FinRama::Parada);
  EXPECT_GT(grabador.Todos(2).size(), 100u) << "the other field ran to its end";
  EXPECT_FALSE(parar);
  EXPECT_EQ(enlace.rotulos, (std::vector<std::string>{"Stop", "", "Stop", ""}));
  EXPECT_GT(enlace.bombeos, 1);
}

// A curve that never closes in a periodic domain (one spiralling towards a closed line
// of curvature) would run for ever without Stop: each branch ends after gMaxPasosRama
// steps. Lowered here so that a curve of the default surface reaches it.
TEST_F(CurveTracerTest, ABranchEndsAfterTheStepLimit) {
  DibujaToro(50);
  gMaxPasosRama = 40;
  gCuentaPasos = {};
  Traza(DeCurvatura, Vec2(1, 2));
  EXPECT_EQ(grabador.fines[0], FinRama::Limite);
  EXPECT_EQ(grabador.fines[2], FinRama::Limite);
  EXPECT_EQ(grabador.ramas.size(), 4u) << "the limit is no closure: both branches of each field run";
  EXPECT_LE(gCuentaPasos.aceptados, 4 * 40 * 20);
}

// Poles and domain errors on the curve's way: the branch ends, every point it hands
// to the drawer is finite and in the domain, nothing is drawn outside the panel. The
// substitute values of a pole blow up the figure's size, and with it the tolerance of
// the nearest-point search, which then takes the first cell for any target: such a
// branch jumps back to the same point again and again until it is seen to repeat.
TEST_F(CurveTracerTest, PolesAndDomainErrorsAlongTheCurveEndItCleanly) {
  const struct {
    const char* z;
    vector2 clic;
  } casos[] = {{"1/(u-0.5)", Vec2(0.3L, 0.4L)},   {"v/(u-0.5)", Vec2(0.7L, 0.4L)},
               {"v^2/(u-0.5)", Vec2(0.3L, 0.4L)}, {"ln(u-0.5)v", Vec2(0.7L, 0.4L)},
               {"sqrt(0.5-u)+v^2", Vec2(0.3L, 0.4L)}, {"tan(3u)v", Vec2(0.3L, 0.4L)}};
  int enElPolo = 0;
  for (const auto& c : casos) {
    for (Opciones familia : {DeCurvatura, Asintoticas}) {
      SCOPED_TRACE(std::string(c.z) + (familia == DeCurvatura ? " curvature" : " asymptotic"));
      DibujaSuperficieDePrueba("u", "v", c.z, 0, 1, 0, 1);
      grabador = Grabador();
      Traza(familia, c.clic);
      for (const auto& [rama, fin] : grabador.fines) EXPECT_NE(fin, FinRama::Limite) << rama;
      for (int32_t rama = 0; rama < 4; ++rama) {
        const auto puntos = grabador.Todos(rama);
        for (const auto& p : puntos) {
          ASSERT_TRUE(std::isfinite(p.uv[1]) && std::isfinite(p.uv[2]));
          ASSERT_GE(Margen(p.uv), 0);
        }
        if (!puntos.empty() && std::fabs(puntos.back().uv[1] - 0.5L) < 0.01L) ++enElPolo;
      }
      for (int32_t x = 0; x < kAnchura; ++x) ASSERT_EQ(panel.Pixel(x, 0), antes[x]);
      for (int32_t y = 0; y < kAltura; ++y) ASSERT_EQ(panel.Pixel(0, y), antes[y * kAnchura]);
      EXPECT_FALSE(gCalculando);
    }
  }
  EXPECT_GE(enElPolo, 4) << "curves do run into the poles";
}

// Where a pole's substitute values blow up the figure's size, and with it the tolerance
// of the search for where a curve that left the domain goes on, that search refines
// most of its 400 cells, some 20000 evaluations, at every step that leaves the domain
// (three times over for a geodesic). The window's events still run within every
// 2·kEvaluacionesPorMiraAVer evaluations of such a trace, and Stop pressed then ends the
// branch at once.
TEST_F(CurveTracerTest, LongSearchesAcrossTheEdgeRunTheEventsAndAnswerStop) {
  const struct Caso {
    const char* nombre;
    const char *x, *y, *z;
    extended uMin, uMax, vMin, vMax;
    Opciones familia;
    vector2 clic;
    vector2 direccion;  // a drag's, for a geodesic; zero: the spray of a click
  } casos[] = {
      {"geodesic", "sqr(30^u/3-v)", "v", "0", -1, 1, -1, 1, Geodesicas, Vec2(-0.4L, 1), Vec2(1e-300L, 1)},
      {"spray", "u", "cotg(2-u^3-v)", "0", 0, 2 * pi, 0, 2 * pi, Geodesicas, Vec2(2 * pi, pi), Vec2(0, 0)},
      {"lines of curvature", "u v", "v", "sqr(15^u-3-v)", -1, 1, -1, 1, DeCurvatura, Vec2(0, 0), Vec2(0, 0)},
      {"asymptotic lines", "u v", "v", "sqr(15^u-3-v)", -1, 1, -1, 1, Asintoticas, Vec2(0, 0), Vec2(0, 0)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DibujaSuperficieDePrueba(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax, 10);
    const auto traza = [&] {
      grabador = Grabador();
      enlace.bombeos = 0;
      gOpcion = c.familia;
      movible = false;
      panel.Draw(0, 0, *gMundoGrafico);
      if (c.direccion[1] != 0 || c.direccion[2] != 0) {
        PintaGeodesica(panel, c.clic, c.direccion, 0, &grabador);
      } else {
        PintaCurvas(panel, c.clic, &grabador);
      }
    };

    // The evaluations between one run of the events and the next, the trace's start
    // and end counting as runs.
    std::vector<uint64_t> marcas{gEvaluacionesSuperficie};
    enlace.alBombear = [&] { marcas.push_back(gEvaluacionesSuperficie); };
    traza();
    marcas.push_back(gEvaluacionesSuperficie);
    uint64_t mayor = 0;
    for (size_t i = 1; i < marcas.size(); ++i) mayor = std::max(mayor, marcas[i] - marcas[i - 1]);
    EXPECT_GT(marcas.back() - marcas.front(), 5 * kEvaluacionesPorMiraAVer) << "the trace does long work";
    EXPECT_LE(mayor, 2 * kEvaluacionesPorMiraAVer);

    // Stop at the first run of the events ends the first branch there, and the next
    // branch runs.
    uint64_t alParar = 0;
    enlace.alBombear = [&] {
      if (enlace.bombeos != 1) return;
      parar = true;
      alParar = gEvaluacionesSuperficie;
    };
    traza();
    ASSERT_EQ(grabador.fines.count(0), 1u);
    EXPECT_EQ(grabador.fines[0], FinRama::Parada);
    EXPECT_LT(grabador.evaluacionesAlFin[0] - alParar, 100u) << "nothing more was searched";
    EXPECT_EQ(grabador.fines.count(1), 1u);
    EXPECT_FALSE(parar);
    EXPECT_FALSE(gCalculando);
    EXPECT_EQ(enlace.rotulos.back(), "");
  }
}

}  // namespace
}  // namespace ondivex
