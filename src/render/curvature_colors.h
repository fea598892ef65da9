// Curvature colours: the shaded picture with each node's hue given by its Gaussian
// curvature K, warm for K > 0, cool for K < 0, grey near 0 and where K is undefined,
// at the brightness the normal colours would have. The saturation grows with |K| on a
// scale taken from the figure (a high percentile of K on each side of 0), so that the
// huge values near singular points do not wash the rest out.
#pragma once

#include <cstdint>
#include <string>

#include "core/extended.h"

namespace ondivex {

// The colour scale of the last CalculaCurvaturasDeLaRed: K from −negativa to +positiva
// takes the whole range of saturation (both ≥ 0; 0 when no node has K of that sign).
struct EscalaCurvatura {
  extended negativa = 0;
  extended positiva = 0;
};

// K at every node of the last sampling (gColocaciones[·][·].pos). With `exacta` every
// node asks Curvatura (7 evaluations each); otherwise inner nodes take the second
// differences of the sampled net (no evaluation) and only border nodes ask Curvatura.
// Then the scale, each node's value on it (−1..1) and the colour table. Needs
// gDatos.incr derived for the intervals.
EscalaCurvatura CalculaCurvaturasDeLaRed(bool exacta = false);
// K of node (i, j) as last computed, or kCurvaturaIndefinida.
extended CurvaturaDeNodo(int32_t i, int32_t j);
// Node (i, j)'s K on the scale, −1..1; 0 where K is undefined or near 0.
extended TonoDeNodo(int32_t i, int32_t j);
// The scale as the information box shows it: "K from −a to +b".
std::string TextoEscalaCurvatura(const EscalaCurvatura& escala);

// The colour of a pixel whose normal colour would be gPaleta[indice] and whose
// interpolated tone is `tono` (−1..1): a grey of the same brightness (the byte sum),
// tinted towards orange for tone > 0 and towards blue for tone < 0. Taken from the
// table built by CalculaCurvaturasDeLaRed.
uint32_t ColorCurvatura(uint8_t indice, extended tono);

// The tint itself, for a colour value (red in the lowest byte) and a tone.
uint32_t TintaColor(uint32_t color, extended tono);

}  // namespace ondivex
