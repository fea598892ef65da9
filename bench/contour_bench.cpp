// The contour tracing on the default torus: it reruns on every joystick move, so it
// should take well under a frame (16 ms). Each run reports how many surface
// evaluations it made and where they went: the fixed nine trial points of each of the
// 400 search cells, the zero searches from them, and the following of the branches.
#include <benchmark/benchmark.h>

#include <cmath>

#include "contour/tracer.h"
#include "contour/zero_finder.h"
#include "core/global.h"
#include "formula/evaluator.h"

#include "default_torus.h"

namespace ondivex {
namespace {

// The default torus looked at along `direccion` (the contour does not use the net's
// density).
bool PreparaToro(const vector& direccion, int32_t lado = kAnchura) {
  if (!PonToroPorDefecto(126, lado)) return false;
  gJoyStick.vectores[1] = direccion;
  return true;
}

vector Direccion(int64_t which) { return which == 0 ? Vec3(0, 0, 1) : Vec3(1, 1, 1); }

// Surface evaluations of one tracing, split (without reuse) into the trial points of
// the 400 search cells, the zero searches from them and the following of the branches.
struct Reparto {
  int64_t total = 0, pruebas = 0, busquedas = 0, seguimiento = 0;
};
Reparto Reparte() {
  evaluacionesSuperficie = 0;
  CalculaProyecciones();  // sets up the search grid
  Reparto r;
  r.total = evaluacionesSuperficie;
  vector2 p;
  // Trials and searches from every cell alone; the trials alone are nine values of f
  // per cell, four evaluations each, unless the kept normals serve them.
  evaluacionesSuperficie = 0;
  MemoriaDeSuperficie(true);
  for (int ci = 0; ci < 20; ++ci)
    for (int cj = 0; cj < 20; ++cj) InitialPointInRectangle2D(ci, cj, p);
  MemoriaDeSuperficie(false);
  r.pruebas = 400 * 9 * 4;
  r.busquedas = evaluacionesSuperficie - r.pruebas;
  r.seguimiento = r.total - r.pruebas - r.busquedas;
  return r;
}

// The whole tracing, as a joystick move runs it. range(0) picks the direction (0, 0, 1)
// or (1, 1, 1); range(1) the reuse of surface values: 0 none, 1 within the tracing only
// (the first tracing of a figure), 2 also from the tracings before, as in a drag where
// each move turns the direction by 1.4 degrees (one pixel on the sphere), back and forth.
// `lado` is the panels' side in device pixels: the contour's steps are about half a
// device pixel, so its nodes grow with the side.
void Traza(benchmark::State& state, int32_t lado) {
  const vector base = Direccion(state.range(0));
  if (!PreparaToro(base, lado)) {
    state.SkipWithError("the core refused the panel size");
    return;
  }
  const int64_t modo = state.range(1);
  gContornoConMemoria = modo != 0;
  // A small turn about an axis across the direction.
  const vector eje = base[3] != 0 && base[1] == 0 ? Vec3(1, 0, 0) : Vec3(1, -1, 0) / std::sqrt(2.0L);
  int64_t paso = 0;
  for (auto _ : state) {
    if (modo == 1) OlvidaValoresDelContorno();
    if (modo == 2) {
      const extended a = 0.025L * extended(paso++ % 16 < 8 ? paso % 8 : 8 - paso % 8);
      const vector n = base / Length(base);
      // Rodrigues' rotation of the direction about `eje`, which is perpendicular to it.
      gJoyStick.vectores[1] = std::cos(a) * n + std::sin(a) * Vec3(eje[2] * n[3] - eje[3] * n[2],
                                                                    eje[3] * n[1] - eje[1] * n[3],
                                                                    eje[1] * n[2] - eje[2] * n[1]);
    }
    CalculaProyecciones();
    benchmark::DoNotOptimize((*gContParam)[0].claveNodo);
  }
  gJoyStick.vectores[1] = base;
  if (modo == 1) OlvidaValoresDelContorno();
  const Reparto r = Reparte();
  state.counters["nodes"] = (*gContParam)[0].claveNodo;
  state.counters["evals"] = double(r.total);
  if (modo == 0) {
    state.counters["evals_trials"] = double(r.pruebas);
    state.counters["evals_start_zero"] = double(r.busquedas);
    state.counters["evals_following"] = double(r.seguimiento);
  }
  gContornoConMemoria = true;
  OlvidaValoresDelContorno();
  Liquidacion();
}
void BM_CalculaProyecciones(benchmark::State& state) { Traza(state, kAnchura); }
// The same in panels of range(2) device pixels (at 352 it is BM_CalculaProyecciones).
void BM_CalculaProyeccionesAtSize(benchmark::State& state) { Traza(state, static_cast<int32_t>(state.range(2))); }

BENCHMARK(BM_CalculaProyecciones)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"dir111", "reuse"})
    ->Unit(benchmark::kMillisecond);
// The same at the panel sides of a dense screen.
BENCHMARK(BM_CalculaProyeccionesAtSize)
    ->ArgsProduct({{0, 1}, {0, 2}, {352, 704, 1056}})
    ->ArgNames({"dir111", "reuse", "side"})
    ->Unit(benchmark::kMillisecond);

// One surface evaluation of the torus, for scale.
void BM_laFPar(benchmark::State& state) {
  PreparaToro(Vec3(0, 0, 1));
  extended u = 0.3L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(laFPar(u, 1.1L));
    u += 1e-3L;
    if (u > 6) u = 0.3L;
  }
  Liquidacion();
}
BENCHMARK(BM_laFPar);

}  // namespace
}  // namespace ondivex

BENCHMARK_MAIN();
