// Node light levels: pm, how squarely and from which side the surface faces the eye
// (−23..23, 40 where no normal exists), and foc, the diffuse and highlight term of
// the light gFoco (0..83). The normal is (growing u) × (growing v).
#pragma once

#include <cstdint>

#include "core/numeric.h"
#include "core/vector_types.h"

namespace ondivex {

// Sets gColocaciones[i][j].pm and gEfimeros[i][j].foc for the node at `pos` with
// difference vectors `ph` (along u) and `pv` (along v). A normal that is too short or
// not finite gives pm = 40, foc = 0.
void AssignCol(int32_t i, int32_t j, const vector& pos, const vector& ph, const vector& pv);
// The difference vectors of every node of the last sampling, with fresh evaluations a
// tenth of a cell inside along the border, and AssignCol for each node.
void CalculaColores();
// The same difference vectors, handed node by node to `asigna` instead of AssignCol
// (the drag preview sets its own eye levels from them).
using AsignaNodo = void (*)(int32_t i, int32_t j, const vector& pos, const vector& ph, const vector& pv);
void CalculaColoresCon(AsignaNodo asigna);
// The palette index of a pixel whose eye level has the integer part b and whose light
// level (0 when unlit) the integer part luz: 128 + b for b > 0, else 32 + |b|, plus luz;
// taken as a byte.
inline uint8_t IndiceDeNiveles(int64_t b, int64_t luz) {
  return static_cast<uint8_t>(((b > 0 ? 128 + b : 32 - b) + luz) & 0xFF);
}

// The same from the interpolated levels. Inline: the fill calls it at every painted pixel.
inline uint8_t IndiceColor(extended nivelOjo, extended nivelFoco, bool iluminado) {
  return IndiceDeNiveles(Trunca(nivelOjo), iluminado ? Trunca(nivelFoco) : 0);
}

}  // namespace ondivex
