/*
 * Runs formula text through the text-reduction stages and the parse-tree builder, then flattens
 * the tree into a compiled formula. The steps share global state: uFunctionText is set before
 * UnifyChars, and the tree is built from uReduced and the value slots taken from uData as those
 * stages leave them.
 */
#include "formula/compiler.h"

#include "formula/evaluator.h"
#include "formula/text_reduction.h"

namespace ondivex {

binOperator* BuildTree(const std::string& theFunctionText, const std::string& allowedIndepVars,
                       uint8_t& theErrorNumber) {
  memoryOK = true;
  uFunctionText = theFunctionText;
  int32_t error = UnifyChars();
  if (error == 0) error = ReduceSymbols();
  if (error == 0) error = CheckFunction(allowedIndepVars);
  theErrorNumber = static_cast<uint8_t>(error);
  if (error != 0) return nullptr;
  binOperator* root = ExpressionTree(uReduced);
  if (root == nullptr) theErrorNumber = eErrorInParsing;
  return root;
}

std::string BuildFunctionAsArray(const std::string& theFunctionText,
                                 const std::string& allowedIndepVars, FunctionAsArray& theF) {
  SetErrorCountToZero();
  std::string result;
  // Zeroed first so every failing path leaves theF with no actors, which BlindEval evaluates as 0.
  theF.theActors = MedSizeStr{};

  uint8_t error = 0;
  binOperator* root = BuildTree(theFunctionText, allowedIndepVars, error);
  if (error == 0) {
    FunctionAsArray compiled;
    if (PrepareActorList(compiled, root)) {
      compiled.data = uData;
      theF = compiled;
    } else {
      // More nodes than a compiled formula holds: the formula is too long.
      error = eExpressionTooLarge;
    }
  }

  if (error == eBadVar) {
    result = std::string(uStdMessages[eBadVar]) + allowedIndepVars;
  } else if (error != 0) {
    result = std::string(uStdMessages[error]);
  }
  // Frees the tree on every path; root is nullptr after an early error, and killTree ignores
  // nullptr.
  killTree(root);
  return result;
}

}  // namespace ondivex
