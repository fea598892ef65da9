// The local geometry of the surface at one parameter point: first partial derivatives
// by central differences, the first and second fundamental forms, the Gaussian
// curvature and the two direction fields a traced curve follows. Every routine reads
// the surface only through laFPar / laF2Par, with the steps h1 = gDatos.incr[1],
// h2 = gDatos.incr[2], and allocates nothing.
#pragma once

#include <array>
#include <cstdint>

#include "core/extended.h"
#include "core/global.h"

namespace ondivex {

// The curvature returned where the normal cannot be formed; callers compare for
// exact equality.
inline constexpr extended kCurvaturaIndefinida = 1511724757.0L;

// xu, xv at p from S(u − h1, v), S(u + h1, v), S(u, v − h2), S(u, v + h2), in that
// order (4 evaluations).
void CalculaParciales(const vector2& p, vector& xu, vector& xv);
// CalculaParciales, then E = xu·xu, F = xu·xv, G = xv·xv (4 evaluations).
void CalculaEFGYParc(const vector2& p, extended& E, extended& F, extended& G, vector& xu,
                     vector& xv);
// The point x, xu, xv and both fundamental forms at p (7 evaluations: p, then u ∓ h1,
// v ∓ h2, then (u − h1, v − h2), (u + h1, v + h2)). False when the normal cannot be
// formed (xu × xv, each component divided by the scales of the other two axes, shorter
// than 1e-10/(escalaU escalaV), or not finite, or a stencil point the formulas could not
// give); then only x, xu, xv are written.
bool CalculaEFGefg(const vector2& p, extended& E, extended& F, extended& G, extended& eII,
                   extended& fII, extended& gII, vector& x, vector& xu, vector& xv);
// The same with the seven surface points taken from `punto` instead of laFPar (a
// memory of points already computed, say).
using FuenteDePuntos = vector (*)(extended u, extended v);
bool CalculaEFGefg(const vector2& p, FuenteDePuntos punto, extended& E, extended& F, extended& G,
                   extended& eII, extended& fII, extended& gII, vector& x, vector& xu, vector& xv);
// The seven stencil points of CalculaEFGefg around p = (u, v) with steps h1, h2, in this
// order: p, (u − h1, v), (u + h1, v), (u, v − h2), (u, v + h2), (u − h1, v − h2),
// (u + h1, v + h2).
using EstencilDeFormas = std::array<vector, 7>;
// Those seven points around p, taken from `punto` with the forms' steps gDatos.incr.
void LeeEstencilDeFormas(const vector2& p, FuenteDePuntos punto, EstencilDeFormas& s);
// The forms from those points already at hand (taken with the steps h1, h2), with the
// second derivatives they give; false as CalculaEFGefg is. With the steps gDatos.incr it
// gives CalculaEFGefg's results bit for bit.
bool CalculaEFGefgDeEstencil(const EstencilDeFormas& s, extended h1, extended h2, extended& E, extended& F,
                             extended& G, extended& eII, extended& fII, extended& gII, vector& xu, vector& xv,
                             vector& xuu, vector& xuv, vector& xvv);
// The metric at a point and the Christoffel symbols of the second kind that the
// geodesic equations u″ᵏ = −Γᵏᵢⱼ u′ⁱ u′ʲ need: u[0..2] = Γ¹₁₁, Γ¹₁₂, Γ¹₂₂ (the u
// equation) and v[0..2] = Γ²₁₁, Γ²₁₂, Γ²₂₂ (the v equation), index 1 being u and 2 v;
// with the point x itself, the centre of the stencil.
struct Christoffel {
  extended E = 0, F = 0, G = 0;
  extended u[3] = {0, 0, 0};
  extended v[3] = {0, 0, 0};
  vector x, xu, xv;
};
// The point, the metric, xu, xv and the Christoffel symbols at p, from the seven stencil points of
// CalculaEFGefg (7 evaluations), with Γᵢⱼ,ₗ = x_ij·x_l raised by the inverse metric.
// False where the metric degenerates (the normal test of CalculaEFGefg fails: a pole,
// an apex, xu ∥ xv) or a result is not finite; `c` is then partly written.
bool CalculaChristoffel(const vector2& p, Christoffel& c);

// The metric at a point with the point itself and xu, xv.
struct Metrica {
  extended E = 0, F = 0, G = 0;
  vector x, xu, xv;
};
// The metric, the point, xu, xv at p and the acceleration (u″, v″) = −Γᵏᵢⱼ wⁱ wʲ of
// the geodesic through p with the velocity w: the parameter vector whose image
// xu u″ + xv v″ is minus the tangential part of the second derivative of the surface
// along w. Five evaluations instead of CalculaChristoffel's seven, since only the
// second derivative along w is needed: p, p ± a and p ± b, a along w as long as the
// forms' steps allow (|a1/h1|² + |a2/h2|² = 1, h1, h2 = gDatos.incr), b = (a1, −a2), or
// (0, h2) or (h1, 0) where a runs within some 17° of an axis (in those measures): the
// central differences along a give xa and x_aa, along b xb, and xu, xv follow from
// them. With `parcialesDeEjes`, xu and xv are instead those of CalculaParciales, bit for
// bit, from p ± (h1, 0) and p ± (0, h2): seven evaluations, and the metric every other
// routine measures with. False as CalculaChristoffel is (a stencil point the formulas
// could not give, a normal that cannot be measured, a result not finite) or when w is
// zero; `m` is then partly written.
bool AceleracionGeodesica(const vector2& p, const vector2& w, Metrica& m, vector2& aceleracion,
                          bool parcialesDeEjes = false);

// The Gaussian curvature at p, (eg − f²)/|xu × xv|², or kCurvaturaIndefinida (7
// evaluations).
extended Curvatura(const vector2& p);

// The curvatures at a point: Gaussian K, mean H and principal k1 >= k2, with K = k1 k2
// and H = (k1 + k2)/2. They are signed with the unit normal n = xu × xv / |xu × xv|
// (II = n·x_ij): where the surface bends away from n they are negative, so a sphere
// whose normal points outwards has k1 = k2 = −1/r.
struct Curvaturas {
  extended K = 0, H = 0, k1 = 0, k2 = 0;
};
// The curvatures from both fundamental forms and the partial derivatives they came
// from (EG − F² is taken as |xu × xv|², as in Curvatura). False, with `c` untouched,
// where |xu × xv| is zero or a value is not finite.
bool CurvaturasDeFormas(extended E, extended F, extended G, extended eII, extended fII, extended gII,
                        const vector& xu, const vector& xv, Curvaturas& c);
// The curvatures at p (7 evaluations). False, with `c` untouched, exactly where
// Curvatura gives kCurvaturaIndefinida or a value is not finite; K is then the same
// number Curvatura gives.
bool CurvaturasPrincipales(const vector2& p, Curvaturas& c);

// The coefficients (A, B, C) of the quadratic form A du² + 2B du dv + C dv² whose zero
// directions are the lines of curvature (DeCurvatura) or the asymptotic lines (any
// other class), from both fundamental forms.
struct FormaDirecciones {
  extended A = 0, B = 0, C = 0;
};
FormaDirecciones FormaDeClase(Opciones clase, extended E, extended F, extended G, extended eII,
                              extended fII, extended gII);
// The unit root direction (du, dv) of the form for the root a (+√D or −√D), taken from
// the better conditioned of its two proportional representations.
vector2 DireccionDeRaiz(const FormaDirecciones& f, extended a);
// The form of `clase` at `lugar` and its discriminant D = B² − AC, with the point and
// its partial derivatives; false where the forms cannot be had or the two directions
// are not real and distinct (D below 1e-7 times the power of the figure's and the
// intervals' scales that D grows with, or not finite).
// 7 evaluations.
bool FormaConDosRaices(const vector2& lugar, Opciones clase, FormaDirecciones& forma, extended& D, vector& x,
                       vector& xu, vector& xv);

// The unit direction at `lugar` of the field chosen by `clase`; `eje` (0 or 1) picks
// one of its two directions, and the result points to the side of `tangAnterior`
// (a zero dot product keeps it). False, with laTangente untouched, where the point has
// no such directions (as FormaConDosRaices finds). 7 evaluations.
bool Direcciones(vector2& laTangente, const vector2& tangAnterior, const vector2& lugar,
                 int32_t eje, Opciones clase);

}  // namespace ondivex
