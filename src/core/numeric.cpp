#include "core/numeric.h"

#include <cmath>

namespace ondivex {

namespace {

// x is already a whole number (or NaN / out of range).
int32_t Saturate(extended whole) {
  if (!(whole == whole)) return kSaturado;
  if (whole >= kSaturado) return kSaturado;
  if (whole <= -kSaturado) return -kSaturado;
  return static_cast<int32_t>(whole);  // in range and whole: exact
}

}  // namespace

int32_t Redondea(extended x) { return Saturate(std::nearbyint(x)); }
int32_t Trunca(extended x) { return Saturate(std::trunc(x)); }
int32_t Piso(extended x) { return Saturate(std::floor(x)); }
int32_t Techo(extended x) { return Saturate(std::ceil(x)); }

}  // namespace ondivex
