// One step of the shaded drag preview on the default torus at densities 50 and 126,
// beside the bare sampling of the same net (laFPar at every node) in the same run.
// PreviewStep projects the stored node positions anew; PreviewStepResampling is the
// same step evaluating the surface again at every node, as it was first built.
#include <benchmark/benchmark.h>

#include "core/bands.h"
#include "core/global.h"
#include "core/raster_picture.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "orient/drag_preview.h"
#include "render/drawing_pass.h"

#include "default_torus.h"

namespace ondivex {
namespace {

void BM_BareSampling(benchmark::State& state) { MuestreoDesnudo(state); }

// A rotation step of 20 layout pixels near the middle of the panel, to and fro so that
// the view stays where it was framed, at density `densidad` in panels of `lado` device
// pixels: the pointer's path is the same part of the panel at every size.
void PasoDeVistaPrevia(benchmark::State& state, int32_t densidad, int32_t lado) {
  if (!DibujaToroPorDefecto(densidad, lado)) {
    state.SkipWithError("the core refused the panel size");
    return;
  }
  const Punto a{PixelesDeDisposicion(170), PixelesDeDisposicion(176)};
  const Punto b{PixelesDeDisposicion(190), PixelesDeDisposicion(176)};
  bool ida = true;
  for (auto _ : state) {
    MueveSuperficie(ida ? a : b, ida ? b : a, EstadoTeclas{});
    ida = !ida;
    benchmark::DoNotOptimize(gMundoGrafico->Pixels().data());
  }
  Liquidacion();
}

void BM_PreviewStep(benchmark::State& state) {
  PasoDeVistaPrevia(state, static_cast<int32_t>(state.range(0)), kAnchura);
}

// The same step at density range(0) in panels of range(1) device pixels.
void BM_PreviewStepAtSize(benchmark::State& state) {
  PasoDeVistaPrevia(state, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
}

// The same step with the rows in bands on range(2) threads (0: the machine's cores), in
// wall time: compare threads:1 with threads:0 within one run.
void BM_PreviewStepBands(benchmark::State& state) {
  gHilosDeBandas = static_cast<int32_t>(state.range(2));
  PasoDeVistaPrevia(state, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  gHilosDeBandas = 0;
}

void BM_PreviewStepResampling(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    previa::DibujaVistaPrevia(true);
    benchmark::DoNotOptimize(gMundoGrafico->Pixels().data());
  }
  Liquidacion();
}

BENCHMARK(BM_BareSampling)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewStep)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewStepAtSize)
    ->ArgsProduct({{50, 126}, {352, 704, 1056}})
    ->ArgNames({"density", "side"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewStepBands)
    ->ArgsProduct({{50, 126}, {352, 704, 1056}, {1, 0}})
    ->ArgNames({"density", "side", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewStepResampling)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondivex

BENCHMARK_MAIN();
