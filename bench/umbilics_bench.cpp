// The umbilic search on the default surface at density 126, beside a first contour
// tracing of the same surface in the same run: the search runs on Draw It when the
// umbilics are shown, and should cost no more than twice the tracing.
#include <benchmark/benchmark.h>

#include "contour/tracer.h"
#include "core/global.h"
#include "default_torus.h"
#include "formula/evaluator.h"
#include "geometry/umbilics.h"

namespace ondivex {
namespace {

// The first tracing of a figure: no surface values kept from before.
void BM_FirstContourTracing(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  gJoyStick.vectores[1] = Vec3(0, 0, 1);
  for (auto _ : state) {
    OlvidaValoresDelContorno();
    CalculaProyecciones();
    benchmark::DoNotOptimize((*gContParam)[0].claveNodo);
  }
  OlvidaValoresDelContorno();
  gEvaluacionesSuperficie = 0;
  CalculaProyecciones();
  state.counters["evals"] = double(gEvaluacionesSuperficie);
  OlvidaValoresDelContorno();
  Liquidacion();
}
BENCHMARK(BM_FirstContourTracing)->Arg(126)->ArgName("density")->Unit(benchmark::kMillisecond);

void BM_UmbilicSearch(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  Umbilicos r;
  for (auto _ : state) {
    BuscaUmbilicos(r);
    benchmark::DoNotOptimize(r.puntos.size());
  }
  gEvaluacionesSuperficie = 0;
  BuscaUmbilicos(r);
  state.counters["evals"] = double(gEvaluacionesSuperficie);
  state.counters["umbilics"] = double(r.puntos.size());
  Liquidacion();
}
BENCHMARK(BM_UmbilicSearch)->Arg(126)->ArgName("density")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondivex

BENCHMARK_MAIN();
