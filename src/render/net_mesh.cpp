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

// 2^-28: the box coordinates divided by the tolerance stay below 2^28, well inside
// what the integer conversions hold.
constexpr extended kFraccionDeFusion = 1.0L / 268435456.0L;

// A cell of the merging grid, one tolerance wide.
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

bool Cerca(const vector& a, const vector& b, extended tol) {
  for (int k = 1; k <= 3; ++k) {
    if (!(std::fabs(a[k] - b[k]) <= tol)) return false;
  }
  return true;
}

}  // namespace

extended ToleranciaDeFusion(extended tamano) { return tamano * kFraccionDeFusion; }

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

  // Merge coincident nodes: each drawable node takes the first earlier node within
  // the tolerance in every coordinate, found among the 27 grid cells around its own.
  const extended tamano = Length(maximo - minimo);
  const extended tol = (tamano > 0 && EsFinito(tamano)) ? ToleranciaDeFusion(tamano) : 0;
  malla.tolerancia = tol;
  auto celda = [&](const vector& p) {
    if (tol == 0) return Celda{0, 0, 0};
    return Celda{Piso((p[1] - minimo[1]) / tol), Piso((p[2] - minimo[2]) / tol),
                 Piso((p[3] - minimo[3]) / tol)};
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
            if (Cerca(P[r], P[k], tol)) {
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
      t.t[s] = indice(textura, ks[s], malla.texturas, st);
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
  return malla;
}

}  // namespace ondivex
