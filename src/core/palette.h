// The 256-colour table gPaleta, the colour conversions, the brightness measure and
// the colour toggle of the shaded picture.
#pragma once

#include <array>
#include <cstdint>

#include "core/global.h"

namespace ondivex {

// RGBColor (channels 0..65535) to a colour value: each byte is its channel div 256.
uint32_t DeRGBALongint(const RGBColor& c);
// A colour value to RGBColor with the bytes read the other way round (red from the
// third byte, blue from the lowest); only Claridad uses it, where order is moot.
RGBColor LongIntToRGBColor(uint32_t c);
// Brightness of a colour value: (sum of its three bytes)/768, 0 (black) to 0.99609375.
extended Claridad(uint32_t elTColor);
// Fills entries inicial .. inicial+num-1 of gPaleta with a ramp starting at (r, g, b)
// (0..65535) whose strongest channel reaches 65535 at the end; num >= 2.
void AmpliaPaletaGama(int32_t inicial, int32_t num, int32_t r, int32_t g, int32_t b, int32_t pot);
// The ramp of the geodesics, dark gold to pale yellow: every entry of gPaleta is taken
// (the contour has the purple one), so the fourth family's shades live beside it.
inline constexpr int32_t anchuraOro = 15;
extern std::array<uint32_t, anchuraOro> gRampaOro;
// Fills the whole table and gRampaOro; gPaleta must exist.
void PreparaPaletas();
// Exchanges red and green of a colour value when `tip`, else red and blue.
uint32_t RuedaColor(uint32_t c, bool tip);
// Recolours the drawing area of gMundoGrafico with RuedaColor(pixel, tipoDeColor) and
// inverts tipoDeColor; only with a figure drawn in the shaded mode.
void AlternaColor();

}  // namespace ondivex
