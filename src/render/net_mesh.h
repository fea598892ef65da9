// The net of the current surface as a triangle mesh, for writing to mesh files:
// the same nodes and diagonals as the shaded picture, with the nodes that coincide
// (the seams of periodic parametrisations, the collapsed rows at poles) merged, so
// that a closed surface gives a closed mesh.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/extended.h"
#include "core/vector_types.h"

namespace ondivex {

struct MallaTriangulos {
  // One triangle: three vertex indices (into posiciones and normales) and three
  // indices of the net nodes it was made from (into texturas), in the same order.
  // The vertices go counter-clockwise in the (u, v) plane, so the triangle's normal
  // follows (growing u) × (growing v).
  struct Triangulo {
    std::array<int32_t, 3> v{};
    std::array<int32_t, 3> t{};
  };
  std::vector<vector> posiciones;  // merged vertices, in order of first use
  std::vector<vector> normales;    // per vertex: the area-weighted mean of its triangles'
                                   // normals, unit length; (0, 0, 0) when all are degenerate
  std::vector<vector2> texturas;   // per net node used: ((u − uMin)/(uMax − uMin), (v − vMin)/(vMax − vMin))
  std::vector<Triangulo> triangulos;
  extended tolerancia = 0;         // the largest merging distance that was used
  // The sampled net the mesh was made from: (n + 1)² nodes, node (i, j) at i·(n + 1) + j
  // for u = u0 + i·du, v = v0 + j·dv, and whether each is drawable; texture entry k came
  // from node nodoDeTextura[k]. Empty for a mesh made otherwise.
  struct Red {
    int32_t n = 0;
    extended u0 = 0, du = 0, v0 = 0, dv = 0;
    std::vector<vector> puntos;
    std::vector<char> dibujable;
  } red;
  std::vector<int32_t> nodoDeTextura;
};

// The merging distances, coordinate by coordinate, of a node whose local cell (the
// largest steps to its neighbours in the net) is `celda`: a tiny fraction of it.
vector ToleranciaDeFusion(const vector& celda);

// Samples the surface of gOperador1..3 over the intervals of gDatos at density
// gDatos.nMalla (kept within 0..126) and builds its mesh: two triangles per cell split
// along the diagonal from (i−1, j−1) to (i, j), leaving out every triangle that touches
// an undrawable node (EsPuntoDibujable) and every triangle that merging leaves with two
// equal vertices. Two nodes share one vertex when they lie, in every coordinate,
// within the ToleranciaDeFusion of both nodes' local cells: a seam or a pole merges, a
// pole or a long axis elsewhere in the figure does not change what merges. Reads no
// store and changes none.
MallaTriangulos MallaDeLaRed();

}  // namespace ondivex
