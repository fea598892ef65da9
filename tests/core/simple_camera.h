// A camera for tests that want to know where things land: on the z axis at z = 10,
// looking down, so that (x, y, 0) shows at pixel (176 + aumento·x, 176 - aumento·y)
// at a depth of escalaZ·|(x, y, -10)| (about 1000 by default); the depth buffer starts
// empty (everything visible).
#pragma once

#include "core/global.h"

namespace ondivex {

inline void CamaraSencilla(extended aumento = 10, extended escalaZ = 100) {
  DatosSuperficie& d = gDatos;
  d.mira = Vec3(0, 0, 10);
  d.nPant = Vec3(0, 0, 1);
  d.hPant = Vec3(1, 0, 0);
  d.vPant = Vec3(0, -1, 0);
  d.c1 = 10;
  d.c0 = -10 * aumento;
  d.c2 = d.c3 = 0;
  d.qh = d.qv = -176;
  d.minDistanciaZ = 0;
  d.escaladorZ = escalaZ;
  for (auto& columna : *gZBuffer) columna.fill(32767);
}

// Puts the columns left of `x` behind a wall: nothing there is visible.
inline void MuroHasta(int32_t x) {
  for (int32_t c = 0; c < x; ++c) (*gZBuffer)[c].fill(0);
}

}  // namespace ondivex
