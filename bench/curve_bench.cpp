// One click's trace in the fixed view: lines of curvature and asymptotic lines through a
// few points of the default torus drawn at density 126, all four branches, and the spray
// of geodesics through the same points, with the event pump left out (no window). Counters per click: accepted steps, trials rejected
// for their error, failed trials, surface evaluations.
#include <benchmark/benchmark.h>

#include "core/global.h"
#include "core/raster_picture.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "geometry/curve_tracer.h"
#include "geometry/runge_kutta.h"
#include "render/drawing_pass.h"

#include "default_torus.h"

namespace ondivex {
namespace {

void PonToro(int32_t nMalla) {
  DibujaToroEnVistaFija(nMalla);
  gSemillaTrazo = 1;
}

// The clicked points: with lines of both families (negative curvature) and, for lines
// of curvature only, one of positive curvature, (3, 1).
const vector2 kPuntos[] = {Vec2(1, 2), Vec2(0.5L, 4), Vec2(5.5L, 3.5L), Vec2(3, 1)};

// Clicks at p with the family `opcion` on the default torus at density 126, with the
// tracer's counts per click.
void MideClic(benchmark::State& state, Opciones opcion, vector2 p) {
  PonToro(126);
  gOpcion = opcion;
  Imagen panel(kAnchura, kAltura);
  panel.Draw(0, 0, *gMundoGrafico);
  gCuentaPasos = {};
  const uint64_t evaluaciones = gEvaluacionesSuperficie;
  for (auto _ : state) PintaCurvas(panel, p);
  const double n = static_cast<double>(state.iterations());
  state.counters["steps"] = static_cast<double>(gCuentaPasos.aceptados) / n;
  state.counters["rejected"] = static_cast<double>(gCuentaPasos.rechazos) / n;
  state.counters["failed"] = static_cast<double>(gCuentaPasos.fallos) / n;
  state.counters["evaluations"] = static_cast<double>(gEvaluacionesSuperficie - evaluaciones) / n;
  gSemillaTrazo.reset();
  Liquidacion();
}

// Arguments: the family (0 lines of curvature, 1 asymptotic lines) and the point.
void BM_ClickTrace(benchmark::State& state) {
  MideClic(state, state.range(0) == 0 ? DeCurvatura : Asintoticas, kPuntos[state.range(1)]);
}
BENCHMARK(BM_ClickTrace)
    ->ArgNames({"asymptotic", "point"})
    ->Args({0, 0})->Args({0, 1})->Args({0, 2})->Args({0, 3})
    ->Args({1, 0})->Args({1, 1})->Args({1, 2})
    ->Unit(benchmark::kMillisecond);

// One click with the geodesics chosen: the spray of 12 geodesics through the point, each
// one figure diagonal long unless it ends before. Compare with BM_ClickTrace at the same
// point (lines of curvature, asymptotic:0) in the same run.
void BM_GeodesicSpray(benchmark::State& state) { MideClic(state, Geodesicas, kPuntos[state.range(0)]); }
BENCHMARK(BM_GeodesicSpray)->ArgName("point")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondivex

BENCHMARK_MAIN();
