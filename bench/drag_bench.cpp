// One step of the shaded drag preview on the default torus at densities 50 and 126,
// beside the bare sampling of the same net (laFPar at every node) in the same run; and
// a parameter's slider step against a drag step, each with the contour retraced.
// PreviewStep projects the stored node positions anew; PreviewStepResampling is the
// same step evaluating the surface again at every node, as it was first built.
#include <benchmark/benchmark.h>

#include "core/bands.h"
#include "contour/display.h"
#include "contour/tracer.h"
#include "core/global.h"
#include "formula/parameters.h"
#include "orient/joystick.h"
#include "render/parameter_step.h"
#include "view/framing.h"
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

// The default torus with its tube's bulge as the parameter r (r = 1 is the default
// surface), drawn and framed with its contour as Draw It leaves it.
bool DibujaToroConParametro(int32_t densidad) {
  Inicializa();
  gParametros[static_cast<std::size_t>(IndiceParametro('r'))].valor = 1;
  CompilaFormulaSuperficie("cos(u)(2+r sin(v))", gOperador1);
  CompilaFormulaSuperficie("sin(u)(2-r sin(v))", gOperador2);
  CompilaFormulaSuperficie("cos(v)", gOperador3);
  DatosSuperficie& d = gDatos;
  d.uMin = 0;
  d.uMax = 2 * pi;
  d.vMin = 0;
  d.vMax = 2 * pi;
  d.nMalla = densidad;
  DerivaMedidasParametricas(d);
  if (!DibujaPerspectiva(false).empty()) return false;
  yaDibujado = true;
  AjustaCamaraAJoyStick();
  FijaMarco();
  CalculaProyecciones();
  return true;
}

// The contour traced again and drawn in the three panels, as after a change of view.
void RetrazaYDibujaContorno(Imagen& param, Imagen& proy, Imagen& persp) {
  CalculaProyecciones();
  ProyectaContornoEn2D(param, proy, true);
  persp.Draw(0, 0, *gMundoGrafico);
  CalculaYProyectaContornoPersp(persp, true);
}

// One slider step: the parameter rebound, the net sampled, the preview's picture and the
// contour retraced and drawn; r goes to and fro between 0.9 and 1.
void BM_SliderStep(benchmark::State& state) {
  if (!DibujaToroConParametro(static_cast<int32_t>(state.range(0)))) {
    state.SkipWithError("the figure was refused");
    return;
  }
  Imagen param(gPanel.lado, gPanel.lado), proy(gPanel.anchoProy, gPanel.altoProy), persp(gPanel.lado, gPanel.lado);
  extended& r = gParametros[static_cast<std::size_t>(IndiceParametro('r'))].valor;
  bool ida = true;
  for (auto _ : state) {
    r = ida ? 0.9L : 1;
    ida = !ida;
    if (!DibujaMiembro(false).empty()) state.SkipWithError("a member was refused");
    RetrazaYDibujaContorno(param, proy, persp);
    benchmark::DoNotOptimize(persp.Pixels().data());
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Liquidacion();
}

// What the slider step is measured against: a drag preview step of the same figure and
// the same contour retracing and drawing.
void BM_DragStepAndContour(benchmark::State& state) {
  if (!DibujaToroConParametro(static_cast<int32_t>(state.range(0)))) {
    state.SkipWithError("the figure was refused");
    return;
  }
  Imagen param(gPanel.lado, gPanel.lado), proy(gPanel.anchoProy, gPanel.altoProy), persp(gPanel.lado, gPanel.lado);
  const Punto a{PixelesDeDisposicion(170), PixelesDeDisposicion(176)};
  const Punto b{PixelesDeDisposicion(190), PixelesDeDisposicion(176)};
  bool ida = true;
  for (auto _ : state) {
    MueveSuperficie(ida ? a : b, ida ? b : a, EstadoTeclas{});
    ida = !ida;
    RetrazaYDibujaContorno(param, proy, persp);
    benchmark::DoNotOptimize(persp.Pixels().data());
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Liquidacion();
}

BENCHMARK(BM_SliderStep)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStepAndContour)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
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
