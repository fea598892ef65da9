// The marks of the pointed point: a small cross in the parameter and projection panels,
// the cross of the coordinate directions in perspective, and the aspa, the two
// principal or asymptotic directions in perspective. All are drawn in exclusive-or, so
// drawing a mark again at the same point removes it and restores the picture exactly.
//
// Each mark has a flag that is true exactly while it is visible and a recorded point
// (hayCruces/paramCruces, hayCruzPersp/paramCruzPersp, hayAspa/paramAspa, and the
// aspa's family opcionAspa); whoever repaints a panel from its stored picture sets the
// flags of that panel false.
#pragma once

#include "core/canvas.h"
#include "core/global.h"

namespace ondivex {

// The family whose directions the visible aspa shows (meaningful while hayAspa).
extern Opciones opcionAspa;

// Arms of 5 pixels around (u, v) in the parameter panel and around the image of its
// surface point in the projection panel, each canvas's pen colour in exclusive-or.
// Nothing is drawn in the projection panel for a point the formulas cannot give.
void PintaCruces(Lienzo& canPar, Lienzo& canProy, const vector2& lugar);
// The coordinate directions at `lugar`, half-arms 2·maxLongitudSegmento3D in space, in
// white exclusive-or. False, drawing nothing, when the point is hidden, outside the
// panel or not drawable. Leaves the pen white in copy mode.
bool PintaCruzPersp(Lienzo& can, const vector2& lugar);
// The two directions of family `clase` (lines of curvature for DeCurvatura, asymptotic
// lines otherwise) at `lugar`, half-arms 4·maxLongitudSegmento3D, white exclusive-or,
// with no depth test. False, with the pen untouched, where the point has none.
bool PintaAspa(Lienzo& can, const vector2& lugar, Opciones clase);
// The same for the current family gOpcion.
bool PintaAspa(Lienzo& can, const vector2& lugar);

// Removes every visible mark: the crosses, the perspective cross and the aspa.
void BorraMarcas(Lienzo& canPar, Lienzo& canPersp, Lienzo& canProy);
// Removes the two perspective marks (the aspa, then the cross).
void BorraMarcasPersp(Lienzo& canPersp);
// Draws the aspa of gOpcion at `lugar` and records it when it could be drawn.
void MarcaAspa(Lienzo& canPersp, const vector2& lugar);

}  // namespace ondivex
