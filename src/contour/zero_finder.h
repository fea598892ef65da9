// The contour function f on the parameter plane and its Newton zero finder. f is the
// projection vector dotted with the (unnormalised) surface normal from central
// differences; it changes sign across the apparent contour.
#pragma once

#include <array>
#include <cstdint>

#include "core/global.h"

namespace ondivex {

// |f| below minCos counts as zero: |projection vector| / 20000.
extern extended minCos;
// The projection vector the contour function uses: gJoyStick.vectores[1] with each
// component divided by its axis's scale (gDatos.escalaEjes), and, when its components
// are very large or very small, times a power of two (which changes f and minCos by the
// same exact factor, so not the contour).
extern vector direccionContorno;
// Reference step of the zero finder: 0.2 (step2D[1] + step2D[2]).
extern extended theInitialStep;
// Surface evaluations made by the contour tracer since CalculaProyecciones began.
extern int64_t evaluacionesSuperficie;

// Whether the tracer may reuse surface values it has already computed (the results are
// the same bit for bit; tests turn it off to compare).
extern bool gContornoConMemoria;

// xu x xv at p, xu and xv being twice the central differences of the surface at p with
// the steps gDatos.incr: the normal the contour function projects on. For a figure whose
// axes have different scales (gDatos.escalaEjes), each component is divided by the
// scales of the other two axes. Four surface evaluations. May be non-finite where the
// formulas blow up.
vector NormalContorno(const vector2& p);

// f(p) = direccionContorno . NormalContorno(p).
extended CosProy(const vector2& p);

// Takes the projection vector `v` for the contour: sets direccionContorno and minCos.
// False, with minCos 0, when v is zero or not finite: it has no direction.
bool FijaDireccionContorno(const vector& v);

// Scales the tracer's tolerances on f, on its gradient and on the normal by the power
// of two `escala`, the size of the figure's normals: f and the normals
// grow with the square of the figure's size, so a tiny or a huge figure has the contour
// of the same figure at an ordinary size. 1 leaves every tolerance as it is.
void FijaEscalaDelContorno(extended escala);
// The scale for normals whose median length is `mediana`: 1 from 2 to below 4096,
// where figures of ordinary size and parametrisation lie, else the power of two that
// brings the median to that band's nearer end.
extended EscalaDeNormales(extended mediana);

// Whether f(p) = `f`, with `normal` = NormalContorno(p), makes p a contour point: |f|
// below minCos, and the direction within about 3 degrees of the tangent plane (|f|
// below a twentieth of |direccionContorno| |normal|). For a normal of the usual size
// the first condition implies the second; where the normal shrinks towards zero (a
// pole, a cusp line) |f| falls below minCos whatever the direction, and the second
// condition keeps such points out: the tangent plane is not known there.
bool EsCeroDelContorno(extended f, const vector& normal);

// While on, surface values are remembered by the exact bits of (u, v) and reused; they
// are kept while the formulas stay the same (turning it on checks them).
// CalculaProyecciones turns it on for its run only.
void MemoriaDeSuperficie(bool activa);

// Forgets every remembered surface value.
void OlvidaMemoriaDeSuperficie();

// gOperador1..3 with their u and v slots cleared: what surface values depend on.
std::array<FunctionAsArray, 3> FormulasSinVariables();

// The inside margin of p in the parameter rectangle: positive strictly inside, zero on
// the border, negative outside.
extended MargenInterior(const vector2& p);

// The parameter plane as the contour's follower measures it: (u / g[1], v / g[2]), with
// g powers of two. Both are 1 unless the binary exponents of the intervals' widths
// differ by more than 5 (the widths by some 32 times or more); then the narrower is
// stretched to about the other's width, so that the steps (about half a device pixel
// of the parameter panel along the line) are as fine along a very narrow interval as
// along the other, and a line along it is followed.
struct PlanoDelContorno {
  vector2 g = Vec2(1, 1);
  extended radio = 0;        // gDatos.radio2D in these coordinates
  extended maxLongitud = 0;  // gDatos.maxLongitudSegmento2D in these coordinates
  extended escala = 1;       // gDatos.escala2D in these coordinates
  bool estirado = false;     // some g is not 1
  // A difference of parameter points in these coordinates, and back.
  vector2 Escala(const vector2& d) const { return estirado ? Vec2(d[1] / g[1], d[2] / g[2]) : d; }
  vector2 Desescala(const vector2& d) const { return estirado ? Vec2(d[1] * g[1], d[2] * g[2]) : d; }
};
// The plane for the present intervals and panel size (from gDatos).
PlanoDelContorno PlanoDeContorno();
// MargenInterior in those coordinates: the smaller of the two margins, each divided by
// its g.
extended MargenEscalado(const PlanoDelContorno& plano, const vector2& p);

// The function whose zero set the tracer follows (the contour function by default). The
// seeding, following, edge and seam handling work on it alone:
// - valor(p, medida) is f at p, with `medida` the size a zero is judged against (for
//   the contour, |NormalContorno(p)|);
// - esCero(f, medida) says whether f is a zero there;
// - singular(medida) says the search has run into a point where f means nothing;
// - escalaGradiente() is the size of f's gradient, in the tracer's tolerances;
// - gradiente(p, g), when given, writes f's gradient at p (false where it cannot be
//   had); the zero finder asks for it right after valor(p). Without it the gradient is
//   taken from central differences of valor with the steps gDatos.incr;
// - valoresEnRejilla(us, vs, n, valores), when given, writes an approximation of f at
//   the n × n points (us[i], vs[j]) of an evenly spaced lattice to valores[j n + i]
//   (NaN where it cannot be had). The tracer uses it only to choose where the search
//   of each search cell starts, in place of valor at its nine trial points.
struct ConjuntoCero {
  extended (*valor)(const vector2& p, extended& medida);
  bool (*esCero)(extended f, extended medida);
  bool (*singular)(extended medida);
  extended (*escalaGradiente)();
  bool (*gradiente)(const vector2& p, vector2& g) = nullptr;
  void (*valoresEnRejilla)(const extended* us, const extended* vs, int32_t n, extended* valores) = nullptr;
};
// The contour function as a ConjuntoCero.
extern const ConjuntoCero kConjuntoContorno;
// The zero set the tracer follows now; the contour's except while another is traced.
extern const ConjuntoCero* conjuntoCero;
// f of the present zero set at p.
extended ValorDeCero(const vector2& p);
// Whether p is a zero of the present zero set (one value of f).
bool EsCeroEn(const vector2& p);

// The surface point at (u, v), from the tracer's memory while it is on (MemoriaDeSuperficie),
// counted in evaluacionesSuperficie when computed.
vector PuntoDeSuperficie(extended u, extended v);

// Looks for a zero of f from thePoint: along the gradient (`natural`), or along the line
// through thePoint perpendicular to dirSignaller - thePoint, searched towards that
// difference turned by +90 degrees. Every Newton step must be at most 0.9 times the one
// before. A zero is a point that passes EsCeroDelContorno. On success writes theZero
// and returns true when the zero lies strictly inside the rectangle (or thePoint itself
// is already a zero), or, with `fueraVale`, wherever it lies: a step of a branch that
// runs out of the rectangle finds its next zero just outside, and the caller cuts the
// step at the border. `advance` gets the signed
// distance moved along the line in units of |dirSignaller - thePoint|. Returns false,
// and writes no zero, when a step grows, a value is not finite or the search does not
// settle within a bounded number of steps.
bool GetNearestZero2D(const vector2& thePoint, const vector2& dirSignaller, bool natural,
                      extended& advance, vector2& theZero, bool fueraVale = false);

}  // namespace ondivex
