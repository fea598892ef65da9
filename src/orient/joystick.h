// The projection-direction joystick: the sphere panel on which the user turns the
// projection vector like a trackball. The seven vectors of gJoyStick (the projection
// vector, the four marker corners and the two projection-plane axes) always turn
// together, so they stay consistent with each other.
#pragma once

#include "core/canvas.h"
#include "core/global.h"

namespace ondivex {

// The point of the unit sphere under pixel `sitio` of the sphere panel: on the front
// hemisphere (x >= 0) inside the circle, on the rim (x = 0) outside it. Always of
// length 1.
vector VectorUnitarioSennalado(Punto sitio);

// Turns all seven joystick vectors by the rotation that carries the direction of e1 to
// that of e2 (e1 and e2 of equal length), then refits the projection panel when a
// figure is drawn. Leaves the frame unchanged when e1 is zero or not finite, or when e2
// points (within 1e-9 rad or so) opposite to e1: a drag between opposite points.
void TrasladaJoyStick(const vector& e1, const vector& e2);

// Rebuilds the whole frame around the typed projection vector gJoyStick.vectores[1],
// keeping its length. Returns cBadStick (and builds around (0, 0, 1)) when the vector is
// zero or not finite, else cGoodStick: any other vector, however short or long, keeps
// its direction. A vector opposite to (0, 0, 1) is reached by a half-turn about the x
// axis.
bool AjustaCamaraAJoyStick();

// The directions of the projection plane's axes (gJoyStick.vectores[6], [7]) that
// AjustaCamaraAJoyStick would build around `v`, unscaled; gJoyStick is left as it is.
void EjesReconstruidos(const vector& v, vector& eje1, vector& eje2);

// Turns the frame so that the projection plane's axes point along `eje1` and `eje2`
// (kept after a drag on the sphere, read back from a document), keeping the projection
// vector gJoyStick.vectores[1] as it is, and refits the projection panel when a figure
// is drawn. The axes must be, within 1e-6, unit, perpendicular to each other and to
// the vector, and right-handed with it; otherwise nothing changes and false is returned.
bool RestauraEjes(const vector& eje1, const vector& eje2);

// Draws the sphere panel: the outline, the direction's line from the centre and the
// marker (red when the direction points at the viewer, purple otherwise). `escala`
// is the canvas's pixels per pixel of the 100-pixel panel (its device pixel ratio on
// a dense screen); at 1 the panel is drawn in its own pixels.
void PintaJoyStick(Lienzo& elCanvas, extended escala = 1);

inline constexpr bool cGoodStick = true;
inline constexpr bool cBadStick = false;

}  // namespace ondivex
