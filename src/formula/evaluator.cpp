#include "formula/evaluator.h"

#include <cmath>
#include <limits>

#include "core/global.h"
#include "formula/compiler.h"
#include "formula/operations.h"
#include "formula/surface_point.h"

namespace ondivex {

std::array<extended, 256> uDeposit{};
std::array<int32_t, 6> numberOfErrors{};

namespace {

inline void Count(int32_t kind) {
  if (numberOfErrors[kind] < std::numeric_limits<int32_t>::max()) ++numberOfErrors[kind];
}

}  // namespace

extended BlindEval(const FunctionAsArray& theF) {
  using namespace operaciones;
  const uint8_t* actors = theF.theActors.data();
  const int n = actors[0];
  if (n == 0) return 0;
  extended* deposit = uDeposit.data();
  // The read cursor is a byte, so every index stays inside the 256 entries.
  uint8_t r = static_cast<uint8_t>(n);
  for (int i = n; i >= 1; --i) {
    const uint8_t op = actors[i];
    if (op <= kMaxData) {
      deposit[i] = theF.data[op];
      continue;
    }
    int32_t guard = eThereIsNoError;
    extended value;
    if (IsTwoOperand(op)) {
      // arg1 on top, arg2 just below it.
      const extended a = deposit[r];
      const extended b = deposit[static_cast<uint8_t>(r - 1)];
      r = static_cast<uint8_t>(r - 2);
      value = Operate2(op, a, b, guard);
    } else if (op <= kLastOpcode) {
      const extended x = deposit[r];
      r = static_cast<uint8_t>(r - 1);
      value = Operate1(op, x, guard);
    } else {
      value = 0;  // opcodes above 89 never occur; read as a value
    }
    if (guard != eThereIsNoError) Count(guard);
    deposit[i] = value;
  }
  return deposit[1];
}

void SetErrorCountToZero() { numberOfErrors.fill(0); }

uint64_t gEvaluacionesSuperficie = 0;

vector laFPar(extended u, extended uve) {
  ++gEvaluacionesSuperficie;
  for (FunctionAsArray* f : {&gOperador1, &gOperador2, &gOperador3}) {
    CopiaExtended(f->data[5], u);
    CopiaExtended(f->data[6], uve);
  }
  vector p;
  // The three formulas together, sharing their common work, with the values and counts
  // of the three evaluations below.
  if (PreparaPuntoCompartido(gOperador1, gOperador2, gOperador3)) {
    EvaluaPuntoCompartido(u, uve, p);
    return p;
  }
  p[1] = BlindEval(gOperador1);
  p[2] = BlindEval(gOperador2);
  p[3] = BlindEval(gOperador3);
  return p;
}

vector laF2Par(const vector2& aqui) { return laFPar(aqui[1], aqui[2]); }

std::string LeeCampoConstante(const std::string& laCuerda, extended& valor) {
  valor = 0;
  FunctionAsArray constante;
  const std::string aviso = BuildFunctionAsArray(laCuerda, "", constante);
  if (aviso.empty()) valor = BlindEval(constante);
  return aviso;
}

}  // namespace ondivex
