#include "geometry/geodesics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/raster_picture.h"
#include "core/resource_texts.h"
#include "core/window_link.h"
#include "drawn_surface.h"
#include "formula/evaluator.h"
#include "geometry/fundamental_forms.h"
#include "geometry/readout.h"
#include "view/vector_ops.h"

namespace ondivex {
namespace {

class EnlaceGrabador : public WindowLink {
 public:
  void Informa(const std::string& text) override { informes.push_back(text); }
  void SetStopCaption(const std::string& caption) override { rotulos.push_back(caption); }
  void MiraAVer() override {
    ++bombeos;
    if (alBombear) alBombear();
  }
  std::vector<std::string> informes;
  std::vector<std::string> rotulos;
  int bombeos = 0;
  std::function<void()> alBombear;
};

// Every point of every branch with its state and arc length, the jumps and the ends.
struct PuntoGeodesica {
  EstadoGeodesica y;
  vector xyz;
  extended s;
};
class Grabador : public ObservadorTrazo {
 public:
  void PuntoDeGeodesica(int32_t rama, const EstadoGeodesica& y, const vector& xyz, extended s) override {
    ramas[rama].push_back({y, xyz, s});
  }
  void Salto(int32_t rama) override { ++saltos[rama]; }
  void FinDeRama(int32_t rama, FinRama motivo) override { fines[rama] = motivo; }
  std::map<int32_t, std::vector<PuntoGeodesica>> ramas;
  std::map<int32_t, int> saltos;
  std::map<int32_t, FinRama> fines;
};

// The unit tangent in space of a recorded point.
vector Tangente(const PuntoGeodesica& p) {
  vector xu, xv;
  CalculaParciales(Vec2(p.y[1], p.y[2]), xu, xv);
  return xu * p.y[3] + xv * p.y[4];
}

class GeodesicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    SetWindowLink(&enlace);
    movible = false;
  }
  void TearDown() override {
    SetWindowLink(nullptr);
    gMaxPasosGeodesica = kMaxPasosGeodesica;
    Liquidacion();
  }
  // The geodesic through (u, v) along (du, dv), each branch `largo` long.
  extended Traza(extended u, extended v, extended du, extended dv, extended largo) {
    panel.Draw(0, 0, *gMundoGrafico);
    return PintaGeodesica(panel, Vec2(u, v), Vec2(du, dv), largo, &grabador);
  }
  EnlaceGrabador enlace;
  Grabador grabador;
  Imagen panel{kAnchura, kAltura};
};

TEST_F(GeodesicsTest, OnASphereTheyAreGreatCirclesThatCloseAfterOneTurn) {
  const extended r = 2;
  DibujaSuperficieDePrueba("2 cos(u) cos(v)", "2 sin(u) cos(v)", "2 sin(v)", 0, 2 * pi, -pi / 2, pi / 2);
  struct Caso {
    extended u, v, du, dv;
  };
  // Along the equator, oblique, nearly along a parallel, through the u seam.
  const Caso casos[] = {{1, 0, 1, 0}, {1, 0.3L, 1, 1}, {2, -0.7L, 1, 0.05L}, {6, 0.2L, 1, -0.4L}, {0.5L, 1.2L, -0.3L, 1}};
  for (const Caso& c : casos) {
    grabador = Grabador();
    const vector2 p = Vec2(c.u, c.v);
    ASSERT_GT(Traza(c.u, c.v, c.du, c.dv, 2 * pi * r + 1), 0);
    // The plane through the centre, the start point and the start direction.
    vector xu, xv;
    CalculaParciales(p, xu, xv);
    const vector P0 = laF2Par(p);
    const vector normal = ProdVect(P0, xu * c.du + xv * c.dv);
    const vector n = normal / Length(normal);
    ASSERT_EQ(grabador.fines[0], FinRama::Cerrada) << c.u << " " << c.v;
    EXPECT_EQ(grabador.ramas.count(1), 0u) << "a closed geodesic needs no second branch";
    const std::vector<PuntoGeodesica>& puntos = grabador.ramas[0];
    ASSERT_GT(puntos.size(), 100u);
    extended lejos = 0, cierre = 1;
    for (const PuntoGeodesica& q : puntos) {
      lejos = std::max(lejos, std::fabs(ProdEsc(q.xyz, n)));
      // Near s = 2πr the curve is back at the start: its distance from P0 is what is
      // left of the turn.
      const extended falta = 2 * pi * r - q.s;
      if (std::fabs(falta) < 0.05L) cierre = std::min(cierre, std::fabs(Length(q.xyz - P0) - std::fabs(falta)));
    }
    EXPECT_LT(lejos / r, 1e-6L) << c.u << " " << c.v;
    EXPECT_LT(cierre / r, 1e-6L) << c.u << " " << c.v;
  }
}

