/*
 * Builds the 256-entry colour table gPaleta and the gold ramp from curved ramps that start at a
 * given colour, and converts between 16-bit RGBColor channels and packed colour values.
 * PreparaPaletas must run after gPaleta exists. AlternaColor later swaps two bytes of every drawn
 * pixel, changing which pair it swaps through tipoDeColor.
 */
#include "core/palette.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "core/panel_size.h"
#include "core/raster_picture.h"

namespace ondivex {

uint32_t DeRGBALongint(const RGBColor& c) {
  // Each channel is truncated to its top byte, so 65535 gives 255.
  return uint32_t{c.red / 256u} | (uint32_t{c.Green / 256u} << 8) | (uint32_t{c.Blue / 256u} << 16);
}

RGBColor LongIntToRGBColor(uint32_t c) {
  RGBColor r;
  r.red = static_cast<uint16_t>(((c >> 16) & 0xFFu) * 256u);
  r.Green = static_cast<uint16_t>(((c >> 8) & 0xFFu) * 256u);
  r.Blue = static_cast<uint16_t>((c & 0xFFu) * 256u);
  return r;
}

extended Claridad(uint32_t elTColor) {
  const RGBColor c = LongIntToRGBColor(elTColor);
  return (extended(c.red) + c.Green + c.Blue) / 196608;
}

std::array<uint32_t, anchuraOro> gRampaOro{};

namespace {

// The ramp of AmpliaPaletaGama into entries inicial .. inicial+num-1 of `tabla` (those
// that exist).
template <size_t Tamano>
void LlenaGama(std::array<uint32_t, Tamano>& tabla, int32_t inicial, int32_t num, int32_t r, int32_t g, int32_t b,
               int32_t pot) {
  const extended m = std::max({r, g, b});
  extended f = 1;
  // f raises a short, dim ramp so that num·m·f is 1.1·65535, which keeps f·m below 65535 for num ≥
  // 2. Each call in PreparaPaletas has num·m ≥ 65535, so f is 1 there.
  if (num * m < 65535) f = 72088.5L / (num * m);
  // i0 places the first colour at (r, g, b)*f and the strongest channel's end at 65535.
  const extended i0 = (m * f * num - 65535) / (65535 - f * m);
  const int32_t canal[3] = {r, g, b};
  extended p[3], k[3];
  for (int c = 0; c < 3; ++c) {
    // For the strongest channel, (num+i0)/(i0+1) reduces to 65535/(f·m), so its linear part ends
    // at 65535 and its k is 0. The weaker channels rise through k. With m = 13000 and num = 15, i0
    // ≈ 2.464.
    p[c] = canal[c] * f / (i0 + 1);
    k[c] = (65535 - (num + i0) * p[c]) / std::pow(extended(num - 1), extended(pot));
  }
  for (int32_t i = 1; i <= num; ++i) {
    // The curved term grows as (i−1)^(0.97·pot) and is 0 at the first entry.
    const extended a = i == 1 ? 0 : std::exp(0.97L * pot * std::log(extended(i - 1)));
    uint16_t valor[3];
    for (int c = 0; c < 3; ++c) {
      // Redondea saturates, and the clamp then bounds each channel to 0..65535.
      valor[c] = static_cast<uint16_t>(std::clamp(Redondea((i + i0) * p[c] + k[c] * a), 0, 65535));
    }
    const int32_t indice = inicial + i - 1;
    if (indice >= 0 && indice < static_cast<int32_t>(Tamano)) {
      tabla[static_cast<size_t>(indice)] = DeRGBALongint(RGBColor{valor[0], valor[1], valor[2]});
    }
  }
}

}  // namespace

void AmpliaPaletaGama(int32_t inicial, int32_t num, int32_t r, int32_t g, int32_t b, int32_t pot) {
  LlenaGama(*gPaleta, inicial, num, r, g, b, pot);
}

void PreparaPaletas() {
  Paleta& paleta = *gPaleta;
  // The calls tile the table: entries 0, 1–15, 16–29, 30, 31, 32–127, 128–223, 224–239, 240–254
  // and 255.
  paleta[0] = DeRGBALongint(RGBColor{65535, 65535, 65535});
  AmpliaPaletaGama(1, 15, 13000, 1333, 0, 4);
  AmpliaPaletaGama(16, 14, 11000, 11000, 11000, 5);
  paleta[30] = DeRGBALongint(RGBColor{65535, 0, 0});
  paleta[31] = DeRGBALongint(RGBColor{0, 45056, 45056});
  AmpliaPaletaGama(32, 96, 22800, 12320, 1200, 5);
  AmpliaPaletaGama(128, 96, 2300, 16000, 8800, 5);
  AmpliaPaletaGama(224, 16, 0, 8000, 22000, 5);
  AmpliaPaletaGama(240, 15, 22000, 0, 22000, 5);
  paleta[255] = 0;
  LlenaGama(gRampaOro, 0, anchuraOro, 20000, 14000, 0, 4);
}

uint32_t RuedaColor(uint32_t c, bool tip) {
  const uint32_t b0 = c & 0xFFu, b1 = (c >> 8) & 0xFFu, b2 = (c >> 16) & 0xFFu;
  return tip ? (b1 | (b0 << 8) | (b2 << 16)) : (b2 | (b1 << 8) | (b0 << 16));
}

void AlternaColor() {
  if (!yaDibujado || elModo != ModoNormal || !gMundoGrafico) return;
  const bool tip = tipoDeColor;
  Imagen& picture = *gMundoGrafico;
  // Row and column 0 lie outside the drawing area and stay unchanged.
  for (int32_t x = 1; x <= UltimoPixel(); ++x) {
    for (int32_t y = 1; y <= UltimoPixel(); ++y) {
      picture.SetPixel(x, y, RuedaColor(picture.Pixel(x, y), tip));
    }
  }
  tipoDeColor = !tipoDeColor;
}

}  // namespace ondivex
