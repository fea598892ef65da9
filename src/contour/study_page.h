// The contour study on one page: the locus in the parameter plane and the contour
// projected on the plane across the projection vector, in two framed squares side by
// side with their titles, and below them five centred lines with the three formulas,
// the parameter intervals and the projection vector.
#pragma once

#include <cstdint>
#include <string>

#include "core/canvas.h"
#include "core/extended.h"

namespace ondivex {

inline constexpr const char* kTituloParametros = "Locus in Parameter Plane";
inline constexpr const char* kTituloProyeccion = "Locus in Projection Plane";

// Draws the study on `can`, a page of anchP x altP pixels, with the horizontal and
// vertical margins marH and marV (the print command passes anchP div 10 and altP div 5);
// `lado` receives the side of the two squares. Before a figure has been drawn the page
// stays empty and `lado` is 0. Lines too wide for the page are cut with "…". The
// canvas's pen, brush and font are changed; the font is restored.
void PintaProyeccionesParaImpresora(Lienzo& can, int32_t anchP, int32_t altP, int32_t marH,
                                    int32_t marV, int32_t& lado);

// A number as the page prints it, whatever the locale: fixed notation with 3 decimals
// and "." (6.283), rounded to 7 significant digits (123456.800), in exponent notation
// past 7 integer digits (1.234568E+08).
std::string NumeroParaImpresora(extended x);

// `texto` (UTF-8) whole when it is at most `ancho` pixels wide in the canvas's current
// font, else its longest beginning that fits with "…" after it ("" when not even
// that fits).
std::string CortaParaAncho(Lienzo& can, const std::string& texto, int32_t ancho);

}  // namespace ondivex
