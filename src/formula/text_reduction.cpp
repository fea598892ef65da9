/*
 * Turns the formula text in uFunctionText into a compact reduced text in uReduced, in three passes
 * that share these globals. UnifyChars normalises the characters and spells out implied products.
 * ReduceSymbols then replaces each number by a one-byte value symbol whose value it stores in
 * uData, and each run of letters by variable, pi and function symbols. CheckFunction reads that
 * result against the table of symbol classes and a table of which class may follow which. Each
 * pass returns 0 or an error code, and each reads what the pass before it wrote.
 */
#include "formula/text_reduction.h"

#include <algorithm>
#include <charconv>

namespace ondivex {

namespace {

// Row 0 is a placeholder that IdentifyFunction skips. Several spellings share one letter, as SIN
// and SEN both give 'B'. The longest spelling has seven letters, the length FactorizeText starts
// its search from.
constexpr std::array<WrittenFunction, kMaxNumOfNames + 1> BuildKnownFunctions() {
  return {{{"", '?'},
           {"COS", 'A'},     {"SIN", 'B'},     {"SEN", 'B'},     {"EXP", 'C'},
           {"SQR", 'D'},     {"SQRT", 'E'},    {"LN", 'F'},      {"LOG", 'F'},
           {"TG", 'G'},      {"TAN", 'G'},     {"SH", 'H'},      {"SINH", 'H'},
           {"CH", 'I'},      {"COSH", 'I'},    {"TH", 'J'},      {"TANH", 'J'},
           {"ARCSEN", 'K'},  {"ASEN", 'K'},    {"ARCSIN", 'K'},  {"ASIN", 'K'},
           {"ARCCOS", 'L'},  {"ACOS", 'L'},    {"ARCOS", 'L'},   {"ARCTG", 'M'},
           {"ARCTAN", 'M'},  {"ATAN", 'M'},    {"ABS", 'N'},     {"COTG", 'O'},
           {"COTAN", 'O'},   {"COT", 'O'},     {"ARGCH", 'P'},   {"ACOSH", 'P'},
           {"ARCCOSH", 'P'}, {"ARCTANH", 'Q'}, {"ARGTANH", 'Q'}, {"ARGTH", 'Q'},
           {"ATANH", 'Q'},   {"ARCSINH", 'R'}, {"ASINH", 'R'},   {"ARGSH", 'R'},
           {"ARGSINH", 'R'}, {"ARGCOSH", 'P'}}};
}

// Every byte not set here is badThing, so CheckFunction refuses any byte the two earlier passes
// cannot produce. Lowercase 'p'..'z' are variables and the codes from '{' to kLastValueCode are
// values.
constexpr std::array<pieceClass, 256> BuildAttribution() {
  std::array<pieceClass, 256> a{};
  for (auto& c : a) c = pieceClass::badThing;
  for (int c = 'p'; c <= 'z'; ++c) a[c] = pieceClass::varSymb;
  for (int c = '{'; c <= static_cast<int>(kLastValueCode); ++c) a[c] = pieceClass::constantSymb;
  for (int c = 'A'; c <= 'Z'; ++c) a[c] = pieceClass::functionSymb;
  for (char c : {'+', '-', '*', '/', '^'}) a[static_cast<unsigned char>(c)] = pieceClass::operationSymb;
  a['#'] = pieceClass::negation;
  a['('] = pieceClass::openParent;
  a[')'] = pieceClass::closeParent;
  return a;
}

constexpr std::array<std::string_view, 11> BuildMessages() {
  return {{"",
           "There is a miswritten number.",
           "You did use a character not allowed.",
           "Some function or variable was miswritten.",
           "Check, please, the parentheses.",
           "I cannot cope with so much constants.",
           "There is a sintax defect in the formula.",
           "Sorry: I cannot understand that formula.",
           "This is an expression too long.",
           "Perhaps you forgot to write something.",
           "The independent variables must be: "}};
}

// Value symbol k is the byte 112 + k, the same offset ReduceSymbols subtracts to find a symbol's
// slot in uData.
constexpr std::array<char, kMaxData + 1> BuildValueSymbols() {
  std::array<char, kMaxData + 1> s{};
  for (int k = 0; k <= kMaxData; ++k) s[k] = static_cast<char>(static_cast<unsigned char>(112 + k));
  return s;
}

constexpr std::array<char, kMaxData + 1> kValueSymbols = BuildValueSymbols();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsVariableLetter(char c) { return c >= 'P' && c <= 'Z'; }  // "PQRSTUVWXYZ"

// True when a symbol of class `species` may not follow one of class `previous`.
bool HasError(pieceClass previous, pieceClass species) {
  using enum pieceClass;
  if (species == badThing) return true;
  // After a value or ')', only an operator or ')' may come, so "x(" is refused; ReduceSymbols
  // therefore inserts a '*' there. After an operator or '#', another operator or '#' is refused,
  // so "--x", which UnifyChars writes "#-x", fails.
  switch (previous) {
    case openParent:
      return species == operationSymb || species == closeParent;
    case closeParent:
    case constantSymb:
    case varSymb:
      return species != operationSymb && species != closeParent;
    case operationSymb:
    case negation:
      return species == operationSymb || species == closeParent || species == negation;
    case functionSymb:
      return species != openParent;
    case badThing:
      return true;
  }
  return true;
}

}  // namespace

std::string uFunctionText;
std::string uReduced;
IniData uData{};
constinit std::array<WrittenFunction, kMaxNumOfNames + 1> uKnownFunc = BuildKnownFunctions();
constinit std::array<pieceClass, 256> uAttribution = BuildAttribution();
constinit std::array<std::string_view, 11> uStdMessages = BuildMessages();
constinit std::string_view valueSymbolsList{kValueSymbols.data(), kValueSymbols.size()};

// Rebuilds every table from its builder, undoing any change made to these mutable globals since
// start-up.
void InitializeParser() {
  uKnownFunc = BuildKnownFunctions();
  uAttribution = BuildAttribution();
  uStdMessages = BuildMessages();
  valueSymbolsList = std::string_view{kValueSymbols.data(), kValueSymbols.size()};
}

// Uppercases letters, turns every bracket into a parenthesis and ',' or an apostrophe into a
// point, and turns "**" into '^'. It inserts '*' where a product is implied, as in "2(x)",
// "(a)(b)", "x2" or "2 3". The first error found is returned at once.
int32_t UnifyChars() {
  uReduced.clear();
  const std::string& text = uFunctionText;
  if (text.empty()) return eNothingWritten;

  // Starting from '(' makes the beginning of the text count as after an opening parenthesis: a
  // leading "-" becomes "#" and a leading "+" is dropped.
  char lastAdded = '(';
  // The previous raw character, a space included, which lets a space split two digits or two
  // letters: "2 3" gives "2*3" and "X Y" gives "X*Y".
  char precChar = '(';
  int depth = 0;
  auto append = [&](char c) {
    uReduced.push_back(c);
    lastAdded = c;
  };

  // Tabs and carriage returns add nothing, so an exponent may run across them as a
  // number's digits do.
  auto saltaInvisibles = [&](std::size_t j) {
    while (j < text.size() && (text[j] == '\t' || text[j] == '\r')) ++j;
    return j;
  };
  bool exponenteSinCifras = false;

  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // An E written right after a number's digit starts its exponent unless a letter
    // follows it: "2.5E-7" is a number, "2exp(u)" stays 2*EXP(U). The exponent goes
    // into the reduced text as "e", its sign and its digits, read by inNumber.
    if (c == 'E' && IsDigit(lastAdded) && precChar != ' ') {
      std::size_t j = saltaInvisibles(i + 1);
      const char siguiente = j < text.size() ? text[j] : '\0';
      // Both cases are tested because text[j] is the raw character, not yet uppercased.
      if (!IsUpper(siguiente) && !(siguiente >= 'a' && siguiente <= 'z')) {
        append('e');
        precChar = 'E';
        if (siguiente == '+' || siguiente == '-') {
          append(siguiente);
          precChar = siguiente;
          j = saltaInvisibles(j + 1);
        }
        bool cifras = false;
        while (j < text.size() && IsDigit(text[j]) && uReduced.size() <= kMaxReduced) {
          append(text[j]);
          precChar = text[j];
          cifras = true;
          j = saltaInvisibles(j + 1);
        }
        // Without digits the number is miswritten, whatever follows ("1e 5" is not 1e5).
        if (!cifras) exponenteSinCifras = true;
        // The continue skips the precChar update at the bottom of the loop; precChar already holds
        // the last character taken.
        i = j;
        if (uReduced.size() > kMaxReduced) break;
        continue;
      }
    }
    switch (c) {
      case '\t':
      case '\r':
      case ' ':
        break;
      case '^':
        append('^');
        break;
      case '\'':
      case ',':
      case '.':
        append('.');
        break;
      case '(':
      case '[':
      case '{':
        // A letter before '(' gets no '*' here; ReduceSymbols decides whether the letters name a
        // function.
        if (lastAdded == ')' || IsDigit(lastAdded)) append('*');
        append('(');
        ++depth;
        break;
      case ')':
      case ']':
      case '}':
        append(')');
        --depth;
        break;
      case '*':
        if (lastAdded == '*') {
          uReduced.back() = '^';  // "**" is a power
          lastAdded = '^';
        } else {
          append('*');
        }
        break;
      case '+':
        if (lastAdded != '(') append('+');  // a unary plus is dropped
        break;
      case '-':
        append(lastAdded == '(' ? '#' : '-');
        break;
      case '/':
      case '\\':
        append('/');
        break;
      default:
        if (IsDigit(c)) {
          if (lastAdded == ')' || IsUpper(lastAdded) || (IsDigit(lastAdded) && precChar == ' ')) {
            append('*');
          }
          append(c);
        } else if (IsUpper(c)) {
          if (lastAdded == ')' || IsDigit(lastAdded) || (IsUpper(lastAdded) && precChar == ' ')) {
            append('*');
          }
          append(c);
        } else {
          return eBadCharacters;
        }
    }
    precChar = c;
    ++i;
    // A negative depth, meaning a ')' with nothing to close, stops the scan and ends in
    // eBadParentheses below.
    if (depth < 0 || uReduced.size() > kMaxReduced) break;
  }

