// Feeds arbitrary text to the formula compiler and evaluates what compiles at a few
// parameter points, including zero and huge values. The text split at ';' gives the
// three formulas of a surface, whose shared evaluation must give the bits and counts of
// the three plain evaluations.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "core/global.h"
#include "formula/parameters.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/parse_tree.h"
#include "formula/text_reduction.h"

namespace {

using ondivex::extended;

const extended kPoints[][2] = {
    {0, 0},
    {1.5L, -2.25L},
    {-1, 1},
    {1e300L, -1e300L},
    {1e4000L, 1e-4000L},
    {std::numeric_limits<extended>::max(), std::numeric_limits<extended>::lowest()},
    {std::numeric_limits<extended>::infinity(), std::numeric_limits<extended>::quiet_NaN()},
};

// True when the opcode list is a well-formed breadth-first list: read backwards, every
// operator finds its operands and exactly one value is left; value slots are pi, the
// constants or an allowed variable.
// `allowed` names the variable letters the formula may read (slot = letter - 'p').
bool WellFormed(const ondivex::FunctionAsArray& f, std::string_view allowed) {
  const int n = f.theActors[0];
  int stack = 0;
  for (int i = n; i >= 1; --i) {
    const int op = f.theActors[i];
    if (op <= 47) {
      if (op < 11 && allowed.find(static_cast<char>('p' + op)) == std::string_view::npos) return false;
      ++stack;
    } else if (op == 69 || (op >= 72 && op <= 89)) {
      if (stack < 1) return false;
    } else if ((op >= 64 && op <= 68) || op == 70 || op == 71) {
      if (stack < 2) return false;
      --stack;
    } else {
      return false;
    }
  }
  for (int i = n + 1; i < 256; ++i) {
    if (f.theActors[i] != 0) return false;
  }
  return stack == 1;
}

bool SameBits(extended a, extended b) { return std::memcmp(&a, &b, 10) == 0; }

// The surface x;y;z (missing formulas are u and v) at every pair of the points, in an
// order in which u or v often keeps its bits from one point to the next.
void CompareSurface(const std::string& text) {
  std::string parts[3] = {"", "u", "v"};
  size_t start = 0;
  for (int k = 0; k < 3; ++k) {
    const size_t end = k < 2 ? text.find(';', start) : std::string::npos;
    parts[k] = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  ondivex::FunctionAsArray* globals[3] = {&ondivex::gOperador1, &ondivex::gOperador2, &ondivex::gOperador3};
  for (int k = 0; k < 3; ++k) {
    if (!ondivex::CompilaFormulaSuperficie(parts[k], *globals[k]).empty()) return;
  }
  for (const auto& p : kPoints) {
    // A new value of the parameters between points: the shared program must follow it.
    for (int k = 0; k < ondivex::kNumParametros; ++k) ondivex::gParametros[static_cast<size_t>(k)].valor = p[k % 2];
    for (ondivex::FunctionAsArray* f : globals) ondivex::FijaParametros(*f);
    for (const auto& q : kPoints) {
      ondivex::SetErrorCountToZero();
      for (ondivex::FunctionAsArray* f : globals) {
        f->data[5] = p[0];
        f->data[6] = q[1];
      }
      extended plain[3];
      for (int k = 0; k < 3; ++k) plain[k] = ondivex::BlindEval(*globals[k]);
      const std::array<int32_t, 6> counts = ondivex::numberOfErrors;
      ondivex::SetErrorCountToZero();
      const ondivex::vector shared = ondivex::laFPar(p[0], q[1]);
      for (int k = 0; k < 3; ++k) {
        if (!SameBits(plain[k], shared[k + 1])) __builtin_trap();
      }
      if (counts != ondivex::numberOfErrors) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  // A text that compiles without parameters compiles to the same program with them.
  {
    ondivex::FunctionAsArray antes, ahora;
    if (ondivex::BuildFunctionAsArray(text, "uv", antes).empty()) {
      if (!ondivex::BuildFunctionAsArray(text, ondivex::kVariablesSuperficie, ahora).empty()) __builtin_trap();
      if (antes.theActors != ahora.theActors) __builtin_trap();
      for (int k = 0; k <= ondivex::kMaxData; ++k)
        if (!SameBits(antes.data[k], ahora.data[k])) __builtin_trap();
    }
  }
  for (const char* allowed : {"uv", "", ondivex::kVariablesSuperficie, ondivex::kVariablesLimites}) {
    ondivex::FunctionAsArray f;
    const std::string message = ondivex::BuildFunctionAsArray(text, allowed, f);
    if (ondivex::LiveNodeCount() != 0) __builtin_trap();  // a tree was not freed
    if (!message.empty()) {
      for (int i = 0; i < 256; ++i) {
        if (f.theActors[i] != 0) __builtin_trap();  // a refused formula keeps no actors
      }
      continue;
    }
    if (f.theActors[0] == 0 || !WellFormed(f, allowed)) __builtin_trap();
    // Every number read from the text is finite: one beyond the range is refused.
    for (int i = 1; i <= f.theActors[0]; ++i) {
      const int op = f.theActors[i];
      if (op >= 12 && op <= 47 && !(f.data[op] - f.data[op] == 0)) __builtin_trap();
    }
    for (const auto& p : kPoints) {
      for (int slot : {0, 1, 2, 3, 4, 7}) f.data[slot] = p[slot % 2];
      f.data[5] = p[0];
      f.data[6] = p[1];
      volatile extended value = ondivex::BlindEval(f);
      (void)value;
    }
  }
  CompareSurface(text);
  return 0;
}
