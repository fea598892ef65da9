// Builds the mesh of arbitrary surfaces, scales and thickens it and encodes it in every
// format. Input: one byte picks the parameter rectangle and the density, one the size
// and the thickness, the rest is up to three formula texts x, y, z separated by newlines
// (missing ones are u, v, 0). The solid must stay closed and oriented whenever the
// surface's net is a manifold, and no encoder may fail on a mesh within its range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/global.h"
#include "export/mesh_export.h"
#include "render/mesh_files.h"
#include "render/mesh_solid.h"
#include "render/net_mesh.h"
#include "fuzz_surface.h"

namespace {

using namespace ondivex;

const extended kRectangulos[][4] = {{0, 2 * pi, 0, 2 * pi}, {-1, 1, -1, 1}, {-1e-9L, 1e-9L, 0, 1e-9L},
                                    {-1e300L, 1e300L, -5, 5}, {0, 2 * pi, -1, 1}};
const int32_t kDensidades[] = {1, 2, 5, 12};
const extended kTamanos[] = {0, 80, 1e-6L, 1e9L};
const extended kGrosores[] = {0, 0.1L, 3, 1e-6L};

void Falla() { __builtin_trap(); }

// Every edge of the solid between exactly two triangles, run both ways.
bool CerradaYOrientada(const MallaTriangulos& m) {
  std::map<std::pair<int32_t, int32_t>, int> dirigidas;
  for (const auto& t : m.triangulos) {
    for (int s = 0; s < 3; ++s) ++dirigidas[{t.v[s], t.v[(s + 1) % 3]}];
  }
  for (const auto& [arista, usos] : dirigidas) {
    if (usos != 1) return false;
    const auto it = dirigidas.find({arista.second, arista.first});
    if (it == dirigidas.end()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string textos[3];
  if (!CompilaFormulasDeEntrada(bytes, size, textos)) return 0;

  FijaRectanguloDeEntrada(kRectangulos[bytes[0] % std::size(kRectangulos)]);
  DatosSuperficie& d = gDatos;
  d.nMalla = kDensidades[(bytes[0] / std::size(kRectangulos)) % std::size(kDensidades)];
  DerivaMedidasParametricas(d);

  PedidoDeMalla pedido;
  pedido.tamano = kTamanos[bytes[1] % std::size(kTamanos)];
  pedido.grosor = kGrosores[(bytes[1] / std::size(kTamanos)) % std::size(kGrosores)];
  const MallaTriangulos red = MallaDeLaRed();
  const LadosDeMalla lados = LadosDe(red);
  const MallaPreparada preparada = PreparaMalla(red, pedido);
  if (!preparada.error.empty()) return 0;
  const MallaTriangulos& m = preparada.malla;
  for (const auto& t : m.triangulos) {
    for (int s = 0; s < 3; ++s) {
      if (t.v[s] < 0 || static_cast<size_t>(t.v[s]) >= m.posiciones.size()) Falla();
      if (t.t[s] < 0 || static_cast<size_t>(t.t[s]) >= m.texturas.size()) Falla();
    }
  }
  if (m.normales.size() != m.posiciones.size()) Falla();
  if (pedido.grosor > 0 && lados.variedad && !CerradaYOrientada(m)) Falla();

  const FormatoMalla formatos[] = {FormatoMalla::Obj, FormatoMalla::Stl, FormatoMalla::Ply, FormatoMalla::Glb,
                                   FormatoMalla::Tmf};
  const std::vector<uint32_t> colores(m.texturas.size(), 0x808080u);
  for (FormatoMalla f : formatos) {
    if (!RangoDeMalla(m, f).empty()) continue;
    std::string error;
    const std::string archivo = CodificaMallaEnFormato(m, f, textos[0], colores, error);
    if (!error.empty() || archivo.empty()) Falla();
  }
  return 0;
}