  if (uReduced.size() > kMaxReduced && i < text.size() && depth >= 0) {
    // Cut short by its length: a text whose brackets balance over its whole length is
    // too long, not miswritten.
    for (std::size_t k = i; k < text.size() && depth >= 0; ++k) {
      const char b = text[k];
      if (b == '(' || b == '[' || b == '{') ++depth;
      if (b == ')' || b == ']' || b == '}') --depth;
    }
    return depth == 0 ? eExpressionTooLarge : eBadParentheses;
  }
  // Bracket errors are reported before an exponent without digits. A text of only spaces or tabs
  // leaves uReduced empty and gives eNothingWritten.
  if (depth != 0) return eBadParentheses;
  if (exponenteSinCifras) return eBadNumber;
  if (uReduced.empty()) return eNothingWritten;
  return 0;
}

// startPos comes in as the 1-based position of the first digit and leaves as the 1-based position
// of the last character read, which is also the 0-based index of the next one. For "1.5e-3+u" with
// startPos 1, the mantissa stops at 'e' (index 3), the sign and digit take end to 6, and startPos
// becomes 6 with startChar '3'. A malformed number gives startChar '?' and the value 0.
extended inNumber(const std::string& targetStr, char& startChar, std::size_t& startPos) {
  const std::size_t first = startPos - 1;  // 0-based index of the first digit
  std::size_t end = first + 1;
  bool seenPoint = false;
  while (end < targetStr.size()) {
    const char c = targetStr[end];
    if (IsDigit(c)) {
      ++end;
    } else if (c == '.') {
      if (seenPoint) {
        startChar = '?';
        return 0;
      }
      seenPoint = true;
      ++end;
    } else {
      break;
    }
  }
  // An exponent: "e", an optional sign and at least one digit, after a digit of the
  // mantissa; nothing of a number may follow it.
  const bool exponent = end < targetStr.size() && targetStr[end] == 'e';
  if (exponent) {
    // A mantissa that ends in its point before the exponent, as "2.e5", is refused.
    bool sound = targetStr[end - 1] != '.';
    ++end;
    if (end < targetStr.size() && (targetStr[end] == '+' || targetStr[end] == '-')) ++end;
    const std::size_t digits = end;
    while (end < targetStr.size() && IsDigit(targetStr[end])) ++end;
    if (end == digits) sound = false;
    // Refuses a point or a second 'e' after the exponent, as in "1e5.2" or "1e5e2".
    if (end < targetStr.size() && (targetStr[end] == '.' || targetStr[end] == 'e')) sound = false;
    if (!sound) {
      startChar = '?';
      return 0;
    }
  }
  extended value = 0;
  // A number beyond the range of normal extended values (above about 1.19e4932, or
  // below about 3.36e-4932 and not zero) is refused rather than rounded to an
  // infinity or to zero.
  const auto [ptr, ec] =
      std::from_chars(targetStr.data() + first, targetStr.data() + end, value,
                      exponent ? std::chars_format::general : std::chars_format::fixed);
  startPos = end;  // 1-based position of the last character
  // A number ending in its point, as "2.", comes back with startChar '.', which ReduceSymbols
  // refuses just as it refuses '?'.
  startChar = targetStr[end - 1];
  if (ec != std::errc{} || (ptr != targetStr.data() + end && startChar != '.')) startChar = '?';
  return value;
}

