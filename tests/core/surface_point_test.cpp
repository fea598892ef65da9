// The surface point with shared work against three plain evaluations: the same bits and
// the same guard counts, for random formulas at awkward points.
#include "formula/surface_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/global.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"

namespace ondivex {
namespace {

constexpr extended kInf = std::numeric_limits<extended>::infinity();
constexpr extended kNaN = std::numeric_limits<extended>::quiet_NaN();

bool MismosBits(extended a, extended b) { return std::memcmp(&a, &b, 10) == 0; }

std::string Hex(extended x) {
  unsigned char b[10];
  std::memcpy(b, &x, 10);
  std::string s;
  for (int i = 9; i >= 0; --i) {
    static const char* kDigits = "0123456789abcdef";
    s += kDigits[b[i] >> 4];
    s += kDigits[b[i] & 15];
  }
  return s;
}

std::string Une(std::initializer_list<std::string> partes) {
  std::string texto;
  for (const std::string& parte : partes) texto.append(parte);
  return texto;
}

// Random formula texts over every function and operator, drawn partly from a pool of
// subexpressions shared by the three formulas, so that there is work to share.
class Formulas {
 public:
  explicit Formulas(uint64_t seed) : random_(seed) {}

  void NuevoReparto() {
    pool_.clear();
    for (int i = 0; i < 5; ++i) pool_.push_back(Expresion(2));
  }

  std::string Expresion(int profundidad) {
    const int choice = Uno(profundidad <= 0 ? 3 : 10);
    if (choice == 0 || (choice == 1 && !pool_.empty() && profundidad > 0)) {
      if (!pool_.empty() && Uno(2) == 0) return pool_[Uno(static_cast<int>(pool_.size()))];
      return Hoja();
    }
    if (choice <= 2) return Hoja();
    if (choice <= 6) {
      static const char* kFunctions[] = {"sin", "cos", "tan", "cot", "exp", "sqr", "sqrt", "ln", "sh",
                                         "ch", "th", "asin", "acos", "atan", "abs", "acosh", "atanh",
                                         "asinh", "sen", "cos", "sin", "cos"};
      const char* f = kFunctions[Uno(sizeof kFunctions / sizeof *kFunctions)];
      return Une({f, "(", Expresion(profundidad - 1), ")"});
    }
    if (choice == 7) return Une({"(-", Expresion(profundidad - 1), ")"});
    static const char* kOperators[] = {"+", "-", "*", "/", "^"};
    const char* op = kOperators[Uno(5)];
    return Une({"(", Expresion(profundidad - 1), op, Expresion(profundidad - 1), ")"});
  }

