#include "contour/zero_finder.h"

#include <cmath>

#include "core/numeric.h"
#include "formula/evaluator.h"
#include "view/vector_ops.h"

namespace ondivex {

extended minCos = 0;
extended theInitialStep = 0;
int64_t evaluacionesSuperficie = 0;

namespace {

constexpr extended kMinDenom = 1e-12L;
// Newton steps shrink at least by 0.9 each; a regular zero, even a triple one, is
// reached in a few dozen. Where f is huge or noisy the steps can go on shrinking
// towards the resolution of the coordinates for hundreds of steps: give up earlier.
constexpr int kMaxPasosNewton = 100;

vector Superficie(extended u, extended v) {
  ++evaluacionesSuperficie;
  return laFPar(u, v);
}

}  // namespace

extended CosProy(const vector2& p) {
  const vector2& d = gDatos.incr;
  const vector xu = (Superficie(p[1] + d[1], p[2]) - Superficie(p[1] - d[1], p[2])) / d[1];
  const vector xv = (Superficie(p[1], p[2] + d[2]) - Superficie(p[1], p[2] - d[2])) / d[2];
  return ProdEsc(gJoyStick.vectores[1], ProdVect(xu, xv));
}

extended MargenInterior(const vector2& p) {
  const extended mu = gDatos.semilados2D[1] - std::fabs(p[1] - gDatos.centro2D[1]);
  const extended mv = gDatos.semilados2D[2] - std::fabs(p[2] - gDatos.centro2D[2]);
  return mu < mv ? mu : mv;
}

bool GetNearestZero2D(const vector2& thePoint, const vector2& dirSignaller, bool natural,
                      extended& advance, vector2& theZero) {
  const vector2 d = dirSignaller - thePoint;
  const vector2 director = Vec2(-d[2], d[1]);
  if (!natural && !(Length(director) >= kMinDenom)) return false;

  const vector2& incr = gDatos.incr;
  vector2 moving = thePoint;
  advance = 0;
  extended f0 = CosProy(moving);
  if (std::fabs(f0) < minCos) {
    theZero = moving;
    return true;
  }

  extended theStep = theInitialStep;
  bool muyCerca = false;
  bool badPoint = false;
  int pasos = 0;
  do {
    const extended previousStep = theStep;
    vector2 gradient;
    gradient[1] = (CosProy(moving + Vec2(incr[1], 0)) - CosProy(moving - Vec2(incr[1], 0))) / (2 * incr[1]);
    gradient[2] = (CosProy(moving + Vec2(0, incr[2])) - CosProy(moving - Vec2(0, incr[2]))) / (2 * incr[2]);
    const extended denominator = natural ? Dot(gradient, gradient) : Dot(gradient, director);
    if (!(std::fabs(denominator) >= kMinDenom)) return false;  // also a non-finite gradient
    const extended aux = -f0 / denominator;
    const vector2 shift = natural ? aux * gradient : aux * director;
    moving = moving + shift;
    theStep = std::fabs(shift[1]) + std::fabs(shift[2]);
    f0 = CosProy(moving);
    // A step that is not finite, or not shorter than 0.9 of the one before, is bad.
    badPoint = !(theStep <= 0.9L * previousStep) || ++pasos >= kMaxPasosNewton;
    advance = advance + aux;
    muyCerca = std::fabs(f0) < minCos;
  } while (!muyCerca && !badPoint);

  if (!muyCerca) return false;
  theZero = moving;
  return MargenInterior(moving) > 0;
}

}  // namespace ondivex
