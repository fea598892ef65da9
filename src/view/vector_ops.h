// Dot and cross products of space vectors, and the test that a sampled surface point
// can be drawn at all.
#pragma once

#include "core/extended.h"
#include "core/vector_types.h"

namespace ondivex {

// x[1]·y[1] + x[2]·y[2] + x[3]·y[3].
extended ProdEsc(const vector& x, const vector& y);
// The cross product x × y.
vector ProdVect(const vector& x, const vector& y);
// True when every coordinate of p is finite and below 1e100 in magnitude, the
// evaluator's substitute for an overflow; other points are left out of every picture.
bool EsPuntoDibujable(const vector& p);

}  // namespace ondivex
