// The readout of the pointed point (u, v, x, y, z and the Gaussian curvature K in the
// coordinates box) and the hover handling of the perspective panel. Numbers are
// written with "." whatever the locale.
#pragma once

#include <cstdint>
#include <string>

#include "core/canvas.h"
#include "core/global.h"
#include "geometry/fundamental_forms.h"

namespace ondivex {

// `valor` with `decimales` decimals, rounded to at most 14 significant digits (later
// decimals show as 0), a minus sign only when something non-zero shows, no thousands
// separators; 10^14 and above (in magnitude) in scientific notation with 14 significant
// digits ("1.2345678901235E17"). Empty for NaN and infinities.
std::string FormatoFijo(extended valor, int32_t decimales);
// The nine readout lines joined by line feeds: u, v, x, y, z with 3 decimals, then K,
// k1, k2 and H with 4, those four lines empty when `curvaturas` is null (the curvature
// is undefined there). No line end after H.
std::string TextoDeDatos(const Curvaturas* curvaturas, const vector2& paramPunto, const vector& pos);
// Replaces the text of the coordinates box with TextoDeDatos for the point p of image
// pos, its curvatures computed there (7 evaluations).
void PresentaDatos(const vector2& paramPunto, const vector& pos);

// The pointer at pixel (X, Y) of the perspective panel with no button held: erases the
// marks, and in the shaded mode reads out and marks the visible surface point under the
// pointer (the aspa for the families of gOpcionesAspa) and sets the cursor (pointing
// hand while movable, up arrow while fixed), or clears the box and restores the
// default cursor where there is none. True when a point is under the pointer.
bool doNoEventPerspectiva(int32_t X, int32_t Y, Lienzo& canPar, Lienzo& canPersp, Lienzo& canProy);

// The pointer has left the panels: erases every mark, empties the coordinates box and
// restores the default cursor, as the background of the perspective panel does.
void DejaElPuntero(Lienzo& canPar, Lienzo& canPersp, Lienzo& canProy);

// The pointer at pixel (X, Y) of the parameter panel, any buttons, once a surface is
// drawn: reads out the point (u, v) there, moves the crosses, and in the shaded mode
// the perspective cross and, with a fixed view and a family of gOpcionesAspa, the aspa.
void HoverParametros(int32_t X, int32_t Y, Lienzo& canPar, Lienzo& canPersp, Lienzo& canProy);

}  // namespace ondivex
