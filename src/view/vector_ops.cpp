/*
 * Out-of-line forms of the dot product, cross product and drawability test, with coordinates
 * indexed 1 to 3.
 */
#include "view/vector_ops.h"

#include <cmath>

#include "core/numeric.h"

namespace ondivex {

extended ProdEsc(const vector& x, const vector& y) {
  return x[1] * y[1] + x[2] * y[2] + x[3] * y[3];
}

vector ProdVect(const vector& x, const vector& y) {
  // Right-handed: (1,0,0) × (0,1,0) gives (0,0,1).
  return Vec3(x[2] * y[3] - x[3] * y[2], x[3] * y[1] - x[1] * y[3], x[1] * y[2] - x[2] * y[1]);
}

bool EsPuntoDibujable(const vector& p) {
  for (int k = 1; k <= 3; ++k) {
    // NaN fails the comparison too.
    if (!(std::fabs(p[k]) < k1e100)) return false;
  }
  return true;
}

}  // namespace ondivex
