// The shaded drawing pass on the default torus at densities 50 and 126, stage by
// stage, against the bare sampling (laFPar over the same net) it cannot beat.
// Compare CPU times within one run: FullPass / BareSampling is the pass's overhead;
// the eye-buffer stage includes the sampling (StageSampling), the others do not.
#include <benchmark/benchmark.h>

#include <string>

#include "core/global.h"
#include "core/raster_picture.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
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

BENCHMARK(BM_BareSampling)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPass)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageSampling)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageEyeBufferWithSampling)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageLightBuffer)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageLighting)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFill)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondivex

BENCHMARK_MAIN();
