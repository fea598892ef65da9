// What the fuzzers of surfaces share: the formulas an input gives, and the rectangle.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/global.h"
#include "formula/compiler.h"

namespace ondivex {

// The input's formulas: the first two bytes are left to the fuzzer, the rest is up to
// three texts x, y, z separated by newlines (missing ones are u, v, 0), compiled into the
// surface's formulas and left in `textos`. False, and nothing to try, when the input is
// shorter than two bytes or longer than 1024, the core cannot start, or a text does not
// compile.
inline bool CompilaFormulasDeEntrada(const uint8_t* bytes, size_t size, std::string (&textos)[3]) {
  if (size < 2 || size > 1024) return false;
  static const bool listo = Inicializa();
  if (!listo) return false;
  textos[0] = "u";
  textos[1] = "v";
  textos[2] = "0";
  const std::string resto(reinterpret_cast<const char*>(bytes) + 2, size - 2);
  size_t desde = 0;
  for (int k = 0; k < 3 && desde <= resto.size(); ++k) {
    const size_t hasta = std::min(resto.find('\n', desde), resto.size());
    if (hasta > desde) textos[k] = resto.substr(desde, hasta - desde);
    desde = hasta + 1;
  }
  FunctionAsArray* formulas[3] = {&gOperador1, &gOperador2, &gOperador3};
  for (int k = 0; k < 3; ++k) {
    if (!BuildFunctionAsArray(textos[k], "uv", *formulas[k]).empty()) return false;
  }
  return true;
}

inline bool CompilaFormulasDeEntrada(const uint8_t* bytes, size_t size) {
  std::string textos[3];
  return CompilaFormulasDeEntrada(bytes, size, textos);
}

// The parameter rectangle {uMin, uMax, vMin, vMax} of the surface.
inline void FijaRectanguloDeEntrada(const extended (&r)[4]) {
  DatosSuperficie& d = gDatos;
  d.uMin = r[0];
  d.uMax = r[1];
  d.vMin = r[2];
  d.vMax = r[3];
}

}  // namespace ondivex
