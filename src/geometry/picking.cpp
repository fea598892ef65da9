#include "geometry/picking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "contour/zero_finder.h"
#include "core/numeric.h"
#include "formula/evaluator.h"
#include "geometry/eye_visibility.h"
#include "geometry/fundamental_forms.h"
#include "render/depth_buffer.h"
#include "view/vector_ops.h"

namespace ondivex {

namespace {

constexpr int32_t kCeldas = 20;  // search cells along each parameter axis

vector S(extended u, extended v) { return laFPar(u, v); }

// ---- the surface points of the search-cell centres ---------------------------------
//
// They depend only on the formulas and the intervals, so they are kept between moves
// and sampled again when either has changed since.

bool MismosBytes(const extended& a, const extended& b) {
  return std::memcmp(&a, &b, 10) == 0;  // the 80 bits of the value, not the padding
}

bool MismaFormula(const FunctionAsArray& a, const FunctionAsArray& b) {
  if (a.theActors != b.theActors) return false;
  for (int k = 0; k <= kMaxData; ++k) {
    if (k == 5 || k == 6) continue;  // the slots of u and v change with every evaluation
    if (!MismosBytes(a.data[k], b.data[k])) return false;
  }
  return true;
}

struct CentrosDeCeldas {
  bool validos = false;
  FunctionAsArray f1, f2, f3;
  extended uMin = 0, uMax = 0, vMin = 0, vMax = 0;
  std::array<std::array<vector, kCeldas>, kCeldas> pos;  // [i][j]: u index, v index
};
CentrosDeCeldas gCentros;

vector2 CentroDeCelda(int32_t i, int32_t j) {
  const DatosSuperficie& d = gDatos;
  return Vec2(d.uMin + (i + 0.5L) * d.step2D[1], d.vMin + (j + 0.5L) * d.step2D[2]);
}

// The centres' surface points for the present formulas and intervals.
const CentrosDeCeldas& Centros() {
  const DatosSuperficie& d = gDatos;
  CentrosDeCeldas& c = gCentros;
  if (c.validos && MismosBytes(c.uMin, d.uMin) && MismosBytes(c.uMax, d.uMax) &&
      MismosBytes(c.vMin, d.vMin) && MismosBytes(c.vMax, d.vMax) && MismaFormula(c.f1, gOperador1) &&
      MismaFormula(c.f2, gOperador2) && MismaFormula(c.f3, gOperador3)) {
    return c;
  }
  for (int32_t i = 0; i < kCeldas; ++i) {
    for (int32_t j = 0; j < kCeldas; ++j) {
      const vector2 centro = CentroDeCelda(i, j);
      c.pos[i][j] = S(centro[1], centro[2]);
    }
  }
  c.f1 = gOperador1;
  c.f2 = gOperador2;
  c.f3 = gOperador3;
  c.uMin = d.uMin;
  c.uMax = d.uMax;
  c.vMin = d.vMin;
  c.vMax = d.vMax;
  c.validos = true;
  return c;
}

// ---- the finite-difference Newton descent -------------------------------------------

enum class Descenso { Inmediato, Acierto, Fallo };

// Minimises phi (≥ 0) from p, where 2·phi(p) = dosf. On Acierto p is the point reached;
// otherwise p is unchanged. Comparisons are written so that NaN stalls the descent.
template <class Phi>
Descenso DesciendeNewton(const Phi& phi, vector2& p, extended dosf) {
  const DatosSuperficie& d = gDatos;
  if (dosf < d.pasoMuyChico) return Descenso::Inmediato;
  const extended h1 = d.incr[1], h2 = d.incr[2];
  // phi is a squared distance: its Hessian's determinant grows with the fourth power of
  // the figure's size and shrinks with the squares of the intervals' widths.
  const extended medida = d.escala3D * d.escala3D / (d.escalaU * d.escalaV);
  const extended minimoDet = 1e-9L * medida * medida;
  extended u = p[1], v = p[2];
  int32_t cuenta = 0;
  bool atascado = false, acierto = false;
  do {
    // Second differences of phi around (u, v), in this order.
    const extended f1 = phi(u + h1, v);
    const extended f3 = phi(u - h1, v);
    const extended f2 = phi(u, v + h2);
    const extended f4 = phi(u, v - h2);
    const extended f5 = phi(u + h1, v + h2);
    const extended f6 = phi(u - h1, v - h2);
    const extended a = (f1 + f3 - dosf) / d.dosin12;
    const extended c = (f2 + f4 - dosf) / d.dosin22;
    const extended b = (f5 + f6 - f1 - f2 - f3 - f4 + dosf) / d.cuatroin1in2;
    const extended det = a * c - b * b;
    if (!(std::fabs(det) >= minimoDet)) return Descenso::Fallo;
    // Half the gradient, and the Newton step.
    const extended r = (f1 - f3) / d.cuatroIn1;
    const extended q = (f2 - f4) / d.cuatroin2;
    const extended su = (r * c - q * b) / det, sv = (a * q - b * r) / det;
    u -= su;
    v -= sv;
    const extended paso = std::fabs(su) + std::fabs(sv);
    dosf = 2 * phi(u, v);
    ++cuenta;
    atascado = cuenta > 10 || !(dosf <= d.dTolerada) || !(paso >= d.radio2D);
    acierto = dosf < d.pasoMuyChico;
  } while (!atascado && !acierto);
  if (!acierto) return Descenso::Fallo;
  p = Vec2(u, v);
  return Descenso::Acierto;
}

}  // namespace

void OlvidaCentrosDeCeldas() { gCentros.validos = false; }

extended Dist2ToRay(const vector& p, const vector& rayo, const vector& finRayo) {
  const vector w = ProdVect(p - finRayo, rayo);
  return ProdEsc(w, w);
}

bool GetNearestZero2D(const vector& rayo, const vector& finRayo, const vector2& parametros,
                      vector2& theZero) {
  const auto phi = [&](extended u, extended v) { return Dist2ToRay(S(u, v), rayo, finRayo); };
  vector2 p = parametros;
  switch (DesciendeNewton(phi, p, 2 * phi(p[1], p[2]))) {
    case Descenso::Inmediato:
      theZero = parametros;
      return true;
    case Descenso::Fallo:
      return false;
    case Descenso::Acierto:
      break;
  }
  theZero = p;
  const DatosSuperficie& d = gDatos;
  return d.uMin <= p[1] && p[1] <= d.uMax && d.vMin <= p[2] && p[2] <= d.vMax;
}

extended HallaObjetivo(const vector& objetivo, const vector& partiendoDe, vector2& param) {
  const auto distAObjetivo2 = [&](const vector& y) {
    const vector w = y - objetivo;
    return ProdEsc(w, w);
  };
  const auto phi = [&](extended u, extended v) { return distAObjetivo2(S(u, v)); };
  switch (DesciendeNewton(phi, param, 2 * distAObjetivo2(partiendoDe))) {
    case Descenso::Inmediato:
    case Descenso::Acierto:
      return MargenInterior(param);
    case Descenso::Fallo:
      break;
  }
  return -1;
}

bool PuntoPicado(Punto raton, vector2& paramPunto, vector& pos) {
  const DatosSuperficie& d = gDatos;
  if (!yaDibujado || !gRectDib.Contiene(raton) || !gZBuffer) return false;
  // Where nothing was drawn no cell can pass the depth test: no search at all.
  const int32_t distBuffer = (*gZBuffer)[raton.x][raton.y];
  if (distBuffer == kLejaniaMaxima) return false;

  // The ray from the eye through the pixel: the inverse of the perspective mapping.
  const extended ah = raton.x + d.qh, av = raton.y + d.qv, an = d.c0;
  const vector rayo = (ah * d.hPant + av * d.vPant + an * d.nPant) / std::sqrt(ah * ah + av * av + an * an);

  // Carries a point of the ray just outside the domain to a point of the surface inside
  // it, across the edge where a periodic parametrisation meets itself, as the curve
  // tracer carries a step; false where the surface has no such point, or the pick has
  // done all the work a move of the pointer may take.
  const uint64_t inicio = gEvaluacionesSuperficie;
  const auto agotado = [inicio] { return gEvaluacionesSuperficie - inicio >= kEvaluacionesPorPicado; };
  const auto cruza = [&](vector2& comienzo) {
    if (agotado()) return false;
    const vector fuera = S(comienzo[1], comienzo[2]);
    vector2 vel;
    if (!(PuntoMasCercano(fuera, fuera, comienzo, vel, agotado) > 0)) return false;
    // That point is as near the outside one as the search asks, not on the ray: it is
    // brought onto the ray from there, and kept where that leaves the domain again.
    vector2 enRayo;
    if (GetNearestZero2D(rayo, d.mira, comienzo, enRayo)) comienzo = enRayo;
    return true;
  };
  // Makes (param, x) the answer if x is strictly nearer than the drawn surface.
  bool hallado = false;
  extended mejor = 0;
  const auto acepta = [&](const vector2& param) {
    const vector x = S(param[1], param[2]);
    if (!(ProfundidadDesdeOjo(x) < distBuffer)) return false;
    hallado = true;
    mejor = Length(x - d.mira);
    paramPunto = param;
    pos = x;
    return true;
  };

  // Every cell whose centre's image passes near the ray is refined in turn until a point
  // strictly nearer than the drawn surface is found; where none is, the points that
  // left the domain are carried across its edges, in the same order.
  const CentrosDeCeldas& centros = Centros();
  std::array<std::array<bool, kCeldas>, kCeldas> refinada{};
  std::array<vector2, kCeldas * kCeldas> fueras;
  int32_t nFueras = 0;
  for (int32_t i = 0; i < kCeldas && !hallado; ++i) {
    for (int32_t j = 0; j < kCeldas && !hallado; ++j) {
      if (!(Dist2ToRay(centros.pos[i][j], rayo, d.mira) <= d.dTolerada)) continue;
      refinada[i][j] = true;
      vector2 comienzo = Vec2(NAN, NAN);
      if (GetNearestZero2D(rayo, d.mira, CentroDeCelda(i, j), comienzo)) {
        acepta(comienzo);
      } else if (std::isfinite(comienzo[1]) && std::isfinite(comienzo[2])) {
        fueras[nFueras++] = comienzo;
      }
    }
  }
  for (int32_t k = 0; k < nFueras && !hallado; ++k) {
    if (cruza(fueras[k])) acepta(fueras[k]);
  }
  if (!hallado) return false;

  // The buffer's 1% allowance lets a point just behind the visible one pass too, where
  // another sheet passes close behind it: the point found is replaced by a nearer one
  // from the cells whose own piece of surface may cross the ray in front of it. A cell's
  // reach is the largest distance from its centre's image to its neighbours'; it may
  // cross the ray when its centre lies within its reach of the ray, and in front of the
  // point when its centre's depth along the ray, less its reach, is less than the
  // point's. Those are refined nearest the eye first; a point must be nearer by half a
  // pixel's width, so that the same point found again from another cell changes nothing.
  struct Candidata {
    extended t, alcance;
    int32_t i, j;
  };
  std::array<Candidata, kCeldas * kCeldas> candidatas;
  int32_t n = 0;
  for (int32_t i = 0; i < kCeldas; ++i) {
    for (int32_t j = 0; j < kCeldas; ++j) {
      if (refinada[i][j]) continue;
      const vector& c = centros.pos[i][j];
      const extended dist2 = Dist2ToRay(c, rayo, d.mira);
      if (!(dist2 <= d.dTolerada)) continue;
      extended alcance2 = 0;
      for (int32_t a = std::max(0, i - 1); a <= std::min(kCeldas - 1, i + 1); ++a) {
        for (int32_t b = std::max(0, j - 1); b <= std::min(kCeldas - 1, j + 1); ++b) {
          const vector w = centros.pos[a][b] - c;
          alcance2 = std::max(alcance2, ProdEsc(w, w));
        }
      }
      if (!(dist2 <= alcance2)) continue;
      const extended alcance = std::sqrt(alcance2), t = ProdEsc(c - d.mira, rayo);
      if (t - alcance < mejor) candidatas[n++] = {t, alcance, i, j};
    }
  }
  std::stable_sort(candidatas.begin(), candidatas.begin() + n,
                   [](const Candidata& a, const Candidata& b) { return a.t < b.t; });
  for (int32_t k = 0; k < n && !agotado(); ++k) {
    const Candidata& c = candidatas[k];
    if (!(c.t - c.alcance < mejor)) continue;
    vector2 comienzo = Vec2(NAN, NAN);
    if (!GetNearestZero2D(rayo, d.mira, CentroDeCelda(c.i, c.j), comienzo) &&
        !(std::isfinite(comienzo[1]) && std::isfinite(comienzo[2]) && cruza(comienzo))) {
      continue;
    }
    const vector x = S(comienzo[1], comienzo[2]);
    if (!(Length(x - d.mira) < mejor - d.radio3D)) continue;
    acepta(comienzo);
  }
  return true;
}

extended PuntoMasCercano(const vector& ultimoPuntoLegal, const vector& objetivo,
                         vector2& parametros, vector2& velAparente, const std::function<bool()>& interrumpe) {
  const DatosSuperficie& d = gDatos;
  if (!yaDibujado) return -1;
  const CentrosDeCeldas& centros = Centros();
  for (int32_t i = 0; i < kCeldas; ++i) {
    for (int32_t j = 0; j < kCeldas; ++j) {
      const vector& x = centros.pos[i][j];
      const vector w = x - objetivo;
      if (!(ProdEsc(w, w) <= d.dTolerada)) continue;
      vector2 celda = CentroDeCelda(i, j);
      const extended dentro = HallaObjetivo(objetivo, x, celda);
      // Strictly inside, and not the point the caller came from.
      if (!(dentro > 0) ||
          !(std::hypot(celda[1] - parametros[1], celda[2] - parametros[2]) > 2 * d.radio2D)) {
        if (interrumpe && interrumpe()) return -1;
        continue;
      }
      parametros = celda;
      extended E, F, G;
      vector xu, xv;
      CalculaEFGYParc(celda, E, F, G, xu, xv);
      const extended det = E * G - F * F;
      const extended medida = d.escala3D * d.escala3D / (d.escalaU * d.escalaV);
      if (!(std::fabs(det) > 1e-8L * medida * medida)) return dentro;
      // The parameter velocity whose image is nearest the space velocity.
      const vector vel = objetivo - ultimoPuntoLegal;
      const extended ah = ProdEsc(vel, xu), av = ProdEsc(vel, xv);
      velAparente = Vec2((ah * G - av * F) / det, (av * E - ah * F) / det);
      return dentro;
    }
  }
  return -1;
}

}  // namespace ondivex
