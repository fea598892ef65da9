// The operations of the formula language with their guards, one routine per operand
// count. The evaluation of one formula and the shared evaluation of the surface's three
// formulas both go through them, so that the two give the same bits.
//
// A guard that replaces the result by a substitute reports its kind in `guard`, which
// is otherwise left as it is; the caller counts it.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/extended.h"
#include "formula/circular.h"
#include "formula/evaluator.h"

namespace ondivex::operaciones {

inline constexpr extended kOverflowThreshold = 1000;
inline constexpr extended kInt32Low = -2147483648.0L;
inline constexpr extended kInt32High = 2147483647.0L;

// Two-operand opcodes: add, subtract, multiply, divide, power and the two that negate
// their first operand; 48..63 never occur.
constexpr bool IsTwoOperand(uint8_t op) { return op <= 68 || op == 70 || op == 71; }
inline constexpr uint8_t kLastOpcode = 89;

// e^t, or a substitute once abs(t) reaches the threshold.
inline extended GuardedExp(extended t, int32_t& guard) {
  if (!(std::fabs(t) >= kOverflowThreshold)) return std::exp(t);
  guard = eEnormousNumber;
  return t > 0 ? k1e100 : k1em100;
}

// a^b. `lnAbs` gives ln(abs(a)); it is called only for a nonzero base.
template <class LnAbs>
inline extended PowerWith(extended a, extended b, int32_t& guard, LnAbs lnAbs) {
  if (a > 0) return GuardedExp(b * lnAbs(), guard);
  if (a == 0) return 0;
  if (a < 0) {
    // A negative base takes only whole exponents of the 32-bit range.
    const extended k = std::nearbyint(b);
    if (b == k && k >= kInt32Low && k <= kInt32High) {
      const extended magnitude = GuardedExp(b * lnAbs(), guard);
      return std::fmod(k, 2.0L) != 0 ? -magnitude : magnitude;
    }
    guard = eOutOfDomain;
    return 0;
  }
  return a;  // NaN
}

inline extended Power(extended a, extended b, int32_t& guard) {
  return PowerWith(a, b, guard, [a] { return std::log(std::fabs(a)); });
}

// The tangent's guard, applied to t = TanExt(x).
inline extended TangentOf(extended t, int32_t& guard) {
  if (t > k1e100) {
    guard = eEnormousNumber;
    return k1e100;
  }
  return t;
}

// The cotangent from t = TanExt(x).
inline extended CotangentOf(extended t, int32_t& guard) {
  if (std::fabs(t) <= k1em100) {
    guard = eEnormousNumber;
    return t >= 0 ? k1e100 : -k1e100;
  }
  return 1 / t;
}

inline extended ArcTanhGuarded(extended x, int32_t& guard) {
  if (!(std::fabs(x) > 1)) {
    // At exactly +-1 the largest finite value, not an infinity.
    if (std::fabs(x) == 1) return std::copysign(std::numeric_limits<extended>::max(), x);
    return std::atanh(x);
  }
  guard = eOutOfDomain;
  return x > 0 ? k1e100 : -k1e100;
}

// A two-operand opcode applied to a (the node's arg1) and b (its arg2).
inline extended Operate2(uint8_t op, extended a, extended b, int32_t& guard) {
  switch (op) {
    case 64: return a + b;
    case 65: return a - b;
    case 66: return a * b;
    case 67:
      if (b != 0) return a / b;
      guard = eDivisionByZero;
      return a * k1e100;
    case 68: return Power(a, b, guard);
    case 70: return -a + b;
    case 71: return -a - b;
    default: return 0;  // opcodes 48..63 never occur
  }
}

// A one-operand opcode (69, 72..89) applied to x.
inline extended Operate1(uint8_t op, extended x, int32_t& guard) {
  switch (op) {
    case 69: return -x;
    case 72: return CosExt(x);
    case 73: return SinExt(x);
    case 74:
      if (!(x >= kOverflowThreshold)) return std::exp(x);
      guard = eEnormousNumber;
      return k1e100;
    case 75: return x * x;
    case 76:
      if (!(x < 0)) return std::sqrt(x);
      guard = eSqRtOfNeg;
      return 0;
    case 77:
      if (!(x <= 0)) return std::log(x);
      guard = eOutOfDomain;
      return kMenos11356;
    case 78: return TangentOf(TanExt(x), guard);
    case 79:
      if (!(std::fabs(x) >= kOverflowThreshold)) return std::sinh(x);
      guard = eEnormousNumber;
      return x < 0 ? -k1e100 : k1e100;
    case 80:
      if (!(std::fabs(x) >= kOverflowThreshold)) return std::cosh(x);
      guard = eEnormousNumber;
      return k1e100;
    case 81: return std::tanh(x);
    case 82:
      if (!(std::fabs(x) >= 1)) return std::asin(x);
      guard = eOutOfDomain;
      return x > 0 ? kPiMedios : -kPiMedios;
    case 83:
      if (!(std::fabs(x) >= 1)) return std::acos(x);
      guard = eOutOfDomain;
      return x > 0 ? 0 : kPiFormula;
    case 84: return std::atan(x);
    case 85: return std::fabs(x);
    case 86: return CotangentOf(TanExt(x), guard);
    case 87:
      if (!(x < 1)) return std::acosh(x);
      guard = eOutOfDomain;
      return 0;
    case 88: return ArcTanhGuarded(x, guard);
    case 89: return std::asinh(x);
    default: return 0;  // not a one-operand opcode
  }
}

}  // namespace ondivex::operaciones
