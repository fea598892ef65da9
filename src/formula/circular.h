// Sine, cosine and tangent of an extended real, about five times faster than the C
// library's extended functions and within a few ulps of them.
//
// The argument is reduced by pi/2 in three parts (Cody and Waite), which keeps the
// reduced argument exact to far beyond 64 bits for |x| < 2^24, and the x87 unit's own
// fsin, fcos and fptan, exact to an ulp on [-pi/4, pi/4], finish the work. Larger
// arguments, infinities and NaN go to the C library.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/extended.h"
#include "core/numeric.h"

namespace ondivex {

namespace circular_detail {

// pi/2 = kP1 + kP2 + kP3: kP1 and kP2 carry 40 significant bits each, so their
// products with a quadrant number below 2^24 are exact.
inline constexpr extended kP1 = 0xc90fdaa221p-39L;
inline constexpr extended kP2 = 0xd18469898cp-80L;
inline constexpr extended kP3 = 0xc51701b839a25205p-144L;
inline constexpr extended kDosSobrePi = 0.63661977236758134307553505349005744813783858296L;
inline constexpr extended kLimite = 16777216.0L;  // 2^24

inline extended X87Sin(extended x) {
  extended r;
  asm("fsin" : "=t"(r) : "0"(x));
  return r;
}
inline extended X87Cos(extended x) {
  extended r;
  asm("fcos" : "=t"(r) : "0"(x));
  return r;
}
// Both at once: fsincos replaces x by its sine and pushes its cosine, with the bits of
// fsin and fcos (circular_test checks this over many reduced arguments).
inline void X87SinCos(extended x, extended& s, extended& c) {
  asm("fsincos" : "=t"(c), "=u"(s) : "0"(x));
}
inline extended X87Tan(extended x) {
  extended r;
  asm("fptan\n\tfstp %%st(0)" : "=t"(r) : "0"(x));  // fptan pushes 1.0 after tan x
  return r;
}

// x = q·pi/2 + r with |r| about pi/4 at most; |x| < kLimite. Returns r, sets q mod 4.
inline extended Reduce(extended x, unsigned& quadrant) {
  extended k;
  asm("frndint" : "=t"(k) : "0"(x * kDosSobrePi));  // nearest, without a mode switch
  quadrant = static_cast<unsigned>(Redondea(k)) & 3u;  // k is whole and |k| < 2^24
  return ((x - k * kP1) - k * kP2) - k * kP3;
}

}  // namespace circular_detail

inline extended SinExt(extended x) {
  using namespace circular_detail;
  if (!(std::fabs(x) < kLimite)) return std::sin(x);
  unsigned q;
  const extended r = Reduce(x, q);
  switch (q) {
    case 0: return X87Sin(r);
    case 1: return X87Cos(r);
    case 2: return -X87Sin(r);
    default: return -X87Cos(r);
  }
}

inline extended CosExt(extended x) {
  using namespace circular_detail;
  if (!(std::fabs(x) < kLimite)) return std::cos(x);
  unsigned q;
  const extended r = Reduce(x, q);
  switch (q) {
    case 0: return X87Cos(r);
    case 1: return -X87Sin(r);
    case 2: return -X87Cos(r);
    default: return X87Sin(r);
  }
}

// SinExt(x) and CosExt(x) from one reduction and one instruction, with their bits.
inline void SinCosExt(extended x, extended& s, extended& c) {
  using namespace circular_detail;
  if (!(std::fabs(x) < kLimite)) {
    s = std::sin(x);
    c = std::cos(x);
    return;
  }
  unsigned q;
  const extended r = Reduce(x, q);
  extended sr, cr;
  X87SinCos(r, sr, cr);
  switch (q) {
    case 0: s = sr; c = cr; break;
    case 1: s = cr; c = -sr; break;
    case 2: s = -sr; c = -cr; break;
    default: s = -cr; c = sr; break;
  }
}

inline extended TanExt(extended x) {
  using namespace circular_detail;
  if (!(std::fabs(x) < kLimite)) return std::tan(x);
  unsigned q;
  const extended r = Reduce(x, q);
  return (q & 1u) == 0 ? X87Tan(r) : -1 / X87Tan(r);
}

}  // namespace ondivex
