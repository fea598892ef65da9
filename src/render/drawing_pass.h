// The shaded drawing pass: framing, sampling, both depth buffers, node lighting and
// the fill of every triangle into gMundoGrafico.
#pragma once

#include <string>

namespace ondivex {

// Fills every triangle of the net (two per cell, i outer, j inner) that touches no
// undrawable node, passing by those the last CalculaZBuffer found hidden everywhere
// and taking each triangle's vertex order and eye depth plane from that scan; it
// therefore belongs right after the buffers are filled, as in the pass. Always true.
bool DibujaSuperficie();
// Each pixel painted once, by the triangle the last eye scan found last to reach it:
// the picture of the triangle-by-triangle fill without its depth tests, and without the
// pixels later triangles paint over. With `sinLuz`, in the drag preview's colours (the
// eye levels alone). False, with the picture partly painted, when the owners do not
// hold or (with the light) some owner falls outside the light's picture: the caller
// then fills triangle by triangle.
bool PintaPorDuenos(bool sinLuz);
// The whole pass. With `yaParametrosProy` the eye frame, zoom and pan stay (after a
// drag) and only the light and the depth scales are renewed; otherwise the figure is
// framed anew. Returns "" on success, or the reason (sFiguraPuntual for a figure
// without extent, sFiguraLejana for one too small for its distance from the origin)
// with nothing changed.
// In curvature colours (gColoresCurvatura) the pass also computes every node's
// curvature after the light levels and shows the colour scale in the information box.
std::string DibujaPerspectiva(bool yaParametrosProy);
// The sampling, both buffers, the levels and the fill for the eye's and the light's
// frames as they stand, framing nothing anew: the pass again after the eye's frame was
// moved by a fraction of a pixel (a smoothed picture's samples).
void PasadaSinEncuadre();
// The node curvatures, their scale and colour table for the last sampling; the scale
// goes to the information box ("K from −a to +b").
void PreparaColoresCurvatura();
// Paints the picture again from what the last pass left (the buffers, the node levels
// and the eye scan's triangles) in the colours gColoresCurvatura asks for: the switch
// between the normal and the curvature colours without framing or sampling anew.
void RepintaSuperficie();

}  // namespace ondivex
