// The default surface of the window, drawn as "Draw It" draws it, for the benchmarks;
// and the bare sampling of its net, the least any drawing of the net costs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/global.h"
#include "core/panel_size.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "render/drawing_pass.h"

namespace ondivex {

// A fresh world with the default torus over [0, 2 pi] x [0, 2 pi] at density nMalla, in
// panels of `lado` device pixels (the default layout's 352 unless given), not yet framed
// nor drawn. False when the core refused that side.
inline bool PonToroPorDefecto(int32_t nMalla, int32_t lado = kAnchura) {
  Inicializa();
  if (lado != gPanel.lado && !FijaTamanoPanel(lado)) return false;
  BuildFunctionAsArray("cos(u)(2+sin(v))", "uv", gOperador1);
  BuildFunctionAsArray("sin(u)(2-sin(v))", "uv", gOperador2);
  BuildFunctionAsArray("cos(v)", "uv", gOperador3);
  DatosSuperficie& d = gDatos;
  d.uMin = 0;
  d.uMax = 2 * pi;
  d.vMin = 0;
  d.vMax = 2 * pi;
  d.nMalla = nMalla;
  DerivaMedidasParametricas(d);
  return true;
}

// The default torus as above, framed and drawn as Draw It draws it.
inline bool DibujaToroPorDefecto(int32_t nMalla, int32_t lado = kAnchura) {
  if (!PonToroPorDefecto(nMalla, lado)) return false;
  DibujaPerspectiva(false);
  return true;
}

// The default torus drawn and shown in the fixed shaded view, where clicks trace curves
// and the pointer reads points.
inline bool DibujaToroEnVistaFija(int32_t nMalla, int32_t lado = kAnchura) {
  if (!DibujaToroPorDefecto(nMalla, lado)) return false;
  yaDibujado = true;
  movible = false;
  elModo = ModoNormal;
  return true;
}

// laFPar at every node of the net of density state.range(0).
inline void MuestreoDesnudo(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  const DatosSuperficie& d = gDatos;
  const int32_t n = d.nMalla;
  for (auto _ : state) {
    for (int32_t i = 0; i <= n; ++i)
      for (int32_t j = 0; j <= n; ++j)
        benchmark::DoNotOptimize(laFPar(d.uMin + i * (d.uMax - d.uMin) / n, d.vMin + j * (d.vMax - d.vMin) / n));
  }
  Liquidacion();
}

}  // namespace ondivex
