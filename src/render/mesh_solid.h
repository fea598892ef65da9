// A mesh of the net made ready for a printer: scaled to a size in millimetres, and
// thickened into a closed, consistently oriented solid. The thickening works on the
// sides of the surface rather than on the orientation of its triangles, so a one-sided
// surface (a Möbius band) gives one closed shell and a closed two-sided one (a sphere)
// gives two, the hollow shell.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/extended.h"
#include "render/net_mesh.h"

namespace ondivex {

// The sides of a mesh: every corner of every triangle, on each side of the triangle
// (0 along its normal, 1 against it), belongs to one side-vertex; the corners around a
// vertex that face the same way across shared edges share it. An edge of one triangle
// is a border; an edge of three or more is not a manifold's, and each of its triangles
// takes it as a border.
struct LadosDeMalla {
  std::vector<int32_t> copia;      // per triangle t, corner c, side s: index [(3t + c)·2 + s]
  std::vector<int32_t> vertice;    // per side-vertex: its vertex of the mesh
  std::vector<vector> normal;      // per side-vertex: unit, towards its side; (0, 0, 0) if degenerate
  std::vector<std::array<int32_t, 2>> bordes;  // (triangle, corner): the edge from that corner to the next
  bool unaCara = false;            // some connected piece is one-sided
  bool variedad = true;            // no edge has more than two triangles
};

// The sides of the mesh's triangles.
LadosDeMalla LadosDe(const MallaTriangulos& malla);

// The closed solid of thickness 2·mitad around the mesh: each side offset by mitad along
// its side-vertices' normals, and, along every border, a strip joining the two sides.
// Every triangle faces out of the solid. Texture entries are the surface's; vertex
// normals are the solid's own. The net (red) is kept.
MallaTriangulos Engrosa(const MallaTriangulos& malla, const LadosDeMalla& lados, extended mitad);

// The longest side of the axis-aligned box around the mesh's vertices (0 for no vertex).
extended LadoMayor(const MallaTriangulos& malla);

// Every vertex and every node of the net multiplied by `factor` (the origin stays).
void EscalaMalla(MallaTriangulos& malla, extended factor);

// Where a thickness of 2·mitad folds over itself: at the net node whose larger principal
// curvature |k| is the largest (from second differences of the sampled net, inner nodes
// away from singular points of the parametrisation), when mitad·|k| ≥ 1. `hallado` is
// false when nowhere; then u and v are 0.
struct PliegueDeGrosor {
  bool hallado = false;
  extended u = 0, v = 0, curvatura = 0;
};
PliegueDeGrosor BuscaPliegue(const MallaTriangulos& malla, extended mitad);

// What the export of a mesh asks for: the size of the longest side in millimetres (0:
// the figure's own units) and the thickness in millimetres (0: the surface as it is).
struct PedidoDeMalla {
  extended tamano = 0;
  extended grosor = 0;
};

// The mesh as asked for, and what the export should say.
struct MallaPreparada {
  MallaTriangulos malla;
  std::string error;   // not "" when nothing may be written: why
  std::string aviso;   // the thickness folds: written only once the user confirms
  std::string nota;    // what Information says besides the counts (one-sided, …)
};

// Builds the net's mesh (MallaDeLaRed), scales it so that the longest side of the final
// mesh's box measures pedido.tamano, and thickens it. Without a thickness, a closed
// two-sided mesh is turned, if need be, so that its triangles face out. The size counts the thickness: the
// surface is scaled so that the solid around it has that longest side.
MallaPreparada PreparaMalla(const PedidoDeMalla& pedido);
// The same from a mesh already built.
MallaPreparada PreparaMalla(MallaTriangulos malla, const PedidoDeMalla& pedido);

// Reads a size or a thickness in millimetres: "" or "0" is 0 (none); otherwise a number
// with "." from 1e-6 to 1e9. False (and a message in `error`, naming `que`) otherwise.
bool LeeMilimetros(const std::string& texto, const char* que, extended& valor, std::string& error);

}  // namespace ondivex
