#include "geometry/geodesics.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "contour/zero_finder.h"
#include "core/numeric.h"
#include "core/panel_size.h"
#include "core/palette.h"
#include "core/resource_texts.h"
#include "core/window_link.h"
#include "formula/evaluator.h"
#include "geometry/fundamental_forms.h"
#include "geometry/picking.h"
#include "geometry/readout.h"
#include "geometry/runge_kutta.h"
#include "view/depth_segment.h"
#include "view/mappings.h"
#include "view/vector_ops.h"

namespace ondivex {

int32_t gMaxPasosGeodesica = kMaxPasosGeodesica;
extended gLongitudGeodesica = kLongitudGeodesica;

namespace {

// The length of (a, b) in the metric E, F, G of c.
template <class ConMetrica>
extended Norma(const ConMetrica& c, extended a, extended b) {
  return std::sqrt(std::fabs(c.E * a * a + 2 * c.F * a * b + c.G * b * b));
}

vector2 Lugar(const EstadoGeodesica& y) { return Vec2(y[1], y[2]); }
vector2 Velocidad(const EstadoGeodesica& y) { return Vec2(y[3], y[4]); }

// The velocity at a point of metric c whose image is nearest the space vector t.
vector2 VelocidadDeImagen(const Metrica& c, const vector& t) {
  const vector n = ProdVect(c.xu, c.xv);
  const extended det = ProdEsc(n, n);
  const extended a = ProdEsc(t, c.xu), b = ProdEsc(t, c.xv);
  return Vec2((c.G * a - c.F * b) / det, (c.E * b - c.F * a) / det);
}

// Brings `p`, a point inside the domain whose image is near `objetivo`, onto a point
// whose image is `objetivo` to the arithmetic's accuracy, by Gauss–Newton steps on
// |S(p) − objetivo|²: the nearest-point search stops within a fraction of radio3D, too
// coarse for a geodesic, which must go on from the very point it left. `p` is kept where
// the steps do not converge or leave the domain.
void AjustaPreimagen(const vector& objetivo, vector2& p) {
  const extended basta = 1e-14L * gDatos.amplitud3D;
  vector2 q = p;
  for (int i = 0; i < 12; ++i) {
    const vector r = objetivo - laF2Par(q);
    if (!EsPuntoDibujable(r)) return;
    if (Length(r) <= basta) break;
    vector xu, xv;
    CalculaParciales(q, xu, xv);
    const extended E = ProdEsc(xu, xu), F = ProdEsc(xu, xv), G = ProdEsc(xv, xv);
    const vector n = ProdVect(xu, xv);
    const extended det = ProdEsc(n, n);
    const extended a = ProdEsc(r, xu), b = ProdEsc(r, xv);
    const vector2 delta = Vec2((G * a - F * b) / det, (E * b - F * a) / det);
    if (!EsFinito(delta[1]) || !EsFinito(delta[2])) return;
    q = q + delta;
  }
  if (Length(objetivo - laF2Par(q)) <= 1e-9L * gDatos.amplitud3D && MargenInterior(q) > 0) p = q;
}

// The one shade of the gold ramp that the white parameter panel shows: dark enough to
// stand out there.
constexpr int32_t kOroEnParametros = anchuraOro / 3;

// What the branches of one trace share.
struct Geodesica {
  Lienzo& can;
  Lienzo* canParam;  // the parameter panel, or none
  ObservadorTrazo* observador;
  vector2 deAqui;
  extended longitud;  // of each branch
  Bombeo bombeo;
};

void Termina(const Geodesica& g, int32_t rama, FinRama motivo) {
  if (g.observador != nullptr) g.observador->FinDeRama(rama, motivo);
}

// An accepted step as the drawing needs it: its dense output, its length and the
// surface points at its two ends (the centres of the stencils of the symbols there,
// already evaluated).
struct PasoHecho {
  DensaDP<4> densa;
  extended h;
  vector x0, x1;
};

// Draws the step `paso` as pieces of its dense output, from the fraction 0 to `hasta`,
// s0 being the arc length at its start. `empieza`: the first point starts a polyline.
// Sets `cierra` when a piece passes back through the start point with the start
// velocity v0 (measured in the metric c0 there).
void DibujaPaso(const Geodesica& g, int32_t rama, const PasoHecho& paso, extended hasta, extended s0, bool empieza,
                const Metrica* c0, const vector2& v0, bool& cierra) {
  const DatosSuperficie& d = gDatos;
  const EstadoGeodesica& y0 = paso.densa.y0;
  const EstadoGeodesica yFin = InterpolaDP(paso.densa, hasta);
  const extended salto = std::fabs(yFin[1] - y0[1]) + std::fabs(yFin[2] - y0[2]);
  const extended medida =
      std::max(salto / d.maxLongitudSegmento2D, std::fabs(paso.h * hasta) / d.maxLongitudSegmento3D);
  const int32_t trozos = std::clamp(Trunca(medida + 1), 1, 1000);
  vector vec1 = paso.x0;
  vector2 anterior = Lugar(y0);
  if (empieza && g.observador != nullptr) g.observador->PuntoDeGeodesica(rama, y0, vec1, s0);
  for (int32_t i = 1; i <= trozos; ++i) {
    const extended theta = hasta * i / trozos;
    const EstadoGeodesica y = InterpolaDP(paso.densa, theta);
    const vector vec2 = theta == 1 ? paso.x1 : laF2Par(Lugar(y));
    DibujaSegmento(g.can, vec1, vec2, gRampaOro.data(), anchuraOro, gMundoGrafico.get());
    DibujaEnParametros(g.canParam, gRampaOro[kOroEnParametros], anterior, Lugar(y));
    if (g.observador != nullptr) g.observador->PuntoDeGeodesica(rama, y, vec2, s0 + theta * paso.h);
    if (c0 != nullptr && Vuelve(g.deAqui, anterior, Lugar(y))) {
      const vector2 dv = Velocidad(y) - v0;
      if (Norma(*c0, dv[1], dv[2]) < 0.1L) cierra = true;
    }
    anterior = Lugar(y);
    vec1 = vec2;
  }
}

// The fraction of the step at which its dense output leaves the domain.
extended FraccionDentro(const DensaDP<4>& densa) {
  extended dentro = 0, fuera = 1;
  for (int i = 0; i < 40; ++i) {
    const extended medio = (dentro + fuera) / 2;
    if (MargenInterior(Lugar(InterpolaDP(densa, medio))) > 0) {
      dentro = medio;
    } else {
      fuera = medio;
    }
  }
  return dentro;
}

// One branch from deAqui with the unit velocity `velocidad`. Adds the length it drew
// within the domain to `largo`; true when it closed on itself.
bool TrazaRama(Geodesica& g, int32_t rama, const vector2& velocidad, extended& largo) {
  const DatosSuperficie& d = gDatos;

  Metrica c;          // at the point y
  vector2 aceleracion;  // of y
  if (!AceleracionGeodesica(g.deAqui, velocidad, c, aceleracion, true)) {
    Termina(g, rama, FinRama::SinMetrica);
    return false;
  }
  const Metrica c0 = c;
  EstadoGeodesica y{{g.deAqui[1], g.deAqui[2], velocidad[1], velocidad[2]}};
  EtapasDP<4> k;
  extended s = 0;
  extended paso = d.radio3D, pasoest = d.radio3D;
  const extended pasoMin = d.radio3D / 100000;
  if (!(pasoMin > 0) || !EsFinito(paso)) {
    Termina(g, rama, FinRama::Corto);
    return false;
  }
  bool empieza = true;  // the next drawn point starts a polyline
  bool primerPaso = true;
  int32_t pasos = 0;

  // The field at a stage of a trial: the stage's velocity and the acceleration of a
  // geodesic with that velocity there. The metric and the acceleration of the last
  // stage taken are kept: when the trial passes, that stage is the step's end, which
  // the next step starts from (and whose point the drawing ends at). There the metric is
  // that of the partial derivatives every other routine takes, which the velocity is
  // then made a unit in.
  Metrica cFin;
  vector2 aceleracionFin;
  const auto campo = [&cFin, &aceleracionFin](const EstadoGeodesica& lugar, EstadoGeodesica& dy, bool fin) {
    if (!AceleracionGeodesica(Lugar(lugar), Velocidad(lugar), cFin, aceleracionFin, fin)) return false;
    dy = EstadoGeodesica{{lugar[3], lugar[4], aceleracionFin[1], aceleracionFin[2]}};
    return true;
  };
  // The step's distance from the fourth-order one in space and, over the step, in the
  // unit tangent, in the metric at its start.
  const auto error = [&c, &d](const EstadoGeodesica& dif, extended h) {
    return (Norma(c, dif[1], dif[2]) + std::fabs(h) * Norma(c, dif[3], dif[4])) / d.amplitud3D;
  };
  // One step from y, whose symbols are c. A step is no longer than the longest drawn
  // segment: the normal turns little over it on a smooth surface, so a normal turned
  // over says the step crossed a point where the metric degenerates. And the branch ends
  // at its length exactly. Returns whether it passed and whether a trial failed.
  const auto intenta = [&] {
    pasoest = std::min({pasoest, d.maxLongitudSegmento3D, g.longitud - s});
    k.k[0] = EstadoGeodesica{{y[3], y[4], aceleracion[1], aceleracion[2]}};
    const int64_t fallosAntes = gCuentaPasos.fallos;
    const bool ok = PasoAdaptativoDP<4>(paso, pasoest, y, k, kToleranciaGeodesica, campo, error);
    return std::pair<bool, bool>{ok, gCuentaPasos.fallos != fallosAntes};
  };

  for (;;) {
    if (const std::optional<FinRama> fin = AntesDelPaso(g.bombeo, pasos, gMaxPasosGeodesica)) {
      Termina(g, rama, *fin);
      return false;
    }
    if (!(s < g.longitud)) {
      Termina(g, rama, FinRama::Longitud);
      return false;
    }

    // Unit speed at the step's start: the equations keep it, the steps' errors do not.
    // It is measured in the metric of the partial derivatives every other routine takes
    // (central differences along u and v), which differs from that of the stencil along
    // the velocity by the differences' errors, some 1e-8.
    const extended rapidez = Norma(c, y[3], y[4]);
    if (!(rapidez > 0) || !EsFinito(rapidez)) {
      Termina(g, rama, FinRama::SinMetrica);
      return false;
    }
    y[3] /= rapidez;
    y[4] /= rapidez;
    // The acceleration is quadratic in the velocity.
    aceleracion = aceleracion / (rapidez * rapidez);

    // One step; where it fails, or leaves the domain by a long stride, again with halved
    // steps until it passes and leaves the domain, if at all, near the edge.
    EstadoGeodesica yAnterior = y;
    auto [ok, sinMetrica] = intenta();
    extended dentro = ok ? MargenInterior(Lugar(y)) : 0;
    extended salto = std::fabs(y[1] - yAnterior[1]) + std::fabs(y[2] - yAnterior[2]);
    while (!ok || (dentro <= 0 && salto >= d.maxLongitudSegmento2D)) {
      y = yAnterior;
      paso *= 0.5L;
      pasoest = paso;
      if (!(paso >= pasoMin)) {
        Termina(g, rama, sinMetrica ? FinRama::SinMetrica : FinRama::Corto);
        return false;
      }
      std::tie(ok, sinMetrica) = intenta();
      dentro = ok ? MargenInterior(Lugar(y)) : 0;
      salto = std::fabs(y[1] - yAnterior[1]) + std::fabs(y[2] - yAnterior[2]);
    }
    const PasoHecho hecho{SalidaDensaDP<4>(yAnterior, y, k, paso), paso, c.x, cFin.x};

    bool cierra = false;
    if (dentro > 0) {
      // The symbols at the step's end, for the next step: its last stage's. Where the
      // normal xu × xv turns over during the step, the step went through a point where
      // the metric degenerates (a cone's apex, a fold of the parametrisation): the branch
      // ends before it.
      const vector normalAntes = ProdVect(c.xu, c.xv);
      c = cFin;
      aceleracion = aceleracionFin;
      if (!(ProdEsc(normalAntes, ProdVect(c.xu, c.xv)) > 0)) {
        Termina(g, rama, FinRama::SinMetrica);
        return false;
      }
      DibujaPaso(g, rama, hecho, 1, s, empieza, primerPaso ? nullptr : &c0, velocidad, cierra);
      empieza = false;
      primerPaso = false;
      s += paso;
      largo += paso;
      if (cierra) {
        Termina(g, rama, FinRama::Cerrada);
        return true;
      }
      continue;
    }

    // The step left the domain near its edge: it is drawn up to the edge, and the
    // geodesic goes on from another parameter point with the same image, if the surface
    // has one (a periodic parametrisation), with the same tangent in space.
    const extended hasta = FraccionDentro(hecho.densa);
    DibujaPaso(g, rama, hecho, hasta, s, empieza, nullptr, velocidad, cierra);
    largo += hasta * paso;
    s += paso;
    extended fuera = (1 - hasta) * paso;  // the length beyond the edge
    // The search may miss a point that lies a hair inside the other edge: the geodesic is
    // then followed a little further beyond the domain (the formulas are evaluated there)
    // and the search tried again from that point, twice at most.
    // The images of the step's two ends are the centres of the stencils of c and cFin.
    vector2 otro;
    for (int32_t intento = 0;; ++intento) {
      otro = Lugar(yAnterior);
      vector2 velAparente;
      if (PuntoMasCercano(c.x, cFin.x, otro, velAparente, [&g] { return MiraAVerDentroDelPaso(g.bombeo); }) > 0) {
        break;
      }
      if (parar) {
        Termina(g, rama, Parada());
        return false;
      }
      if (!(s < g.longitud)) {
        Termina(g, rama, FinRama::Longitud);
        return false;
      }
      if (intento == 2) {
        Termina(g, rama, FinRama::Borde);
        return false;
      }
      // The metric and the acceleration at y are its last stage's.
      c = cFin;
      aceleracion = aceleracionFin;
      yAnterior = y;
      pasoest = std::max(paso, 2 * d.radio3D);
      if (!intenta().first) {
        Termina(g, rama, FinRama::Borde);
        return false;
      }
      s += paso;
      fuera += paso;
    }
    AjustaPreimagen(cFin.x, otro);
    const vector tangente = cFin.xu * y[3] + cFin.xv * y[4];
    // The metric there first (measured along the velocity the branch had), then the
    // acceleration along the velocity it has there.
    if (!AceleracionGeodesica(otro, Velocidad(y), c, aceleracion, true)) {
      Termina(g, rama, FinRama::SinMetrica);
      return false;
    }
    const vector2 v = VelocidadDeImagen(c, tangente);
    if (!AceleracionGeodesica(otro, v, c, aceleracion, true)) {
      Termina(g, rama, FinRama::SinMetrica);
      return false;
    }
    y = EstadoGeodesica{{otro[1], otro[2], v[1], v[2]}};
    // The part beyond the edge is a part of the surface too.
    largo += fuera;
    empieza = true;
    if (g.observador != nullptr) g.observador->Salto(rama);
  }
}

}  // namespace

bool VelocidadUnitaria(const vector2& p, const vector2& direccion, vector2& velocidad) {
  Christoffel c;
  if (!CalculaChristoffel(p, c)) return false;
  const extended n = Norma(c, direccion[1], direccion[2]);
  if (!(n > 0) || !EsFinito(n)) return false;
  const vector2 v = direccion / n;
  if (!EsFinito(v[1]) || !EsFinito(v[2])) return false;
  velocidad = v;
  return true;
}

bool DireccionDePantalla(const vector2& p, extended dx, extended dy, vector2& direccion) {
  Christoffel c;
  if (!CalculaChristoffel(p, c) || !(dx != 0 || dy != 0)) return false;
  // The panel's linear map of the tangent plane, by differences along xu and xv scaled
  // to a length of radio3D.
  const vector x = laF2Par(p);
  const extended lu = std::sqrt(c.E), lv = std::sqrt(c.G);
  const extended r = gDatos.radio3D;
  const vector2 centro = ProyeccionExacta(x);
  const vector2 a = (ProyeccionExacta(x + (r / lu) * c.xu) - centro) / (r / lu);
  const vector2 b = (ProyeccionExacta(x + (r / lv) * c.xv) - centro) / (r / lv);
  // Solve a·du + b·dv = (dx, dy).
  const extended det = a[1] * b[2] - a[2] * b[1];
  const extended escala = Length(a) * Length(b);
  if (!(std::fabs(det) > 1e-6L * escala) || !EsFinito(det)) return false;
  const vector2 dir = Vec2((dx * b[2] - dy * b[1]) / det, (a[1] * dy - a[2] * dx) / det);
  if (!EsFinito(dir[1]) || !EsFinito(dir[2])) return false;
  direccion = dir;
  return true;
}

vector2 DireccionEnParametros(extended dx, extended dy) {
  const DatosSuperficie& d = gDatos;
  const extended tramo = UltimoPixel() - 1;
  return Vec2(dx * d.lados2D[1] / tramo, -dy * d.lados2D[2] / tramo);
}

extended PintaGeodesica(Lienzo& can, const vector2& deAqui, const vector2& direccion, extended longitud,
                        ObservadorTrazo* observador, Lienzo* canParam) {
  WindowLink& aviso = Aviso();
  aviso.SetStopCaption(kTextoStop);
  parar = false;
  extended total = -1;
  vector2 velocidad;
  if (VelocidadUnitaria(deAqui, direccion, velocidad)) {
    Geodesica g{can, canParam, observador, deAqui, longitud > 0 ? longitud : gLongitudGeodesica * gDatos.amplitud3D,
                 EmpiezaBombeo()};
    extended largo = 0;
    // A geodesic that closed needs no second branch.
    if (!TrazaRama(g, 0, velocidad, largo)) TrazaRama(g, 1, -velocidad, largo);
    total = largo;
    aviso.Informa(sLongitudGeodesica + FormatoFijo(total, 4));
  } else {
    aviso.Informa(sSinMetrica);
  }
  parar = false;
  aviso.SetStopCaption("");
  return total;
}

void PintaAbanicoGeodesicas(Lienzo& can, const vector2& deAqui, extended longitud, ObservadorTrazo* observador,
                            Lienzo* canParam) {
  WindowLink& aviso = Aviso();
  aviso.SetStopCaption(kTextoStop);
  parar = false;
  Christoffel c;
  if (CalculaChristoffel(deAqui, c) && c.E > 0) {
    // An orthonormal frame of the metric: e1 along u, e2 perpendicular to it.
    const vector n = ProdVect(c.xu, c.xv);
    const extended raizE = std::sqrt(c.E), raizDet = std::sqrt(ProdEsc(n, n));
    const vector2 e1 = Vec2(1 / raizE, 0);
    const vector2 e2 = Vec2(-c.F / (raizE * raizDet), raizE / raizDet);
    Geodesica g{can, canParam, observador, deAqui, longitud > 0 ? longitud : kLongitudAbanico * gDatos.amplitud3D,
                 EmpiezaBombeo()};
    for (int32_t k = 0; k < kRayosAbanico; ++k) {
      const extended angulo = 2 * pi * k / kRayosAbanico;
      extended largo = 0;
      TrazaRama(g, k, std::cos(angulo) * e1 + std::sin(angulo) * e2, largo);
    }
    aviso.Informa("");
  } else {
    aviso.Informa(sSinMetrica);
  }
  parar = false;
  aviso.SetStopCaption("");
}

}  // namespace ondivex
