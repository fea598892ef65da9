// The fill of one net triangle into gMundoGrafico: the pixels that the eye buffer
// shows as front surface, coloured from the interpolated light levels, with the light
// term dropped where the light buffer shows something nearer the light (a shadow).
#pragma once

#include "render/depth_buffer.h"

namespace ondivex {

// Paints the visible pixels of the triangle (eye side triCol, light side triEfi, same
// vertex order) over exactly the pixels its eye-buffer scan covers. A pixel is painted
// when its depth is not above gZBuffer's and its place in the light's picture lies in
// the drawing area.
void RellenaTriangulo(const triangCol& triCol, const triangEfim& triEfi);

}  // namespace ondivex
