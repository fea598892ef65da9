// Drawing the contour node list gContParam: as a curve in the parameter panel, as the
// projected outline in the projection panel, and, over the shaded perspective picture,
// as its visible pieces tinted by the brightness of the surface beneath them.
#pragma once

#include "core/canvas.h"
#include "core/global.h"

namespace ondivex {

// Draws the contour in the parameter and the projection panels with purple 247,
// clearing each panel's rectangle first when `borraAnterior`. Nothing before a figure
// has been drawn. `desplazamiento` moves both drawings by a fraction of a pixel (for
// smoothed pictures; none by default).
void ProyectaContornoEn2D(Lienzo& canParam, Lienzo& canProy, bool borraAnterior,
                          const vector2& desplazamiento = vector2{});

// Rebuilds the perspective segment list from the node list (in the shaded mode only,
// over gMundoGrafico copied onto the panel first when `borraAnterior`) and draws it.
void CalculaYProyectaContornoPersp(Lienzo& canPersp, bool borraAnterior);

// The node list's polylines, lugar2 mapped by pixel = round(proporc[k] coordinate[k] +
// origen[k]), drawn with the canvas's pen.
void DibujaParametrosContorno(Lienzo& canParam, const vector2& origen, const vector2& proporc);
// The same with lugar3 projected on the plane axes: round(proporc[1] (p . vectores[6]) +
// origen[1]), round(proporc[2] (p . vectores[7]) + origen[2]).
void DibujaProyeccionesContorno(Lienzo& can, const vector2& origen, const vector2& proporc);

// Resets the segment list and fills it with the visible pieces of every contour
// segment; the colours are sampled from canPersp, which must hold the clean picture.
void CalculaContornoPersp(Lienzo& canPersp);
// Appends the visible pieces of the space segment vec1-vec2, bisecting where exactly
// one end is hidden until the pieces are 3 pixels or shorter (at most 64 levels; none
// past a non-finite end). Stops storing at the 5000th segment. Always true.
bool CalculaSegmentoContorno(Lienzo& canPersp, const vector& vec1, const vector& vec2);
// Draws segments 1..numTrozos of the list, each in its colour (all black when `negro`).
void DibujaContorno(Lienzo& canPersp, bool negro, int32_t numTrozos);

}  // namespace ondivex
