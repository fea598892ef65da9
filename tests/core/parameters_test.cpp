// Parameters in formulas and bounds: how letters next to function names read, values
// bound into the spare slots, ranges, the tools' assignments, and that every formula
// that compiled without parameters compiles to the same program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/document.h"
#include "core/global.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/parameters.h"
#include "formula/surface_point.h"
#include "surface_setup.h"

namespace ondivex {
namespace {

// Pon writes a parameter's value into gParametros at the slot IndiceParametro gives for its
// letter.
class ParametrosTest : public ::testing::Test {
 protected:
  void SetUp() override { Inicializa(); }
  void TearDown() override { Liquidacion(); }
  static void Pon(char letra, extended valor) { gParametros[static_cast<std::size_t>(IndiceParametro(letra))].valor = valor; }
};

// Programs match when theActors are equal and each data element agrees in its first 10 bytes;
// bytes past those in an element are not compared.
bool MismoPrograma(const FunctionAsArray& a, const FunctionAsArray& b) {
  return a.theActors == b.theActors && std::memcmp(a.data.data(), b.data.data(), 10) == 0 &&
         [&] {
           for (std::size_t k = 0; k < a.data.size(); ++k) {
             if (std::memcmp(&a.data[k], &b.data[k], 10) != 0) return false;
           }
           return true;
         }();
}

// Each text is read as the explicit formula beside it, at u = 0.7, v = -0.4 and
// p..w = 1.5, 2.5, 0.25, -3, 0.6, 4; the value is checked against plain arithmetic too.
TEST_F(ParametrosTest, LettersBesideFunctionNamesReadAsWrittenDown) {
  // One fixed point for every case, so a text and its explicit form are evaluated at the same u, v
  // and parameter values.
  const extended u = 0.7L, v = -0.4L, p = 1.5L, q = 2.5L, r = 0.25L, s = -3, t = 0.6L, w = 4;
  const struct {
    const char* texto;
    const char* explicita;
    extended valor;
  } casos[] = {
      {"t tan(u)", "t*tan(u)", t * std::tan(u)},
      {"ttan(u)", "t*tan(u)", t * std::tan(u)},
      {"s sh(v)", "s*sinh(v)", s * std::sinh(v)},
      {"ssh(v)", "s*sinh(v)", s * std::sinh(v)},
      {"r sqrt(u)", "r*sqrt(u)", r * std::sqrt(u)},
      {"rsqrt(u)", "r*sqrt(u)", r * std::sqrt(u)},
      {"2t", "2*t", 2 * t},
      {"t(u+1)", "t*(u+1)", t * (u + 1)},
      {"th(u)", "tanh(u)", std::tanh(u)},         // a function name wins over t·h
      {"sh(v)", "sinh(v)", std::sinh(v)},
      {"tsin(u)", "t*sin(u)", t * std::sin(u)},
      {"tpi", "t*pi", t * pi},
      {"pit", "pi*t", pi * t},
      {"pq", "p*q", p * q},
      {"pqrstw", "p*q*r*s*t*w", p * q * r * s * t * w},
      {"w^2 cos(t u)", "(w^2)*cos(t*u)", w * w * std::cos(t * u)},
      {"sqr(t)", "t^2", t * t},                   // the square, not s·q·r
      {"s q r(t)", "s*q*r*t", s * q * r * t},       // blanks split the run
      {"cos(t) sinh(v)", "cos(t)*sinh(v)", std::cos(t) * std::sinh(v)},
      {"u cos(t) + v sin(t)", "u*cos(t)+v*sin(t)", u * std::cos(t) + v * std::sin(t)},
  };
  // Every parameter letter is set before each case; the chain gives p, q, r, s and t their values
  // and any other letter w's.
  for (const auto& c : casos) {
    for (char letra : kLetrasParametro) Pon(letra, letra == 'p' ? p : letra == 'q' ? q : letra == 'r' ? r
                                                 : letra == 's' ? s : letra == 't' ? t : w);
    FunctionAsArray f, g;
    ASSERT_EQ(CompilaFormulaSuperficie(c.texto, f), "") << c.texto;
    ASSERT_EQ(CompilaFormulaSuperficie(c.explicita, g), "") << c.explicita;
    // The test writes u into data slot 5 and v into slot 6 of each compiled program before
    // BlindEval.
    for (FunctionAsArray* h : {&f, &g}) {
      h->data[5] = u;
      h->data[6] = v;
    }
    const extended a = BlindEval(f), b = BlindEval(g);
    // Exact equality: the shorthand must compute the same bits as the explicit text, not merely a
    // close value.
    EXPECT_EQ(a, b) << c.texto << " against " << c.explicita;
    // The tolerance grows with the value: for t·tan(u) ≈ 0.6·0.842 ≈ 0.505 it is about 1.5e-15.
    EXPECT_NEAR(static_cast<double>(a), static_cast<double>(c.valor), 1e-15 * (1 + std::fabs(static_cast<double>(c.valor))))
        << c.texto;
  }
}

// Each text is refused with its own message: a letter before a bracket that names no function, a
// function without brackets, a letter that is neither u, v nor a parameter, and a trailing
// operator.
TEST_F(ParametrosTest, LettersThatAreNoVariableAreRefused) {
  const struct {
    const char* texto;
    const char* mensaje;
  } casos[] = {
      {"t h(u)", "Some function or variable was miswritten."},
      {"cos t", "Some function or variable was miswritten."},  // a function takes brackets
      {"x+t", "The independent variables must be: uv, and the parameters p, q, r, s, t, w"},
      {"y", "The independent variables must be: uv, and the parameters p, q, r, s, t, w"},
      {"t+", "There is a sintax defect in the formula."},
  };
  for (const auto& c : casos) {
    FunctionAsArray f;
    EXPECT_EQ(CompilaFormulaSuperficie(c.texto, f), c.mensaje) << c.texto;
  }
}

TEST_F(ParametrosTest, ReadsWhichParametersAFormulaUses) {
  const struct {
    const char* texto;
    uint32_t usados;
  } casos[] = {{"cos(u)(2+sin(v))", 0},  {"r cos(v)", 1u << 2}, {"p+w", (1u << 0) | (1u << 5)},
               {"t tan(u) + t", 1u << 4}, {"sqrt(2)", 0},       {"q s", (1u << 1) | (1u << 3)}};
  // Bit k stands for the k-th parameter in the order p, q, r, s, t, w; t used twice still sets
  // only bit 4.
  for (const auto& c : casos) {
    FunctionAsArray f;
    ASSERT_EQ(CompilaFormulaSuperficie(c.texto, f), "") << c.texto;
    EXPECT_EQ(ParametrosQueLee(f), c.usados) << c.texto;
  }
}

// A new value reaches the surface point even though the shared program of the three
// formulas keeps the work that reads neither u nor v.
TEST_F(ParametrosTest, ANewValueReachesTheSharedSurfacePoint) {
  // The three formulas share r, and the third also reads t, so one new value must reach all three.
  for (auto [f, texto] : {std::pair{&gOperador1, "cos(u)(2+r cos(v))"}, std::pair{&gOperador2, "sin(u)(2+r cos(v))"},
                          std::pair{&gOperador3, "r sin(v) + t"}}) {
    ASSERT_EQ(CompilaFormulaSuperficie(texto, *f), "");
  }
  for (extended r : {0.5L, 1.0L, 0.0L, 0.75L}) {
    Pon('r', r);
    Pon('t', 2 * r);
    // FijaParametros is called on each operator after every change of value, before the surface
    // point is read.
    for (FunctionAsArray* f : {&gOperador1, &gOperador2, &gOperador3}) FijaParametros(*f);
    const vector p = laFPar(0.3L, 1.1L);
    // The first coordinate must match plain arithmetic exactly; the third only to 1e-18, since it
    // adds 2r.
    EXPECT_EQ(p[1], std::cos(0.3L) * (2 + r * std::cos(1.1L))) << r;
    EXPECT_NEAR(static_cast<double>(p[3]), static_cast<double>(r * std::sin(1.1L) + 2 * r), 1e-18) << r;
    // The same bits as each formula alone.
    EXPECT_EQ(p[2], BlindEval(gOperador2)) << r;
  }
}

TEST_F(ParametrosTest, BoundsMayUseParametersButNotTheSurfaceVariables) {
  Pon('r', 0.5L);
  Pon('w', 3);
  const struct {
    const char* texto;
    extended valor;
    uint32_t usados;
    const char* mensaje;
  } casos[] = {
      {"-r", -0.5L, 1u << 2, ""},
      {"2 pi w", 6 * kPiFormula, 1u << 5, ""},
      {"1.5", 1.5L, 0, ""},
      {"u", 0, 0, "Only numbers, pi and the parameters p, q, r, s, t, w may be used here"},
      {"", 0, 0, "Perhaps you forgot to write something."},
  };
  for (const auto& c : casos) {
    // The 99 sentinels show that a refused text still writes 0 into both valor and usados, as the
    // empty and "u" cases expect.
    extended valor = 99;
    uint32_t usados = 99;
    EXPECT_EQ(LeeLimite(c.texto, valor, &usados), c.mensaje) << c.texto;
    EXPECT_EQ(valor, c.valor) << c.texto;
    EXPECT_EQ(usados, c.usados) << c.texto;
  }
}

TEST_F(ParametrosTest, ARangeNeedsItsMinimumBelowItsMaximum) {
  const struct {
    const char* min;
    const char* max;
    const char* mensaje;
  } casos[] = {
      {"0", "pi/2", ""},
      {"-1", "1e3", ""},
      {"1", "1", "The minimum of 't' must be less than its maximum"},
      {"2", "1", "The minimum of 't' must be less than its maximum"},
      {"t", "1", "t minimum: The independent variables must be: "},
      {"0", "", "t maximum: Perhaps you forgot to write something."},
      {"-1e4932", "1e4932", "The range of 't' is too wide"},
      {"0", "u", "t maximum: The independent variables must be: "},
  };
  for (const auto& c : casos) {
    // The sentinels 7 and 8 show that a refused range writes neither bound, while an accepted one
    // leaves minimo below maximo.
    extended minimo = 7, maximo = 8;
    EXPECT_EQ(LeeRangoParametro('t', c.min, c.max, minimo, maximo), c.mensaje) << c.min << " " << c.max;
    if (*c.mensaje != 0) {
      EXPECT_EQ(minimo, 7);  // a refused range changes nothing
      EXPECT_EQ(maximo, 8);
    } else {
      EXPECT_LT(minimo, maximo);
    }
  }
}

TEST_F(ParametrosTest, ReadsTheToolsAssignmentsAndFrameSequences) {
  const struct {
    const char* texto;
    bool bien;
    int indice;
    extended valor;
  } asignaciones[] = {{"t=0.3", true, 4, 0.3L}, {"W=pi/2", true, 5, kPiFormula / 2}, {"t=", false, -1, 0},
                      {"u=1", false, -1, 0},    {"tt=1", false, -1, 0},              {"t=1/0*1e4900", false, -1, 0},
                      {"=1", false, -1, 0},     {"t=x", false, -1, 0}};
  for (const auto& c : asignaciones) {
    int indice = -1;
    extended valor = 0;
    EXPECT_EQ(LeeAsignacionParametro(c.texto, indice, valor).empty(), c.bien) << c.texto;
    EXPECT_EQ(indice, c.indice) << c.texto;
    EXPECT_EQ(valor, c.valor) << c.texto;
  }

  Fotogramas f;
  // Both ends are included, so frame k of 60 is 0 + k·(1 − 0)/59; frame 30 gives 30/59.
  ASSERT_EQ(LeeFotogramas("t=0:1:60", f), "");
  EXPECT_EQ(f.indice, 4);
  EXPECT_EQ(f.cuantos, 60);
  EXPECT_EQ(f.Valor(0), 0);
  EXPECT_EQ(f.Valor(59), 1);  // both ends included
  EXPECT_EQ(f.Valor(30), 30.0L / 59);
  // A single frame gives the first end, 1.
  ASSERT_EQ(LeeFotogramas("r=1:0.5:1", f), "");
  EXPECT_EQ(f.Valor(0), 1);
  // Three frames of 0 to pi/2 step by (pi/2)/2, so frame 2 is pi/2.
  ASSERT_EQ(LeeFotogramas("p=0:pi/2:3", f), "");
  EXPECT_EQ(f.Valor(2), kPiFormula / 2);
  // Each text is refused: a missing count, a count of zero, a fractional or negative count, a
  // non-parameter letter, an extra field, a non-numeric end, and a count above 100000.
  for (const char* malo : {"t=0:1", "t=0:1:0", "t=0:1:1.5", "t=0:1:-3", "x=0:1:5", "t=0:1:5:6", "t=a:1:5", "t=0:1:100001"}) {
    Fotogramas g;
    EXPECT_NE(LeeFotogramas(malo, g), "") << malo;
    // A refused sequence leaves cuantos at 0.
    EXPECT_EQ(g.cuantos, 0) << malo;
  }
}

// Formulas that compile with u and v alone compile to the same program, bit for bit,
// once the parameters are allowed too; random texts over the letters, digits and signs
// of the language, and the example documents' formulas.
TEST_F(ParametrosTest, FormulasWithoutParametersCompileAsBefore) {
  // The fixed seed makes every run draw the same random texts.
  std::mt19937 azar(24);
  // The alphabet mixes the parameter letters, x and y, digits, signs, brackets, and letters that
  // spell function names, so the random texts hit the splitting of letter runs.
  const std::string alfabeto = "uvpqrstwxy0123456789.,+-*/^() sincoqrthepl[]";
  int compiladas = 0;
  for (int n = 0; n < 200000; ++n) {
    std::string texto;
    const int largo = 1 + static_cast<int>(azar() % 14);
    for (int k = 0; k < largo; ++k) texto += alfabeto[azar() % alfabeto.size()];
    FunctionAsArray antes, ahora;
    // Only texts that compile with the variables "uv" alone are kept; each must then compile the
    // same with parameters allowed.
    if (!BuildFunctionAsArray(texto, "uv", antes).empty()) continue;
    ++compiladas;
    ASSERT_EQ(CompilaFormulaSuperficie(texto, ahora), "") << texto;
    ASSERT_TRUE(MismoPrograma(antes, ahora)) << texto;
  }
  EXPECT_GT(compiladas, 1000);  // the texts are not all refused

  // Every formula of the example documents that compiles without parameters.
  std::vector<std::string> ejemplos = {kToroX, kToroY, kToroZ};
  // Every file in the examples folder beside the test data is read, and its first three document
  // lines are taken as the x, y and z formulas.
  for (const auto& archivo : std::filesystem::directory_iterator(std::string(ONDIVEX_TEST_DATA) + "/../../examples")) {
    std::ifstream in(archivo.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LineasDocumento lineas;
    ASSERT_EQ(LeeDocumento(bytes, lineas), "") << archivo.path();
    for (int k = 0; k < 3; ++k) ejemplos.push_back(lineas[static_cast<std::size_t>(k)]);
  }
  ASSERT_GT(ejemplos.size(), 30u);
  int sinParametros = 0;
  for (const std::string& texto : ejemplos) {
    {
      FunctionAsArray f;
      if (!BuildFunctionAsArray(texto, "uv", f).empty()) continue;
      ++sinParametros;
    }
    FunctionAsArray antes, ahora;
    ASSERT_EQ(BuildFunctionAsArray(texto, "uv", antes), "") << texto;
    ASSERT_EQ(CompilaFormulaSuperficie(texto, ahora), "") << texto;
    EXPECT_TRUE(MismoPrograma(antes, ahora)) << texto;
    for (FunctionAsArray* f : {&antes, &ahora}) {
      f->data[5] = 0.37L;
      f->data[6] = -1.2L;
    }
    const extended a = BlindEval(antes), b = BlindEval(ahora);
    // The two results must agree in their first 10 bytes, the same width that MismoPrograma
    // compares per element.
    EXPECT_EQ(std::memcmp(&a, &b, 10), 0) << texto;
  }
  // More than 30 example formulas must compile without parameters, so this check covers real
  // documents.
  EXPECT_GT(sinParametros, 30);
}

}  // namespace
}  // namespace ondivex
