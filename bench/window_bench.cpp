// The draw command as the user meets it: from "Draw It" to the finished panels
// (reading the fields, the shaded pass, the cube, the joystick, the contour and its
// three drawings, the copies to the panels) on the default surface.
#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include "core/global.h"
#include "render/drawing_pass.h"
#include "window/superficie.h"

namespace {

void BM_DrawIt(benchmark::State& state) {
  using namespace ondivex;
  Inicializa();
  {
    TSuperficie forma;
    Superficie = &forma;
    forma.elPanelDensidad->setText(QString::number(state.range(0)));
    for (auto _ : state) {
      yaDibujado = false;  // every press finds new data
      forma.Dibujala();
      benchmark::DoNotOptimize(gMundoGrafico->Pixels().data());
    }
    if (!yaDibujado || gDatos.nMalla != state.range(0)) state.SkipWithError("the surface was not drawn");
  }
  Liquidacion();
}
BENCHMARK(BM_DrawIt)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);

// The shaded drawing pass alone on the same data, to see its share of "Draw It".
void BM_ShadedPassOnly(benchmark::State& state) {
  using namespace ondivex;
  Inicializa();
  {
    TSuperficie forma;
    Superficie = &forma;
    forma.elPanelDensidad->setText(QString::number(state.range(0)));
    forma.Dibujala();
    for (auto _ : state) {
      const std::string rechazo = DibujaPerspectiva(false);
      benchmark::DoNotOptimize(rechazo.data());
    }
  }
  Liquidacion();
}
BENCHMARK(BM_ShadedPassOnly)->Arg(50)->Arg(126)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
