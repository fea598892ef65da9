// The double arithmetic of the scans and fills decides only what extended arithmetic
// would decide: wherever it gives a floor or an integer part, it is the extended one.
#include "render/double_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "core/numeric.h"

namespace ondivex {
namespace {

// The extended value the scans and fills compute at column i of a row, and of a plane.
extended EnFila(extended base, extended h, extended paso, int32_t i) { return base + (i - h) * paso; }
extended EnPlano(extended q, extended h, extended v, extended porColumna, extended porFila, int32_t i, int32_t j) {
  const extended fila = q + (j - v) * porFila;
  return fila + (i - h) * porColumna;
}

// Checks one row at column i: a floor or integer part given in double must be the
// extended one. Returns whether double decided.
bool Comprueba(const FilaDoble& f, extended exacto, int32_t i) {
  if (!f.valida) return false;
  const double q = ValorEnDoble(f, i);
  int32_t piso = 0, entera = 0;
  const bool decidePiso = PisoEnDoble(f, q, piso);
  const bool decideEntera = EnteraEnDoble(f, q, entera);
  EXPECT_EQ(decidePiso, decideEntera);
  if (decidePiso) {
    EXPECT_EQ(piso, Piso(exacto)) << static_cast<double>(exacto);
  }
  if (decideEntera) {
    EXPECT_EQ(entera, Trunca(exacto)) << static_cast<double>(exacto);
  }
  return decidePiso;
}

struct Caso {
  const char* que;
  extended base, h, paso;
  int32_t i;
  bool enDoble;  // whether double may decide it
};

// Values whose double rounding reaches the next integer, or leaves one, or lies beyond
// double's range or the saturation: double alone would give another floor or integer
// part for each of them, so they are left to extended arithmetic. Beside them, values
// double represents closely enough to decide, and integers that are exactly the value
// of a plane without steps.
const Caso kCasos[] = {
    {"just below an integer", 1000 - std::ldexp(1.0L, -50), 0, 0, 7, false},
    {"just above an integer", 1000 + std::ldexp(1.0L, -50), 0, 0, 7, false},
    {"just below a negative integer", -1000 - std::ldexp(1.0L, -50), 0, 0, 7, false},
    {"just above a negative integer", -1000 + std::ldexp(1.0L, -50), 0, 0, 7, false},
    {"exactly an integer", 25000, 0, 0, 3, true},
    {"exactly a negative integer", -3, 0, 0, 3, true},
    {"an integer from a zero step off a far vertex", 5, std::ldexp(1.0L, 2000), 0, 3, false},
    {"an integer from a tiny step", -3, 0, std::ldexp(1.0L, -200), 3, false},
    {"a step landing on an integer", 10, 2.5L, 0.4L, 5, false},
    {"a step landing just short of one", 10, 2.5L, 0.4L - std::ldexp(1.0L, -62), 5, false},
    {"a subnormal step from zero", 0, 0, std::ldexp(1.0L, -1070), 100, false},
    {"an extended base beyond double's range", std::ldexp(1.0L, 2000), 0, 0, 1, false},
    {"a value past the saturation", std::ldexp(1.0L, 40), 0, 0, 1, false},
    {"a step that overflows on a large column", 0, 0, std::ldexp(1.0L, 30), 1000, false},
    {"not a number", std::numeric_limits<extended>::quiet_NaN(), 0, 0, 1, false},
    {"an infinite step", 0, 0, std::numeric_limits<extended>::infinity(), 1, false},
    {"just below zero, exact in double", -std::ldexp(1.0L, -70), 0, 0, 3, true},
    {"just above zero, exact in double", std::ldexp(1.0L, -70), 0, 0, 3, true},
    {"an extended step below double's range", 0.5L, 0, std::ldexp(1.0L, -16000), 100, true},
    {"a quarter short of 12", 10.25L, 0, 0.5L, 3, true},
    {"a quarter above −8", -10.25L, 1, 0.5L, 6, true},
};

TEST(DoubleRows, DecidesOnlyWhatExtendedArithmeticDecides) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.que);
    const extended exacto = EnFila(c.base, c.h, c.paso, c.i);
    EXPECT_EQ(Comprueba(PreparaFilaDoble(c.base, c.h, c.paso, 1055), exacto, c.i), c.enDoble)
        << static_cast<double>(exacto);
  }
}

// Random rows and planes of the sizes the pictures have, with values crowded near
// integers (on them, a few ulps off, or anywhere), compared with extended arithmetic;
// most must be decided in double, or the filter would buy nothing.
TEST(DoubleRows, RandomRowsAndPlanesAgreeWithExtendedArithmetic) {
  std::mt19937_64 azar(12345);
  std::uniform_int_distribution<int32_t> columna(0, 1055), entero(-40000, 40000), exponente(-80, -2);
  std::uniform_real_distribution<double> real(-2000, 2000);
  auto cercaDeUnEntero = [&]() -> extended {
    const extended n = entero(azar);
    switch (azar() % 3) {
      case 0: return n;
      case 1: return n + ((azar() & 1) ? 1 : -1) * std::ldexp(1.0L, exponente(azar));
      default: return n + extended(real(azar)) / 7;
    }
  };
  auto paso = [&]() -> extended {
    switch (azar() % 4) {
      case 0: return 0;
      case 1: return 1 / extended(entero(azar) | 1);
      default: return extended(real(azar)) / 997;
    }
  };
  int decididas = 0, total = 0;
  for (int n = 0; n < 200000; ++n) {
    const int32_t i = columna(azar), j = columna(azar);
    const extended h = extended(real(azar)) / 3, v = extended(real(azar)) / 3;
    if (n % 2 == 0) {
      const extended base = cercaDeUnEntero(), p = paso();
      decididas += Comprueba(PreparaFilaDoble(base, h, p, 1055), EnFila(base, h, p, i), i);
    } else {
      const extended q = cercaDeUnEntero(), pc = paso(), pf = paso();
      const PlanoDoble plano = PreparaPlanoDoble(q, h, v, pc, pf, 1055);
      decididas += Comprueba(FilaDelPlano(plano, j), EnPlano(q, h, v, pc, pf, i, j), i);
    }
    ++total;
    if (HasFailure()) return;
  }
  EXPECT_GT(decididas, total / 2);
}

// The switch the tests use to compare both arithmetics leaves every row to extended.
TEST(DoubleRows, SwitchedOffNothingIsDecidedInDouble) {
  gDecisionesEnDoble = false;
  EXPECT_FALSE(PreparaFilaDoble(10.25L, 0, 0.5L, 1055).valida);
  EXPECT_FALSE(PreparaPlanoDoble(10.25L, 0, 0, 0.5L, 0.5L, 1055).valido);
  gDecisionesEnDoble = true;
  EXPECT_TRUE(PreparaFilaDoble(10.25L, 0, 0.5L, 1055).valida);
}

}  // namespace
}  // namespace ondivex
