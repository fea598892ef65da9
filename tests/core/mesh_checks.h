// Test helper: what a mesh is as a solid, read from its triangles alone.
#pragma once

#include <cstdint>
#include <map>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "render/net_mesh.h"
#include "view/vector_ops.h"

namespace ondivex {

struct Topologia {
  bool cerrada = true;     // every edge between exactly two triangles
  bool orientada = true;   // and run by them in opposite directions
  int32_t componentes = 0; // pieces connected through edges
  int64_t euler = 0;       // vertices used − edges + triangles
};

// Triangles as index triples, whatever the mesh type.
inline Topologia TopologiaDe(const std::vector<std::array<int64_t, 3>>& tri) {
  Topologia t;
  std::map<std::pair<int64_t, int64_t>, std::vector<size_t>> aristas;
  std::set<std::pair<int64_t, int64_t>> dirigidas;
  std::set<int64_t> vertices;
  for (size_t k = 0; k < tri.size(); ++k) {
    for (int s = 0; s < 3; ++s) {
      const int64_t p = tri[k][s], q = tri[k][(s + 1) % 3];
      vertices.insert(p);
      aristas[{std::min(p, q), std::max(p, q)}].push_back(k);
      if (!dirigidas.insert({p, q}).second) t.orientada = false;
    }
  }
  std::vector<size_t> padre(tri.size());
  std::iota(padre.begin(), padre.end(), size_t{0});
  auto raiz = [&](size_t x) {
    while (padre[x] != x) x = padre[x] = padre[padre[x]];
    return x;
  };
  for (const auto& [arista, usos] : aristas) {
    if (usos.size() != 2) t.cerrada = false;
    for (size_t u : usos) padre[raiz(u)] = raiz(usos[0]);
  }
  for (size_t k = 0; k < tri.size(); ++k) t.componentes += raiz(k) == k;
  t.euler = static_cast<int64_t>(vertices.size()) - static_cast<int64_t>(aristas.size()) +
            static_cast<int64_t>(tri.size());
  return t;
}

inline Topologia TopologiaDe(const MallaTriangulos& m) {
  std::vector<std::array<int64_t, 3>> tri;
  for (const auto& t : m.triangulos) tri.push_back({t.v[0], t.v[1], t.v[2]});
  return TopologiaDe(tri);
}

// The signed volume enclosed (positive when the triangles face out).
inline extended Volumen(const MallaTriangulos& m) {
  extended v = 0;
  for (const auto& t : m.triangulos) {
    v += ProdEsc(m.posiciones[t.v[0]], ProdVect(m.posiciones[t.v[1]], m.posiciones[t.v[2]]));
  }
  return v / 6;
}

inline extended Area(const MallaTriangulos& m) {
  extended a = 0;
  for (const auto& t : m.triangulos) {
    const vector& p = m.posiciones[t.v[0]];
    a += Length(ProdVect(m.posiciones[t.v[1]] - p, m.posiciones[t.v[2]] - p)) / 2;
  }
  return a;
}

}  // namespace ondivex
