// The only way a real becomes an integer in this program.
//
// A formula can yield NaN, an infinity or 1e100 anywhere, and casting such a value
// to an integer is undefined behaviour. These helpers saturate to +-kSaturado (2^30 - 1,
// far outside every picture and buffer, and small enough that sums and differences
// of two of them still fit in 32 bits) and map NaN to +kSaturado, which is "far
// away": a hidden depth, a pixel outside every panel.
//
// They run once or more per pixel in the renderers, so they are inline and never
// switch the floating-point unit's rounding mode: the integer is found in extended
// arithmetic in the default mode and only then converted.
#pragma once

#include <cstdint>

#include "core/extended.h"

namespace ondivex {

inline constexpr int32_t kSaturado = (int32_t{1} << 30) - 1;

namespace numeric_detail {

// Values beyond ±2^31 give saturated results anyway.
inline constexpr extended kTope = 2147483648.0L;
// 1.5·2^63: adding it to |x| < 2^62 leaves no fraction bits in the 64-bit significand,
// so the sum is rounded to an integer there (halves to even), and subtracting it
// again is exact.
inline constexpr extended kRedondeo = 13835058055282163712.0L;

inline extended Cercano(extended x) { return (x + kRedondeo) - kRedondeo; }

// The nearest integer (halves to even) of x, |x| < 2^31. On the x87 unit it is its own
// integer store, which also keeps the conversion off the path of the comparison that
// the floor and the ceiling make in parallel; elsewhere through an exact double.
inline int64_t EnteroCercano(extended x) {
#if defined(__x86_64__) || defined(__i386__)
  int64_t n;
  // The store pops its operand (hence the clobber); the compiler keeps a copy of x
  // when it still needs it, so no register beyond those it knows of is used.
  asm("fistpll %0" : "=m"(n) : "t"(x) : "st");
  return n;
#else
  return static_cast<int64_t>(static_cast<double>(Cercano(x)));  // whole and in range: exact
#endif
}

// An integer of magnitude below 2^31 to int32, saturated at ±kSaturado.
inline int32_t Satura(int64_t n) {
  return static_cast<int32_t>(n >= kSaturado ? kSaturado : (n <= -kSaturado ? -kSaturado : n));
}

// The saturated result for NaN (far away) and for values beyond ±2^31.
inline int32_t FueraDeRango(extended x) { return x < 0 ? -kSaturado : kSaturado; }

inline bool EnRango(extended x) { return x > -kTope && x < kTope; }

}  // namespace numeric_detail

// Nearest integer, halves to even (the default rounding mode).
inline int32_t Redondea(extended x) {
  using namespace numeric_detail;
  if (!EnRango(x)) return FueraDeRango(x);
  return Satura(EnteroCercano(x));
}
// Largest integer not above x.
inline int32_t Piso(extended x) {
  using namespace numeric_detail;
  if (!EnRango(x)) return FueraDeRango(x);
  return Satura(EnteroCercano(x) - (Cercano(x) > x));
}
// Smallest integer not below x.
inline int32_t Techo(extended x) {
  using namespace numeric_detail;
  if (!EnRango(x)) return FueraDeRango(x);
  return Satura(EnteroCercano(x) + (Cercano(x) < x));
}
// Integer part: truncates toward zero.
// Without a branch on the sign: the floor for x >= 0, the ceiling below.
inline int32_t Trunca(extended x) {
  using namespace numeric_detail;
  if (!EnRango(x)) return FueraDeRango(x);
  const extended r = Cercano(x);
  const bool positivo = x >= 0;
  return Satura(EnteroCercano(x) - (positivo & (r > x)) + (!positivo & (r < x)));
}

// A double known to be a whole number (as the decisions in double arithmetic of the
// renderers find them, within ±2^29) as an int32; anything else saturates at ±kSaturado
// (NaN far away), as the extended conversions do.
inline int32_t EnteroDeDoble(double n) {
  if (!(n > -kSaturado && n < kSaturado)) return n < 0 ? -kSaturado : kSaturado;
  return static_cast<int32_t>(n);
}

// True for a number that is neither NaN nor an infinity.
inline bool EsFinito(extended x) {
  return x == x && x - x == 0;
}

}  // namespace ondivex
