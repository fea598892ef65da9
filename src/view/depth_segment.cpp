#include "view/depth_segment.h"

#include <algorithm>
#include <cstdlib>

#include "core/global.h"
#include "core/numeric.h"
#include "core/palette.h"
#include "core/raster_picture.h"
#include "view/mappings.h"

namespace ondivex {

namespace {

// Halving a segment 48 times shrinks any projected length of the panel's order far
// below a pixel; the cap only matters for ends near the eye plane.
constexpr int kMaxProfundidad = 48;

bool EsFinitoVector(const vector& v) {
  return EsFinito(v[1]) && EsFinito(v[2]) && EsFinito(v[3]);
}

// An end is visible when its pixel lies in the drawing area and its depth, in the
// unexpanded buffer units, is strictly below the stored surface depth.
bool EsVisible(const vector& end, Punto pixel) {
  if (!gRectDib.Contiene(pixel) || !gZBuffer) return false;
  const extended dist = Length(end - gDatos.mira);
  const int32_t d = Redondea((dist - gDatos.minDistanciaZ) * gDatos.escaladorZ);
  return d < (*gZBuffer)[pixel.x][pixel.y];
}

// The shades of a segment: anchura entries of gPaleta from colorBase, or of `rampa`
// when it is given.
struct Tinta {
  int32_t colorBase;
  int32_t anchura;
  const uint32_t* rampa;
  uint32_t Color(extended luz) const {
    const int32_t indice = Redondea(extended(anchura - 1) * luz + colorBase);
    if (rampa != nullptr) return rampa[std::clamp(indice - colorBase, 0, std::max(anchura - 1, 0))];
    return gPaleta ? (*gPaleta)[static_cast<uint32_t>(indice) & 0xFFu] : 0;
  }
};

void Trozo(Lienzo& lienzo, const Lienzo& fondo, const vector& vec1, const vector& vec2, const Tinta& tinta,
           int profundidad) {
  if (!EsFinitoVector(vec1) || !EsFinitoVector(vec2)) return;
  const Punto pixel1 = Proyeccion(vec1);
  const Punto pixel2 = Proyeccion(vec2);
  const bool visible1 = EsVisible(vec1, pixel1);
  const bool visible2 = EsVisible(vec2, pixel2);
  if (!visible1 && !visible2) return;
  if (visible1 && visible2) {
    // Both pixels lie in the drawing area, so the sums cannot overflow.
    const Punto cent{(pixel1.x + pixel2.x) / 2, (pixel1.y + pixel2.y) / 2};
    const extended luz = Claridad(fondo.Pixel(cent.x, cent.y));
    lienzo.SetPenColor(tinta.Color(luz));
    lienzo.MoveTo(pixel1.x, pixel1.y);
    lienzo.LineTo(pixel2.x, pixel2.y);
    return;
  }
  // Saturated pixels are up to 2^30 apart: measure in 64 bits.
  const int64_t manhattan = std::llabs(int64_t{pixel2.x} - pixel1.x) + std::llabs(int64_t{pixel2.y} - pixel1.y);
  if (manhattan <= 3 || profundidad >= kMaxProfundidad) return;
  const vector medio = (vec1 + vec2) * extended(0.5);
  Trozo(lienzo, fondo, vec1, medio, tinta, profundidad + 1);
  Trozo(lienzo, fondo, medio, vec2, tinta, profundidad + 1);
}

// Where a piece's shade is read: the surface picture given, or else the canvas.
const Lienzo& Fondo(const Lienzo& lienzo, const Imagen* fondo) {
  if (fondo != nullptr) return *fondo;
  return lienzo;
}

}  // namespace

void DibujaSegmento(Lienzo& lienzo, const vector& vec1, const vector& vec2, int32_t colorBase,
                    int32_t anchuraColor, const Imagen* fondo) {
  lienzo.SetPenMode(ModoPluma::Copia);
  Trozo(lienzo, Fondo(lienzo, fondo), vec1, vec2, Tinta{colorBase, anchuraColor, nullptr}, 0);
}

void DibujaSegmento(Lienzo& lienzo, const vector& vec1, const vector& vec2, const uint32_t* rampa,
                    int32_t anchura, const Imagen* fondo) {
  lienzo.SetPenMode(ModoPluma::Copia);
  Trozo(lienzo, Fondo(lienzo, fondo), vec1, vec2, Tinta{0, anchura, rampa}, 0);
}

}  // namespace ondivex
