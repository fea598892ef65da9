/*
 * Draws pictures smoothed by supersampling. PintaSuavizado redraws the whole picture K² times into
 * one scratch picture, each time moved to another sub-pixel centre, and adds the channels into
 * 16-bit sums; only then does it write the rounded means into destino. ReduceImagen averages
 * blocks of a picture already drawn large.
 */
#include "core/smoothing.h"

#include <new>
#include <vector>

#include "core/raster_picture.h"

namespace ondivex {

// K = 2 gives −0.25 and 0.25; K = 4 gives −0.375, −0.125, 0.125 and 0.375.
extended DesplazamientoDeMuestra(int32_t a, int32_t K) { return (a + 0.5L) / K - 0.5L; }

bool PintaSuavizado(Imagen& destino, int32_t K, const std::function<void(Imagen&, extended, extended)>& dibuja) {
  if (K < 1 || K > kSuavizadoMaximo) return false;
  if (K == 1) {
    dibuja(destino, 0, 0);
    return true;
  }
  const size_t n = destino.Pixels().size();
  // Sums per channel: at most 16² samples of 255 fit in 16 bits.
  std::vector<uint16_t> suma;
  // Both allocations are inside the try, and destino is written only after it, so a failed
  // allocation leaves destino as it was.
  try {
    suma.assign(3 * n, 0);
    Imagen muestra(destino.Width(), destino.Height());
    for (int32_t b = 0; b < K; ++b) {
      for (int32_t a = 0; a < K; ++a) {
        // The brush is reset on each pass because dibuja may have changed it, and the fill gives
        // dibuja the white canvas it expects.
        muestra.SetBrushColor(kColorBlanco);
        muestra.FillRect(Rectangulo{0, 0, muestra.Width(), muestra.Height()});
        dibuja(muestra, DesplazamientoDeMuestra(a, K), DesplazamientoDeMuestra(b, K));
        const uint32_t* p = muestra.Pixels().data();
        for (size_t k = 0; k < n; ++k) {
          suma[3 * k] = static_cast<uint16_t>(suma[3 * k] + (p[k] & 0xFFu));
          suma[3 * k + 1] = static_cast<uint16_t>(suma[3 * k + 1] + ((p[k] >> 8) & 0xFFu));
          suma[3 * k + 2] = static_cast<uint16_t>(suma[3 * k + 2] + ((p[k] >> 16) & 0xFFu));
        }
      }
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  const uint32_t muestras = static_cast<uint32_t>(K * K);
  uint32_t* d = destino.Pixels().data();
  for (size_t k = 0; k < n; ++k) {
    // Rounded mean: with K = 2, samples of 255, 255, 255 and 0 sum to 765, and (765 + 2) / 4 =
    // 191.
    const uint32_t r = (suma[3 * k] + muestras / 2) / muestras;
    const uint32_t g = (suma[3 * k + 1] + muestras / 2) / muestras;
    const uint32_t b = (suma[3 * k + 2] + muestras / 2) / muestras;
    d[k] = r | (g << 8) | (b << 16);
  }
  return true;
}

Imagen ReduceImagen(const Imagen& grande, int32_t factor) {
  // Sides round down: a picture 101 pixels wide reduced by 2 gives 50 columns, and its last column
  // is never read.
  const int32_t ancho = grande.Width() / factor, alto = grande.Height() / factor;
  Imagen pequena(ancho, alto);
  const uint32_t muestras = static_cast<uint32_t>(factor * factor);
  for (int32_t y = 0; y < alto; ++y) {
    for (int32_t x = 0; x < ancho; ++x) {
      uint32_t s[3] = {0, 0, 0};
      for (int32_t b = 0; b < factor; ++b) {
        for (int32_t a = 0; a < factor; ++a) {
          const uint32_t c = grande.Pixel(x * factor + a, y * factor + b);
          for (int k = 0; k < 3; ++k) s[k] += (c >> (8 * k)) & 0xFFu;
        }
      }
      uint32_t color = 0;
      for (int k = 0; k < 3; ++k) color |= ((s[k] + muestras / 2) / muestras) << (8 * k);
      pequena.SetPixel(x, y, color);
    }
  }
  return pequena;
}

}  // namespace ondivex
