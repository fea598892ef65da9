// The panels' size in device pixels, and every pixel figure that follows from it.
// The window sets it from its widgets' size and device pixel ratio, the tools from
// their options; nothing else says how large a panel, a buffer or a mark is. At the
// default layout (352-pixel square panels, a 353 × 304 projection panel) every figure
// is the one the program has always used.
#pragma once

#include <cstdint>

#include "core/extended.h"
#include "core/global.h"

namespace ondivex {

// The present panel size. Square panels (parameter, perspective, the light's picture)
// are lado × lado; the projection panel is anchoProy × altoProy, in the default
// proportion 353 : 304.
struct TamanoPanel {
  int32_t lado = kAnchura;
  int32_t anchoProy = kAnchura + 1;
  int32_t altoProy = kAlturaMenor;
  extended escala = 1;      // device pixels per pixel of the default layout: lado / 352
  extended escalaProy = 1;  // altoProy / 304
};
extern TamanoPanel gPanel;

// Sides FijaTamanoPanel accepts. Under the minimum a panel draws nothing.
inline constexpr int32_t kLadoMinimo = 50;
inline constexpr int32_t kLadoMaximo = 8192;

// The size for square panels of `lado` device pixels (no store is touched).
TamanoPanel TamanoDeLado(int32_t lado);

// Makes `lado` the panels' side: gPanel, gRectDib, gRectProy, the stores sized by it
// (gZBuffer, gFBuffer, gMundoGrafico, gOffScreenAlambre, reallocated blank when the
// side changes), the half-pixel radii radio2D/radio3D and what follows from them, and,
// for a figure already framed, the eye's frame (c0, qh, qv) scaled so that the same
// view fills the new panel. The pictures and buffers must be drawn again afterwards
// (DibujaPerspectiva(true) for the shaded view). False, with nothing changed, for a
// side outside kLadoMinimo..kLadoMaximo or when memory cannot be had. Must not run
// while a drawing or a trace uses the stores.
bool FijaTamanoPanel(int32_t lado);

// ---- figures derived from the size ------------------------------------------------

// The whole of a square panel's picture and of the projection panel's picture: what a
// redraw clears, so that nothing drawn beyond the drawing area (the edge of a mark, a
// contour or a wireframe line leaving the panel) stays behind.
inline Rectangulo PanelEntero() { return {0, 0, gPanel.lado, gPanel.lado}; }
inline Rectangulo ProyeccionEntera() { return {0, 0, gPanel.anchoProy, gPanel.altoProy}; }

// The last column and row of the drawing area 1..lado−1 of a square panel.
inline int32_t UltimoPixel() { return gPanel.lado - 1; }
// The part of a square panel that the framing fills: 95 % of it (334.4 at 352).
inline extended PantallaUtil() { return 334.4L * gPanel.escala; }
// What divides a figure's extent to give its "half a device pixel" (704 at 352).
inline extended DivisorRadio() { return 704 * gPanel.escala; }
// A length of `pixeles` pixels of the default layout, in device pixels, rounded.
int32_t PixelesDeDisposicion(int32_t pixeles);
// The same unrounded.
inline extended LargoDeDisposicion(extended pixeles) { return pixeles * gPanel.escala; }

// How many nodes the contour stores hold: kMaxNodos at the default size and below,
// growing with the side, since the contour's steps are about half a device pixel.
int32_t CapacidadNodos();

// Sets radio2D, maxLongitudSegmento2D (from amplitud2D), radio3D, maxLongitudSegmento3D
// and pasoMuyChico (from amplitud3D) for the present size.
void DerivaRadios(DatosSuperficie& d);

}  // namespace ondivex
