// Dot and cross products of space vectors, and the test that a sampled surface point
// can be drawn at all.
#pragma once

#include <cmath>

#include "core/extended.h"
#include "core/vector_types.h"

namespace ondivex {

// x[1]·y[1] + x[2]·y[2] + x[3]·y[3]. Inline: the renderers call it per node.
inline extended ProdEsc(const vector& x, const vector& y) {
  return x[1] * y[1] + x[2] * y[2] + x[3] * y[3];
}
// The cross product x × y.
inline vector ProdVect(const vector& x, const vector& y) {
  return Vec3(x[2] * y[3] - x[3] * y[2], x[3] * y[1] - x[1] * y[3], x[1] * y[2] - x[2] * y[1]);
}
// True when every coordinate of p is finite and below 1e100 in magnitude, the
// evaluator's substitute for an overflow; other points are left out of every picture.
inline bool EsPuntoDibujable(const vector& p) {
  for (int k = 1; k <= 3; ++k) {
    // NaN fails the comparison too.
    if (!(std::fabs(p[k]) < k1e100)) return false;
  }
  return true;
}

}  // namespace ondivex
