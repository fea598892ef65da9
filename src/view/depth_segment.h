// A space segment drawn over the shaded picture with the parts behind the surface
// removed against gZBuffer, in a shade that follows the surface's brightness beneath it.
#pragma once

#include <cstdint>

#include "core/canvas.h"
#include "core/vector_types.h"

namespace ondivex {

// Draws vec1-vec2 on `lienzo` in copy mode with a colour of the ramp of `anchuraColor`
// palette entries starting at `colorBase`. Pieces whose ends are both visible are drawn
// whole; pieces with one visible end are halved until their projection is at most
// 3 pixels long (Manhattan), and dropped then. Non-finite ends draw nothing; the
// halving stops at a fixed depth whatever the input.
// A piece's shade follows the brightness of the pixel under its middle in `fondo`, the
// shaded surface as drawn before anything went over it (the cube, the contour, other
// curves, marks), so that none of those tints the piece; without `fondo`, in `lienzo`.
void DibujaSegmento(Lienzo& lienzo, const vector& vec1, const vector& vec2, int32_t colorBase,
                    int32_t anchuraColor, const Imagen* fondo = nullptr);
// The same with the shades taken from the `anchura` colour values of `rampa`.
void DibujaSegmento(Lienzo& lienzo, const vector& vec1, const vector& vec2, const uint32_t* rampa,
                    int32_t anchura, const Imagen* fondo = nullptr);

}  // namespace ondivex
