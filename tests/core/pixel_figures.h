#pragma once
// The figures the pixel tests draw: each shows a different way pixels can go wrong.

#include <array>
#include <cstdint>

#include "core/extended.h"
#include "surface_setup.h"

namespace ondivex {

struct FiguraDePixeles {
  const char* nombre;
  const char* x;
  const char* y;
  const char* z;
  extended uMin, uMax, vMin, vMax;
  int32_t malla;
};

// The default torus at the given density; a sphere; a surface passing through itself
// (equal depths, triangles painting over each other); a saddle reaching past the panel.
inline std::array<FiguraDePixeles, 4> FigurasDePixeles(int32_t mallaToro) {
  return {{
      {"torus", kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi, mallaToro},
      {"sphere", "cos(u)cos(v)", "sin(u)cos(v)", "sin(v)", 0, 2 * pi, -pi / 2, pi / 2, 60},
      {"figure eight", "(2+cos(u/2)sin(v)-sin(u/2)sin(2v))cos(u)", "(2+cos(u/2)sin(v)-sin(u/2)sin(2v))sin(u)",
       "sin(u/2)sin(v)+cos(u/2)sin(2v)", 0, 2 * pi, 0, 2 * pi, 90},
      {"saddle", "u", "v", "u*u-v*v", -1.5L, 1.5L, -1.5L, 1.5L, 40},
  }};
}

}  // namespace ondivex
