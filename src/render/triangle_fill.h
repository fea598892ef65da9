// The fill of one net triangle into gMundoGrafico: the pixels that the eye buffer
// shows as front surface, coloured from the interpolated light levels, with the light
// term dropped where the light buffer shows something nearer the light (a shadow).
#pragma once

#include "render/depth_buffer.h"
#include "render/scan_conversion.h"

namespace ondivex {

// Paints the visible pixels of the triangle (eye side triCol, light side triEfi, same
// vertex order) over exactly the pixels its eye-buffer scan covers. A pixel is painted
// when its depth is not above gZBuffer's and its place in the light's picture lies in
// the drawing area.
void RellenaTriangulo(const triangCol& triCol, const triangEfim& triEfi);
// The same for the triangle of net nodes (c1, e1), (c2, e2), (c3, e3), without copies.
void RellenaTrianguloNodos(const colocacion& c1, const colocacion& c2, const colocacion& c3,
                           const efimero& e1, const efimero& e2, const efimero& e3);

// The same for a triangle already sorted into `t`, with its eye depth plane `gDz`
// (as TrianguloOjo gives them), so that no division is repeated. With `tonos` (the
// three nodes' curvature tones, in input order) the pixels take curvature colours.
// Only rows filaMin..filaMax are painted, each pixel as in the whole fill.
void RellenaTrianguloPreparado(const TrianguloPlano& t, const Gradiente& gDz, const colocacion& c1,
                               const colocacion& c2, const colocacion& c3, const efimero& e1,
                               const efimero& e2, const efimero& e3, const extended* tonos = nullptr,
                               int32_t filaMin = 1, int32_t filaMax = 0x7fffffff);

}  // namespace ondivex
