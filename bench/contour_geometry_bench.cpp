// The geometry shown with the contour, against the contour tracing it goes with, on the
// default surface at density 126, each pair side by side in one run:
// - the parabolic lines (traced once per surface) against a first contour tracing;
// - the cusps and inflections (found again on every joystick move) against a contour
//   tracing, and a joystick drag's tracing with them against one without.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "contour/contour_singularities.h"
#include "contour/parabolic_lines.h"
#include "contour/tracer.h"
#include "contour/zero_finder.h"
#include "core/global.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "orient/joystick.h"
#include "view/framing.h"

#include "default_torus.h"

namespace ondivex {
namespace {

const vector kDireccion = Vec3(1, 1, 1);

// The default surface, framed as Draw It frames it, its contour for kDireccion traced.
void PreparaSuperficie() {
  PonToroPorDefecto(126);
  CentraFigura();
  yaDibujado = true;
  gJoyStick.vectores[1] = kDireccion;
  AjustaCamaraAJoyStick();
  OlvidaValoresDelContorno();
  CalculaProyecciones();
}

void Termina() {
  OlvidaValoresDelContorno();
  OlvidaLineasParabolicas();
  OlvidaSingularidades();
  Liquidacion();
}

// A first contour tracing: no surface value kept from before.
void BM_PrimerContorno(benchmark::State& state) {
  PreparaSuperficie();
  uint64_t evaluaciones = 0;
  for (auto _ : state) {
    OlvidaValoresDelContorno();
    const uint64_t antes = gEvaluacionesSuperficie;
    CalculaProyecciones();
    evaluaciones = gEvaluacionesSuperficie - antes;
    benchmark::DoNotOptimize((*gContParam)[0].claveNodo);
  }
  state.counters["nodes"] = (*gContParam)[0].claveNodo;
  state.counters["evaluations"] = double(evaluaciones);
  Termina();
}
BENCHMARK(BM_PrimerContorno)->Unit(benchmark::kMillisecond);

// The parabolic lines of the surface, from no surface value kept (as after Draw It).
void BM_LineasParabolicas(benchmark::State& state) {
  PreparaSuperficie();
  uint64_t evaluaciones = 0;
  for (auto _ : state) {
    OlvidaValoresDelContorno();
    const uint64_t antes = gEvaluacionesSuperficie;
    TrazaLineasParabolicas();
    evaluaciones = gEvaluacionesSuperficie - antes;
    benchmark::DoNotOptimize(NumeroDeNodosParabolicos());
  }
  state.counters["nodes"] = NumeroDeNodosParabolicos();
  state.counters["evaluations"] = double(evaluaciones);
  Termina();
}
BENCHMARK(BM_LineasParabolicas)->Unit(benchmark::kMillisecond);

// The cusps and inflections of the contour just traced (the surface values of that
// tracing kept, as in a joystick move).
void BM_Singularidades(benchmark::State& state) {
  PreparaSuperficie();
  for (auto _ : state) {
    CalculaSingularidades();
    benchmark::DoNotOptimize(Singularidades().size());
  }
  state.counters["points"] = double(Singularidades().size());
  Termina();
}
BENCHMARK(BM_Singularidades)->Unit(benchmark::kMillisecond);

// A joystick drag's tracing step: the direction turned back and forth by 1.4 degrees a
// move, the contour traced again, and with range(0) = 1 its cusps and inflections found.
void BM_PasoDeArrastre(benchmark::State& state) {
  PreparaSuperficie();
  const bool conSingularidades = state.range(0) == 1;
  const vector n = kDireccion / std::sqrt(3.0L);
  const vector eje = Vec3(1, -1, 0) / std::sqrt(2.0L);
  int64_t paso = 0;
  for (auto _ : state) {
    const extended a = 0.025L * extended(paso++ % 16 < 8 ? paso % 8 : 8 - paso % 8);
    gJoyStick.vectores[1] = std::cos(a) * n + std::sin(a) * Vec3(eje[2] * n[3] - eje[3] * n[2],
                                                                  eje[3] * n[1] - eje[1] * n[3],
                                                                  eje[1] * n[2] - eje[2] * n[1]);
    AjustaCamaraAJoyStick();
    CalculaProyecciones();
    if (conSingularidades) CalculaSingularidades();
    benchmark::DoNotOptimize((*gContParam)[0].claveNodo);
  }
  Termina();
}
BENCHMARK(BM_PasoDeArrastre)->Arg(0)->Arg(1)->ArgName("singularities")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondivex

BENCHMARK_MAIN();
