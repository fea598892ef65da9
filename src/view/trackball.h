// The virtual trackball both drags of the perspective panel turn the figure with: the
// point of a sphere around the figure's centre under a pixel, and the turn of the
// camera frame that carries one such point to another.
#pragma once

#include <cmath>

#include "core/global.h"
#include "core/numeric.h"
#include "view/vector_ops.h"

namespace ondivex {

// The sphere of squared radius radio2 around gDatos.centro, seen from the eye at
// distance d from it (dCuad = d²), with the screen distance |c0| = c0abs (c0cuad = c0abs²).
struct EsferaVirtual {
  extended d = 0, dCuad = 0, radio2 = 0, c0abs = 0, c0cuad = 0;
};

// The sphere point under pixel `sitio` as a unit vector from the centre; false, leaving
// elVector as it was, when the pixel's ray misses the sphere.
inline bool PuntoDeLaEsfera(const EsferaVirtual& e, Punto sitio, vector& elVector) {
  const DatosSuperficie& g = gDatos;
  const extended H = sitio.x + g.qh;
  const extended V = sitio.y + g.qv;
  const extended u2 = H * H + V * V + e.c0cuad;  // |D|² of the ray D = H·hPant + V·vPant + c0·nPant
  const extended discr = e.dCuad * e.c0cuad - (e.dCuad - e.radio2) * u2;
  if (!(discr >= 0)) return false;  // the ray misses the sphere (or nothing is framed)
  const extended t = (e.d * e.c0abs - std::sqrt(discr + e.radio2)) / u2;
  const vector D = H * g.hPant + V * g.vPant + g.c0 * g.nPant;
  const vector p = g.mira + t * D - g.centro;
  const extended largo = Length(p);
  if (!(largo > 0) || !EsFinito(largo)) return false;
  elVector = p / largo;
  return true;
}

// Turns the camera frame by the rotation carrying sphere point e2 to e1 (so the figure
// follows the pointer), keeping the eye at distance d from the centre. False, changing
// nothing, for opposite points, whose bisector is undefined.
inline bool GiraMarcoEntre(const vector& e1, const vector& e2, extended d) {
  DatosSuperficie& g = gDatos;
  const vector suma = e1 + e2;
  const extended largo = Length(suma);
  if (!(largo > 1e-9L) || !EsFinito(largo)) return false;
  const vector b = suma / largo;
  const extended e2b = Dot(e2, b);
  // Reflect in the plane normal to e2, then in the plane normal to b.
  for (vector* X : {&g.hPant, &g.vPant, &g.nPant}) {
    const extended dosVe2 = 2 * Dot(*X, e2);
    const extended vb = 2 * (dosVe2 * e2b - Dot(*X, b));
    *X = *X + vb * b - dosVe2 * e2;
  }
  // The eye stays at distance d from centro, on the new viewing axis.
  g.c1 = Dot(g.nPant, g.centro) + d;
  g.c2 = Dot(g.hPant, g.centro);
  g.c3 = Dot(g.vPant, g.centro);
  g.mira = g.c1 * g.nPant + g.c2 * g.hPant + g.c3 * g.vPant;
  return true;
}

}  // namespace ondivex
