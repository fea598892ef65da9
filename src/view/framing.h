// The camera, the light source and the framing of the figure: the bounding box from
// an 11 × 11 sample, the eye and its picture frame, the light and its own 352-pixel
// picture, the depth scales of the two buffers and the fit of the projection panel.
//
// The eye sees x at depth (x − mira)·nPant and maps it with λ = c0/(nPant·x − c1) to
// (λ·(hPant·x − c2) − qh, λ·(vPant·x − c3) − qv); the light's picture is built the
// same way from gFoco with the F-suffixed values below.
#pragma once

#include "core/extended.h"
#include "core/vector_types.h"
#include "view/vector_ops.h"

namespace ondivex {

// The light's frame and projection constants.
extern vector nPantF, hPantF, vPantF;
extern extended c0F, c1F, c2F, c3F, qhF, qvF;
// Light depths in buffer units: floor((distance − minDistanciaF)·escaladorF).
extern extended minDistanciaF, escaladorF;
// The scale of the stored eye depths: 1.01·escaladorZ.
extern extended expansorZ;

// Frames a new figure: box, eye, light, depth scales and the derived sizes of
// gDatos (escala3D among them). The box is that of the drawable samples of an 11 x 11
// grid. Returns false and changes nothing when no sample can be drawn, all the drawable samples coincide (a
// zero box) or the box is too small for its distance from the origin. Needs the
// formulas and the intervals.
bool CentraFigura();
// The box and the sizes CentraFigura derives from it (tolerances, parameter-plane
// sizes), the eye left where it is: for a figure whose formulas changed under a kept
// view (a parameter moved). False, nothing changed, where CentraFigura would refuse it.
bool RenuevaCaja();
// The message for the figure CentraFigura or RenuevaCaja refused last: sFiguraPuntual (no drawable
// sample, or all coincide) or sFiguraLejana (too small for its distance from the
// origin).
const char* MotivoDelRechazo();
// Places the eye 3.5 box diagonals from the lower corner horizontally, at azimuth
// π/4 + 0.15, and 1.4 diagonals above the top of the box.
void FijaMira();
// FijaMira, then the eye frame, c0..c3, and qh, qv that fit the box's corners into
// 95% of the panel around pixel (176, 176).
void EnmarcarDesdeMira();
// Places the light from the eye frame and builds the light's frame like the eye's.
void EnmarcarDesdeFoco();
// minDistanciaZ, escaladorZ, expansorZ, minDistanciaF, escaladorF from the box.
void FijaEscalasDistancias();
// Scales gJoyStick.vectores[6], [7] and sets origen so that the box fills 92% of the
// projection panel; extents get 1e-12 escala3D added, so a flat projection stays finite.
void FijaMarco();

// The perspective mapping seen from the frame (n, h, v) with constants c0..c3 and
// offsets qh, qv, unrounded; inline for the per-node sampling.
inline vector2 ProyeccionDesde(const vector& x, const vector& n, const vector& h, const vector& v,
                               extended c0, extended c1, extended c2, extended c3, extended qh,
                               extended qv) {
  const extended lambda = c0 / (ProdEsc(n, x) - c1);
  return Vec2(lambda * (ProdEsc(h, x) - c2) - qh, lambda * (ProdEsc(v, x) - c3) - qv);
}

// The perspective mapping of the eye, unrounded.
vector2 ProyeccionMira(const vector& x);
// The light's perspective mapping, unrounded.
vector2 ProyeccionFoco(const vector& x);
// The mappings without the offsets qh, qv (resp. qhF, qvF), used while framing.
vector2 ProyProv(const vector& x);
vector2 ProyProvFoco(const vector& x);
// Widen the running extent of the provisional projection of the box corners.
void Criba(const vector& u);
void CribaDesdeFoco(const vector& u);

}  // namespace ondivex
