// The surface point with shared work: the three formulas of the surface evaluated
// together, each distinct piece of work done once per point.
//
// When the formulas are prepared, their opcode lists are merged into one program in
// which every distinct subexpression (the same opcode on the same operands, or the same
// value bits) is one step: sin(v) in x and in y is computed once. The sine and cosine
// of one argument share one reduction and one x87 instruction, the tangent and
// cotangent of one argument one tangent, and powers of one base one logarithm. Steps
// that read neither u nor v are computed when the program is prepared; steps that read
// only u (or only v) are kept while u (or v) keeps its bits, as from one node of the
// net to the next, and remembered for a run of values of their parameter, so that a row
// of the net takes the work of its v values from the row before.
//
// Only exact sharing is done: every value is, bit for bit, what BlindEval gives for
// each formula, and every guard is counted as often as the three BlindEval calls would
// count it.
#pragma once

#include "core/extended.h"
#include "core/vector_types.h"
#include "formula/function_array.h"

namespace ondivex {

// Makes the shared program of x, y and z the current one, unless it already is (the
// same opcode lists, and the same bits in every value slot they read besides u and v).
// False when a list is not one the compiler makes (an operator without its operands, an
// unknown opcode): such formulas go through BlindEval one by one.
bool PreparaPuntoCompartido(const FunctionAsArray& x, const FunctionAsArray& y, const FunctionAsArray& z);

// Sets punto to the point (x, y, z) at (u, uve) by the current shared program, counting
// the guards in numberOfErrors. Needs a successful PreparaPuntoCompartido.
void EvaluaPuntoCompartido(const extended& u, const extended& uve, vector& punto);

}  // namespace ondivex
