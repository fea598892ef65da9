// The drag preview of the shaded view: each accepted mouse move of a drag in the
// perspective panel pans (Ctrl), zooms (Shift) or turns the camera like a trackball
// around the figure's centre, and at once paints a cheaper picture into gMundoGrafico:
// the same net, eye buffer and eye-facing shading as the full pass, without the light,
// its buffer and the shadows. The light, gEfimeros and gFBuffer stay as the last full
// pass left them; releasing the button runs the full pass again.
//
// The surface points do not move with the camera, so a step takes the node positions
// of the last full pass (gColocaciones[·][·].pos) and only projects them anew.
#pragma once

#include "core/global.h"
#include "core/input_state.h"
#include "render/depth_buffer.h"

namespace ondivex {

// One drag step from pixel `elPuntoAnterior` to `elActual` of the perspective panel:
// Ctrl pans (and wins over Shift), Shift zooms (moving up enlarges; |c0| kept within
// about 1..10000), otherwise the camera turns so that the sphere point under the
// pointer follows it. A turn whose pixels miss the virtual sphere, or whose sphere
// points are opposite, and a zoom step of 500 pixels or more downwards (a scale of
// zero or below), leave the camera as it was. The preview is painted in every case,
// and `sucia` is set. Needs a full pass drawn for the current data.
void MueveSuperficie(Punto elPuntoAnterior, Punto elActual, EstadoTeclas Shift);

// The preview's own pieces, for MueveSuperficie and its tests.
namespace previa {

// The unit vector from centro to the point of the virtual sphere (radius² 0.175·|rabo −
// cabo|²) under a panel pixel, for the current camera; false, elVector unchanged,
// when the pixel's ray misses the sphere.
bool VectorUnitarioSenalado(Punto sitio, vector& elVector);
// The eye's depth scales only: gDatos.minDistanciaZ, escaladorZ and expansorZ.
void FijaEscalasDistancias();
// Every element of gZBuffer := 2147483647.
void InicializaZBufferAMaxInt();
// Places every node of the net for the current camera: `lugar` and `dz` from the
// stored `pos`, or, with `remuestrea`, from a fresh sampling of the surface.
void ColocaNodos(bool remuestrea);
// gId := (1, 2, 3), expansorZ := 1.01·escaladorZ, reset, ColocaNodos, and the scan of
// every net triangle into gZBuffer.
void CalculaZBufferLocal(bool remuestrea = false);
// The eye level of node (i, j): pm := integer part of 80·cos(normal, eye direction),
// 40 where ph × pv gives no normal.
void AssignCol(int32_t i, int32_t j, const vector& pos, const vector& ph, const vector& pv);
// AssignCol for every node, with the difference vectors of the full pass.
void CalculaColores();
// Paints the front pixels of one triangle with its interpolated eye level.
void RellenaTriangulo(const triangCol& triCol);
// Every triangle of the net, in the order of the eye buffer's scan.
void DibujaSuperficieSinSombras();
// The whole picture for the current camera: scales, eye buffer, levels, the white
// ground and the triangles.
void DibujaVistaPrevia(bool remuestrea = false);

}  // namespace previa

}  // namespace ondivex
