#include "render/depth_buffer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

#include "core/bands.h"

#include "core/numeric.h"
#include "render/double_rows.h"
#include "render/sampling.h"
#include "render/scan_conversion.h"
#include "view/framing.h"

namespace ondivex {

namespace {

void Resetea(lejanias& buffer) { buffer.Llena(kLejaniaMaxima); }

// For each cell of the last CalculaZBuffer, bit k (0: the triangle with N[i−1][j], 1:
// the one with N[i][j−1]) tells whether the triangle met a pixel whose stored depth was
// not below its own. Stored depths only decrease, so a triangle without its bit lies
// behind the final surface at every pixel and the fill may pass it by.
std::array<std::array<uint8_t, kMaxMalla + 1>, kMaxMalla + 1> gAlcanzados{};

// Row bounds of every node's position for the net scan in progress, and whether the
// node enters it at all: drawable, with a finite position.
struct NodoEscaneo {
  FilasVertice filas;
  bool usable = false;
};
using Escaneo = std::array<std::array<NodoEscaneo, kMaxMalla + 1>, kMaxMalla + 1>;
Escaneo gEscaneoOjo{}, gEscaneoFoco{};

// What the fill needs of each reached triangle of the last CalculaZBuffer beyond its
// nodes: the vertex order, the slope of edge AC and the eye depth plane, which cost
// divisions to find again.
struct PlanoOjo {
  extended coefAC = 0;
  Gradiente dz;
  std::array<uint8_t, 3> orden{};
};
std::array<std::array<std::array<PlanoOjo, 2>, kMaxMalla + 1>, kMaxMalla + 1> gPlanosOjo{};

// For each pixel of the eye buffer, the last triangle of the last net scan whose depth
// there was below the stored one plus 1 (kSinDueno: none), with what it was kept for.
struct Duenos {
  std::vector<int32_t> id;
  const lejanias* buffer = nullptr;
  int32_t ancho = 0, alto = 0;
  bool vigentes = false;
};
Duenos gDuenos;

// Writes the prepared triangle with depths d1..d3 (in input order) into `buffer`,
// where its depth is strictly smaller than the stored one. True when some covered
// pixel's depth was not above the stored one.
// The depth plane is left in `g` when `plano` comes back true (always when the result
// is). Only rows filaMin..filaMax are scanned, each pixel as in the whole scan.
// With kDuenos, every pixel where the depth is below the stored one plus 1 takes `dueno`
// as its owner in gDuenos.
template <bool kDuenos = false>
inline bool EscribePreparado(lejanias& buffer, const TrianguloPlano& t, int32_t d1, int32_t d2, int32_t d3,
                             Gradiente& g, bool& plano, int32_t filaMin = 1, int32_t filaMax = 0x7fffffff,
                             int32_t dueno = kSinDueno) {
  bool alcanzado = false;
  const int32_t d[3] = {d1, d2, d3};
  const extended dA = d[t.orden[0]];
  // The depth plane is only needed once some row has a column to scan.
  plano = false;
  PlanoDoble enDoble;
  RecorreTriangulo(t, [&](int32_t j, int32_t desde, int32_t hasta) {
    if (!plano) {
      g = CalculaGradiente(t, dA, d[t.orden[1]], d[t.orden[2]]);
      enDoble = PreparaPlanoDoble(dA, t.Ah, t.Av, g.porColumna, g.porFila, UltimoPixel());
      plano = true;
    }
    int32_t* enFila = buffer.Fila(j);
    [[maybe_unused]] int32_t* duenos = nullptr;
    if constexpr (kDuenos) duenos = gDuenos.id.data() + static_cast<size_t>(j) * static_cast<size_t>(gDuenos.ancho);
    const FilaDoble rapida = FilaDelPlano(enDoble, j);
    // The row's start in extended arithmetic, only for the pixels double leaves open.
    bool enFilaLista = false;
    extended enFilaDz = 0;
    for (int32_t i = desde; i <= hasta; ++i) {
      int32_t& guardada = enFila[i];
      int32_t piso;
      if (rapida.valida && PisoEnDoble(rapida, ValorEnDoble(rapida, i), piso)) {
        // A finite depth: below the stored one exactly when its floor is, and below the
        // stored one plus 1 when its floor is not above it.
        if (piso <= guardada) {
          if (piso < guardada) guardada = piso;
          alcanzado = true;
          if constexpr (kDuenos) duenos[i] = dueno;
        }
        continue;
      }
      if (!enFilaLista) {
        enFilaDz = dA + (j - t.Av) * g.porFila;
        enFilaLista = true;
      }
      const extended profundidad = enFilaDz + (i - t.Ah) * g.porColumna;
      // floor(p) < s exactly when p < s, and floor(p) <= s when p < s + 1, for an
      // integer s: only a stored depth is converted.
      if (profundidad < guardada) {
        guardada = Piso(profundidad);
        alcanzado = true;
        if constexpr (kDuenos) duenos[i] = dueno;
      } else if (profundidad < extended(guardada) + 1) {
        alcanzado = true;
        if constexpr (kDuenos) duenos[i] = dueno;
      }
    }
  }, filaMin, filaMax);
  return alcanzado;
}

bool EscribeTriangulo(lejanias& buffer, const vector2& p1, const vector2& p2, const vector2& p3,
                      int32_t d1, int32_t d2, int32_t d3) {
  TrianguloPlano t;
  if (!PreparaTriangulo(p1, p2, p3, t)) return false;
  Gradiente g;
  bool plano = false;
  return EscribePreparado(buffer, t, d1, d2, d3, g, plano);
}

// Scans both triangles of every cell of the net into `buffer`: `lugar(i, j)` gives a
// node's position, `prof(i, j)` its depth. Bit k of alcanzados[i][j] tells whether
// triangle k met its pixel, and gPlanosOjo keeps its scan (when `ojo`). `escaneo`
// receives the nodes' row bounds.
// Bands of rows are scanned on the machine's cores: a pixel meets the same triangles in
// the same order whichever band holds it, and a band writes only its own rows of
// `buffer`. A triangle's bits are the union of the bands' (set with an atomic or); its
// plane is kept by the one band that holds its first row in the drawing area.
template <class Lugar, class Prof>
void EscribeRed(lejanias& buffer, Escaneo& escaneo, Lugar&& lugar, Prof&& prof, bool ojo) {
  const int32_t n = MallaEnUso();
  for (int32_t i = 0; i <= n; ++i) {
    for (int32_t j = 0; j <= n; ++j) {
      const vector2& p = lugar(i, j);
      NodoEscaneo& e = escaneo[i][j];
      e.usable = NodoDibujable(i, j) && EsFinito(p[1]) && EsFinito(p[2]);
      if (e.usable) e.filas = FilasDe(p[2]);
    }
  }
  if (ojo) {
    gDuenos.vigentes = false;
    gDuenos.ancho = buffer.Ancho();
    gDuenos.alto = buffer.Alto();
    gDuenos.id.resize(static_cast<size_t>(gDuenos.ancho) * static_cast<size_t>(gDuenos.alto));
    gDuenos.buffer = &buffer;
  }
  PorBandas(UltimoPixel(), [&](int32_t filaMin, int32_t filaMax) {
    if (ojo) {
      // Each band clears the owners of its own rows.
      const size_t ancho = static_cast<size_t>(gDuenos.ancho);
      const size_t hasta = std::min(static_cast<size_t>(filaMax) + 1, static_cast<size_t>(gDuenos.alto));
      if (static_cast<size_t>(filaMin) < hasta) {
        std::fill(gDuenos.id.begin() + static_cast<std::ptrdiff_t>(filaMin * ancho),
                  gDuenos.id.begin() + static_cast<std::ptrdiff_t>(hasta * ancho), kSinDueno);
      }
    }
    for (int32_t i = 1; i <= n; ++i) {
      for (int32_t j = 1; j <= n; ++j) {
        // Each cell is split along its diagonal (i−1, j−1)-(i, j); the triangle with
        // (i−1, j) comes first.
        const NodoEscaneo &ea = escaneo[i][j], &eb = escaneo[i - 1][j - 1];
        if (!ea.usable || !eb.usable) continue;
        uint8_t bits = 0;
        for (int k = 0; k < 2; ++k) {
          const int32_t ic = k == 0 ? i - 1 : i, jc = k == 0 ? j : j - 1;
          const NodoEscaneo& ec = escaneo[ic][jc];
          if (!ec.usable) continue;
          TrianguloPlano t;
          if (!PreparaTrianguloFinito(lugar(i, j), lugar(i - 1, j - 1), lugar(ic, jc), ea.filas, eb.filas,
                                      ec.filas, t)) {
            continue;
          }
          Gradiente g;
          bool hayPlano = false;
          const int32_t d1 = prof(i, j), d2 = prof(i - 1, j - 1), d3 = prof(ic, jc);
          const bool alcanzado =
              ojo ? EscribePreparado<true>(buffer, t, d1, d2, d3, g, hayPlano, filaMin, filaMax, IdTriangulo(i, j, k))
                  : EscribePreparado(buffer, t, d1, d2, d3, g, hayPlano, filaMin, filaMax);
          if (alcanzado) bits |= 1 << k;
          const int32_t primera = std::max(t.techoA, 1);
          if (ojo && primera >= filaMin && primera <= filaMax) {
            if (!hayPlano) {
              const int32_t d[3] = {d1, d2, d3};
              g = CalculaGradiente(t, d[t.orden[0]], d[t.orden[1]], d[t.orden[2]]);
            }
            PlanoOjo& plano = gPlanosOjo[i][j][k];
            plano.coefAC = t.coefAC;
            plano.dz = g;
            plano.orden = {static_cast<uint8_t>(t.orden[0]), static_cast<uint8_t>(t.orden[1]),
                           static_cast<uint8_t>(t.orden[2])};
          }
        }
        if (ojo && bits != 0) std::atomic_ref<uint8_t>(gAlcanzados[i][j]).fetch_or(bits, std::memory_order_relaxed);
      }
    }
  });
  if (ojo) gDuenos.vigentes = true;
}

}  // namespace

void InicializaZBufferAMaxInt() {
  OlvidaDuenos();
  Resetea(*gZBuffer);
}

void InicializaFBufferAMaxInt() { Resetea(*gFBuffer); }

void CalculaZBufferTriangulo(const triangCol& puntos) {
  OlvidaDuenos();
  EscribeTriangulo(*gZBuffer, puntos[1].lugar, puntos[2].lugar, puntos[3].lugar, puntos[1].dz,
                   puntos[2].dz, puntos[3].dz);
}

void CalculaFBufferTriangulo(const triangEfim& puntos) {
  EscribeTriangulo(*gFBuffer, puntos[1].ptVirtual, puntos[2].ptVirtual, puntos[3].ptVirtual,
                   puntos[1].df, puntos[2].df, puntos[3].df);
}

void OlvidaDuenos() { gDuenos.vigentes = false; }

const int32_t* DuenosDelOjo() {
  const lejanias* z = gZBuffer.get();
  if (!gDuenos.vigentes || z != gDuenos.buffer || z->Ancho() != gDuenos.ancho || z->Alto() != gDuenos.alto) {
    return nullptr;
  }
  return gDuenos.id.data();
}

bool TrianguloAlcanzado(int32_t i, int32_t j, int k) { return (gAlcanzados[i][j] >> k) & 1u; }

void TrianguloOjo(int32_t i, int32_t j, int k, TrianguloPlano& t, Gradiente& dz) {
  const depositoCol& N = *gColocaciones;
  const PlanoOjo& plano = gPlanosOjo[i][j][k];
  const int32_t ic = k == 0 ? i - 1 : i, jc = k == 0 ? j : j - 1;
  const colocacion* nodos[3] = {&N[i][j], &N[i - 1][j - 1], &N[ic][jc]};
  const NodoEscaneo* filas[3] = {&gEscaneoOjo[i][j], &gEscaneoOjo[i - 1][j - 1], &gEscaneoOjo[ic][jc]};
  const int a = plano.orden[0], b = plano.orden[1], c = plano.orden[2];
  // The same operations as the preparation, in the same order.
  t.orden = {a, b, c};
  ColocaVertices(t, nodos[a]->lugar, nodos[b]->lugar, nodos[c]->lugar);
  t.techoA = filas[a]->filas.techo;
  t.enteraB = filas[b]->filas.entera;
  t.enteraC = filas[c]->filas.entera;
  t.coefAC = plano.coefAC;
  dz = plano.dz;
}

void EscribeRedOjo() {
  for (auto& fila : gAlcanzados) fila.fill(0);
  const depositoCol& N = *gColocaciones;
  EscribeRed(
      *gZBuffer, gEscaneoOjo, [&](int32_t i, int32_t j) -> const vector2& { return N[i][j].lugar; },
      [&](int32_t i, int32_t j) { return N[i][j].dz; }, true);
}

void CalculaZBuffer(bool yaDib) {
  gId = tresBytes{{1, 2, 3}};
  expansorZ = kExpansor * gDatos.escaladorZ;
  InicializaZBufferAMaxInt();
  CalculaLugaryDistancias(yaDib);
  EscribeRedOjo();
}

void CalculaFBuffer() {
  InicializaFBufferAMaxInt();
  const depositoEfim& E = *gEfimeros;
  EscribeRed(
      *gFBuffer, gEscaneoFoco, [&](int32_t i, int32_t j) -> const vector2& { return E[i][j].ptVirtual; },
      [&](int32_t i, int32_t j) { return E[i][j].df; }, false);
}

}  // namespace ondivex