 private:
  int Uno(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string Hoja() {
    static const char* kLeaves[] = {"u", "v", "u", "v", "2", "0", "1", "0.5", "3", "pi", "1000",
                                    "(1/0)", "(-1/0)", "exp(1000)", "10^(-1000)", "(0/0)", "1,5"};
    return kLeaves[Uno(sizeof kLeaves / sizeof *kLeaves)];
  }

  std::mt19937_64 random_;
  std::vector<std::string> pool_;
};

// Parameter values: the awkward ones and ordinary ones.
extended Valor(std::mt19937_64& random) {
  static const extended kAwkward[] = {
      0, -0.0L, 1, -1, 0.5L, kPiMedios, kPiFormula, k1e100, -k1e100, k1em100, -k1em100, kInf, -kInf,
      kNaN, -kNaN, 1e4000L, -1e4000L, 1e-4000L, std::numeric_limits<extended>::denorm_min(),
      std::numeric_limits<extended>::max(), std::numeric_limits<extended>::lowest(), 16777216.0L,
      16777215.5L, -16777216.0L, 1e30L, 999.99L, 1000, -1000, 2147483647.0L, -2147483648.0L, 1e-300L};
  const int choice = std::uniform_int_distribution<int>(0, 3)(random);
  if (choice == 0) return kAwkward[std::uniform_int_distribution<int>(0, std::size(kAwkward) - 1)(random)];
  if (choice == 1) {
    const extended m = std::uniform_real_distribution<double>(-1, 1)(random);
    return std::ldexp(m, std::uniform_int_distribution<int>(-200, 200)(random));
  }
  return std::uniform_real_distribution<double>(-7, 7)(random) + 1e-12L * std::uniform_real_distribution<double>(-1, 1)(random);
}

struct Resultado {
  vector punto;
  std::array<int32_t, 6> cuentas;
};

// The three formulas one by one, as laFPar gave them before it shared work.
Resultado Plain(extended u, extended v, int32_t inicio) {
  numberOfErrors.fill(inicio);
  for (FunctionAsArray* f : {&gOperador1, &gOperador2, &gOperador3}) {
    f->data[5] = u;
    f->data[6] = v;
  }
  Resultado r;
  r.punto[1] = BlindEval(gOperador1);
  r.punto[2] = BlindEval(gOperador2);
  r.punto[3] = BlindEval(gOperador3);
  r.cuentas = numberOfErrors;
  return r;
}

Resultado Shared(extended u, extended v, int32_t inicio) {
  numberOfErrors.fill(inicio);
  Resultado r;
  r.punto = laFPar(u, v);
  r.cuentas = numberOfErrors;
  return r;
}

void ExpectIguales(const Resultado& plain, const Resultado& shared, const std::string& contexto) {
  for (int k = 1; k <= 3; ++k) {
    EXPECT_TRUE(MismosBits(plain.punto[k], shared.punto[k]))
        << contexto << " coordinate " << k << ": " << Hex(plain.punto[k]) << " against " << Hex(shared.punto[k]);
  }
  EXPECT_EQ(plain.cuentas, shared.cuentas) << contexto;
}

TEST(SurfacePointTest, RandomFormulasGiveTheBitsAndCountsOfThePlainEvaluation) {
  Formulas formulas(20261216);
  std::mt19937_64 random(15);
  int compiled = 0;
  for (int trial = 0; trial < 1500 && !HasFailure(); ++trial) {
    formulas.NuevoReparto();
    std::string texts[3];
    bool ok = true;
    FunctionAsArray* globals[3] = {&gOperador1, &gOperador2, &gOperador3};
    for (int k = 0; k < 3 && ok; ++k) {
      texts[k] = formulas.Expresion(4);
      ok = BuildFunctionAsArray(texts[k], "uv", *globals[k]).empty();
    }
    if (!ok) continue;
    ++compiled;
    const std::string contexto = texts[0] + " ; " + texts[1] + " ; " + texts[2];
    // Runs of points in which u or v often keeps its bits, as along the net.
    extended u = Valor(random), v = Valor(random);
    for (int point = 0; point < 24; ++point) {
      const int keep = std::uniform_int_distribution<int>(0, 2)(random);
      if (keep != 0) u = Valor(random);
      if (keep != 1) v = Valor(random);
      // Counters from zero, and from just below their limit.
      const int32_t inicio = point % 6 == 5 ? std::numeric_limits<int32_t>::max() - 2 : 0;
      const Resultado plain = Plain(u, v, inicio);
      ExpectIguales(plain, Shared(u, v, inicio), contexto + " at u=" + Hex(u) + " v=" + Hex(v));
      EXPECT_TRUE(MismosBits(gOperador1.data[5], u) && MismosBits(gOperador3.data[6], v));
    }
    // Small nets walked row by row, with u outer and with v outer, so that the runs of the
    // inner parameter repeat; one row leaves its run for a point and comes back to it.
    extended exterior[3], interior[4];
    for (extended& x : exterior) x = Valor(random);
    for (extended& x : interior) x = Valor(random);
    const extended intruso = Valor(random);
    for (int orden = 0; orden < 2 && !HasFailure(); ++orden) {
      for (int fila = 0; fila < 3; ++fila) {
        for (int columna = 0; columna < 4; ++columna) {
          const extended fuera = exterior[fila];
          const extended dentro = fila == 2 && columna == 1 ? intruso : interior[columna];
          const extended pu = orden == 0 ? fuera : dentro, pv = orden == 0 ? dentro : fuera;
          const int32_t inicio = columna == 3 ? std::numeric_limits<int32_t>::max() - 2 : 0;
          ExpectIguales(Plain(pu, pv, inicio), Shared(pu, pv, inicio),
                        contexto + " on a net at u=" + Hex(pu) + " v=" + Hex(pv));
        }
      }
    }
  }
  EXPECT_GT(compiled, 1000);
}

TEST(SurfacePointTest, NoticesNewConstantsInTheSameLists) {
  // "2 u" and "3 u" have the same opcode list; only the constant's slot differs.
  ASSERT_EQ(BuildFunctionAsArray("sin(u)+2 u", "uv", gOperador1), "");
  ASSERT_EQ(BuildFunctionAsArray("cos(u)*v", "uv", gOperador2), "");
  ASSERT_EQ(BuildFunctionAsArray("1/0", "uv", gOperador3), "");
  ExpectIguales(Plain(0.25L, 2, 0), Shared(0.25L, 2, 0), "before");
  gOperador1.data[12] = 3;
  gOperador3.data[12] = 0;  // 1/0 becomes 0/0: still a division by zero, now 0
  gOperador3.data[11] = 5;  // a slot the lists do not read changes nothing
  ExpectIguales(Plain(0.25L, 2, 0), Shared(0.25L, 2, 0), "after new constants");
  EXPECT_EQ(laFPar(0.25L, 2)[3], 0.0L);
  ASSERT_EQ(BuildFunctionAsArray("cos(u)*v*v", "uv", gOperador2), "");
  ExpectIguales(Plain(0.25L, 2, 0), Shared(0.25L, 2, 0), "after a new formula");
}

TEST(SurfacePointTest, ListsTheCompilerNeverMakesGoThroughThePlainEvaluation) {
  ASSERT_EQ(BuildFunctionAsArray("u+v", "uv", gOperador1), "");
  ASSERT_EQ(BuildFunctionAsArray("u", "uv", gOperador2), "");
  gOperador3 = FunctionAsArray{};
  gOperador3.theActors = {2, 65, 5};  // u minus a missing operand: reads a stale entry
  uDeposit.fill(1);
  const Resultado plain = Plain(7, 1, 0);
  EXPECT_FALSE(PreparaPuntoCompartido(gOperador1, gOperador2, gOperador3));
  uDeposit.fill(1);
  ExpectIguales(plain, Shared(7, 1, 0), "a missing operand");
  gOperador3.theActors = {1, 95};  // an unknown opcode reads as 0
  ExpectIguales(Plain(7, 1, 0), Shared(7, 1, 0), "an unknown opcode");
  gOperador3 = FunctionAsArray{};  // a failed compilation: no actors, value 0
  EXPECT_TRUE(PreparaPuntoCompartido(gOperador1, gOperador2, gOperador3));
  ExpectIguales(Plain(7, 1, 0), Shared(7, 1, 0), "no actors");
}

}  // namespace
}  // namespace ondivex
