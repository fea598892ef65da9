/*
 * Checks that TextoComponente gives four significant digits padded to four decimals, drops the
 * sign of values that round to zero, writes NaN as "NaN", writes the largest magnitude in full,
 * and uses a point under a comma-decimal locale.
 */
#include "orient/projection_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace ondivex {
namespace {

TEST(ProjectionTextTest, FourSignificantDigitsFourDecimalsAndAPointInAnyLocale) {
  struct Caso {
    extended x;
    const char* texto;
  };
  const Caso casos[] = {
      {std::sqrt(0.5L), "0.7071"}, {-0.5L, "-0.5000"},  {1, "1.0000"},
      {0, "0.0000"},               {-1e-7L, "0.0000"},  {12.34567L, "12.3500"},
      {-0.012345678L, "-0.0123"},  {2, "2.0000"},       {1e6L, "1000000.0000"},
      {std::numeric_limits<extended>::quiet_NaN(), "NaN"},
  };
  // The cases still run if the German locale is missing; they then only check the current locale.
  const bool coma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  for (const Caso& c : casos) EXPECT_EQ(TextoComponente(c.x), c.texto) << static_cast<double>(c.x);
  // The widest values still come out whole.
  const std::string mayor = TextoComponente(-std::numeric_limits<extended>::max());
  EXPECT_EQ(mayor.substr(0, 6), "-11897");
  EXPECT_EQ(mayor.substr(mayor.size() - 5), ".0000");
  EXPECT_EQ(mayor.size(), 4933u + 6u);
  // The locale is reset before the skip so later tests do not run under a comma locale.
  std::setlocale(LC_ALL, "C");
  if (!coma) GTEST_SKIP() << "no de_DE.UTF-8 locale: checked under C only";
}

}  // namespace
}  // namespace ondivex
