// The projection vector as its three fields show it after a drag on the sphere.
#pragma once

#include <array>
#include <string>

#include "core/extended.h"
#include "core/vector_types.h"

namespace ondivex {

// One component in fixed notation: rounded to 4 significant digits, written with 4
// decimals and "." whatever the locale ("0.7071", "-0.5000", "1.0000", "12.3500");
// "0.0000" for a value that rounds to zero, "NaN" or "Inf" for what is not a number.
std::string TextoComponente(extended x);

// The three fields' texts for the vector v: TextoComponente of each component, unless
// the largest would show as 0.0000; then each in four significant digits as a product
// the fields read back ("1.234*10^(-5)", "-9.87*10^(-300)", "0"), so that a tiny vector
// is shown, and read again, as what it is.
std::array<std::string, 3> TextosVector(const vector& v);

}  // namespace ondivex
