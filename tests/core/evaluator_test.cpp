/*
 * Tests the formula evaluator. Each formula is compiled by BuildFunctionAsArray into a
 * FunctionAsArray, its arguments go into data entries 5 and 6, and BlindEval runs it. The tests
 * check the substitute values and per-kind counts in numberOfErrors that guarded operations leave,
 * extended-precision agreement with the C++ math library, and that unguarded overflow and NaN pass
 * through without a count. They also cover counter saturation and reset, and behaviour on action
 * lists the compiler never builds. A fixture compiles three formulas into gOperador1..3 for laFPar
 * and laF2Par, and LeeCampoConstante is checked as a reader of constant fields.
 */
#include "formula/evaluator.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "core/global.h"
#include "formula/compiler.h"

namespace ondivex {
namespace {

constexpr extended kMaxExtended = std::numeric_limits<extended>::max();

// Compiles with the variables u and v, which the compiled actions read from data entries 5 and 6.
// Compiling clears the counters, so the counts checked after each call come from that formula
// alone.
extended Eval(const std::string& text, extended u = 0, extended v = 0) {
  FunctionAsArray f;
  const std::string message = BuildFunctionAsArray(text, "uv", f);
  EXPECT_EQ(message, "") << text;
  f.data[5] = u;
  f.data[6] = v;
  return BlindEval(f);
}

struct GuardCase {
  std::string text;
  extended expected;
  // Exactly this kind, out of kinds 1 to 5, must read 1 after the evaluation, and every other kind
  // must read 0.
  int32_t counted;  // guard kind counted once, or eThereIsNoError
  // The bound is tolerance times |expected|, so the default 0 demands exact equality. For "2^3^2"
  // it allows 64e-17.
  extended tolerance = 0;  // relative; powers go through e^(b ln a)
};

TEST(BlindEvalTest, GuardsGiveTheirSubstitutesAndCount) {
  // The precedence cases show the grammar. "2^3^2" gives 64, so powers group from the left as
  // (2^3)^2. "-2^2" gives -4, so unary minus binds looser than ^. "2 3" gives 6, so juxtaposition
  // multiplies. A negative base takes an integer exponent only within the int32 range: 2147483647
  // passes, 2147483648 is out of domain.
  const GuardCase cases[] = {
      {"1/0", k1e100, eDivisionByZero},
      {"-1/0", -k1e100, eDivisionByZero},
      {"0/0", 0, eDivisionByZero},
      {"6/3", 2, eThereIsNoError},
      {"0^0", 0, eThereIsNoError},
      {"0^(-1)", 0, eThereIsNoError},
      {"(-2)^3", -8, eThereIsNoError},
      {"(-2)^2", 4, eThereIsNoError},
      {"(-8)^(1/3)", 0, eOutOfDomain},
      {"10^1000", k1e100, eEnormousNumber},
      {"10^(-1000)", k1em100, eEnormousNumber},
      {"(-10)^1001", -k1e100, eEnormousNumber},
      {"(-10)^(-1000)", k1em100, eEnormousNumber},
      {"(-1)^2147483647", -1, eThereIsNoError},
      {"(-1)^(-2147483648)", 1, eThereIsNoError},
      {"(-1)^2147483648", 0, eOutOfDomain},
      {"(-1)^(-2147483649)", 0, eOutOfDomain},
      {"(-1)^100000000000000000000", 0, eOutOfDomain},
      {"(-1)^(-0.5)", 0, eOutOfDomain},
      {"exp(1000)", k1e100, eEnormousNumber},
      {"exp(999)", std::exp(999.0L), eThereIsNoError},
      {"sqrt(-1)", 0, eSqRtOfNeg},
      {"sqrt(0)", 0, eThereIsNoError},
      {"ln(0)", kMenos11356, eOutOfDomain},
      {"ln(-1)", kMenos11356, eOutOfDomain},
      {"ln(1)", 0, eThereIsNoError},
      {"asin(2)", kPiMedios, eOutOfDomain},
      {"asin(1)", kPiMedios, eOutOfDomain},
      {"asin(-2)", -kPiMedios, eOutOfDomain},
      {"asin(-1)", -kPiMedios, eOutOfDomain},
      {"acos(2)", 0, eOutOfDomain},
      {"acos(1)", 0, eOutOfDomain},
      {"acos(-2)", kPiFormula, eOutOfDomain},
      {"acosh(0.5)", 0, eOutOfDomain},
      {"acosh(1)", 0, eThereIsNoError},
      {"atanh(2)", k1e100, eOutOfDomain},
      {"atanh(-2)", -k1e100, eOutOfDomain},
      {"atanh(1)", kMaxExtended, eThereIsNoError},
      {"atanh(-1)", -kMaxExtended, eThereIsNoError},
      {"sh(1000)", k1e100, eEnormousNumber},
      {"sh(-1000)", -k1e100, eEnormousNumber},
      {"ch(-1000)", k1e100, eEnormousNumber},
      {"ch(1000)", k1e100, eEnormousNumber},
      {"cot(0)", k1e100, eEnormousNumber},
      {"cot(-0)", k1e100, eEnormousNumber},
      {"tan(0)", 0, eThereIsNoError},
      {"abs(-3)", 3, eThereIsNoError},
      {"sqr(-3)", 9, eThereIsNoError},
      {"2^3^2", 64, eThereIsNoError, 1e-17L},
      {"8-4-2", 2, eThereIsNoError},
      {"8/4/2", 1, eThereIsNoError},
      {"8/4*2", 4, eThereIsNoError},
      {"-2^2", -4, eThereIsNoError},
      {"(-2)^2", 4, eThereIsNoError},
      {"-2+3", 1, eThereIsNoError},
      {"-2-3", -5, eThereIsNoError},
      {"-2*3+1", -5, eThereIsNoError},
      {"2 3", 6, eThereIsNoError},
      {"u**2", 0, eThereIsNoError},
  };
  for (const auto& c : cases) {
    const extended value = Eval(c.text);
    EXPECT_LE(std::fabs(value - c.expected), c.tolerance * std::fabs(c.expected))
        << c.text << " gave " << static_cast<double>(value);
    // Kind 0 is not checked here; SetErrorCountToZero is checked over kinds 0 to 5 further down.
    for (int kind = 1; kind <= 5; ++kind) {
      EXPECT_EQ(numberOfErrors[kind], kind == c.counted ? 1 : 0) << c.text << " kind " << kind;
    }
  }
}

TEST(BlindEvalTest, ComputesTheFunctionsInExtendedPrecision) {
  // Volatile, so that the expected values come from the run-time library too.
  volatile extended uStore = 0.3L;
  volatile extended vStore = -1.7L;
  const extended u = uStore;
  const extended v = vStore;
  // The circular functions are the program's own (within a few ulps of the library's,
  // see circular_test); everything else must match the library exactly.
  const struct {
    std::string text;
    extended expected;
    int ulps;
  } cases[] = {
      {"cos(u)", std::cos(u), 4},      {"sin(v)", std::sin(v), 4},
      {"exp(v)", std::exp(v), 0},      {"sqrt(u)", std::sqrt(u), 0},
      {"ln(u)", std::log(u), 0},       {"tan(v)", std::tan(v), 4},
      {"sinh(v)", std::sinh(v), 0},    {"cosh(v)", std::cosh(v), 0},
      {"tanh(v)", std::tanh(v), 0},    {"asin(u)", std::asin(u), 0},
      {"acos(u)", std::acos(u), 0},    {"atan(v)", std::atan(v), 0},
      {"abs(v)", std::fabs(v), 0},     {"cot(v)", 1 / std::tan(v), 4},
      {"acosh(-v)", std::acosh(-v), 0}, {"atanh(u)", std::atanh(u), 0},
      {"asinh(v)", std::asinh(v), 0},  {"u^v", std::exp(v * std::log(u)), 0},
      {"u+2*v", u + 2 * v, 0},         {"cos(u)(2+sin(v))", std::cos(u) * (2 + std::sin(v)), 8},
      {"sin(u)(2-sin(v))", std::sin(u) * (2 - std::sin(v)), 8}, {"-u^2", -std::exp(2 * std::log(u)), 0},
      {"exp(-5000)", std::exp(-5000.0L), 0},
  };
  for (const auto& c : cases) {
    const extended got = Eval(c.text, u, v);
    if (c.ulps == 0) {
      EXPECT_EQ(got, c.expected) << c.text;
    } else {
      EXPECT_LE(std::fabs(got - c.expected), c.ulps * std::numeric_limits<extended>::epsilon() * std::fabs(c.expected))
          << c.text;
    }
    for (int kind = 1; kind <= 5; ++kind) EXPECT_EQ(numberOfErrors[kind], 0) << c.text;
  }
  // exp(-5000) is about 3.4e-2172. It is positive and below 1e-2171, so extended keeps its range
  // here instead of flushing to zero as double would.
  EXPECT_GT(Eval("exp(-5000)"), 0.0L);
  EXPECT_LT(Eval("exp(-5000)"), 1e-2171L);
}

TEST(BlindEvalTest, UnguardedOverflowGivesNonFiniteValuesThatPassThrough) {
  std::string product = "exp(999)";
  // Thirteen factors give e^12987, beyond the extended maximum of about e^11356, so the product
  // overflows to infinity without any guard firing.
  for (int i = 0; i < 12; ++i) product += "*exp(999)";
  EXPECT_EQ(Eval(product), std::numeric_limits<extended>::infinity());
  EXPECT_EQ(Eval("-" + product), -std::numeric_limits<extended>::infinity());
  // inf - inf, then every function of NaN, stays NaN without a count.
  for (const std::string f : {"sin", "cos", "tan", "cot", "sqrt", "ln", "exp", "sh", "ch", "th",
                              "asin", "acos", "atan", "abs", "acosh", "atanh", "asinh", "sqr"}) {
    // product minus product is inf minus inf, a NaN, which every listed function must pass on with
    // no count.
    const extended value = Eval(f + "(" + product + "-" + product + ")");
    EXPECT_TRUE(std::isnan(value)) << f;
    for (int kind = 1; kind <= 5; ++kind) EXPECT_EQ(numberOfErrors[kind], 0) << f;
  }
  EXPECT_TRUE(std::isnan(Eval("sin(" + product + ")")));
  EXPECT_TRUE(std::isnan(Eval("(" + product + "-" + product + ")^2")));
  // A zero base gives 0 even with a NaN exponent, in line with 0^0 and 0^(-1) giving 0 above.
  EXPECT_EQ(Eval("0^(" + product + "-" + product + ")"), 0.0L);
  // Circular functions of huge arguments give some number or NaN, never a crash.
  const extended huge = Eval("sin(10^999)") + Eval("tan(2^4000)") + Eval("cot(2^16000)");
  // Any finite sum up to 1e101 passes, as does NaN. The check is only that huge arguments return.
  EXPECT_TRUE(std::isnan(huge) || std::fabs(huge) < 1e101L);
}

TEST(BlindEvalTest, CountersSaturateAndCompilingResetsThem) {
  // The counter starts at the int32 maximum so the test can see that compiling clears it and that
  // a later count does not wrap.
  numberOfErrors[eDivisionByZero] = std::numeric_limits<int32_t>::max();
  FunctionAsArray f;
  ASSERT_EQ(BuildFunctionAsArray("1/u", "uv", f), "");
  EXPECT_EQ(numberOfErrors[eDivisionByZero], 0);
  numberOfErrors[eDivisionByZero] = std::numeric_limits<int32_t>::max();
  // data[5] is never set, so u is 0 and 1/u is a division by zero. The counter then stays at the
  // maximum instead of overflowing.
  EXPECT_EQ(BlindEval(f), k1e100);
  EXPECT_EQ(numberOfErrors[eDivisionByZero], std::numeric_limits<int32_t>::max());
  BlindEval(f);
  SetErrorCountToZero();
  for (int kind = 0; kind <= 5; ++kind) EXPECT_EQ(numberOfErrors[kind], 0);
}

TEST(BlindEvalTest, EmptyOrForeignListsGiveANumberWithoutStrayReads) {
  // A default-constructed list evaluates to 0.
  EXPECT_EQ(BlindEval(FunctionAsArray{}), 0.0L);
  // Lists the compiler never makes (operators without operands, unused opcodes) still
  // read and write only the scratch entries; the result is entry 1.
  FunctionAsArray garbage;
  // Fills the whole list with each opcode in turn, entry 0 being 255, and refills the scratch
  // entries with 1 each time. The result must be whatever entry 1 ends up holding.
  for (int op = 0; op < 256; ++op) {
    uDeposit.fill(1);
    garbage.theActors.fill(static_cast<uint8_t>(op));
    garbage.theActors[0] = 255;
    const extended value = BlindEval(garbage);
    // NaN never equals itself, so a NaN result matches only through isnan on both sides.
    EXPECT_TRUE(value == uDeposit[1] || (std::isnan(value) && std::isnan(uDeposit[1]))) << op;
  }
  // Entry 1 now holds 1, so the expected result is 7 - 1 = 6.
  uDeposit.fill(1);
  garbage.theActors = {2, 65, 5};  // u minus a missing operand
  garbage.data[5] = 7;
  EXPECT_EQ(BlindEval(garbage), 6.0L);  // the missing operand is the stale entry 1
}

class SurfaceTest : public ::testing::Test {
 protected:
  // Inicializa must succeed before the global operators are compiled; TearDown undoes it with
  // Liquidacion.
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    ASSERT_EQ(BuildFunctionAsArray("cos(u)(2+sin(v))", "uv", gOperador1), "");
    ASSERT_EQ(BuildFunctionAsArray("sin(u)(2-sin(v))", "uv", gOperador2), "");
    ASSERT_EQ(BuildFunctionAsArray("cos(v)", "uv", gOperador3), "");
  }
  void TearDown() override { Liquidacion(); }
};

TEST_F(SurfaceTest, LaFParEvaluatesTheThreeFormulasAndKeepsTheArguments) {
  volatile extended uStore = 1.25L;
  volatile extended vStore = -0.5L;
  const extended u = uStore;
  const extended v = vStore;
  const vector p = laFPar(u, v);
  // This is an absolute bound: 8 ulps scaled by 3, the largest magnitude these formulas reach,
  // since |2 ± sin v| ≤ 3.
  const extended tolerance = 8 * std::numeric_limits<extended>::epsilon() * 3;
  EXPECT_NEAR(p[1], std::cos(u) * (2 + std::sin(v)), tolerance);
  EXPECT_NEAR(p[2], std::sin(u) * (2 - std::sin(v)), tolerance);
  EXPECT_NEAR(p[3], std::cos(v), tolerance);
  // A bare BlindEval reproducing p exactly shows that laFPar left u and v stored in each operator,
  // as the loop below checks.
  EXPECT_EQ(BlindEval(gOperador1), p[1]);
  EXPECT_EQ(BlindEval(gOperador2), p[2]);
  EXPECT_EQ(BlindEval(gOperador3), p[3]);
  for (const FunctionAsArray* f : {&gOperador1, &gOperador2, &gOperador3}) {
    EXPECT_EQ(f->data[5], u);
    EXPECT_EQ(f->data[6], v);
  }
  vector2 aqui;
  aqui[1] = u;
  aqui[2] = v;
  // laF2Par takes its arguments as components 1 and 2 of a vector2 and must give the identical
  // vector.
  EXPECT_EQ(laF2Par(aqui), p);
}

TEST(LeeCampoConstanteTest, ReadsConstantFormulas) {
  const struct {
    std::string text;
    extended value;
    std::string message;
  } cases[] = {
      {"2 pi", 2 * kPiFormula, ""},
      {"pi/2", kPiFormula / 2, ""},
      {"sqrt(2)", std::sqrt(2.0L), ""},
      {"1,5", 1.5L, ""},
      {"1/0", k1e100, ""},
      {"-3", -3, ""},
      {"", 0, "Perhaps you forgot to write something."},
      {"u", 0, "The independent variables must be: "},
      {"2*-3", 0, "There is a sintax defect in the formula."},
  };
  for (const auto& c : cases) {
    // Starting from 99 shows whether the reader writes the value even when it returns an error
    // message.
    extended value = 99;
    EXPECT_EQ(LeeCampoConstante(c.text, value), c.message) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(LeeCampoConstanteTest, TwoPiReadsAsTheFormulaLanguagePi) {
  extended value = 0;
  EXPECT_EQ(LeeCampoConstante("2 pi", value), "");
  char text[40];
  // 19 significant digits are enough to tell the extended 2π apart from the double one.
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 19);
  EXPECT_EQ(std::string(text, written.ptr), "6.283185307179586477");
}

TEST(LeeCampoConstanteTest, NumbersIgnoreACommaLocale) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
  }
  extended comma = 0;
  extended point = 0;
  const std::string commaMessage = LeeCampoConstante("2,5", comma);
  const std::string pointMessage = LeeCampoConstante("2.5", point);
  extended precise = 0;
  LeeCampoConstante("0.1", precise);
  // The locale is restored before any check, so the rest of the run uses the C locale whatever
  // these checks find.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(commaMessage, "");
  EXPECT_EQ(pointMessage, "");
  EXPECT_EQ(comma, 2.5L);
  EXPECT_EQ(point, 2.5L);
  // "0.1" must come out as the nearest extended value, not a double widened to extended.
  EXPECT_EQ(precise, 0.1L);
}

}  // namespace
}  // namespace ondivex