char IdentifyFunction(const std::string& theFunctionText) {
  for (int row = 1; row <= kMaxNumOfNames; ++row) {
    if (uKnownFunc[row].theText == theFunctionText) return uKnownFunc[row].equivChar;
  }
  return '?';
}

// On entry, mayEndInFunction says that the run is followed by '('; on return, it says whether a
// function ended the run. For "XSIN" before '(', the suffix "XSIN" fails and "SIN" gives 'B',
// leaving prefix "X", so the result is "x*B". "ASIN" matches whole as 'K' because longer suffixes
// are tried first.
std::string FactorizeText(const std::string& targetString, bool& mayEndInFunction) {
  const std::size_t n = targetString.size();
  char function = 0;
  std::size_t prefixLength = n;
  // A single letter is never tried as a function name.
  if (mayEndInFunction && n > 1) {
    // The longest known spelling that ends the run wins.
    for (std::size_t k = std::min<std::size_t>(7, n); k >= 1; --k) {
      const char code = IdentifyFunction(targetString.substr(n - k));
      if (code != '?') {
        function = code;
        prefixLength = n - k;
        break;
      }
    }
    if (function == 0) mayEndInFunction = false;
  } else {
    mayEndInFunction = false;
  }

  // The letters before the function, read right to left: variables and pi.
  std::string result;
  std::size_t j = prefixLength;
  // Reading from the right meets the 'I' of "PI" before its 'P' could be taken as the variable p.
  // Any other letter makes the whole run unreadable, and the empty result becomes
  // eBadFunctionOrVariables.
  while (j > 0) {
    const char c = targetString[j - 1];
    char symbol;
    if (IsVariableLetter(c)) {
      symbol = static_cast<char>(c - 'A' + 'a');
      j -= 1;
    } else if (c == 'I' && j >= 2 && targetString[j - 2] == 'P') {
      symbol = kPiSymbol;
      j -= 2;
    } else {
      return "";
    }
    // Each symbol is prepended, so the order stays left to right: "UV" gives "u*v".
    result = result.empty() ? std::string(1, symbol) : std::string(1, symbol) + "*" + result;
  }
  if (function != 0) {
    if (!result.empty()) result += '*';
    result += function;
  }
  return result;
}

