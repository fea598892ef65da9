// Pictures with smoothed edges: K × K supersampling, averaged. Instead of one picture
// K times larger (K² times the memory), the picture is drawn K² times at its own size,
// each time moved by a different fraction of a pixel, and the drawings are averaged:
// the same samples as the large picture reduced by K × K blocks, with the memory of two
// pictures of the final size.
#pragma once

#include <cstdint>
#include <functional>

#include "core/extended.h"

namespace ondivex {

class Imagen;

inline constexpr int32_t kSuavizadoMaximo = 16;

// The moves of a K-fold smoothing along one axis: (a + ½)/K − ½ for a = 0..K−1, so
// that the samples sit at the centres of the K × K sub-pixels of each pixel.
extended DesplazamientoDeMuestra(int32_t a, int32_t K);

// Draws `destino` smoothed K × K (1 <= K <= kSuavizadoMaximo): `dibuja(lienzo, dx, dy)`
// must draw the whole picture into `lienzo` (of destino's size, white) with everything
// moved by (dx, dy) device pixels. Each channel of a pixel is the rounded mean of its
// K² samples. K = 1 draws once, unmoved, straight into destino. False, destino
// unchanged, for K out of range or when memory cannot be had.
bool PintaSuavizado(Imagen& destino, int32_t K, const std::function<void(Imagen&, extended, extended)>& dibuja);

// The mean colour of each factor × factor block of `grande` (whose sides are multiples
// of factor), channel by channel and rounded: a large picture reduced.
Imagen ReduceImagen(const Imagen& grande, int32_t factor);

}  // namespace ondivex
