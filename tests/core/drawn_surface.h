// Test helper: a surface as "Draw It" leaves it: formulas, intervals, parameter-plane
// sizes, framing, both depth buffers and the shaded picture, with yaDibujado set.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/global.h"
#include "render/drawing_pass.h"
#include "surface_setup.h"

namespace ondivex {

// The surface with the parameter-plane sizes derived, not drawn.
inline void PonSuperficieMedida(const std::string& fx, const std::string& fy, const std::string& fz,
                                extended uMin, extended uMax, extended vMin, extended vMax) {
  PonSuperficie(fx, fy, fz, uMin, uMax, vMin, vMax, 50);
  DerivaMedidasParametricas(gDatos);
}

// The surface drawn at density nMalla.
inline void DibujaSuperficieDePrueba(const std::string& fx, const std::string& fy,
                                     const std::string& fz, extended uMin, extended uMax,
                                     extended vMin, extended vMax, int32_t nMalla = 50) {
  PonSuperficie(fx, fy, fz, uMin, uMax, vMin, vMax, nMalla);
  ASSERT_EQ(DibujaPerspectiva(false), "");
  yaDibujado = true;
  elModo = ModoNormal;
}

inline void DibujaToro(int32_t nMalla = 50) {
  DibujaSuperficieDePrueba(kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi, nMalla);
}

}  // namespace ondivex
