/*
 * These tests check the integer conversions Redondea, Trunca, Piso, Techo and EnteroDeDoble
 * against hand-picked cases, then against std::nearbyint, trunc, floor and ceil over a grid of
 * values near integers, halves and the saturation thresholds. Results beyond ±kSaturado,
 * infinities and NaN clamp to ±kSaturado, with NaN going to +kSaturado. EsFinito and the exact
 * bits of a few constants are checked too.
 */
#include "core/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace ondivex {
namespace {

struct Case {
  extended x;
  int32_t round, trunc, floor, ceil;
};

TEST(Numeric, ConversionsRoundTruncateAndSaturate) {
  const extended inf = std::numeric_limits<extended>::infinity();
  const extended nan = std::numeric_limits<extended>::quiet_NaN();
  // Redondea rounds halves to even: 0.5 → 0, 1.5 → 2, 2.5 → 2, -2.5 → -2. Since 2147483647
  // saturates, kSaturado lies at or below the int32 maximum.
  const Case cases[] = {
      {0.5L, 0, 0, 0, 1},
      {1.5L, 2, 1, 1, 2},
      {2.5L, 2, 2, 2, 3},
      {-0.5L, 0, 0, -1, 0},
      {-2.5L, -2, -2, -3, -2},
      {-2.7L, -3, -2, -3, -2},
      {351.49999L, 351, 351, 351, 352},
      {1e100L, kSaturado, kSaturado, kSaturado, kSaturado},
      {-1e100L, -kSaturado, -kSaturado, -kSaturado, -kSaturado},
      {inf, kSaturado, kSaturado, kSaturado, kSaturado},
      {-inf, -kSaturado, -kSaturado, -kSaturado, -kSaturado},
      {nan, kSaturado, kSaturado, kSaturado, kSaturado},
      {2147483647.0L, kSaturado, kSaturado, kSaturado, kSaturado},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Redondea(c.x), c.round) << c.x;
    EXPECT_EQ(Trunca(c.x), c.trunc) << c.x;
    EXPECT_EQ(Piso(c.x), c.floor) << c.x;
    EXPECT_EQ(Techo(c.x), c.ceil) << c.x;
  }
  // Whole doubles, as the renderers' decisions in double find them, and what saturates.
  const struct {
    double x;
    int32_t entero;
  } enteros[] = {{0, 0}, {-3, -3}, {351, 351}, {536870911, 536870911}, {1e100, kSaturado},
                 {-1e100, -kSaturado}, {2147483648.0, kSaturado}, {double(inf), kSaturado},
                 {double(-inf), -kSaturado}, {double(nan), kSaturado}};
  // 536870911 = 2^29 − 1 comes back unchanged.
  for (const auto& e : enteros) EXPECT_EQ(EnteroDeDoble(e.x), e.entero) << e.x;
  // Sums and differences of two saturated values still fit in 32 bits.
  EXPECT_LE(int64_t{kSaturado} * 2, int64_t{std::numeric_limits<int32_t>::max()});
}

TEST(Numeric, AgreeWithTheLibraryRoundingsOverTheWholeRange) {
  // Near and exactly at integers, halves, tiny fractions at both ends of the 64-bit
  // significand, and the saturation thresholds.
  std::vector<extended> xs;
  for (extended base : {0.0L, 1.0L, 2.0L, 5.0L, 351.0L, 25000.0L, 32767.0L, 1073741823.0L, 1073741824.0L,
                        2147483647.0L, 2147483648.0L, 4294967296.0L, 1e18L}) {
    // 0x1p-60 is close to the limit of extended's precision next to bases near 2^60, such as 1e18.
    for (extended d : {0.0L, 0.5L, 0.25L, 0.75L, 1e-3L, 1e-9L, 0x1p-40L, 0x1p-60L, 0.4999999999999999999L}) {
      for (extended s : {1.0L, -1.0L}) {
        xs.push_back(s * (base + d));
        xs.push_back(s * (base - d));
      }
    }
  }
  // This mirrors the clamp the conversions are expected to apply to the library's whole result.
  auto saturate = [](extended whole) -> int64_t {
    if (whole >= kSaturado) return kSaturado;
    if (whole <= -kSaturado) return -kSaturado;
    return static_cast<int64_t>(whole);
  };
  for (extended x : xs) {
    // Under the default to-nearest rounding mode, nearbyint sends halves to even, matching the
    // cases above.
    EXPECT_EQ(Redondea(x), saturate(std::nearbyint(x))) << x;
    EXPECT_EQ(Trunca(x), saturate(std::trunc(x))) << x;
    EXPECT_EQ(Piso(x), saturate(std::floor(x))) << x;
    EXPECT_EQ(Techo(x), saturate(std::ceil(x))) << x;
  }
}

TEST(Numeric, EsFinito) {
  // The test expects extended to hold 1e4000 as a finite value.
  EXPECT_TRUE(EsFinito(1e4000L));
  EXPECT_FALSE(EsFinito(std::numeric_limits<extended>::infinity()));
  EXPECT_FALSE(EsFinito(std::numeric_limits<extended>::quiet_NaN()));
}

TEST(Numeric, ConstantsKeepTheirBits) {
  // kPiFormula differs from pi in its last digits, and both are compared bit for bit.
  EXPECT_EQ(kPiFormula, 3.141592653589793238296L);
  EXPECT_NE(kPiFormula, pi);
  EXPECT_EQ(pi, 3.14159265358979323846264338327950288L);
  EXPECT_EQ(k1e100, 1e100L);
  EXPECT_EQ(k1em100, 1e-100L);
  EXPECT_EQ(kMenos11356, -11356.0L);
}

}  // namespace
}  // namespace ondivex
