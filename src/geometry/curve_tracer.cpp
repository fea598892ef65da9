#include "geometry/curve_tracer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <random>

#include "contour/zero_finder.h"
#include "core/numeric.h"
#include "core/resource_texts.h"
#include "core/window_link.h"
#include "formula/evaluator.h"
#include "geometry/fundamental_forms.h"
#include "geometry/geodesics.h"
#include "geometry/picking.h"
#include "geometry/point_marks.h"
#include "geometry/runge_kutta.h"
#include "view/depth_segment.h"
#include "view/mappings.h"

namespace ondivex {

std::optional<uint32_t> gSemillaTrazo;
int32_t gMaxPasosRama = kMaxPasosRama;

namespace {

// Colour ramps of the three families: first palette index and number of entries, and
// the one shade of the ramp that the white parameter panel shows.
struct Rampa {
  int32_t base;
  int32_t anchura;
  int32_t enParametros;
};
constexpr Rampa kRampaCoordenadas{cGrisClaro, 6, cGrisClaro};
constexpr Rampa kRampaCurvatura{cRojoOscuro, anchuraRojo, cRojoOscuro + anchuraRojo / 2};
constexpr Rampa kRampaAsintoticas{cAzulOscuro, anchuraAzul, cAzulMedio};

// The piece a-b of a curve in the parameter panel `canParam`, if there is one, in the
// ramp's shade for that panel.
void DibujaRampaEnParametros(Lienzo* canParam, const Rampa& rampa, const vector2& a, const vector2& b) {
  if (canParam == nullptr || !gPaleta) return;
  DibujaEnParametros(canParam, (*gPaleta)[rampa.enParametros], a, b);
}

// A random direction in the first quadrant that decides which of a field's two opposite
// unit vectors counts as forward at the clicked point.
vector2 DireccionDeReferencia() {
  const uint32_t semilla = gSemillaTrazo.has_value()
                               ? *gSemillaTrazo
                               : static_cast<uint32_t>(
                                     std::chrono::steady_clock::now().time_since_epoch().count());
  std::mt19937 azar(semilla);
  // Uniform in [0, 1); the scale does not matter, only the direction.
  auto uniforme = [&azar] { return static_cast<extended>(azar()) / 4294967296.0L; };
  vector2 uZ;
  do {
    uZ = Vec2(uniforme() / 2147483647, uniforme() / 2147483647);
  } while (uZ[1] == 0 && uZ[2] == 0);
  return uZ;
}

// The state of one trace: the clicked point, the field and what every branch shares.
struct Trazo {
  Lienzo& can;
  Lienzo* canParam;  // the parameter panel, or none
  ObservadorTrazo* observador;
  vector2 deAqui;
  vector2 uZ;
  Opciones clase;
  Rampa rampa;
  extended corte;  // the smallest advance a step may make
  Bombeo bombeo;
};

}  // namespace

void DibujaEnParametros(Lienzo* canParam, uint32_t color, const vector2& a, const vector2& b) {
  if (canParam == nullptr) return;
  canParam->SetPenColor(color);
  const Punto pa = DeR2AVentanaParametros(a), pb = DeR2AVentanaParametros(b);
  canParam->MoveTo(pa.x, pa.y);
  canParam->LineTo(pb.x, pb.y);
}

Bombeo EmpiezaBombeo() { return Bombeo{1, gEvaluacionesSuperficie}; }

namespace {

void Mira(Bombeo& bombeo) {
  Aviso().MiraAVer();
  bombeo.evaluaciones = gEvaluacionesSuperficie;
}

bool MuchoTrabajo(const Bombeo& bombeo) {
  return gEvaluacionesSuperficie - bombeo.evaluaciones >= kEvaluacionesPorMiraAVer;
}

}  // namespace

FinRama Parada() {
  Aviso().SetStopCaption(kTextoStop);
  parar = false;
  return FinRama::Parada;
}

std::optional<FinRama> AntesDelPaso(Bombeo& bombeo, int32_t& pasos, int32_t maxPasos) {
  ++bombeo.contador;
  if (bombeo.contador % kPasosPorMiraAVer == 0 || MuchoTrabajo(bombeo)) {
    Mira(bombeo);
    if (parar) return Parada();
  }
  if (++pasos > maxPasos) return FinRama::Limite;
  return std::nullopt;
}

bool MiraAVerDentroDelPaso(Bombeo& bombeo) {
  if (MuchoTrabajo(bombeo)) Mira(bombeo);
  return parar;
}

bool Vuelve(const vector2& deAqui, const vector2& P, const vector2& Q) {
  const vector2 pq = Q - P, pa = deAqui - P;
  const extended bc = Dot(pa, pq);
  if (!(bc > 0)) return false;
  const extended cc = Dot(pq, pq);
  if (!(bc < cc)) return false;
  const extended bb = Dot(pa, pa);
  const extended aux = std::sqrt(std::fabs(bb - bc * bc / cc));
  return aux < 2 * gDatos.radio2D;
}

namespace {

// The last points at which a branch came back into the domain after crossing its edge.
struct Llegadas {
  std::array<vector2, 16> puntos;
  int32_t cuantas = 0;
};

// True when `p` is within a tenth of radio2D (well under a pixel in every panel) of one
// of the last arrivals: from there the branch can only go over a path it has drawn.
// This ends a branch caught between the edge and a point that the nearest-point search
// accepts whatever the target (its tolerances follow the figure's size, which the
// substitute values of a pole blow up), and a spiral round a closed line once its
// turns have merged. Records p.
bool Repite(Llegadas& llegadas, const vector2& p) {
  const extended cerca = gDatos.radio2D / 10;
  const int32_t n = std::min<int32_t>(llegadas.cuantas, llegadas.puntos.size());
  for (int32_t i = 0; i < n; ++i) {
    const vector2 d = llegadas.puntos[i] - p;
    if (std::fabs(d[1]) + std::fabs(d[2]) < cerca) return true;
  }
  llegadas.puntos[llegadas.cuantas++ % llegadas.puntos.size()] = p;
  return false;
}

void Termina(const Trazo& t, int32_t rama, FinRama motivo) {
  if (t.observador != nullptr) t.observador->FinDeRama(rama, motivo);
}

// One branch: from deAqui along field `eje`, forward (sentido 0) or backward (1).
// Returns true when the curve closed on itself.
bool TrazaRama(Trazo& t, int32_t eje, int32_t sentido) {
  const DatosSuperficie& d = gDatos;
  const int32_t rama = 2 * eje + sentido;

  vector2 rk1, rk2, rk3;
  if (!Direcciones(rk3, t.uZ, t.deAqui, eje, t.clase)) {
    Termina(t, rama, FinRama::SinDireccion);
    return false;
  }
  extended paso = (1 - 2 * sentido) * d.radio2D / (std::fabs(rk3[1]) + std::fabs(rk3[2]));
  extended pasoest = paso;
  const extended pasoMin = std::fabs(paso) / 100000;
  // A domain too small for a step to be told from zero.
  if (!(pasoMin > 0) || !EsFinito(paso)) {
    Termina(t, rama, FinRama::Corto);
    return false;
  }
  // The advance of a step that failed is that of the last one that passed; before the
  // first, the nominal advance, so that a failed first step is retried with halves.
  extended salto = d.radio2D;
  extended dentro = 0;
  vector2 x = t.deAqui, xanterior;
  bool dadosPrimerosPasos = false;
  bool empiezaTrazo = true;  // the next drawn point starts a polyline
  bool doblo = false;
  int32_t pasos = 0;
  Llegadas llegadas;

  do {
    if (const std::optional<FinRama> fin = AntesDelPaso(t.bombeo, pasos, gMaxPasosRama)) {
      Termina(t, rama, *fin);
      return false;
    }

    // One step; where it fails, or leaves the domain by a long stride, try again with
    // halved steps until it passes and leaves the domain, if at all, near the edge.
    xanterior = x;
    bool noLejos = RunKut(paso, salto, pasoest, x, rk1, rk2, rk3, eje, t.clase, Direcciones);
    dentro = MargenInterior(x);
    bool pasaAOtra = salto < t.corte;
    if (!pasaAOtra && (!noLejos || (dentro <= 0 && salto >= d.maxLongitudSegmento2D))) {
      do {
        paso *= 0.5L;
        pasoest = paso;
        x = xanterior;
        noLejos = RunKut(paso, salto, pasoest, x, rk1, rk2, rk3, eje, t.clase, Direcciones);
        dentro = MargenInterior(x);
        pasaAOtra = salto < t.corte || std::fabs(paso) < pasoMin;
      } while (!pasaAOtra && !(noLejos && (dentro > 0 || salto < d.maxLongitudSegmento2D)));
    }
    if (pasaAOtra) {
      Termina(t, rama, FinRama::Corto);
      return false;
    }

    if (dentro > 0) {
      // Inside: draw the step as short pieces of its dense output.
      const int32_t trozos = std::max(1, Trunca(salto / d.maxLongitudSegmento2D + 1));
      Segmento2 elSegmento;
      elSegmento[1] = xanterior;
      vector vec1 = laF2Par(xanterior);
      if (empiezaTrazo && t.observador != nullptr) t.observador->PuntoDibujado(rama, xanterior, vec1);
      empiezaTrazo = false;
      for (int32_t i = 1; i <= trozos; ++i) {
        const vector2 y = Interpola(xanterior, rk1, rk2, rk3, paso, static_cast<extended>(i) / trozos);
        elSegmento[2] = y;
        const vector vec2 = laF2Par(y);
        DibujaSegmento(t.can, vec1, vec2, t.rampa.base, t.rampa.anchura, gMundoGrafico.get());
        DibujaRampaEnParametros(t.canParam, t.rampa, elSegmento[1], y);
        if (t.observador != nullptr) t.observador->PuntoDibujado(rama, y, vec2);
        // The first step starts at the clicked point and cannot close the curve.
        if (dadosPrimerosPasos && Vuelve(t.deAqui, elSegmento[1], elSegmento[2])) doblo = true;
        elSegmento[1] = y;
        vec1 = vec2;
      }
      dadosPrimerosPasos = true;
    } else {
      // The step left the domain: continue from another parameter point with the same
      // image, if the surface has one (a periodic parametrisation). The jump is not drawn.
      const vector vec1 = laF2Par(xanterior);
      const vector vec2 = laF2Par(x);
      x = xanterior;
      dentro = PuntoMasCercano(vec1, vec2, x, rk3, [&t] { return MiraAVerDentroDelPaso(t.bombeo); });
      if (parar) {
        Termina(t, rama, Parada());
        return false;
      }
      // rk3 is the velocity of the motion; the sign reference must point along the field.
      if (paso < 0) rk3 = -rk3;
      if (dentro > 0 && Repite(llegadas, x)) {
        Termina(t, rama, FinRama::Repetida);
        return false;
      }
      if (dentro > 0) {
        salto = 4 * t.corte;
        pasoest = 4 * paso;
        empiezaTrazo = true;
        if (t.observador != nullptr) t.observador->Salto(rama);
      } else {
        Termina(t, rama, FinRama::Borde);
        return false;
      }
    }
  } while (dentro > 0 && salto >= t.corte && !doblo);

  Termina(t, rama, doblo ? FinRama::Cerrada : FinRama::Corto);
  return doblo;
}

}  // namespace

void PintaLineasCoordenadas(Lienzo& can, const vector2& param, ObservadorTrazo* observador,
                            Lienzo* canParam) {
  const DatosSuperficie& d = gDatos;
  const extended saltoU = (d.uMax - d.uMin) / d.nMalla;
  const extended saltoV = (d.vMax - d.vMin) / d.nMalla;
  // rama 0: the line u = param[1]; rama 1: the line v = param[2].
  for (int32_t rama = 0; rama <= 1; ++rama) {
    vector2 p = rama == 0 ? Vec2(param[1], d.vMin) : Vec2(d.uMin, param[2]);
    vector anterior = laF2Par(p);
    if (observador != nullptr) observador->PuntoDibujado(rama, p, anterior);
    for (int32_t k = 0; k < d.nMalla; ++k) {
      const vector2 desde = p;
      if (rama == 0) {
        p[2] += saltoV;
      } else {
        p[1] += saltoU;
      }
      const vector siguiente = laF2Par(p);
      DibujaSegmento(can, anterior, siguiente, kRampaCoordenadas.base, kRampaCoordenadas.anchura,
                     gMundoGrafico.get());
      DibujaRampaEnParametros(canParam, kRampaCoordenadas, desde, p);
      if (observador != nullptr) observador->PuntoDibujado(rama, p, siguiente);
      anterior = siguiente;
    }
  }
}

void PintaCurvasSuperParam(Lienzo& can, const vector2& deAqui, ObservadorTrazo* observador,
                           Lienzo* canParam) {
  WindowLink& aviso = Aviso();
  aviso.SetStopCaption(kTextoStop);
  parar = false;

  Trazo t{can, canParam, observador, deAqui, DireccionDeReferencia(), gOpcion,
          gOpcion == Asintoticas ? kRampaAsintoticas : kRampaCurvatura, 0.2L * gDatos.radio2D, EmpiezaBombeo()};

  vector2 derivada;
  if (Direcciones(derivada, t.uZ, deAqui, 0, t.clase)) {
    for (int32_t eje = 0; eje <= 1; ++eje) {
      // A curve that closed needs no second branch.
      for (int32_t sentido = 0; sentido <= 1; ++sentido) {
        if (TrazaRama(t, eje, sentido)) break;
      }
    }
    aviso.Informa("");
  } else {
    aviso.Informa(t.clase == Asintoticas ? sSinAsintoticas : sCasiUmbilical);
  }

  parar = false;
  aviso.SetStopCaption("");
}

namespace {

// The trace itself, with gCalculando and the busy cursor set: with the geodesics chosen,
// the geodesic along `direccion` when one is given, the spray otherwise; the curves of
// any other family through deAqui.
void PintaCurvasEn(Lienzo& can, Lienzo* canParam, const vector2& deAqui, const vector2* direccion,
                   ObservadorTrazo* observador) {
  gCalculando = true;
  Aviso().SetCursor(Cursor::Espera);
  if (gOpcion == Coordenadas) {
    PintaLineasCoordenadas(can, deAqui, observador, canParam);
  } else if (gOpcion == Geodesicas && direccion != nullptr) {
    PintaGeodesica(can, deAqui, *direccion, 0, observador, canParam);
  } else if (gOpcion == Geodesicas) {
    PintaAbanicoGeodesicas(can, deAqui, 0, observador, canParam);
  } else {
    PintaCurvasSuperParam(can, deAqui, observador, canParam);
  }
  gCalculando = false;
  Aviso().SetCursor(Cursor::Normal);
}

bool PuedeTrazar() { return !movible && yaDibujado && elModo == ModoNormal && !gCalculando; }

// A trace in the three panels: every mark is erased first. The crosses are
// exclusive-or marks: drawn over, they could not be taken off again.
void PintaEnPaneles(Lienzo& canPersp, Lienzo& canParam, Lienzo& canProy, const vector2& deAqui,
                    const vector2* direccion, ObservadorTrazo* observador) {
  if (!PuedeTrazar()) return;
  BorraMarcas(canParam, canPersp, canProy);
  PintaCurvasEn(canPersp, &canParam, deAqui, direccion, observador);
}

}  // namespace

void PintaCurvas(Lienzo& can, const vector2& deAqui, ObservadorTrazo* observador) {
  if (!PuedeTrazar()) return;
  BorraMarcasPersp(can);
  PintaCurvasEn(can, nullptr, deAqui, nullptr, observador);
}

void PintaCurvas(Lienzo& canPersp, Lienzo& canParam, Lienzo& canProy, const vector2& deAqui,
                 ObservadorTrazo* observador) {
  PintaEnPaneles(canPersp, canParam, canProy, deAqui, nullptr, observador);
}

void PintaCurvaEnDireccion(Lienzo& canPersp, Lienzo& canParam, Lienzo& canProy, const vector2& deAqui,
                           const vector2& direccion, ObservadorTrazo* observador) {
  PintaEnPaneles(canPersp, canParam, canProy, deAqui, &direccion, observador);
}

}  // namespace ondivex
