// The parabolic lines: the curves of the parameter plane where the Gaussian curvature
// vanishes, traced as the zero set of the numerator eg − f² of K by the contour's
// tracer, and drawn in the parameter, projection and perspective panels.
#pragma once

#include <cstdint>

#include "contour/zero_finder.h"
#include "core/canvas.h"
#include "core/global.h"
#include "geometry/fundamental_forms.h"

namespace ondivex {

// Whether the parabolic lines are shown (Geometry › Parabolic Lines).
extern bool gVerParabolicas;

// eg − f² at p (unit normal xu × xv), brought to a number that does not depend on the
// figure's size nor on the widths of the intervals: times (escalaU escalaV)² / escala3D².
// `medida` is 1, or 0 with a NaN value where the forms cannot be had (7 evaluations,
// from the tracer's memory of surface points while it is on).
extended ValorParabolico(const vector2& p, extended& medida);
// Its gradient at p (with respect to u and v), s being the seven points of p's stencil
// (EstencilDeFormas with the steps gDatos.incr): from the derivatives of the surface up
// to the third, by central differences on those points and six more, (u ± h1, v ∓ h2),
// (u ± 2 h1, v) and (u, v ± 2 h2). False where the forms cannot be had or a point or
// the result is not finite.
bool GradienteParabolico(const vector2& p, const EstencilDeFormas& s, vector2& gradiente);
// That function as a zero set for the tracer; |value| below 1e-9 is a zero. It gives
// the tracer its gradient (13 surface points with the value's, where differences of
// values need 35) and, for the start of each search cell's search, its values on the
// lattice of the trial points from differences one lattice step wide (one surface
// point each, where the values themselves need seven).
extern const ConjuntoCero kConjuntoParabolico;

// Traces the parabolic lines of the present surface (compiled formulas, a read
// rectangle, the figure framed) into their own store, replacing what it held. False
// when the store could not be allocated (then there are no lines).
bool TrazaLineasParabolicas();
// Forgets the traced lines (a new surface): none are drawn until traced again.
void OlvidaLineasParabolicas();
// Whether lines are traced for the present surface (TrazaLineasParabolicas ran since
// the last OlvidaLineasParabolicas).
bool HayLineasParabolicas();
// The traced lines, closed as gContParam is (node 0 holds the count N), and N.
const ContParam& LineasParabolicas();
int32_t NumeroDeNodosParabolicos();
// The message for Information when K vanishes over the whole surface or a part of it,
// empty otherwise.
const char* AvisoDeParabolicas();

// Draws the traced lines over the parameter and projection panels in their colour, moved
// by `desplazamiento` of a pixel as the contour is. Nothing before a figure is drawn.
void DibujaParabolicasEn2D(Lienzo& canParam, Lienzo& canProy, const vector2& desplazamiento = vector2{});
// Draws their visible pieces over the perspective panel (the shaded mode only).
void DibujaParabolicasPersp(Lienzo& canPersp);

// The colour of the parabolic lines, a blue apart from both colours of the shaded surface,
// red in the lowest byte.
inline constexpr uint32_t kColorParabolicas = 0x00DC3C14;

}  // namespace ondivex
