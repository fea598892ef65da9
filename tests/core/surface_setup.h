// Test helper: loads three formulas and the parameter intervals the way the data
// reading commits them, so that laFPar draws the wanted surface.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/global.h"
#include "formula/compiler.h"

namespace ondivex {

inline constexpr const char* kToroX = "cos(u)(2+sin(v))";
inline constexpr const char* kToroY = "sin(u)(2-sin(v))";
inline constexpr const char* kToroZ = "cos(v)";

// Compiles the formulas into gOperador1..3 and sets the intervals, the density and
// the parameter-plane sizes of gDatos.
inline void PonSuperficie(const std::string& fx, const std::string& fy, const std::string& fz,
                          extended uMin, extended uMax, extended vMin, extended vMax,
                          int32_t nMalla) {
  ASSERT_EQ(BuildFunctionAsArray(fx, "uv", gOperador1), "") << fx;
  ASSERT_EQ(BuildFunctionAsArray(fy, "uv", gOperador2), "") << fy;
  ASSERT_EQ(BuildFunctionAsArray(fz, "uv", gOperador3), "") << fz;
  DatosSuperficie& d = gDatos;
  d.uMin = uMin;
  d.uMax = uMax;
  d.vMin = vMin;
  d.vMax = vMax;
  d.nMalla = nMalla;
  d.lados2D = Vec2(uMax - uMin, vMax - vMin);
  d.semilados2D = d.lados2D / 2;
  d.centro2D = Vec2((uMax + uMin) / 2, (vMax + vMin) / 2);
  d.amplitud2D = Length(d.lados2D);
}

// The default torus over [0, 2π] × [0, 2π].
inline void PonToro(int32_t nMalla = 50) {
  PonSuperficie(kToroX, kToroY, kToroZ, 0, 2 * pi, 0, 2 * pi, nMalla);
}

}  // namespace ondivex
