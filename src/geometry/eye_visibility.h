// Whether a space point drawn over the shaded perspective picture is seen: its pixel
// lies in the drawing rectangle and its distance from the eye is strictly nearer than
// the depth buffer there. Points on the nearest surface pass, since the buffer holds
// surface depths expanded by 1%.
#pragma once

#include "core/global.h"

namespace ondivex {

// The eye distance of p in buffer units: round((|p - mira| - minDistanciaZ) escaladorZ),
// saturated (a non-finite point is infinitely far).
int32_t ProfundidadDesdeOjo(const vector& p);

// True when p, shown at `pixel` (its Proyeccion), is inside gRectDib and nearer than
// gZBuffer there.
bool VisibleDesdeOjo(const vector& p, Punto pixel);

}  // namespace ondivex
