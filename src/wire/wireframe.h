// Wireframe views of the perspective panel: a net of 16 + 16 surface lines and the
// bounding box, drawn mono (with the outline of a virtual sphere around the figure)
// or as a red/cyan stereo pair into gOffScreenAlambre, and turned like a trackball,
// panned or zoomed by a drag.
#pragma once

#include "core/canvas.h"
#include "core/global.h"
#include "core/input_state.h"

namespace ondivex {

// ---- state of the wireframe cameras (set by CalculaCamaras, changed by MueveAlambre)

extern int32_t qhInt, qvInt;           // gDatos.qh, gDatos.qv rounded
extern extended dCuad, d;              // squared distance and distance from mira to centro
extern extended radioEsfVirtual2;      // squared radius of the virtual sphere around centro
extern extended c0abs, c0cuad;         // |gDatos.c0| and its square
extern extended coefRadio;             // tangent of the half-angle the eye sees the sphere under
extern extended senOjos, cosOjos;      // angle between the two stereo cameras
extern vector nZur, hZur, vZur;        // frame of the second stereo camera
extern int32_t uNumVerticesAlambre;    // nodes stored by the last CalculaAlambre

// Samples the 32 lines of 41 points of the current surface and rectangle into
// gAlambre, then CalculaCamaras. Needs the compiled formulas; returns false only
// when the net store does not exist.
bool CalculaAlambre();
// Derives the wireframe cameras from the framed view in gDatos.
void CalculaCamaras();
// Pixel of a space point seen by the main camera / by the second stereo camera;
// saturated far outside the panel for points the mapping cannot place.
Punto proyLocal(const vector& x);
Punto proyLocalZur(const vector& x);
// The outline of the virtual sphere around the image of centro, with the canvas's
// current pen and brush.
void PintaEsferaVirtual(Lienzo& can);
// Mono wireframe into gOffScreenAlambre: black ground, grey sphere outline and box,
// light blue net. Does nothing without the stores.
void PintaAlambre();
// Stereo wireframe into gOffScreenAlambre: the scene in cyan from the second camera,
// then merged in red from the main one. Does nothing without the stores.
void PintaAlambreEstereo();
// The wireframe of the display mode into gOffScreenAlambre: mono or stereo as elModo
// says, nothing in the other modes.
void PintaAlambreDelModo();
// The unit vector from centro to the virtual sphere's point under a panel pixel;
// false (and elVector unchanged) when the pixel's ray misses the sphere.
bool VectorUnitarioSenalado(Punto sitio, vector& elVector);
// One mouse move of a drag in the perspective panel: Ctrl pans, Shift zooms, else
// the camera turns so the figure follows the pointer over the virtual sphere; then
// the current wireframe mode is redrawn. A turn whose pixels miss the sphere, or
// whose two sphere points are opposite, changes nothing.
void MueveAlambre(Punto puntoAnterior, Punto puntoActual, EstadoTeclas shift);

}  // namespace ondivex