// uReduced is replaced only when the whole text reduces; on an error it keeps the UnifyChars
// output.
int32_t ReduceSymbols() {
  // Slot 11 holds pi. New constants take the codes after kPiSymbol, each stored at slot code -
  // 112.
  uData[11] = kPiFormula;
  unsigned lastUsed = static_cast<unsigned char>(kPiSymbol);
  std::string reduced;
  const std::string& text = uReduced;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsDigit(c)) {
      char lastChar = c;
      std::size_t lastPos = i + 1;
      const extended value = inNumber(text, lastChar, lastPos);
      if (lastChar == '?' || lastChar == '.') return eBadNumber;
      unsigned symbol = 0;
      // Equal values share one symbol: in "2*x+2" both 2s get the first code after kPiSymbol, and
      // a number equal to pi's stored value reuses pi's symbol.
      for (unsigned code = static_cast<unsigned char>(kPiSymbol); code <= lastUsed; ++code) {
        if (uData[code - 112] == value) {
          symbol = code;
          break;
        }
      }
      if (symbol == 0) {
        // Codes stop at kLastValueCode, so the count of distinct constants is bounded by the value
        // symbols available.
        if (lastUsed + 1 > kLastValueCode) return eTooMuchConstants;
        symbol = ++lastUsed;
        uData[symbol - 112] = value;
      }
      reduced += static_cast<char>(static_cast<unsigned char>(symbol));
      i = lastPos;
    } else if (c == '.') {
      return eBadNumber;
    } else if (IsUpper(c)) {
      std::size_t end = i;
      while (end < text.size() && IsUpper(text[end])) ++end;
      const bool beforeParenthesis = end < text.size() && text[end] == '(';
      bool mayEndInFunction = beforeParenthesis;
      const std::string piece = FactorizeText(text.substr(i, end - i), mayEndInFunction);
      if (piece.empty()) return eBadFunctionOrVariables;
      reduced += piece;
      // Letters before '(' that end in no function are multiplied into the parenthesis: "X(U)"
      // gives "x*(u)".
      if (beforeParenthesis && !mayEndInFunction) reduced += '*';
      i = end;
    } else {
      reduced += c;
      ++i;
    }
  }
  uReduced = reduced;
  return 0;
}

// Returns 0, eBadVar or eSintaxError. Allowed variables are lowercased because variable symbols
// are lowercase in uReduced.
int32_t CheckFunction(const std::string& allowedIndepVars) {
  std::string allowedLowerCase = allowedIndepVars;
  for (char& c : allowedLowerCase) {
    if (IsUpper(c)) c = static_cast<char>(c - 'A' + 'a');
  }
  // The text is read as if it followed a '(', so it may not start with an operator or ')'.
  pieceClass speciesAnt = pieceClass::openParent;
  for (const char c : uReduced) {
    const pieceClass species = uAttribution[static_cast<unsigned char>(c)];
    // The variable test runs before the syntax test, so a forbidden variable is reported as
    // eBadVar even where the syntax also fails.
    if (species == pieceClass::varSymb && allowedLowerCase.find(c) == std::string::npos) {
      return eBadVar;
    }
    if (HasError(speciesAnt, species)) return eSintaxError;
    speciesAnt = species;
  }
  // The text must end with ")" or a value symbol.
  if (HasError(speciesAnt, pieceClass::closeParent)) return eSintaxError;
  return 0;
}

}  // namespace ondivex
