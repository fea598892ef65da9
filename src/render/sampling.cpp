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
  ++gMuestreos;
  if (n == 0) return;
  const extended saltoU = (d.uMax - d.uMin) / n;
  const extended saltoV = (d.vMax - d.vMin) / n;
  depositoCol& nodos = *gColocaciones;
  depositoEfim& efimeros = *gEfimeros;
  // The frames and constants are copied out of the globals once for the whole net.
  const vector mira = d.mira, nPant = d.nPant, hPant = d.hPant, vPant = d.vPant;
  const extended c0 = d.c0, c1 = d.c1, c2 = d.c2, c3 = d.c3, qh = d.qh, qv = d.qv;
  const extended minDistanciaZ = d.minDistanciaZ, escalaZ = expansorZ;
  const vector foco = gFoco, nF = nPantF, hF = hPantF, vF = vPantF;
  const extended c0f = c0F, c1f = c1F, c2f = c2F, c3f = c3F, qhf = qhF, qvf = qvF;
  const extended minDistF = minDistanciaF, escalaF = escaladorF;
  for (int32_t i = 0; i <= n; ++i) {
    const extended u = d.uMin + i * saltoU;
    for (int32_t j = 0; j <= n; ++j) {
      const vector p = laFPar(u, d.vMin + j * saltoV);
      colocacion& nodo = nodos[i][j];
      nodo.pos = p;
      gDibujables[i][j] = EsPuntoDibujable(p);
      nodo.lugar = ProyeccionDesde(p, nPant, hPant, vPant, c0, c1, c2, c3, qh, qv);
      nodo.dz = Piso((Length(mira - p) - minDistanciaZ) * escalaZ);
      if (!yaDib) {
        efimero& e = efimeros[i][j];
        e.ptVirtual = ProyeccionDesde(p, nF, hF, vF, c0f, c1f, c2f, c3f, qhf, qvf);
        e.df = Piso((Length(foco - p) - minDistF) * escalaF);
      }
    }
  }
}

bool NodoDibujable(int32_t i, int32_t j) { return gDibujables[i][j]; }

uint64_t gMuestreos = 0;

}  // namespace ondivex
