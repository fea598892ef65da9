#include "formula/evaluator.h"

#include <cmath>
#include <limits>

#include "core/global.h"
#include "formula/circular.h"
#include "formula/compiler.h"

namespace ondivex {

std::array<extended, 256> uDeposit{};
std::array<int32_t, 6> numberOfErrors{};

namespace {

constexpr extended kOverflowThreshold = 1000;
constexpr extended kInt32Low = -2147483648.0L;
constexpr extended kInt32High = 2147483647.0L;

inline void Count(int32_t kind) {
  if (numberOfErrors[kind] < std::numeric_limits<int32_t>::max()) ++numberOfErrors[kind];
}

// e^t, or a substitute once abs(t) reaches the threshold.
extended GuardedExp(extended t) {
  if (!(std::fabs(t) >= kOverflowThreshold)) return std::exp(t);
  Count(eEnormousNumber);
  return t > 0 ? k1e100 : k1em100;
}

extended Power(extended a, extended b) {
  if (a > 0) return GuardedExp(b * std::log(a));
  if (a == 0) return 0;
  if (a < 0) {
    // A negative base takes only whole exponents of the 32-bit range.
    const extended k = std::nearbyint(b);
    if (b == k && k >= kInt32Low && k <= kInt32High) {
      const extended magnitude = GuardedExp(b * std::log(-a));
      return std::fmod(k, 2.0L) != 0 ? -magnitude : magnitude;
    }
    Count(eOutOfDomain);
    return 0;
  }
  return a;  // NaN
}

extended Cotangent(extended x) {
  const extended t = TanExt(x);
  if (std::fabs(t) <= k1em100) {
    Count(eEnormousNumber);
    return t >= 0 ? k1e100 : -k1e100;
  }
  return 1 / t;
}

extended ArcTanhGuarded(extended x) {
  if (!(std::fabs(x) > 1)) {
    // At exactly +-1 the largest finite value, not an infinity.
    if (std::fabs(x) == 1) return std::copysign(std::numeric_limits<extended>::max(), x);
    return std::atanh(x);
  }
  Count(eOutOfDomain);
  return x > 0 ? k1e100 : -k1e100;
}

}  // namespace

extended BlindEval(const FunctionAsArray& theF) {
  const uint8_t* actors = theF.theActors.data();
  const int n = actors[0];
  if (n == 0) return 0;
  extended* deposit = uDeposit.data();
  // The read cursor is a byte, so every index stays inside the 256 entries.
  uint8_t r = static_cast<uint8_t>(n);
  auto take1 = [&]() {
    const extended x = deposit[r];
    r = static_cast<uint8_t>(r - 1);
    return x;
  };
  for (int i = n; i >= 1; --i) {
    const uint8_t op = actors[i];
    if (op <= kMaxData) {
      deposit[i] = theF.data[op];
      continue;
    }
    extended value;
    if (op <= 68 || op == 70 || op == 71) {
      // arg1 on top, arg2 just below it.
      const extended a = deposit[r];
      const extended b = deposit[static_cast<uint8_t>(r - 1)];
      r = static_cast<uint8_t>(r - 2);
      switch (op) {
        case 64: value = a + b; break;
        case 65: value = a - b; break;
        case 66: value = a * b; break;
        case 67:
          if (b != 0) {
            value = a / b;
          } else {
            Count(eDivisionByZero);
            value = a * k1e100;
          }
          break;
        case 68: value = Power(a, b); break;
        case 70: value = -a + b; break;
        case 71: value = -a - b; break;
        default: value = 0; break;  // opcodes 48..63 never occur
      }
    } else {
      const extended x = take1();
      switch (op) {
        case 69: value = -x; break;
        case 72: value = CosExt(x); break;
        case 73: value = SinExt(x); break;
        case 74:
          if (!(x >= kOverflowThreshold)) {
            value = std::exp(x);
          } else {
            Count(eEnormousNumber);
            value = k1e100;
          }
          break;
        case 75: value = x * x; break;
        case 76:
          if (!(x < 0)) {
            value = std::sqrt(x);
          } else {
            Count(eSqRtOfNeg);
            value = 0;
          }
          break;
        case 77:
          if (!(x <= 0)) {
            value = std::log(x);
          } else {
            Count(eOutOfDomain);
            value = kMenos11356;
          }
          break;
        case 78:
          value = TanExt(x);
          if (value > k1e100) {
            Count(eEnormousNumber);
            value = k1e100;
          }
          break;
        case 79:
          if (!(std::fabs(x) >= kOverflowThreshold)) {
            value = std::sinh(x);
          } else {
            Count(eEnormousNumber);
            value = x < 0 ? -k1e100 : k1e100;
          }
          break;
        case 80:
          if (!(std::fabs(x) >= kOverflowThreshold)) {
            value = std::cosh(x);
          } else {
            Count(eEnormousNumber);
            value = k1e100;
          }
          break;
        case 81: value = std::tanh(x); break;
        case 82:
          if (!(std::fabs(x) >= 1)) {
            value = std::asin(x);
          } else {
            Count(eOutOfDomain);
            value = x > 0 ? kPiMedios : -kPiMedios;
          }
          break;
        case 83:
          if (!(std::fabs(x) >= 1)) {
            value = std::acos(x);
          } else {
            Count(eOutOfDomain);
            value = x > 0 ? 0 : kPiFormula;
          }
          break;
        case 84: value = std::atan(x); break;
        case 85: value = std::fabs(x); break;
        case 86: value = Cotangent(x); break;
        case 87:
          if (!(x < 1)) {
            value = std::acosh(x);
          } else {
            Count(eOutOfDomain);
            value = 0;
          }
          break;
        case 88: value = ArcTanhGuarded(x); break;
        case 89: value = std::asinh(x); break;
        default:  // opcodes above 89 never occur; read as a value
          r = static_cast<uint8_t>(r + 1);
          value = 0;
          break;
      }
    }
    deposit[i] = value;
  }
  return deposit[1];
}

void SetErrorCountToZero() { numberOfErrors.fill(0); }

uint64_t gEvaluacionesSuperficie = 0;

vector laFPar(extended u, extended uve) {
  ++gEvaluacionesSuperficie;
  for (FunctionAsArray* f : {&gOperador1, &gOperador2, &gOperador3}) {
    f->data[5] = u;
    f->data[6] = uve;
  }
  vector p;
  p[1] = BlindEval(gOperador1);
  p[2] = BlindEval(gOperador2);
  p[3] = BlindEval(gOperador3);
  return p;
}

vector laF2Par(const vector2& aqui) { return laFPar(aqui[1], aqui[2]); }

std::string LeeCampoConstante(const std::string& laCuerda, extended& valor) {
  valor = 0;
  FunctionAsArray constante;
  const std::string aviso = BuildFunctionAsArray(laCuerda, "", constante);
  if (aviso.empty()) valor = BlindEval(constante);
  return aviso;
}

}  // namespace ondivex
