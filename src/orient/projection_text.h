// The projection vector as its three fields show it after a drag on the sphere.
#pragma once

#include <string>

#include "core/extended.h"

namespace ondivex {

// One component in fixed notation: rounded to 4 significant digits, written with 4
// decimals and "." whatever the locale ("0.7071", "-0.5000", "1.0000", "12.3500");
// "0.0000" for a value that rounds to zero, "NaN" or "Inf" for what is not a number.
std::string TextoComponente(extended x);

}  // namespace ondivex