TEST_F(GeodesicsTest, ClairautsQuantityIsKeptOnSurfacesOfRevolution) {
  struct Caso {
    const char* nombre;
    const char *x, *y, *z;
    extended uMin, uMax, vMin, vMax;
    extended u, v, du, dv;
    bool sale = false;  // leaves the domain before the length of 50
  };
  // ρ = distance to the z axis; the torus's outer equator is v = 0, its inner v = ±π.
  // The first torus start leaves the outer equator nearly along it: its Clairaut
  // constant, about 2.9, is above the inner radius 1, so it turns back where ρ falls to
  // it, long before the inner equator.
  const Caso casos[] = {
      {"torus, turns back", "(2+cos(v))cos(u)", "(2+cos(v))sin(u)", "sin(v)", 0, 2 * pi, -pi, pi, 1, 0, 1, 0.15L},
      {"torus, winds through", "(2+cos(v))cos(u)", "(2+cos(v))sin(u)", "sin(v)", 0, 2 * pi, -pi, pi, 2, 1, 0.1L, 1},
      {"torus, oblique", "(2+cos(v))cos(u)", "(2+cos(v))sin(u)", "sin(v)", 0, 2 * pi, -pi, pi, 4, -2, 0.3L, 0.5L},
      {"catenoid", "cosh(v)cos(u)", "cosh(v)sin(u)", "v", 0, 2 * pi, -4, 4, 1, 0, 1, 0.002L, true},
      {"ellipsoid", "2cos(v)cos(u)", "2cos(v)sin(u)", "sin(v)", 0, 2 * pi, -pi / 2, pi / 2, 1, 0.2L, 1, 0.3L},
      {"ellipsoid, steep", "2cos(v)cos(u)", "2cos(v)sin(u)", "sin(v)", 0, 2 * pi, -pi / 2, pi / 2, 3, -0.4L, 0.2L, 1},
  };
  for (const Caso& c : casos) {
    grabador = Grabador();
    DibujaSuperficieDePrueba(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax);
    ASSERT_GT(Traza(c.u, c.v, c.du, c.dv, 50), 0) << c.nombre;
    for (const auto& [rama, puntos] : grabador.ramas) {
      ASSERT_FALSE(puntos.empty());
      // ρ sin ψ = (P × T)·z for the unit tangent T.
      const auto clairaut = [](const PuntoGeodesica& q) {
        const vector t = Tangente(q);
        return q.xyz[1] * t[2] - q.xyz[2] * t[1];
      };
      const extended c0 = clairaut(puntos.front());
      extended peor = 0, rhoMin = 1e9L;
      for (const PuntoGeodesica& q : puntos) {
        peor = std::max(peor, std::fabs(clairaut(q) - c0));
        rhoMin = std::min(rhoMin, std::hypot(q.xyz[1], q.xyz[2]));
      }
      EXPECT_LT(peor / std::fabs(c0), 1e-6L) << c.nombre << " branch " << rama;
      // A geodesic that comes back to its start with its start direction is closed, and
      // ends there.
      // Every catenoid geodesic but the waist goes off to infinity: this one winds round
      // the waist for some 30 before it leaves.
      if (c.sale) {
        EXPECT_EQ(grabador.fines[rama], FinRama::Borde) << c.nombre << " branch " << rama;
        EXPECT_GT(puntos.back().s, 30) << c.nombre << " branch " << rama;
      } else if (grabador.fines[rama] != FinRama::Cerrada) {
        EXPECT_EQ(grabador.fines[rama], FinRama::Longitud) << c.nombre << " branch " << rama;
        EXPECT_NEAR(puntos.back().s, 50, 1e-9L) << c.nombre << " branch " << rama;
      }
      if (std::string(c.nombre) == "torus, turns back") {
        EXPECT_GT(rhoMin, 2.5L) << "it turns back before the inner equator";
      }
    }
    EXPECT_GT(grabador.saltos[0] + grabador.saltos[1], 0) << c.nombre << ": crossed the u seam";
  }
}

