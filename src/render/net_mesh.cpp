#include "render/net_mesh.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/global.h"
#include "core/numeric.h"
#include "formula/evaluator.h"
#include "render/sampling.h"
#include "view/vector_ops.h"

namespace ondivex {

namespace {

// 2^-28 of a node's local cell: far below any cell, far above the rounding of
// coordinates that should coincide (a seam, a pole).
constexpr extended kFraccionDeFusion = 1.0L / 268435456.0L;

// A cell of the merging grid, as wide in each coordinate as the largest tolerance there.
struct Celda {
  int32_t x, y, z;
  bool operator==(const Celda&) const = default;
};

struct HashCelda {
  size_t operator()(const Celda& c) const {
    uint64_t h = static_cast<uint32_t>(c.x);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(c.y);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(c.z);
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

// True when a and b lie within the smaller of their tolerances in every coordinate.
bool Cerca(const vector& a, const vector& b, const vector& ta, const vector& tb) {
  for (int k = 1; k <= 3; ++k) {
    if (!(std::fabs(a[k] - b[k]) <= std::min(ta[k], tb[k]))) return false;
  }
  return true;
}

}  // namespace

vector ToleranciaDeFusion(const vector& celda) { return kFraccionDeFusion * celda; }

MallaTriangulos MallaDeLaRed() {
  MallaTriangulos malla;
  const DatosSuperficie& d = gDatos;
  const int32_t n = MallaEnUso();
  if (n < 1) return malla;
  const int32_t lado = n + 1;
  auto nodo = [lado](int32_t i, int32_t j) { return i * lado + j; };

  // Sample the nodes exactly as the picture does.
  const extended saltoU = (d.uMax - d.uMin) / n;
  const extended saltoV = (d.vMax - d.vMin) / n;
  std::vector<vector> P(static_cast<size_t>(lado) * lado);
  std::vector<char> dibujable(P.size());
  vector minimo = Vec3(k1e100, k1e100, k1e100), maximo = -minimo;
  for (int32_t i = 0; i <= n; ++i) {
    const extended u = d.uMin + i * saltoU;
    for (int32_t j = 0; j <= n; ++j) {
      const vector p = laFPar(u, d.vMin + j * saltoV);
      P[nodo(i, j)] = p;
      dibujable[nodo(i, j)] = EsPuntoDibujable(p);
      if (!dibujable[nodo(i, j)]) continue;
      for (int k = 1; k <= 3; ++k) {
        minimo[k] = std::min(minimo[k], p[k]);
        maximo[k] = std::max(maximo[k], p[k]);
      }
    }
  }

  // Each drawable node's local cell: in every coordinate, the largest step to a
  // drawable neighbour of the net, and at least the median of those steps over the
  // net (a node on a line of symmetry, or at a pole, may have no step of its own in a
  // coordinate). Its tolerance is a tiny fraction of that, so a node near a pole (huge
  // steps) or a long axis (x = 10^99 u) sets no scale for the others, and a coordinate
  // that changes little keeps a small tolerance.
  std::vector<vector> pasos(P.size(), Vec3(0, 0, 0));
  std::vector<extended> todos[3];
  for (int32_t i = 0; i <= n; ++i) {
    for (int32_t j = 0; j <= n; ++j) {
      const int32_t k = nodo(i, j);
      if (!dibujable[k]) continue;
      vector& paso = pasos[k];
      const int32_t vecinos[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
      for (const auto& [a, b] : vecinos) {
        if (a < 0 || a > n || b < 0 || b > n || !dibujable[nodo(a, b)]) continue;
        for (int c = 1; c <= 3; ++c) paso[c] = std::max(paso[c], std::fabs(P[nodo(a, b)][c] - P[k][c]));
      }
      for (int c = 1; c <= 3; ++c) todos[c - 1].push_back(paso[c]);
    }
  }
  vector mediana = Vec3(0, 0, 0);
  for (int c = 1; c <= 3; ++c) {
    std::vector<extended>& v = todos[c - 1];
    if (v.empty()) continue;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    mediana[c] = v[v.size() / 2];
  }
  std::vector<vector> tolerancia(P.size(), Vec3(0, 0, 0));
  vector celdaRejilla = Vec3(0, 0, 0);
  for (int32_t k = 0; k < static_cast<int32_t>(P.size()); ++k) {
    if (!dibujable[k]) continue;
    vector celda;
    for (int c = 1; c <= 3; ++c) celda[c] = std::max(pasos[k][c], mediana[c]);
    tolerancia[k] = ToleranciaDeFusion(celda);
    for (int c = 1; c <= 3; ++c) {
      if (!EsFinito(tolerancia[k][c])) tolerancia[k][c] = 0;
      celdaRejilla[c] = std::max(celdaRejilla[c], tolerancia[k][c]);
    }
  }
  malla.tolerancia = std::max({celdaRejilla[1], celdaRejilla[2], celdaRejilla[3]});

  // Merge coincident nodes: each drawable node takes the first earlier node within
  // both tolerances in every coordinate, found among the 27 grid cells around its own.
  auto celda = [&](const vector& p) {
    int32_t c[3] = {0, 0, 0};
    for (int k = 1; k <= 3; ++k) {
      if (celdaRejilla[k] > 0) c[k - 1] = Piso((p[k] - minimo[k]) / celdaRejilla[k]);
    }
    return Celda{c[0], c[1], c[2]};
  };
  std::unordered_map<Celda, std::vector<int32_t>, HashCelda> rejilla;
  std::vector<int32_t> representante(P.size(), -1);
  for (int32_t k = 0; k < static_cast<int32_t>(P.size()); ++k) {
    if (!dibujable[k]) continue;
    const Celda c = celda(P[k]);
    for (int32_t dx = -1; dx <= 1 && representante[k] < 0; ++dx) {
      for (int32_t dy = -1; dy <= 1 && representante[k] < 0; ++dy) {
        for (int32_t dz = -1; dz <= 1 && representante[k] < 0; ++dz) {
          const auto it = rejilla.find(Celda{c.x + dx, c.y + dy, c.z + dz});
          if (it == rejilla.end()) continue;
          for (int32_t r : it->second) {
            if (Cerca(P[r], P[k], tolerancia[r], tolerancia[k])) {
              representante[k] = r;
              break;
            }
          }
        }
      }
    }
    if (representante[k] < 0) {
      representante[k] = k;
      rejilla[c].push_back(k);
    }
  }

  // Two triangles per cell, counter-clockwise in (u, v), each starting at node (i, j)
  // and split along the same diagonal as the picture's.
  std::vector<int32_t> vertice(P.size(), -1), textura(P.size(), -1);
  auto indice = [](std::vector<int32_t>& mapa, int32_t k, auto& lista, const auto& valor) {
    if (mapa[k] < 0) {
      mapa[k] = static_cast<int32_t>(lista.size());
      lista.push_back(valor);
    }
    return mapa[k];
  };
  auto agrega = [&](int32_t k0, int32_t k1, int32_t k2) {
    const int32_t ks[3] = {k0, k1, k2};
    for (int32_t k : ks) {
      if (!dibujable[k]) return;
    }
    const int32_t r0 = representante[k0], r1 = representante[k1], r2 = representante[k2];
    if (r0 == r1 || r1 == r2 || r0 == r2) return;
    MallaTriangulos::Triangulo t;
    for (int s = 0; s < 3; ++s) {
      const int32_t r = representante[ks[s]];
      t.v[s] = indice(vertice, r, malla.posiciones, P[r]);
      const vector2 st = Vec2(extended(ks[s] / lado) / n, extended(ks[s] % lado) / n);
      const int32_t antes = static_cast<int32_t>(malla.texturas.size());
      t.t[s] = indice(textura, ks[s], malla.texturas, st);
      if (t.t[s] == antes) malla.nodoDeTextura.push_back(ks[s]);
    }
    malla.triangulos.push_back(t);
  };
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t j = 1; j <= n; ++j) {
      agrega(nodo(i, j), nodo(i - 1, j), nodo(i - 1, j - 1));
      agrega(nodo(i, j), nodo(i - 1, j - 1), nodo(i, j - 1));
    }
  }

  // Vertex normals: the sum of the normals of the triangles around, each as long as
  // twice its area, made unit.
  malla.normales.assign(malla.posiciones.size(), Vec3(0, 0, 0));
  for (const MallaTriangulos::Triangulo& t : malla.triangulos) {
    const vector& a = malla.posiciones[t.v[0]];
    const vector normal = ProdVect(malla.posiciones[t.v[1]] - a, malla.posiciones[t.v[2]] - a);
    for (int32_t v : t.v) malla.normales[v] = malla.normales[v] + normal;
  }
  for (vector& normal : malla.normales) {
    const extended largo = Length(normal);
    normal = largo > 0 && EsFinito(largo) ? normal / largo : Vec3(0, 0, 0);
  }
  malla.red.n = n;
  malla.red.u0 = d.uMin;
  malla.red.du = saltoU;
  malla.red.v0 = d.vMin;
  malla.red.dv = saltoV;
  malla.red.puntos = std::move(P);
  malla.red.dibujable = std::move(dibujable);
  return malla;
}

}  // namespace ondivex
