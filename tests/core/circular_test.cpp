/*
 * Checks the extended-precision circular functions SinExt, CosExt and TanExt against the standard
 * library, measured in units of the last place, over growing argument ranges. Exact values at
 * zero, precision near the zeros and library results for huge, infinite and NaN arguments are
 * checked separately. SinCosExt must give the same bits as SinExt and CosExt called alone, and the
 * x87 helper X87SinCos must match X87Sin and X87Cos bit for bit on reduced arguments.
 */
#include "formula/circular.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

namespace ondivex {
namespace {

// Distance between two values in units of the last place of `reference`.
long double Ulps(extended value, extended reference) {
  // Handles equal values first, so two identical infinities give 0 instead of a NaN from
  // subtracting them.
  if (value == reference) return 0;
  const extended r = std::fabs(reference);
  // The ulp is the gap from |reference| up to the next representable value, so the error is
  // measured on the reference's own scale.
  const extended ulp = std::nextafter(r, std::numeric_limits<extended>::infinity()) - r;
  return std::fabs(value - reference) / ulp;
}

TEST(Circular, AgreesWithTheLibraryToAFewUlps) {
  std::mt19937_64 random(7);
  for (const extended range : {1.0L, 10.0L, 1e4L, 1.6e7L}) {
    std::uniform_real_distribution<double> pick(-static_cast<double>(range), static_cast<double>(range));
    long double worstSin = 0, worstCos = 0, worstTan = 0;
    for (int i = 0; i < 20000; ++i) {
      // The small second term gives x bits beyond a double's significand, which a double draw
      // alone could not.
      const extended x = pick(random) + pick(random) * 1e-13L;
      worstSin = std::max(worstSin, Ulps(SinExt(x), std::sin(x)));
      worstCos = std::max(worstCos, Ulps(CosExt(x), std::cos(x)));
      worstTan = std::max(worstTan, Ulps(TanExt(x), std::tan(x)));
    }
    EXPECT_LE(worstSin, 4) << "range " << static_cast<double>(range);
    EXPECT_LE(worstCos, 4) << "range " << static_cast<double>(range);
    EXPECT_LE(worstTan, 6) << "range " << static_cast<double>(range);
  }
}

TEST(Circular, QuadrantsZerosAndArgumentsBeyondTheReduction) {
  EXPECT_EQ(SinExt(0), 0);
  EXPECT_EQ(CosExt(0), 1);
  EXPECT_EQ(TanExt(0), 0);
  // Near the zeros of sin the result keeps its relative precision.
  EXPECT_LE(Ulps(SinExt(pi), std::sin(pi)), 2);
  EXPECT_LE(Ulps(CosExt(pi / 2), std::cos(pi / 2)), 2);
  // sin(-3π/2) is exactly 1, so the exact value is the reference here.
  EXPECT_LE(Ulps(SinExt(-3 * pi / 2), 1), 1);
  // Large, infinite and NaN arguments are the library's.
  const extended huge = 1e30L;
  EXPECT_EQ(SinExt(huge), std::sin(huge));
  EXPECT_EQ(TanExt(huge), std::tan(huge));
  EXPECT_TRUE(std::isnan(SinExt(std::numeric_limits<extended>::infinity())));
  EXPECT_TRUE(std::isnan(CosExt(std::numeric_limits<extended>::quiet_NaN())));
}

TEST(Circular, SineAndCosineTogetherHaveTheBitsOfEachAlone) {
  // Compares the 10 bytes of sign, exponent and significand, so padding is ignored and signed
  // zeros and NaN payloads must match bit for bit.
  const auto same = [](extended a, extended b) { return std::memcmp(&a, &b, 10) == 0; };
  std::mt19937_64 random(11);
  int differ = 0;
  // The x87 unit on reduced arguments: every exponent down to the denormals, with random
  // significands, and the ends of the reduced range.
  for (int i = 0; i < 400000; ++i) {
    const int exponent = i < 300000 ? std::uniform_int_distribution<int>(-70, 0)(random)
                                    : std::uniform_int_distribution<int>(-16445, -70)(random);
    // Setting bit 63 makes a full 64-bit significand, so r lies in [2^(exponent-1), 2^exponent);
    // for example, exponent 0 gives r in [0.5, 1).
    extended r = std::ldexp(static_cast<extended>(random() | (uint64_t{1} << 63)), exponent - 64);
    if (r > 0.8L) r = std::fmod(r, 0.8L);
    if (random() & 1) r = -r;
    extended s, c;
    circular_detail::X87SinCos(r, s, c);
    if (!same(s, circular_detail::X87Sin(r)) || !same(c, circular_detail::X87Cos(r))) ++differ;
  }
  EXPECT_EQ(differ, 0) << "fsincos differs from fsin and fcos";
  // The whole routine, every quadrant, and arguments past the reduction.
  std::uniform_real_distribution<double> pick(-1e4, 1e4);
  for (int i = 0; i < 200000; ++i) {
    extended x = i % 4 == 0 ? std::ldexp(pick(random), std::uniform_int_distribution<int>(-60, 60)(random))
                            : pick(random) + pick(random) * 1e-13L;
    // Every thousandth argument is a multiple of π/4, so quadrant boundaries are tested.
    if (i % 1000 == 0) x = (i / 1000) * pi / 4;
    extended s, c;
    SinCosExt(x, s, c);
    if (!same(s, SinExt(x)) || !same(c, CosExt(x))) ++differ;
  }
  for (const extended x : {0.0L, -0.0L, 16777216.0L, 1e30L, std::numeric_limits<extended>::infinity(),
                           std::numeric_limits<extended>::quiet_NaN()}) {
    extended s, c;
    SinCosExt(x, s, c);
    if (!same(s, SinExt(x)) || !same(c, CosExt(x))) ++differ;
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace ondivex
