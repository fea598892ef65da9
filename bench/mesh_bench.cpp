// Mesh export of the default surface at density 126, without the disk: the OBJ file as
// it was written before sizes and thicknesses (the net's mesh and its text), against
// the whole export with a thickness to each format (sides, solid, fold check, encoding).
#include <benchmark/benchmark.h>

#include "default_torus.h"
#include "export/mesh_export.h"
#include "render/mesh_files.h"
#include "render/mesh_solid.h"
#include "render/net_mesh.h"

namespace ondivex {
namespace {

void BM_ObjWithoutThickness(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    const MallaTriangulos malla = MallaDeLaRed();
    benchmark::DoNotOptimize(RangoDeMalla(malla, FormatoMalla::Obj));
    benchmark::DoNotOptimize(CodificaMalla(malla, FormatoMalla::Obj, "bench"));
  }
  Liquidacion();
}

template <FormatoMalla formato>
void BM_WithThickness(benchmark::State& state) {
  DibujaToroPorDefecto(static_cast<int32_t>(state.range(0)));
  PedidoDeMalla pedido;
  pedido.tamano = 80;
  pedido.grosor = 0.5;
  std::string error;
  for (auto _ : state) {
    const MallaPreparada r = PreparaMalla(pedido);
    benchmark::DoNotOptimize(RangoDeMalla(r.malla, formato));
    benchmark::DoNotOptimize(CodificaMallaEnFormato(r.malla, formato, "bench", {}, error));
  }
  if (!error.empty()) state.SkipWithError(error.c_str());
  Liquidacion();
}

BENCHMARK(BM_ObjWithoutThickness)->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WithThickness<FormatoMalla::Obj>)->Name("BM_WithThickness/obj")->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WithThickness<FormatoMalla::Stl>)->Name("BM_WithThickness/stl")->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WithThickness<FormatoMalla::Ply>)->Name("BM_WithThickness/ply")->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WithThickness<FormatoMalla::Glb>)->Name("BM_WithThickness/glb")->Arg(126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WithThickness<FormatoMalla::Tmf>)->Name("BM_WithThickness/3mf")->Arg(126)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondivex

BENCHMARK_MAIN();
