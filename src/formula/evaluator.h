// Evaluation of compiled formulas in 80-bit arithmetic, and the surface point at (u, v).
//
// Every overflow, pole and domain error of the formula language yields a fixed
// substitute value (1e100, 1e-100, 0, -11356, pi, +-pi/2) and adds one to the counter of
// its kind. Operations without a guard follow IEEE arithmetic: a result that leaves the
// extended range (a product of many huge factors) is +-inf, and a meaningless one (sin of
// an infinity, inf - inf) is NaN. Such values pass through the remaining operations
// unchanged: a guard never turns NaN into a number (its test is written so that NaN takes
// the computing branch), except that 0^NaN is 0 and a negative base raised to NaN is the
// out-of-domain 0. Callers that need a pixel or an integer must go through
// core/numeric.h, and renderers skip non-finite points.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/extended.h"
#include "core/vector_types.h"
#include "formula/function_array.h"

namespace ondivex {

// Guard kinds, the indices of numberOfErrors.
inline constexpr int32_t eThereIsNoError = 0;  // never counted
inline constexpr int32_t eEnormousNumber = 1;  // power, exp, tan, sinh, cosh, cot overflow
inline constexpr int32_t eDivisionByZero = 2;  // division by an exact zero
inline constexpr int32_t eSqRtOfNeg = 3;       // square root of a negative number
inline constexpr int32_t eLogOfNeg = 4;        // never counted
inline constexpr int32_t eOutOfDomain = 5;     // ln, negative base, asin, acos, acosh, atanh

// Scratch of one evaluation: entry i holds the value of actor i (entries 1..255).
extern std::array<extended, 256> uDeposit;
// Counters 1..5, one per guard kind; they stop at the largest 32-bit value.
extern std::array<int32_t, 6> numberOfErrors;

// The value of a compiled formula with its variable slots as they stand. Allocates
// nothing. A formula with no actors (a failed compilation) gives 0.
extended BlindEval(const FunctionAsArray& theF);

// Sets the five guard counters to 0.
void SetErrorCountToZero();

// Stores u and uve in slots 5 and 6 of gOperador1..3 and returns their values (x, y, z):
// the values and guard counts of BlindEval on each, with the work the three have in
// common done once (formula/surface_point.h).
vector laFPar(extended u, extended uve);
// Surface points evaluated by laFPar since start, for the benchmarks' counts.
extern uint64_t gEvaluacionesSuperficie;
// The same for the parameter point (aqui[1], aqui[2]).
vector laF2Par(const vector2& aqui);

// Compiles laCuerda as a formula without variables and sets valor to its value (0 when
// it does not compile). Returns "" or the compiler's message.
std::string LeeCampoConstante(const std::string& laCuerda, extended& valor);

}  // namespace ondivex
