// The formula compiler: formula text to a compiled formula.
#pragma once

#include <cstdint>
#include <string>

#include "formula/function_array.h"
#include "formula/parse_tree.h"

namespace ondivex {

// Normalises, reduces and checks theFunctionText and builds its parse tree. Returns the
// root, or nullptr with theErrorNumber set (0 on success); sets memoryOK.
binOperator* BuildTree(const std::string& theFunctionText, const std::string& allowedIndepVars,
                       uint8_t& theErrorNumber);

// Compiles theFunctionText with the variables allowedIndepVars ("uv" for a surface, ""
// for a constant). Returns "" and fills theF; or returns the error message and leaves
// theF.theActors all zero (theF.data unchanged). Resets the evaluation counters.
std::string BuildFunctionAsArray(const std::string& theFunctionText,
                                 const std::string& allowedIndepVars, FunctionAsArray& theF);

}  // namespace ondivex
