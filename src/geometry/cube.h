// The reference cube: the twelve edges of the figure's bounding box over the
// perspective view, without the parts the surface hides. CalculaCubo computes the
// visible strokes once per view into gCubo; DibujaCubo replays them.
#pragma once

#include <cstdint>

#include "core/canvas.h"
#include "core/global.h"

namespace ondivex {

// An entry of gCubo with this x starts a stroke; one with this y ends the list.
inline constexpr int32_t kMarcaCubo = 2147483647;

// Index of the last entry written to gCubo by the running CalculaCubo (-1: none).
extern int32_t contador;
// True when the next visible piece starts a new stroke.
extern bool interrumpido;

// Rebuilds the stroke list gCubo for the current camera and depth buffer. When the
// pieces would need more than the 1001 entries the list ends at the last that fitted.
void CalculaCubo();
// Cuts the edge v1-v2 into round(L 120 / amplitud3D + 1) equal pieces (L the sum of the
// coordinate differences; at most 1000 pieces) and handles each with CalculaSegmento.
void CalculaSegmentoLargo(const vector& v1, const vector& v2);
// Stores the visible parts of the piece v1-v2, bisecting where exactly one end is hidden
// until the pieces are 3 pixels or shorter (at most 64 levels; none past a non-finite
// end).
void CalculaSegmento(const vector& v1, const vector& v2);
// Draws the stroke list in medium grey.
void DibujaCubo(Lienzo& can);

}  // namespace ondivex
