#include "render/depth_buffer.h"

#include <array>

#include "core/numeric.h"
#include "render/sampling.h"
#include "render/scan_conversion.h"
#include "view/framing.h"

namespace ondivex {

namespace {

void Resetea(lejanias& buffer) {
  for (auto& columna : buffer) columna.fill(kLejaniaMaxima);
}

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
std::array<std::array<NodoEscaneo, kMaxMalla + 1>, kMaxMalla + 1> gEscaneo{};

// Writes the prepared triangle with depths d1..d3 (in input order) into `buffer`,
// where its depth is strictly smaller than the stored one. True when some covered
// pixel's depth was not above the stored one.
inline bool EscribePreparado(lejanias& buffer, const TrianguloPlano& t, int32_t d1, int32_t d2, int32_t d3) {
  bool alcanzado = false;
  const int32_t d[3] = {d1, d2, d3};
  const extended dA = d[t.orden[0]];
  // The depth plane is only needed once some row has a column to scan.
  Gradiente g;
  bool plano = false;
  RecorreTriangulo(t, [&](int32_t j, int32_t desde, int32_t hasta) {
    if (!plano) {
      g = CalculaGradiente(t, dA, d[t.orden[1]], d[t.orden[2]]);
      plano = true;
    }
    const extended enFila = dA + (j - t.Av) * g.porFila;
    for (int32_t i = desde; i <= hasta; ++i) {
      const extended profundidad = enFila + (i - t.Ah) * g.porColumna;
      int32_t& guardada = buffer[i][j];
      // floor(p) < s exactly when p < s, and floor(p) <= s when p < s + 1, for an
      // integer s: only a stored depth is converted.
      if (profundidad < guardada) {
        guardada = Piso(profundidad);
        alcanzado = true;
      } else if (profundidad < extended(guardada) + 1) {
        alcanzado = true;
      }
    }
  });
  return alcanzado;
}

bool EscribeTriangulo(lejanias& buffer, const vector2& p1, const vector2& p2, const vector2& p3,
                      int32_t d1, int32_t d2, int32_t d3) {
  TrianguloPlano t;
  if (!PreparaTriangulo(p1, p2, p3, t)) return false;
  return EscribePreparado(buffer, t, d1, d2, d3);
}

// Scans both triangles of every cell of the net into `buffer`: `lugar(i, j)` gives a
// node's position, `prof(i, j)` its depth. Bit k of alcanzados[i][j] tells whether
// triangle k met its pixel (when `alcanzados` is given).
template <class Lugar, class Prof>
void EscribeRed(lejanias& buffer, Lugar&& lugar, Prof&& prof,
                std::array<std::array<uint8_t, kMaxMalla + 1>, kMaxMalla + 1>* alcanzados) {
  const int32_t n = MallaEnUso();
  for (int32_t i = 0; i <= n; ++i) {
    for (int32_t j = 0; j <= n; ++j) {
      const vector2& p = lugar(i, j);
      NodoEscaneo& e = gEscaneo[i][j];
      e.usable = NodoDibujable(i, j) && EsFinito(p[1]) && EsFinito(p[2]);
      if (e.usable) e.filas = FilasDe(p[2]);
    }
  }
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t j = 1; j <= n; ++j) {
      // Each cell is split along its diagonal (i−1, j−1)-(i, j); the triangle with
      // (i−1, j) comes first.
      const NodoEscaneo &ea = gEscaneo[i][j], &eb = gEscaneo[i - 1][j - 1];
      if (!ea.usable || !eb.usable) continue;
      uint8_t bits = 0;
      for (int k = 0; k < 2; ++k) {
        const int32_t ic = k == 0 ? i - 1 : i, jc = k == 0 ? j : j - 1;
        const NodoEscaneo& ec = gEscaneo[ic][jc];
        if (!ec.usable) continue;
        TrianguloPlano t;
        if (!PreparaTrianguloFinito(lugar(i, j), lugar(i - 1, j - 1), lugar(ic, jc), ea.filas, eb.filas,
                                    ec.filas, t)) {
          continue;
        }
        if (EscribePreparado(buffer, t, prof(i, j), prof(i - 1, j - 1), prof(ic, jc))) bits |= 1 << k;
      }
      if (alcanzados) (*alcanzados)[i][j] = bits;
    }
  }
}

}  // namespace

void InicializaZBufferAMaxInt() { Resetea(*gZBuffer); }

void InicializaFBufferAMaxInt() { Resetea(*gFBuffer); }

void CalculaZBufferTriangulo(const triangCol& puntos) {
  EscribeTriangulo(*gZBuffer, puntos[1].lugar, puntos[2].lugar, puntos[3].lugar, puntos[1].dz,
                   puntos[2].dz, puntos[3].dz);
}

void CalculaFBufferTriangulo(const triangEfim& puntos) {
  EscribeTriangulo(*gFBuffer, puntos[1].ptVirtual, puntos[2].ptVirtual, puntos[3].ptVirtual,
                   puntos[1].df, puntos[2].df, puntos[3].df);
}

bool TrianguloAlcanzado(int32_t i, int32_t j, int k) { return (gAlcanzados[i][j] >> k) & 1u; }

void CalculaZBuffer(bool yaDib) {
  gId = tresBytes{{1, 2, 3}};
  for (auto& fila : gAlcanzados) fila.fill(0);
  expansorZ = kExpansor * gDatos.escaladorZ;
  InicializaZBufferAMaxInt();
  CalculaLugaryDistancias(yaDib);
  const depositoCol& N = *gColocaciones;
  EscribeRed(
      *gZBuffer, [&](int32_t i, int32_t j) -> const vector2& { return N[i][j].lugar; },
      [&](int32_t i, int32_t j) { return N[i][j].dz; }, &gAlcanzados);
}

void CalculaFBuffer() {
  InicializaFBufferAMaxInt();
  const depositoEfim& E = *gEfimeros;
  EscribeRed(
      *gFBuffer, [&](int32_t i, int32_t j) -> const vector2& { return E[i][j].ptVirtual; },
      [&](int32_t i, int32_t j) { return E[i][j].df; }, nullptr);
}

}  // namespace ondivex
