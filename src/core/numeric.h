// The only way a real becomes an integer in this program.
//
// A formula can yield NaN, an infinity or 1e100 anywhere, and casting such a value
// to an integer is undefined behaviour. These helpers saturate to +-kSaturado (2^30,
// far outside every picture and buffer, and small enough that sums and differences
// of two of them still fit in 32 bits) and map NaN to +kSaturado, which is "far
// away": a hidden depth, a pixel outside every panel.
#pragma once

#include <cstdint>

#include "core/extended.h"

namespace ondivex {

inline constexpr int32_t kSaturado = int32_t{1} << 30;

// Nearest integer, halves to even (the default rounding mode).
int32_t Redondea(extended x);
// Integer part: truncates toward zero.
int32_t Trunca(extended x);
// Largest integer not above x.
int32_t Piso(extended x);
// Smallest integer not below x.
int32_t Techo(extended x);

// True for a number that is neither NaN nor an infinity.
inline bool EsFinito(extended x) {
  return x == x && x - x == 0;
}

}  // namespace ondivex
