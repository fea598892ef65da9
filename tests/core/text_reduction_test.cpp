/*
 * Tests the text front end of the formula compiler and the messages of BuildFunctionAsArray.
 * UnifyChars turns typed text into a normalised upper-case form in uReduced. ReduceSymbols then
 * rewrites that form into one-character symbols, storing each distinct constant in uData. The
 * helpers work through shared globals: Unify writes uFunctionText before UnifyChars reads it, and
 * each test reads uReduced or uData right after the call that filled them. The remaining tests
 * cover the number reader, exponent notation, the table of function spellings, the splitting of
 * letter runs and the ready-made parser tables.
 */
#include "formula/text_reduction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/evaluator.h"

namespace ondivex {
namespace {

// Constant symbols are the character codes 124 ("|"), 125 ("}"), ...
constexpr char kC12 = '|';
// Second distinct constant of a formula; '{' (123) is pi in uData[11] and '|' (124) is uData[12],
// so a symbol's code is its data slot plus 112, e.g. "2u+2+3" gives 2 the symbol '|' and 3 the
// symbol '}'.
constexpr char kC13 = '}';

// Returns UnifyChars' error number, 0 on success, and leaves the normalised text in uReduced.
int32_t Unify(const std::string& text) {
  // UnifyChars takes no argument and reads this global, so it must be set before the call.
  uFunctionText = text;
  return UnifyChars();
}

// Runs the first two passes; returns the error number.
int32_t Reduce(const std::string& text) {
  // ReduceSymbols is run only after a successful unification, because uReduced holds no usable
  // normalised text otherwise.
  int32_t e = Unify(text);
  return e != 0 ? e : ReduceSymbols();
}

// One typed text and the normalised text UnifyChars must give for it.
struct UnifyCase {
  std::string typed;
  std::string normalised;
};

// A '*' is inserted between a number and a letter, a letter and a digit, and around parentheses,
// but not between two letters ("uv" stays "UV" until ReduceSymbols splits it). A leading minus
// becomes '#', a leading plus vanishes, "," and "'" become '.', and any bracket becomes a
// parenthesis. An E right after a digit and before a digit stays in the number as "e", while a
// blank before it ("2 E5") makes it a letter.
TEST(UnifyCharsTest, NormalisesCharactersAndAddsImplicitProducts) {
  const UnifyCase cases[] = {
      {"2 pi", "2*PI"},
      {"2u", "2*U"},
      {"u2", "U*2"},
      {"2 3", "2*3"},
      {"23", "23"},
      {"cos(u)(2+sin(v))", "COS(U)*(2+SIN(V))"},
      {"(u)v", "(U)*V"},
      {"u v", "U*V"},
      {"uv", "UV"},
      {"sin (u)", "SIN(U)"},
      {"2(u)", "2*(U)"},
      {"(u)2", "(U)*2"},
      {"(u)(v)", "(U)*(V)"},
      {"u**2", "U^2"},
      {"u^2", "U^2"},
      {"-u^2", "#U^2"},
      {"(-u)^2", "(#U)^2"},
      {"+u", "U"},
      {"(+u)", "(U)"},
      {"u+-v", "U+-V"},
      {"2,5", "2.5"},
      {"2'5", "2.5"},
      {"2.5", "2.5"},
      {"[u}", "(U)"},
      {"{u]", "(U)"},
      {"u\\v", "U/V"},
      {"u/v", "U/V"},
      {"\tu\r", "U"},
      {"Pi", "PI"},
      {"2 E5", "2*E*5"},
      {"2E5", "2e5"},
      {"2.5e-7u", "2.5e-7*U"},
      {"1e+3 2", "1e+3*2"},
      {"2exp(u)", "2*EXP(U)"},
      {"2e\txp(u)", "2*EXP(U)"},
      {"1e\t3", "1e3"},
  };
  // Every case must both succeed and give exactly its normalised text; the typed text labels any
  // failure.
  for (const auto& c : cases) {
    EXPECT_EQ(Unify(c.typed), 0) << c.typed;
    EXPECT_EQ(uReduced, c.normalised) << c.typed;
  }
}

// Texts holding only blanks and plus signs count as empty. Parentheses are checked for count and
// order. Control characters, DEL, bytes above 127 and the listed punctuation are refused.
TEST(UnifyCharsTest, RefusesBadCharactersParenthesesAndEmptyTexts) {
  struct Case {
    std::string typed;
    int32_t error;
  };
  std::vector<Case> cases = {
      {"", eNothingWritten},     {"   ", eNothingWritten},  {"+", eNothingWritten},
      {" \t\r+ ", eNothingWritten}, {"(u", eBadParentheses}, {"u)", eBadParentheses},
      {"u)(", eBadParentheses},  {"((u)", eBadParentheses}, {"u\nv", eBadCharacters},
      {"u\x01", eBadCharacters}, {"u\x7f", eBadCharacters}, {"u\xc3\xa9", eBadCharacters},
      {"\"", eBadCharacters},
  };
  // Each forbidden sign sits between two variables so it is judged mid-formula; '#' is refused
  // when typed although UnifyChars itself writes it for negation.
  for (char c : std::string("!#$%&:;<=>?_~@|`")) cases.push_back({std::string("u") + c + "v", eBadCharacters});
  for (const auto& c : cases) EXPECT_EQ(Unify(c.typed), c.error) << c.typed;
}

// 255 u's pass because the 255th character is the last one read, while 256 u's fail because the
// 255th character is written with one still unread.
TEST(UnifyCharsTest, NormalisedTextMayReach254Characters) {
  // The text is too long only when the normalised form passes 254 characters while input remains.
  EXPECT_EQ(Unify(std::string(254, 'u')), 0);
  // The whole run survives unchanged, with no '*' added between letters.
  EXPECT_EQ(uReduced.size(), 254u);
  EXPECT_EQ(Unify(std::string(255, 'u')), 0);
  EXPECT_EQ(Unify(std::string(256, 'u')), eExpressionTooLarge);
  // 2 2 2 ... normalises to 2*2*2..., two characters per input pair.
  std::string spaced;
  for (int i = 0; i < 128; ++i) spaced += "2 ";
  // 128 pairs of "2 " are 256 input characters; the 128th '2' brings the output to 255 ("2" plus
  // 127 times "*2") while its blank is still unread.
  EXPECT_EQ(Unify(spaced), eExpressionTooLarge);
  // Unbalanced parentheses win over the length.
  EXPECT_EQ(Unify(std::string(300, '(')), eBadParentheses);
}

// One typed text and the symbol text ReduceSymbols must leave in uReduced.
struct ReduceCase {
  std::string typed;
  std::string reduced;
};

// Variables come back in lower case, function names as their code letters ('B' for sin) and
// numbers as constant symbols. A letter run is split into variables, pi and a final function name
// ("ppi" gives "p*{"). A number written with pi's digits becomes pi's own symbol '{'.
TEST(ReduceSymbolsTest, ReplacesNumbersNamesAndVariablesBySymbols) {
  const ReduceCase cases[] = {
      {"u+2*v", std::string("u+") + kC12 + "*v"},
      {"2 pi", std::string(1, kC12) + "*{"},
      {"2pi", std::string(1, kC12) + "*{"},
      {"pi2", std::string("{*") + kC12},
      {"pi", "{"},
      {"uv", "u*v"},
      {"piu", "{*u"},
      {"ppi", "p*{"},
      {"usin(v)", "u*B(v)"},
      {"sin(v)", "B(v)"},
      {"u(v+1)", std::string("u*(v+") + kC12 + ")"},
      {"pi(u)", "{*(u)"},
      {"xcosh(u)", "x*I(u)"},
      {"pasin(u)", "p*K(u)"},
      {"arccosh(u)", "P(u)"},
      {"2u+2+3", std::string(1, kC12) + "*u+" + kC12 + "+" + kC13},
      {"0.5", std::string(1, kC12)},
      {"3.141592653589793238296", "{"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Reduce(c.typed), 0) << c.typed;
    EXPECT_EQ(uReduced, c.reduced) << c.typed;
  }
  // Pi always sits in slot 11, ahead of the typed constants.
  EXPECT_EQ(uData[11], kPiFormula);
}

// The second 3 reuses slot 12, so 0.5 is the third distinct value and lands in slot 14.
TEST(ReduceSymbolsTest, StoresConstantsInOrderOfFirstAppearance) {
  ASSERT_EQ(Reduce("3+1.25u+3+0.5"), 0);
  EXPECT_EQ(uData[12], 3.0L);
  EXPECT_EQ(uData[13], 1.25L);
  EXPECT_EQ(uData[14], 0.5L);
}

// Numbers need digits on both sides of a single point. Letter runs must split into known
// variables, pi and a function followed by a parenthesis; "2 E5" fails here because the blank made
// E a letter.
TEST(ReduceSymbolsTest, RefusesMiswrittenNumbersAndNames) {
  const struct {
    std::string typed;
    int32_t error;
  } cases[] = {
      {"2.5.1", eBadNumber},   {"2.", eBadNumber},     {".5", eBadNumber},
      {"u.5", eBadNumber},     {"2.(u)", eBadNumber},  {"2 E5", eBadFunctionOrVariables},
      {"sinu", eBadFunctionOrVariables}, {"sin u", eBadFunctionOrVariables},
      {"cos", eBadFunctionOrVariables},  {"bsin(u)", eBadFunctionOrVariables},
      {"a", eBadFunctionOrVariables},
  };
  for (const auto& c : cases) EXPECT_EQ(Reduce(c.typed), c.error) << c.typed;
}

// Slots 12 to 47 take 36 distinct constants, the symbols '|' (124) up to code 159.
TEST(ReduceSymbolsTest, HoldsThirtySixDistinctConstants) {
  std::string text = "1";
  // Builds "1+2+...+36", each term a new value.
  for (int k = 2; k <= 36; ++k) text.append("+").append(std::to_string(k));
  ASSERT_EQ(Reduce(text), 0);
  // The symbol of 36, the 36th constant, is the last value code.
  EXPECT_EQ(static_cast<unsigned char>(uReduced.back()), kLastValueCode);
  EXPECT_EQ(uData[47], 36.0L);
  EXPECT_EQ(Reduce(text + "+1+36+2"), 0);  // repeats share their symbols
  // A 37th distinct value has no slot left.
  EXPECT_EQ(Reduce(text + "+37"), eTooMuchConstants);
  // The number equal to pi folds into '{', so it takes none of the 36 slots.
  EXPECT_EQ(Reduce("pi+3.141592653589793238296+" + text), 0);  // a number equal to pi is pi
}

// Here pos is the 1-based place of the character in c, with its first digit already read.
TEST(InNumberTest, ReadsDigitsAndOnePoint) {
  const std::string text = "u+12.5*3";
  char c = '1';
  std::size_t pos = 3;
  EXPECT_EQ(inNumber(text, c, pos), 12.5L);
  // inNumber stops on the number's last digit: place 6 is the '5', and the '*' is left for the
  // caller.
  EXPECT_EQ(pos, 6u);
  EXPECT_EQ(c, '5');

  const std::string bad = "1.2.3";
  c = '1';
  pos = 1;
  inNumber(bad, c, pos);
  // A second point marks the number bad by setting c to '?'.
  EXPECT_EQ(c, '?');

  const std::string whole = "007";
  c = '0';
  pos = 1;
  EXPECT_EQ(inNumber(whole, c, pos), 7.0L);
  // Leading zeros are read as digits: "007" is 7, and pos moves to its third character.
  EXPECT_EQ(pos, 3u);
}

// Exponents may be signed, upper or lower case, have leading zeros, or follow a comma decimal
// point. Values down to 1e-4931 and up to 1.18e4932 are read in extended precision. A blank or tab
// may separate E, sign and digits in this reader.
TEST(ExponentNotationTest, NumbersWithAnExponentReadAsTheirValue) {
  const struct {
    const char* text;
    extended value;
  } cases[] = {
      {"1e30", 1e30L},        {"2.5E-7", 2.5e-7L},     {"1e+3", 1000.0L},     {"1E3", 1000.0L},
      {"2,5e3", 2500.0L},     {"1e0", 1.0L},           {"1e-0", 1.0L},        {"007e2", 700.0L},
      {"0e99999", 0.0L},      {"-1e3", -1000.0L},      {"2 1e3", 2000.0L},    {"1e3 2", 2000.0L},
      {"1e3(2)", 2000.0L},    {"(1e3)2", 2000.0L},     {"1e-4931", 1e-4931L},
      {"1.18e4932", 1.18e4932L}, {"1e\t+\t3", 1000.0L}, {"3.5e2pi", 350 * kPiFormula},
      {"0.1e1", 1.0L},        {"1e00000000000000000003", 1000.0L},
  };
  for (const auto& c : cases) {
    extended v = -1;
    EXPECT_EQ(LeeCampoConstante(c.text, v), "") << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  // In a formula the exponent's digits end the number: 1e3u is 1000·u.
  FunctionAsArray f;
  ASSERT_EQ(BuildFunctionAsArray("1e3u", "uv", f), "");
  f.data[5] = 2;
  // u is read from data slot 5, so setting it to 2 gives 1000·2.
  EXPECT_EQ(BlindEval(f), 2000.0L);
}

// "1e5000", "1e-4940" and "1.19e4932" pass the range of extended and are refused as miswritten
// numbers.
TEST(ExponentNotationTest, TextsAtTheBorder) {
  const std::string numero = "There is a miswritten number.";
  const std::string nombre = "Some function or variable was miswritten.";
  const struct {
    const char* text;
    std::string message;
  } cases[] = {
      // An E after a number's digit that is not followed by a letter must start an
      // exponent with digits.
      {"3.5e", numero},  {"1e", numero},     {"1E", numero},       {"2e-u", numero},
      {"1e+", numero},   {"1e+u", numero},   {"1e 5", numero},     {"1e+ 5", numero},
      {"1e(u)", numero}, {"(1e)", numero},   {"1e*u", numero},     {"1e3.5", numero},
      {"1e3e2", numero}, {"1e--3", numero},  {"2.e3", numero},     {"1e5000", numero},
      {"1e-5000", numero}, {"1e-4940", numero}, {"1.19e4932", numero},
      // A blank separates the E from the number, and an E before a letter is a letter.
      {"2 e5", nombre},  {"2eu", nombre},    {"2ex(u)", nombre},   {"u e3", nombre},
      {"e3", nombre},
  };
  for (const auto& c : cases) {
    FunctionAsArray f;
    EXPECT_EQ(BuildFunctionAsArray(c.text, "uv", f), c.message) << c.text;
  }
}

// The program of a formula in which an E follows a number, as it compiled before
// exponents were read: the same bytes as the formula written with an explicit product.
TEST(ExponentNotationTest, FormulasThatCompiledBeforeKeepTheirProgram) {
  // Each pair must compile to the same actors and the same constant slots from 11 up.
  const struct {
    const char* text;
    const char* explicitForm;
  } cases[] = {
      {"2exp(u)", "2*exp(u)"},         {"2EXP(u)", "2*exp(u)"},       {"2 exp(u)", "2*exp(u)"},
      {"2exp (u)", "2*exp(u)"},        {"3.5exp(-u)", "3.5*exp(-u)"}, {"2e\txp(u)", "2*exp(u)"},
      {"u2exp(v)", "u*2*exp(v)"},      {"(1)exp(u)", "(1)*exp(u)"},   {"1,5exp(u)2", "1.5*exp(u)*2"},
      {"2exp(3exp(u))", "2*exp(3*exp(u))"}, {"10^30", "10^30"},        {"2 3", "2*3"},
  };
  for (const auto& c : cases) {
    FunctionAsArray a, b;
    ASSERT_EQ(BuildFunctionAsArray(c.text, "uv", a), "") << c.text;
    ASSERT_EQ(BuildFunctionAsArray(c.explicitForm, "uv", b), "") << c.explicitForm;
    EXPECT_EQ(a.theActors, b.theActors) << c.text;
    for (int k = 11; k <= kMaxData; ++k) EXPECT_EQ(a.data[k], b.data[k]) << c.text << " slot " << k;
  }
  // 2exp(u) is the product node, the exponential and the constant 2, then u.
  FunctionAsArray f;
  ASSERT_EQ(BuildFunctionAsArray("2exp(u)", "uv", f), "");
  // The first element counts the four that follow: 74 is exp ('C' − 'A' + 72), 12 is the slot
  // holding 2 and 5 is u's slot.
  const MedSizeStr expected{4, 66, 74, 12, 5};
  EXPECT_EQ(f.theActors, expected);
  EXPECT_EQ(f.data[12], 2.0L);
}

// Nested or bracketed, a text past the length limit gets the length message once its brackets
// balance over the whole text.
TEST(CompilerMessagesTest, ALongFormulaWithBalancedBracketsIsTooLong) {
  std::string sum = "(u";
  while (sum.size() < 300) sum += "+(u)";
  const std::string message = "This is an expression too long.";
  FunctionAsArray f;
  EXPECT_EQ(BuildFunctionAsArray(sum + ")", "uv", f), message);
  EXPECT_EQ(BuildFunctionAsArray("sin(" + std::string(300, 'u') + ")", "uv", f), message);
  EXPECT_EQ(BuildFunctionAsArray("[" + std::string(300, 'u') + "}", "uv", f), message);
  // Brackets that do not balance over the whole text are still the fault.
  EXPECT_EQ(BuildFunctionAsArray(sum, "uv", f), "Check, please, the parentheses.");
  EXPECT_EQ(BuildFunctionAsArray(sum + "))", "uv", f), "Check, please, the parentheses.");
  // ")(" has matching counts but closes before it opens, so it is still a parentheses fault.
  EXPECT_EQ(BuildFunctionAsArray(std::string(300, 'u') + ")(", "uv", f), "Check, please, the parentheses.");
}

// uKnownFunc is 1-based, and several spellings share one code letter, e.g. SIN and SEN both give
// 'B'.
TEST(KnownFunctionsTest, TableHoldsEverySpellingInOrder) {
  const struct {
    const char* spelling;
    char code;
  } rows[kMaxNumOfNames] = {
      {"COS", 'A'},     {"SIN", 'B'},     {"SEN", 'B'},     {"EXP", 'C'},     {"SQR", 'D'},
      {"SQRT", 'E'},    {"LN", 'F'},      {"LOG", 'F'},     {"TG", 'G'},      {"TAN", 'G'},
      {"SH", 'H'},      {"SINH", 'H'},    {"CH", 'I'},      {"COSH", 'I'},    {"TH", 'J'},
      {"TANH", 'J'},    {"ARCSEN", 'K'},  {"ASEN", 'K'},    {"ARCSIN", 'K'},  {"ASIN", 'K'},
      {"ARCCOS", 'L'},  {"ACOS", 'L'},    {"ARCOS", 'L'},   {"ARCTG", 'M'},   {"ARCTAN", 'M'},
      {"ATAN", 'M'},    {"ABS", 'N'},     {"COTG", 'O'},    {"COTAN", 'O'},   {"COT", 'O'},
      {"ARGCH", 'P'},   {"ACOSH", 'P'},   {"ARCCOSH", 'P'}, {"ARCTANH", 'Q'}, {"ARGTANH", 'Q'},
      {"ARGTH", 'Q'},   {"ATANH", 'Q'},   {"ARCSINH", 'R'}, {"ASINH", 'R'},   {"ARGSH", 'R'},
      {"ARGSINH", 'R'}, {"ARGCOSH", 'P'},
  };
  for (int i = 0; i < kMaxNumOfNames; ++i) {
    EXPECT_EQ(uKnownFunc[i + 1].theText, rows[i].spelling) << i + 1;
    EXPECT_EQ(IdentifyFunction(rows[i].spelling), rows[i].code) << rows[i].spelling;
    // Every spelling is recognised in a formula, lower case and after a variable.
    std::string lower = rows[i].spelling;
    // The case shift by offset works because every spelling is upper-case letters only.
    for (char& ch : lower) ch = static_cast<char>(ch - 'A' + 'a');
    FunctionAsArray f;
    EXPECT_EQ(BuildFunctionAsArray(lower + "(u)", "uv", f), "") << lower;
    // A function's actor is its code letter minus 'A' plus 72, e.g. COS ('A') gives 72.
    EXPECT_EQ(f.theActors[1], rows[i].code - 'A' + 72) << lower;
    EXPECT_EQ(BuildFunctionAsArray("v" + lower + "(u)", "uv", f), "") << lower;
    // The count of four is the product, v, the function and u, so "v" was split off as a variable.
    EXPECT_EQ(f.theActors[0], 4) << lower;
  }
  // IdentifyFunction matches only whole upper-case spellings; lower case, empty text or extra
  // letters give '?'.
  EXPECT_EQ(IdentifyFunction("cos"), '?');
  EXPECT_EQ(IdentifyFunction(""), '?');
  EXPECT_EQ(IdentifyFunction("COSX"), '?');
}

// The flag goes in as whether '(' follows the run and comes out true when the run ends in a
// function name. An empty result means the run cannot be split, e.g. SINU, or SIN with no
// parenthesis after it.
TEST(FactorizeTextTest, SplitsLetterRuns) {
  const struct {
    std::string run;
    bool beforeParenthesis;
    std::string result;
    bool function;
  } cases[] = {
      {"UV", false, "u*v", false},    {"PIU", false, "{*u", false},   {"PPI", false, "p*{", false},
      {"USIN", true, "u*B", true},    {"SIN", true, "B", true},       {"SINU", false, "", false},
      {"XCOSH", true, "x*I", true},   {"PASIN", true, "p*K", true},   {"U", true, "u", false},
      {"UV", true, "u*v", false},     {"SIN", false, "", false},      {"PI", true, "{", false},
      {"ARGCOSH", true, "P", true},   {"UARCTANH", true, "u*Q", true}, {"PIPI", false, "{*{", false},
  };
  for (const auto& c : cases) {
    bool may = c.beforeParenthesis;
    EXPECT_EQ(FactorizeText(c.run, may), c.result) << c.run;
    EXPECT_EQ(may, c.function) << c.run;
  }
}

TEST(InitializeParserTest, TablesAreReadyWithoutACallAndACallChangesNothing) {
  EXPECT_EQ(uAttribution[static_cast<unsigned char>('u')], pieceClass::varSymb);
  EXPECT_EQ(uStdMessages[eNothingWritten], "Perhaps you forgot to write something.");
  InitializeParser();
  // The 48 value symbols run from 112 to 159, the constant slots 0 to 47 shifted by 112.
  EXPECT_EQ(valueSymbolsList.size(), 48u);
  EXPECT_EQ(static_cast<unsigned char>(valueSymbolsList.front()), 112);
  EXPECT_EQ(static_cast<unsigned char>(valueSymbolsList.back()), 159);
  EXPECT_EQ(uKnownFunc[kMaxNumOfNames].theText, "ARGCOSH");
  const struct {
    int code;
    pieceClass cls;
  } classes[] = {{'(', pieceClass::openParent},    {')', pieceClass::closeParent},
                 {'^', pieceClass::operationSymb}, {'#', pieceClass::negation},
                 {'{', pieceClass::constantSymb},  {159, pieceClass::constantSymb},
                 {'p', pieceClass::varSymb},       {'Z', pieceClass::functionSymb},
                 {'o', pieceClass::badThing},      {'.', pieceClass::badThing},
                 {'5', pieceClass::badThing},      {160, pieceClass::badThing}};
  // Digits, '.' and lower-case letters other than the variables are bad classes here, since
  // ReduceSymbols has replaced them before classes are read.
  for (const auto& c : classes) EXPECT_EQ(uAttribution[c.code], c.cls) << c.code;
}

TEST(CompilerMessagesTest, EveryErrorHasItsMessage) {
  std::string tooMany = "1";
  // The 37 distinct values overflow the 36 constant slots.
  for (int k = 2; k <= 37; ++k) tooMany.append("+").append(std::to_string(k));
  const struct {
    std::string text;
    std::string allowed;
    std::string message;
  } cases[] = {
      {"2.5.1", "uv", "There is a miswritten number."},
      {"2.", "uv", "There is a miswritten number."},
      {".5", "uv", "There is a miswritten number."},
      {"u!", "uv", "You did use a character not allowed."},
      {"sinu", "uv", "Some function or variable was miswritten."},
      {"sin u", "uv", "Some function or variable was miswritten."},
      {"2E5u", "uv", ""},
      {"2 E5", "uv", "Some function or variable was miswritten."},
      {"1e", "uv", "There is a miswritten number."},
      {"(u", "uv", "Check, please, the parentheses."},
      {"u)", "uv", "Check, please, the parentheses."},
      {tooMany, "uv", "I cannot cope with so much constants."},
      {"2*-u", "uv", "There is a sintax defect in the formula."},
      {"2^-1", "uv", "There is a sintax defect in the formula."},
      {"()", "uv", "There is a sintax defect in the formula."},
      {"u+", "uv", "There is a sintax defect in the formula."},
      {"(*u)", "uv", "There is a sintax defect in the formula."},
      {"u-", "uv", "There is a sintax defect in the formula."},
      {"(u)(-v)", "uv", ""},
      {"-(-u)", "uv", ""},
      {std::string(128, 'u'), "uv", "This is an expression too long."},
      {std::string(256, 'u'), "uv", "This is an expression too long."},
      {"", "uv", "Perhaps you forgot to write something."},
      {"  ", "uv", "Perhaps you forgot to write something."},
      {"u+x", "uv", "The independent variables must be: uv"},
      {"x+", "uv", "The independent variables must be: uv"},  // the variable wins
      {"U+V", "UV", ""},
      {"u", "", "The independent variables must be: "},
      {"2*(-3)", "", ""},
      {"2^(-1)", "", ""},
      {"[u+v}", "uv", ""},
      {"-u", "uv", ""},
      {"+u", "uv", ""},
  };
  for (const auto& c : cases) {
    FunctionAsArray f;
    // Filling with 7 shows whether a failing compile clears the actors.
    f.theActors.fill(7);
    const std::string message = BuildFunctionAsArray(c.text, c.allowed, f);
    EXPECT_EQ(message, c.message) << c.text;
    if (!message.empty()) {
      // On failure, every actor is reset to zero.
      EXPECT_EQ(f.theActors, MedSizeStr{}) << c.text;
    } else {
      // On success, the first actor is the count of the program's elements.
      EXPECT_GT(f.theActors[0], 0) << c.text;
    }
  }
}

}  // namespace
}  // namespace ondivex