TEST_F(GeodesicsTest, UnitSpeedAlongEveryBranchAndTheHelicoidsRulings) {
  DibujaSuperficieDePrueba("v cos(u)", "v sin(u)", "u", 0, 2 * pi, -2, 2);
  struct Caso {
    extended u, v, du, dv;
    bool ruling;  // started along the line u = const
  };
  const Caso casos[] = {{1, 0.5L, 0, 1, true}, {3, -1, 0, -1, true}, {1, 0.5L, 1, 1, false}, {4, 1.5L, 1, -0.2L, false}};
  for (const Caso& c : casos) {
    grabador = Grabador();
    ASSERT_GT(Traza(c.u, c.v, c.du, c.dv, 0), 0);
    ASSERT_EQ(grabador.ramas.size(), 2u);
    for (const auto& [rama, puntos] : grabador.ramas) {
      for (const PuntoGeodesica& q : puntos) {
        ASSERT_NEAR(Length(Tangente(q)), 1, 1e-8L) << "branch " << rama << " at s = " << q.s;
        if (c.ruling) {
          ASSERT_NEAR(q.y[1], c.u, 1e-9L) << "branch " << rama << " at s = " << q.s;
        }
        ASSERT_GE(q.s, 0);
      }
      // The rulings are straight lines: they leave the domain at v = ±2.
      if (c.ruling) {
        EXPECT_EQ(grabador.fines[rama], FinRama::Borde);
      }
    }
  }
}

TEST_F(GeodesicsTest, TheSprayLeavesAtEqualAnglesInTheMetricAndEachBranchEndsAtItsLength) {
  // A stretched, sheared parametrisation: equal angles in (u, v) would not be equal on
  // the surface.
  DibujaSuperficieDePrueba("3u + v", "v", "0.2 sin(u + v)", -1, 1, -1, 1);
  panel.Draw(0, 0, *gMundoGrafico);
  PintaAbanicoGeodesicas(panel, Vec2(0.1L, -0.2L), 0.3L, &grabador);
  ASSERT_EQ(grabador.ramas.size(), static_cast<size_t>(kRayosAbanico));
  EXPECT_EQ(enlace.informes, std::vector<std::string>{""});
  std::vector<vector> salidas;
  for (const auto& [rama, puntos] : grabador.ramas) {
    ASSERT_GE(puntos.size(), 2u);
    EXPECT_EQ(puntos.front().s, 0);
    EXPECT_NEAR(puntos.back().s, 0.3L, 1e-12L) << rama;
    EXPECT_EQ(grabador.fines[rama], FinRama::Longitud) << rama;
    salidas.push_back(Tangente(puntos.front()));
  }
  for (size_t k = 0; k < salidas.size(); ++k) {
    const vector& a = salidas[k];
    const vector& b = salidas[(k + 1) % salidas.size()];
    EXPECT_NEAR(std::acos(std::clamp(ProdEsc(a, b), extended(-1), extended(1))), pi / 6, 1e-9L) << k;
    // Turning the same way round every time.
    if (k > 0) {
      EXPECT_GT(ProdEsc(ProdVect(salidas[k - 1], a), ProdVect(a, b)), 0) << k;
    }
  }

  // Without a length asked for, each ray of a torus (which no ray can leave) is one
  // figure diagonal long, unless it closes first (a meridian circle, 2π long).
  DibujaSuperficieDePrueba("(3+cos(v))cos(u)", "(3+cos(v))sin(u)", "sin(v)", 0, 2 * pi, -pi, pi);
  grabador = Grabador();
  panel.Draw(0, 0, *gMundoGrafico);
  PintaAbanicoGeodesicas(panel, Vec2(1, 0.5L), 0, &grabador);
  ASSERT_EQ(grabador.ramas.size(), static_cast<size_t>(kRayosAbanico));
  const extended diagonal = gDatos.amplitud3D;
  ASSERT_GT(diagonal, 2 * pi);
  int cerradas = 0;
  for (const auto& [rama, puntos] : grabador.ramas) {
    if (grabador.fines[rama] == FinRama::Cerrada) {
      ++cerradas;
      EXPECT_LT(puntos.back().s, diagonal) << rama;
    } else {
      EXPECT_EQ(grabador.fines[rama], FinRama::Longitud) << rama;
      EXPECT_NEAR(puntos.back().s, kLongitudAbanico * diagonal, 1e-9L) << rama;
    }
  }
  EXPECT_LT(cerradas, kRayosAbanico / 2);
}

