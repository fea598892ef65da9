// The hover readout of the perspective panel (pick, curvature, readout text, marks) on
// the default surface at density 126, one move after another over a sweep of the
// panel's pixels: over the surface and over the white background separately. Each
// iteration is a whole sweep; the counters give the median and the 95th percentile of
// one move (thread CPU time, so that other programs on the machine do not count), and
// the surface evaluations per move. The "Resampled" runs sample the 400 search-cell
// centres again on every move, as a search without the kept centres does. One surface
// evaluation is timed alone for scale.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "core/global.h"
#include "core/raster_picture.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "geometry/picking.h"
#include "geometry/readout.h"
#include "render/depth_buffer.h"
#include "render/drawing_pass.h"

#include "default_torus.h"

namespace ondivex {
namespace {

bool DibujaToro(int32_t nMalla, int32_t lado = kAnchura) {
  if (!DibujaToroEnVistaFija(nMalla, lado)) return false;
  gOpcion = DeCurvatura;
  return true;
}

// Every third pixel of the default layout (in device pixels, so the same number of
// moves at any panel size) of the drawing rectangle over the surface (or over the
// background).
std::vector<Punto> Barrido(bool sobreSuperficie) {
  std::vector<Punto> puntos;
  const int32_t paso = PixelesDeDisposicion(3);
  for (int32_t y = 1; y < gPanel.lado; y += paso) {
    for (int32_t x = 1; x < gPanel.lado; x += paso) {
      if (((*gZBuffer)[x][y] != kLejaniaMaxima) == sobreSuperficie) puntos.push_back({x, y});
    }
  }
  return puntos;
}

double MicrosegundosDeHilo() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

void Hover(benchmark::State& state, bool sobreSuperficie, bool remuestrea, int32_t lado = kAnchura) {
  if (!DibujaToro(126, lado)) {
    state.SkipWithError("the core refused the panel size");
    return;
  }
  Imagen par(gPanel.lado, gPanel.lado), persp(gPanel.lado, gPanel.lado), proy(gPanel.anchoProy, gPanel.altoProy);
  persp.Draw(0, 0, *gMundoGrafico);
  const std::vector<Punto> puntos = Barrido(sobreSuperficie);
  std::vector<double> tiempos;
  tiempos.reserve(puntos.size());
  // The first move samples the search cells' points; it is not the common case.
  doNoEventPerspectiva(gPanel.lado / 2, gPanel.lado / 2, par, persp, proy);
  const uint64_t evaluacionesAntes = gEvaluacionesSuperficie;
  int64_t movimientos = 0, hallados = 0;
  for (auto _ : state) {
    for (Punto p : puntos) {
      if (remuestrea) OlvidaCentrosDeCeldas();
      const double t0 = MicrosegundosDeHilo();
      hallados += doNoEventPerspectiva(p.x, p.y, par, persp, proy);
      tiempos.push_back(MicrosegundosDeHilo() - t0);
    }
    movimientos += static_cast<int64_t>(puntos.size());
  }
  std::sort(tiempos.begin(), tiempos.end());
  const auto percentil = [&](double q) { return tiempos[static_cast<size_t>(q * (tiempos.size() - 1))]; };
  state.counters["moves"] = static_cast<double>(puntos.size());
  state.counters["found"] = static_cast<double>(hallados) / static_cast<double>(movimientos);
  state.counters["median_us"] = percentil(0.5);
  state.counters["p95_us"] = percentil(0.95);
  state.counters["max_us"] = tiempos.back();
  state.counters["evals_per_move"] =
      static_cast<double>(gEvaluacionesSuperficie - evaluacionesAntes) / static_cast<double>(movimientos);
  Liquidacion();
}

void BM_HoverOverSurface(benchmark::State& state) { Hover(state, true, false); }
void BM_HoverOverSurfaceResampled(benchmark::State& state) { Hover(state, true, true); }
void BM_HoverOverBackground(benchmark::State& state) { Hover(state, false, false); }
// Hover over the surface in panels of range(0) device pixels (at 352 it is
// BM_HoverOverSurface).
void BM_HoverOverSurfaceAtSize(benchmark::State& state) {
  Hover(state, true, false, static_cast<int32_t>(state.range(0)));
}

void BM_OneSurfaceEvaluation(benchmark::State& state) {
  DibujaToro(50);
  extended u = 0.1L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(laFPar(u, 0.7L));
    u += 1e-6L;
  }
  Liquidacion();
}

BENCHMARK(BM_HoverOverSurface)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_HoverOverSurfaceResampled)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HoverOverSurfaceAtSize)
    ->Arg(352)
    ->Arg(704)
    ->Arg(1056)
    ->ArgName("side")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_HoverOverBackground)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneSurfaceEvaluation);

}  // namespace
}  // namespace ondivex

BENCHMARK_MAIN();
