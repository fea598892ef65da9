// A member of a family of surfaces: the picture again after a parameter changed, the
// view kept (the eye, zoom and pan of the last framing), as a slider or an animation
// step draws it.
#pragma once

#include <string>

namespace ondivex {

// AplicaParametros, the figure's box renewed (RenuevaCaja), then with `completo` the
// full pass (light and shadows), otherwise the drag preview's picture from a fresh
// sampling of the net. "" or the reason nothing was drawn: the bounds' message, or
// sFiguraPuntual / sFiguraLejana for a member that cannot be framed (the formulas are
// then bound to the new values, the stores and the picture are those of the last member
// drawn). Needs a figure framed once (DibujaPerspectiva(false)). The contour is the
// caller's: it depends on the projection frame, which stays.
std::string DibujaMiembro(bool completo);

}  // namespace ondivex
