#include "core/numeric.h"

#include <gtest/gtest.h>

#include <limits>

namespace ondivex {
namespace {

struct Case {
  extended x;
  int32_t round, trunc, floor, ceil;
};

TEST(Numeric, ConversionsRoundTruncateAndSaturate) {
  const extended inf = std::numeric_limits<extended>::infinity();
  const extended nan = std::numeric_limits<extended>::quiet_NaN();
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
  // Sums and differences of two saturated values still fit in 32 bits.
  EXPECT_GT(int64_t{kSaturado} * 2, int64_t{0});
  EXPECT_LE(int64_t{kSaturado} * 2, int64_t{std::numeric_limits<int32_t>::max()} + 1);
}

TEST(Numeric, EsFinito) {
  EXPECT_TRUE(EsFinito(1e4000L));
  EXPECT_FALSE(EsFinito(std::numeric_limits<extended>::infinity()));
  EXPECT_FALSE(EsFinito(std::numeric_limits<extended>::quiet_NaN()));
}

TEST(Numeric, ConstantsKeepTheirBits) {
  EXPECT_EQ(kPiFormula, 3.141592653589793238296L);
  EXPECT_NE(kPiFormula, pi);
  EXPECT_EQ(pi, 3.14159265358979323846264338327950288L);
  EXPECT_EQ(k1e100, 1e100L);
  EXPECT_EQ(k1em100, 1e-100L);
  EXPECT_EQ(kMenos11356, -11356.0L);
}

}  // namespace
}  // namespace ondivex
