// Sampling of the net: every node's surface point, its place and depth in the eye's
// picture and, for the shadows, in the light's picture.
#pragma once

#include <cstdint>

namespace ondivex {

// The density in use: gDatos.nMalla kept within what the net stores hold (0..126);
// 0 draws nothing.
int32_t MallaEnUso();
// Samples nodes (i, j), 0 <= i, j <= nMalla, into gColocaciones (pos, lugar, dz) and,
// unless `yaDib`, gEfimeros (ptVirtual, df). Needs the eye and light framed.
void CalculaLugaryDistancias(bool yaDib);
// True when node (i, j) of the last CalculaLugaryDistancias can be drawn
// (EsPuntoDibujable of its point); triangles touching other nodes are left out of the
// buffers and the picture.
bool NodoDibujable(int32_t i, int32_t j);
// Counts the calls of CalculaLugaryDistancias: what is derived from the node positions
// alone stays valid while it does not change.
extern uint64_t gMuestreos;

}  // namespace ondivex
