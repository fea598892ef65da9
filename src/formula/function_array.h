// FunctionAsArray: a compiled formula, a fixed-size value copied as a whole.
#pragma once

#include <array>
#include <cstdint>

#include "core/extended.h"

namespace ondivex {

inline constexpr int kMaxActors = 255;  // theActors holds a count and up to 254 opcodes
inline constexpr int kMaxData = 47;     // last value slot

using MedSizeStr = std::array<uint8_t, 256>;     // byte 0: count n; bytes 1..n: opcodes
using IniData = std::array<extended, kMaxData + 1>;  // value slots 0..47

struct FunctionAsArray {
  MedSizeStr theActors{};  // breadth-first opcodes, each node's arg2 before its arg1
  IniData data{};          // slots 0..10 the variables p..z (u = 5, v = 6), 11 pi, 12..47 constants
};

}  // namespace ondivex
