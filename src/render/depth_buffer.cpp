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

// Writes the triangle with positions p1..p3 and depths d1..d3 into `buffer`, where
// its depth is strictly smaller than the stored one. True when some covered pixel's
// depth was not above the stored one.
bool EscribeTriangulo(lejanias& buffer, const vector2& p1, const vector2& p2, const vector2& p3,
                      int32_t d1, int32_t d2, int32_t d3) {
  TrianguloPlano t;
  if (!PreparaTriangulo(p1, p2, p3, t)) return false;
  bool alcanzado = false;
  const int32_t d[3] = {d1, d2, d3};
  const extended dA = d[t.orden[0]];
  const Gradiente g = CalculaGradiente(t, dA, d[t.orden[1]], d[t.orden[2]]);
  RecorreTriangulo(t, [&](int32_t j, int32_t desde, int32_t hasta) {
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
  const int32_t n = MallaEnUso();
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t j = 1; j <= n; ++j) {
      // Each cell is split along its diagonal (i−1, j−1)-(i, j).
      if (!NodoDibujable(i, j) || !NodoDibujable(i - 1, j - 1)) continue;
      // The same triangles as CalculaZBufferTriangulo would get, without copying nodes.
      const colocacion &a = N[i][j], &b = N[i - 1][j - 1];
      uint8_t alcanzados = 0;
      if (NodoDibujable(i - 1, j)) {
        const colocacion& c = N[i - 1][j];
        if (EscribeTriangulo(*gZBuffer, a.lugar, b.lugar, c.lugar, a.dz, b.dz, c.dz)) alcanzados |= 1;
      }
      if (NodoDibujable(i, j - 1)) {
        const colocacion& c = N[i][j - 1];
        if (EscribeTriangulo(*gZBuffer, a.lugar, b.lugar, c.lugar, a.dz, b.dz, c.dz)) alcanzados |= 2;
      }
      gAlcanzados[i][j] = alcanzados;
    }
  }
}

void CalculaFBuffer() {
  InicializaFBufferAMaxInt();
  const depositoEfim& E = *gEfimeros;
  const int32_t n = MallaEnUso();
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t j = 1; j <= n; ++j) {
      if (!NodoDibujable(i, j) || !NodoDibujable(i - 1, j - 1)) continue;
      const efimero &a = E[i][j], &b = E[i - 1][j - 1];
      if (NodoDibujable(i - 1, j)) {
        const efimero& c = E[i - 1][j];
        EscribeTriangulo(*gFBuffer, a.ptVirtual, b.ptVirtual, c.ptVirtual, a.df, b.df, c.df);
      }
      if (NodoDibujable(i, j - 1)) {
        const efimero& c = E[i][j - 1];
        EscribeTriangulo(*gFBuffer, a.ptVirtual, b.ptVirtual, c.ptVirtual, a.df, b.df, c.df);
      }
    }
  }
}

}  // namespace ondivex
