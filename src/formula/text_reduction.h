// The front half of the formula compiler: a typed formula becomes a short reduced text
// over one-character symbols, its numbers go into value slots, and the symbol sequence
// is checked. Reduced alphabet: "p".."z" the variables P..Z (slots 0..10), "{" pi
// (slot 11), codes 124..159 the numeric constants (slots 12..47), "A".."R" functions,
// "+ - * / ^" operators, "#" a leading unary minus, "(" and ")".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/extended.h"
#include "formula/function_array.h"

namespace ondivex {

// Error numbers of the compiler; the message of error e is uStdMessages[e].
inline constexpr int32_t eBadNumber = 1;
inline constexpr int32_t eBadCharacters = 2;
inline constexpr int32_t eBadFunctionOrVariables = 3;
inline constexpr int32_t eBadParentheses = 4;
inline constexpr int32_t eTooMuchConstants = 5;
inline constexpr int32_t eSintaxError = 6;
inline constexpr int32_t eErrorInParsing = 7;
inline constexpr int32_t eExpressionTooLarge = 8;
inline constexpr int32_t eNothingWritten = 9;
inline constexpr int32_t eBadVar = 10;  // its message is followed by the allowed variables

inline constexpr int kMaxNumOfNames = 42;       // spellings in the function table
inline constexpr std::size_t kMaxReduced = 254;  // longest normalised text

// Class of each character of the reduced alphabet.
enum class pieceClass : uint8_t {
  openParent = 0,
  closeParent = 1,
  operationSymb = 2,
  negation = 3,
  constantSymb = 4,
  varSymb = 5,
  functionSymb = 6,
  badThing = 7
};

struct WrittenFunction {
  std::string_view theText;  // upper-case spelling
  char equivChar;            // function code letter "A".."R"
};

inline constexpr char kFirstValueSymbol = 'p';      // code 112, slot 0
inline constexpr unsigned kFirstConstantCode = 124;  // slot 12
inline constexpr unsigned kLastValueCode = 159;      // slot 47
inline constexpr char kPiSymbol = '{';               // slot 11

extern std::string uFunctionText;  // the formula being compiled
extern std::string uReduced;       // its reduced text
extern IniData uData;              // value slots; slot k belongs to symbol code 112 + k
// Function spellings, rows 1..42 (row 0 unused), in lookup order.
extern std::array<WrittenFunction, kMaxNumOfNames + 1> uKnownFunc;
// Class of every character code; codes below 35 and above 159 are badThing.
extern std::array<pieceClass, 256> uAttribution;
// Messages 1..10 (entry 0 empty).
extern std::array<std::string_view, 11> uStdMessages;
// The 48 value symbols, codes 112..159.
extern std::string_view valueSymbolsList;

// Rebuilds the function table, the classes, the messages and the value symbols. The
// tables are already built at program start; calling this again changes nothing.
void InitializeParser();

// Normalises uFunctionText into uReduced: upper case, "." for decimal points, "(" ")" for
// every bracket kind, "**" as "^", unary plus dropped, unary minus as "#", implicit "*",
// and a number's exponent as "e", its sign and digits. Returns 0 or eNothingWritten,
// eBadCharacters, eBadParentheses, eExpressionTooLarge (the text is cut short by its
// length and its brackets balance), eBadNumber (an E after a number's digit followed by
// neither a letter nor an exponent's digits, as in "1e" or "2e-u").
int32_t UnifyChars();

// Turns the numbers, function names, variables and pi of uReduced into one-character
// symbols and stores the constants in uData. Returns 0 or eBadNumber,
// eBadFunctionOrVariables, eTooMuchConstants.
int32_t ReduceSymbols();

// Checks the adjacency of the symbols of uReduced and that every variable is one of
// allowedIndepVars (either case). Returns 0, eSintaxError or eBadVar.
int32_t CheckFunction(const std::string& allowedIndepVars);

// Reads the decimal number of targetStr starting at the 1-based position startPos, whose
// character startChar is a digit: digits with at most one ".", then optionally "e", a
// sign and digits. On success startPos and startChar name the last character of the
// number; a second ".", an exponent without digits or followed by "." or "e", or a
// value outside the normal extended range sets startChar to '?'. Never uses the locale.
extended inNumber(const std::string& targetStr, char& startChar, std::size_t& startPos);

// The code letter of an upper-case function spelling, or '?' when it is unknown.
char IdentifyFunction(const std::string& theFunctionText);

// Splits an upper-case letter run into variables, pi and at most one trailing function
// (looked for only when mayEndInFunction is set on entry, i.e. the run is followed by
// "("). Returns the reduced run with "*" between the pieces, or "" when it cannot be
// read; mayEndInFunction tells on exit whether a function closes the run.
std::string FactorizeText(const std::string& targetString, bool& mayEndInFunction);

}  // namespace ondivex
