// The shaded drawing pass on the default torus at densities 50 and 126, stage by
// stage, against the bare sampling (laFPar over the same net) it cannot beat.
// Compare CPU times within one run: FullPass / BareSampling is the pass's overhead;
// the eye-buffer stage includes the sampling (StageSampling), the others do not.
#include <benchmark/benchmark.h>

#include <string>

#include "core/bands.h"
#include "core/global.h"
#include "core/raster_picture.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "render/curvature_colors.h"
#include "render/depth_buffer.h"
#include "render/drawing_pass.h"
#include "render/lighting.h"
#include "render/sampling.h"
#include "view/framing.h"

#include "default_torus.h"

namespace ondivex {
namespace {

void BM_BareSampling(benchmark::State& state) { MuestreoDesnudo(state); }

void BM_FullPass(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(DibujaPerspectiva(false));
  Liquidacion();
}

// The same pass at density range(0) in panels of range(1) device pixels: at 352 it is
// BM_FullPass; 704 and 1056 are a dense screen's panels (4 and 9 times the pixels).
void BM_FullPassAtSize(benchmark::State& state) {
  if (!DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)))) {
    state.SkipWithError("the core refused the panel size");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(DibujaPerspectiva(false));
  Liquidacion();
}

// The same pass with the rows in bands on range(2) threads (0: the machine's cores), in
// wall time: compare threads:1 with threads:0 within one run.
void BM_FullPassBands(benchmark::State& state) {
  gHilosDeBandas = static_cast<int32_t>(state.range(2));
  BM_FullPassAtSize(state);
  gHilosDeBandas = 0;
}

// The whole pass in curvature colours: the node curvatures from the net's differences
// (with Curvatura on the border), the tint table and the tinted fill. Compare with
// BM_FullPass.
void BM_FullPassCurvatureColors(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  gColoresCurvatura = true;
  for (auto _ : state) benchmark::DoNotOptimize(DibujaPerspectiva(false));
  Liquidacion();
}

// The node curvatures alone: the net's differences, and Curvatura at every node.
void BM_NetCurvatureDifferences(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CalculaCurvaturasDeLaRed(false));
  Liquidacion();
}
void BM_NetCurvatureAtEveryNode(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CalculaCurvaturasDeLaRed(true));
  Liquidacion();
}

// The stages of the pass, each on the state the previous ones left.
void BM_StageSampling(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) CalculaLugaryDistancias(false);
  Liquidacion();
}

void BM_StageEyeBufferWithSampling(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) CalculaZBuffer(false);
  Liquidacion();
}

void BM_StageLightBuffer(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) CalculaFBuffer();
  Liquidacion();
}

void BM_StageLighting(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) CalculaColores();
  Liquidacion();
}

void BM_StageFill(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) DibujaSuperficie();
  Liquidacion();
}

// The per-pixel stages at density range(0) in panels of range(1) device pixels, each on
// the state a full pass left: the eye buffer's scan of the sampled net (reset first, as
// the pass does), the light buffer (reset and scan) and the fill of the picture.
template <void (*kEtapa)()>
void EtapaAlTamano(benchmark::State& state) {
  if (!DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)))) {
    state.SkipWithError("the core refused the panel size");
    return;
  }
  for (auto _ : state) kEtapa();
  Liquidacion();
}
void EscaneoOjo() {
  InicializaZBufferAMaxInt();
  EscribeRedOjo();
}
void EscaneoFoco() { CalculaFBuffer(); }
void Relleno() { benchmark::DoNotOptimize(DibujaSuperficie()); }
void BM_StageEyeScanAtSize(benchmark::State& state) { EtapaAlTamano<EscaneoOjo>(state); }
void BM_StageLightBufferAtSize(benchmark::State& state) { EtapaAlTamano<EscaneoFoco>(state); }
void BM_StageFillAtSize(benchmark::State& state) { EtapaAlTamano<Relleno>(state); }

BENCHMARK(BM_BareSampling)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPass)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPassAtSize)
    ->ArgsProduct({{50, 126}, {352, 704, 1056}})
    ->ArgNames({"density", "side"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPassBands)
    ->ArgsProduct({{50, 126}, {352, 704, 1056}, {1, 0}})
    ->ArgNames({"density", "side", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPassCurvatureColors)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetCurvatureDifferences)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetCurvatureAtEveryNode)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageSampling)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageEyeBufferWithSampling)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageLightBuffer)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageLighting)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFill)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageEyeScanAtSize)
    ->ArgsProduct({{50, 126}, {352, 704, 1056}})
    ->ArgNames({"density", "side"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageLightBufferAtSize)
    ->ArgsProduct({{50, 126}, {352, 704, 1056}})
    ->ArgNames({"density", "side"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFillAtSize)
    ->ArgsProduct({{50, 126}, {352, 704, 1056}})
    ->ArgNames({"density", "side"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondivex

BENCHMARK_MAIN();
