// Drawing the contour node list gContParam: as a curve in the parameter panel, as the
// projected outline in the projection panel, and, over the shaded perspective picture,
// as its visible pieces tinted by the brightness of the surface beneath them.
#pragma once

#include <functional>

#include "core/canvas.h"
#include "core/global.h"

namespace ondivex {

// Draws the contour in the parameter and the projection panels with purple 247,
// clearing each panel's rectangle first when `borraAnterior`, then the parabolic lines
// and the cusps and inflections over it when they are shown (gVerParabolicas,
// gVerSingularidades). Nothing before a figure
// has been drawn. `desplazamiento` moves both drawings by a fraction of a pixel (for
// smoothed pictures; none by default).
void ProyectaContornoEn2D(Lienzo& canParam, Lienzo& canProy, bool borraAnterior,
                          const vector2& desplazamiento = vector2{});

// Rebuilds the perspective segment list from the node list (in the shaded mode only,
// over gMundoGrafico copied onto the panel first when `borraAnterior`) and draws it,
// and the parabolic lines and the cusps and inflections when they are shown.
void CalculaYProyectaContornoPersp(Lienzo& canPersp, bool borraAnterior);

// The node list's polylines, lugar2 mapped by pixel = round(proporc[k] coordinate[k] +
// origen[k]), drawn with the canvas's pen.
void DibujaParametrosContorno(Lienzo& canParam, const vector2& origen, const vector2& proporc);
// The same with lugar3 projected on the plane axes: round(proporc[1] (p . vectores[6]) +
// origen[1]), round(proporc[2] (p . vectores[7]) + origen[2]).
void DibujaProyeccionesContorno(Lienzo& can, const vector2& origen, const vector2& proporc);

// The same for any node list closed as gContParam is.
void DibujaParametrosNodos(Lienzo& canParam, const ContParam& nodos, const vector2& origen, const vector2& proporc);
void DibujaProyeccionesNodos(Lienzo& can, const ContParam& nodos, const vector2& origen, const vector2& proporc);
// The origin and proportion that map the parameter rectangle onto the parameter panel
// (columns 1..lado−1, rows lado−1..1), moved by `desplazamiento` of a pixel.
void MapaParametros(const vector2& desplazamiento, vector2& origen, vector2& proporc);

// Calls `pieza` with the pixel ends of every visible piece of the space segment
// vec1-vec2, bisecting where exactly one end is hidden until the pieces are 3 pixels or
// shorter (at most 64 levels; none past a non-finite end).
void PiezasVisibles(const vector& vec1, const vector& vec2, const std::function<void(Punto, Punto)>& pieza,
                    int32_t nivel = 0);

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