TEST_F(GeodesicsTest, WhereTheMetricDegeneratesNothingIsDrawnOrTheBranchEndsCleanly) {
  struct Caso {
    const char* nombre;
    const char *x, *y, *z;
    extended uMin, uMax, vMin, vMax;
    extended u, v;
  };
  // A sphere's pole (xu = 0), a cone's apex (xu = xv = 0... along v = 0), the default
  // surface's point where xu ∥ xv.
  const Caso casos[] = {
      {"pole", "cos(u) cos(v)", "sin(u) cos(v)", "sin(v)", 0, 2 * pi, -pi / 2, pi / 2, 1, pi / 2},
      {"apex", "v cos(u)", "v sin(u)", "v", 0, 2 * pi, -1, 1, 2, 0},
      {"xu parallel to xv", kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi, pi / 4, 0},
  };
  for (const Caso& c : casos) {
    DibujaSuperficieDePrueba(c.x, c.y, c.z, c.uMin, c.uMax, c.vMin, c.vMax);
    for (bool abanico : {false, true}) {
      grabador = Grabador();
      enlace.informes.clear();
      panel.Draw(0, 0, *gMundoGrafico);
      if (abanico) {
        PintaAbanicoGeodesicas(panel, Vec2(c.u, c.v), 0, &grabador);
      } else {
        EXPECT_EQ(PintaGeodesica(panel, Vec2(c.u, c.v), Vec2(1, 1), 0, &grabador), -1) << c.nombre;
      }
      EXPECT_EQ(enlace.informes, std::vector<std::string>{sSinMetrica}) << c.nombre;
      EXPECT_TRUE(grabador.ramas.empty()) << c.nombre;
      EXPECT_EQ(panel.Pixels(), gMundoGrafico->Pixels()) << c.nombre << ": nothing drawn";
    }
  }

  // A geodesic of the double cone along a ruling runs into the apex and ends there; the
  // other branch leaves the domain.
  DibujaSuperficieDePrueba("v cos(u)", "v sin(u)", "v", 0, 2 * pi, -1, 1);
  grabador = Grabador();
  ASSERT_GT(Traza(2, 0.5L, 0, -1, 0), 0);
  EXPECT_EQ(grabador.fines[0], FinRama::SinMetrica);
  EXPECT_EQ(grabador.fines[1], FinRama::Borde);
  ASSERT_FALSE(grabador.ramas[0].empty());
  EXPECT_LT(std::fabs(grabador.ramas[0].back().y[2]), 0.05L) << "it ends at the apex";
  EXPECT_GT(grabador.ramas[0].back().y[2], 0) << "it does not go through";
}

TEST_F(GeodesicsTest, SubstituteValuesAndNonFiniteSurfacesEndTheBranches) {
  struct Caso {
    const char* nombre;
    const char* z;
  };
  // A hemisphere whose square root fails outside the unit disc; a pole of 1/u; an
  // overflow past u = 0.5; NaN over half the square.
  const Caso casos[] = {
      {"square root", "sqrt(1 - u^2 - v^2)"}, {"pole", "1/u"}, {"overflow", "exp(exp(exp(20 u)))"}, {"log", "ln(v)"}};
  // A funnel can take very many short steps: the step limit ends those sooner here.
  gMaxPasosGeodesica = 3000;
  for (const Caso& c : casos) {
    DibujaSuperficieDePrueba("u", "v", c.z, -1, 1, -1, 1);
    for (extended u : {-0.8L, 0.3L}) {
      grabador = Grabador();
      Traza(u, 0.3L, 1, 0.2L, 0);
      for (const auto& [rama, puntos] : grabador.ramas) {
        for (const PuntoGeodesica& q : puntos) {
          ASSERT_TRUE(EsPuntoDibujable(q.xyz)) << c.nombre << " branch " << rama;
          ASSERT_TRUE(std::isfinite(q.s)) << c.nombre;
        }
        EXPECT_EQ(grabador.fines.count(rama), 1u) << c.nombre << " branch " << rama;
      }
    }
  }
}

TEST_F(GeodesicsTest, StopEndsTheBranchRunningAndTheNextOneRuns) {
  DibujaToro();
  int paradas = 0;
  enlace.alBombear = [&] {
    // Stop once the first branch is well under way, then once in the second.
    if (enlace.bombeos == 4 || enlace.bombeos == 10) {
      parar = true;
      ++paradas;
    }
  };
  Traza(1, 2, 1, 0.3L, 0);
  EXPECT_EQ(paradas, 2);
  EXPECT_EQ(grabador.fines[0], FinRama::Parada);
  EXPECT_EQ(grabador.fines[1], FinRama::Parada);
  EXPECT_FALSE(parar);
  EXPECT_EQ(enlace.rotulos.front(), "Stop");
  EXPECT_EQ(enlace.rotulos.back(), "");
  // The length shown is the length drawn.
  ASSERT_FALSE(enlace.informes.empty());
  const extended largo = grabador.ramas[0].back().s + grabador.ramas[1].back().s;
  EXPECT_EQ(enlace.informes.back(), sLongitudGeodesica + FormatoFijo(largo, 4));
}

}  // namespace
}  // namespace ondivex
