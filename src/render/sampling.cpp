#include "render/sampling.h"

#include <array>

#include "core/global.h"
#include "core/numeric.h"
#include "formula/evaluator.h"
#include "view/framing.h"
#include "view/vector_ops.h"

namespace ondivex {

namespace {

// Whether each node of the last sampling can be drawn, kept beside the net so that
// the three scans over its triangles test each node once.
std::array<std::array<bool, kMaxMalla + 1>, kMaxMalla + 1> gDibujables{};

}  // namespace

int32_t MallaEnUso() {
  const int32_t n = gDatos.nMalla;
  if (n < 0) return 0;
  return n < kMaxMalla ? n : kMaxMalla - 1;
}

void CalculaLugaryDistancias(bool yaDib) {
  const DatosSuperficie& d = gDatos;
  const int32_t n = MallaEnUso();
  if (n == 0) return;
  const extended saltoU = (d.uMax - d.uMin) / n;
  const extended saltoV = (d.vMax - d.vMin) / n;
  depositoCol& nodos = *gColocaciones;
  depositoEfim& efimeros = *gEfimeros;
  for (int32_t i = 0; i <= n; ++i) {
    const extended u = d.uMin + i * saltoU;
    for (int32_t j = 0; j <= n; ++j) {
      const vector p = laFPar(u, d.vMin + j * saltoV);
      colocacion& nodo = nodos[i][j];
      nodo.pos = p;
      gDibujables[i][j] = EsPuntoDibujable(p);
      nodo.lugar = ProyeccionMira(p);
      nodo.dz = Piso((Length(d.mira - p) - d.minDistanciaZ) * expansorZ);
      if (!yaDib) {
        efimero& e = efimeros[i][j];
        e.ptVirtual = ProyeccionFoco(p);
        e.df = Piso((Length(gFoco - p) - minDistanciaF) * escaladorF);
      }
    }
  }
}

bool NodoDibujable(int32_t i, int32_t j) { return gDibujables[i][j]; }

}  // namespace ondivex
