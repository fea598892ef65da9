// The draw command as the user meets it: from "Draw It" to the finished panels
// (reading the fields, the shaded pass, the cube, the joystick, the contour and its
// three drawings, the copies to the panels) on the default surface.
#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include "core/bands.h"
#include "core/global.h"
#include "core/input_state.h"
#include "core/panel_size.h"
#include "core/raster_picture.h"
#include "render/drawing_pass.h"
#include "wire/wireframe.h"
#include "window/lienzo_qpainter.h"
#include "window/superficie.h"

namespace {

using namespace ondivex;

// A fresh world and main form, the net density field set to `densidad` (0 keeps the
// form's own), handed to `cuerpo`; the world is released afterwards.
// With `lado`, the panels are given that device side as the window gives them on a
// resize (the core's size, then the panels' pictures); false when the core refused it.
template <class Cuerpo>
bool ConForma(int64_t densidad, Cuerpo&& cuerpo, int64_t lado = kAnchura) {
  Inicializa();
  bool hecho = false;
  {
    TSuperficie forma;
    Superficie = &forma;
    if (densidad > 0) forma.elPanelDensidad->setText(QString::number(densidad));
    if (lado == gPanel.lado || FijaTamanoPanel(static_cast<int32_t>(lado))) {
      forma.BoxParametros->NuevoLienzo(gPanel.lado, gPanel.lado, 1);
      forma.BoxPerspectiva->NuevoLienzo(gPanel.lado, gPanel.lado, 1);
      forma.BoxProy->NuevoLienzo(gPanel.anchoProy, gPanel.altoProy, 1);
      cuerpo(forma);
      hecho = true;
    }
  }
  Liquidacion();
  return hecho;
}

void DrawIt(benchmark::State& state, int64_t lado) {
  const bool hecho = ConForma(
      state.range(0),
      [&](TSuperficie& forma) {
        for (auto _ : state) {
          yaDibujado = false;  // every press finds new data
          forma.Dibujala();
          benchmark::DoNotOptimize(gMundoGrafico->Pixels().data());
        }
        if (!yaDibujado || gDatos.nMalla != state.range(0) || gMundoGrafico->Width() != lado)
          state.SkipWithError("the surface was not drawn at that size");
      },
      lado);
  if (!hecho) state.SkipWithError("the core refused the panel size");
}
void BM_DrawIt(benchmark::State& state) { DrawIt(state, kAnchura); }
BENCHMARK(BM_DrawIt)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);
// The same in panels of range(1) device pixels (at 352 it is BM_DrawIt).
void BM_DrawItAtSize(benchmark::State& state) { DrawIt(state, state.range(1)); }
BENCHMARK(BM_DrawItAtSize)
    ->ArgsProduct({{50, 126}, {352, 704, 1056}})
    ->ArgNames({"density", "side"})
    ->Unit(benchmark::kMillisecond);

// "Draw It" with the pass's rows in bands on range(2) threads (0: the machine's cores),
// in wall time: compare threads:1 with threads:0 within one run.
void BM_DrawItBands(benchmark::State& state) {
  gHilosDeBandas = static_cast<int32_t>(state.range(2));
  DrawIt(state, state.range(1));
  gHilosDeBandas = 0;
}
BENCHMARK(BM_DrawItBands)
    ->ArgsProduct({{50, 126}, {352, 704, 1056}, {1, 0}})
    ->ArgNames({"density", "side", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The shaded drawing pass alone on the same data, to see its share of "Draw It".
void BM_ShadedPassOnly(benchmark::State& state) {
  ConForma(state.range(0), [&](TSuperficie& forma) {
    forma.Dibujala();
    for (auto _ : state) {
      const std::string rechazo = DibujaPerspectiva(false);
      benchmark::DoNotOptimize(rechazo.data());
    }
  });
}
BENCHMARK(BM_ShadedPassOnly)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);

// One redraw of the mono wireframe of the default surface, as each move of a drag
// does, with the picture scale |c0| as framed and zoomed in to its bound (the
// virtual sphere and many lines then reach far outside the panel).
void BM_WireframeRedraw(benchmark::State& state) {
  ConForma(0, [&](TSuperficie& forma) {
    forma.Dibujala();
    CalculaAlambre();
    if (state.range(0) > 0) {
      gDatos.c0 = -state.range(0);
      CalculaCamaras();
    }
    for (auto _ : state) {
      PintaAlambre();
      benchmark::DoNotOptimize(gOffScreenAlambre->Pixels().data());
    }
  });
}
BENCHMARK(BM_WireframeRedraw)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

// One move of a drag on the joystick sphere: the turn, the sphere, the three fields,
// the contour retraced and drawn in the parameter and projection panels. The pointer
// goes to and fro between two pixels so the direction stays near where it started.
void JoystickDragMove(benchmark::State& state, int64_t lado) {
  const bool hecho = ConForma(
      state.range(0),
      [&](TSuperficie& forma) {
        forma.Dibujala();
        EstadoTeclas izquierdo;
        izquierdo.left = true;
        forma.alPisarEnJoy(Qt::LeftButton, izquierdo, 50, 50);
        bool ida = true;
        for (auto _ : state) {
          forma.alMoverJoy(izquierdo, ida ? 58 : 50, ida ? 46 : 50);
          ida = !ida;
          benchmark::DoNotOptimize(forma.BoxParametros->Lienzo().Pixels().data());
        }
        if (!yaDibujado || forma.BoxParametros->Lienzo().Width() != lado)
          state.SkipWithError("the surface was not drawn at that size");
      },
      lado);
  if (!hecho) state.SkipWithError("the core refused the panel size");
}
void BM_JoystickDragMove(benchmark::State& state) { JoystickDragMove(state, kAnchura); }
BENCHMARK(BM_JoystickDragMove)->Arg(50)->Unit(benchmark::kMillisecond);
// The same in panels of range(1) device pixels (at 352 it is BM_JoystickDragMove); the
// joystick's sphere keeps its size.
void BM_JoystickDragMoveAtSize(benchmark::State& state) { JoystickDragMove(state, state.range(1)); }
BENCHMARK(BM_JoystickDragMoveAtSize)
    ->ArgsProduct({{50}, {352, 704, 1056}})
    ->ArgNames({"density", "side"})
    ->Unit(benchmark::kMillisecond);

// A panel's picture made into the image Qt paints, as on every repaint of a panel
// (range(0) device pixels a side; the picture holds a drawn figure's colours).
void BM_PanelPictureToQImage(benchmark::State& state) {
  const int32_t lado = static_cast<int32_t>(state.range(0));
  Imagen picture(lado, lado);
  std::vector<uint32_t>& pixels = picture.Pixels();
  for (size_t k = 0; k < pixels.size(); ++k) pixels[k] = static_cast<uint32_t>(k * 2654435761u) & 0x00FFFFFFu;
  for (auto _ : state) benchmark::DoNotOptimize(AQImage(picture));
}
BENCHMARK(BM_PanelPictureToQImage)->Arg(352)->Arg(704)->Arg(1056)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
