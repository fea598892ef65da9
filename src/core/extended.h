// The precision of every coordinate and formula value: the 80-bit x87 real.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace ondivex {

using extended = long double;

static_assert(std::numeric_limits<extended>::digits == 64,
              "extended must be the 80-bit x87 type (64-bit significand)");

// An extended real from its sign-and-exponent field and its 64-bit significand,
// so that constants keep exactly the bits the program has always used.
constexpr extended ExtendedFromBits(uint16_t signAndExponent, uint64_t significand) {
  struct Bits {
    uint64_t significand;
    uint16_t signAndExponent;
    uint16_t padding[3];
  };
  return std::bit_cast<extended>(Bits{significand, signAndExponent, {0, 0, 0}});
}

// pi as the formula language has always read it (3.141592653589793238296); also the
// evaluator's substitute for arccos out of domain.
inline constexpr extended kPiFormula = ExtendedFromBits(0x4000, 0xC90FDAA22168C234ull);
// pi as the x87 unit loads it, the program's own constant `pi`.
inline constexpr extended pi = ExtendedFromBits(0x4000, 0xC90FDAA22168C235ull);
// The evaluator's substitute values.
inline constexpr extended k1e100 = ExtendedFromBits(0x414B, 0x924D692CA61BE758ull);
inline constexpr extended k1em100 = ExtendedFromBits(0x3EB2, 0xDFF9772470297EBDull);
inline constexpr extended kMenos11356 = ExtendedFromBits(0xC00C, 0xB170000000000000ull);
inline constexpr extended kPiMedios = ExtendedFromBits(0x3FFF, 0xC90FDAA22168C236ull);

// Copies the ten bytes of an extended real with two integer moves. An 80-bit load and
// store costs several times that, and a 16-byte copy of a value just stored by the x87
// unit waits for the store to complete.
inline void CopiaExtended(extended& destino, const extended& origen) {
  uint64_t significand;
  uint16_t signAndExponent;
  std::memcpy(&significand, &origen, 8);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&origen) + 8, 2);
  std::memcpy(&destino, &significand, 8);
  std::memcpy(reinterpret_cast<char*>(&destino) + 8, &signAndExponent, 2);
}

}  // namespace ondivex
