// The adaptive step of the curve tracer: a three-stage, third-order Runge–Kutta
// scheme on a unit direction field of the parameter plane, with its error estimate,
// its step control and its dense output.
#pragma once

#include <cstdint>

#include "core/global.h"

namespace ondivex {

// A unit direction field called as Direcciones is: writes into `laTangente` the
// direction at `lugar` of the field `eje` (0 or 1) of the family `clase`, signed to
// agree with `tangAnterior`; false (nothing written) where the point has none.
using CampoDirecciones = bool (*)(vector2& laTangente, const vector2& tangAnterior,
                                  const vector2& lugar, int32_t eje, Opciones clase);

// The error a step may have: err is measured in the 1-norm relative to the domain
// diagonal.
inline constexpr extended kToleranciaPaso = 1e-4L;
// Trials of one step rejected for their error before RunKut gives the step up. A
// rejection proposes a step 0.5 to 0.8 times the last, tailored to the error seen, so
// a sound field passes in one or two; 24 rejections have shrunk the step by 0.8^24 ≈
// 1/200 at least, and the caller then halves it itself.
inline constexpr int32_t kMaxRechazos = 24;

// What the steps cost, summed until the caller resets it: trials, trials rejected for
// their error, trials that failed (a stage without direction, a non-finite error or
// step), accepted steps, calls of the direction field.
struct CuentaPasos {
  int64_t ensayos = 0;
  int64_t rechazos = 0;
  int64_t fallos = 0;
  int64_t aceptados = 0;
  int64_t direcciones = 0;
};
extern CuentaPasos gCuentaPasos;

// One trial of the three stages from `u` with step `h`: k1 = d(u), k2 = d(u + h k1),
// k3 = d(u + h/4 (k1 + k2)), each signed by `referencia`, written into rk1..rk3, and
// the error estimate into `error`. False when a stage has no direction (or a
// non-finite one); the stages after it are then not written.
bool CalcElem(extended& error, const vector2& u, extended h, vector2& rk1, vector2& rk2,
              vector2& rk3, const vector2& referencia, int32_t eje, Opciones clase,
              CampoDirecciones campo);

// One accepted adaptive step from `x` along the field `eje` of `clase`, the sign fixed
// by rk3 on entry. Tries `pasoest`, and after each trial sets `paso` to the step just
// tried and `pasoest` to the next one (0.5 to 2 times it); repeats until the error is
// below kToleranciaPaso. On success moves `x` by the step, writes its advance
// |du| + |dv| into `salto` and the stages into rk1..rk3. False (x and salto unchanged)
// when a stage has no direction, the error or the step is not finite, or
// kMaxRechazos trials were rejected.
bool RunKut(extended& paso, extended& salto, extended& pasoest, vector2& x, vector2& rk1,
            vector2& rk2, vector2& rk3, int32_t eje, Opciones clase, CampoDirecciones campo);

// The point at the fraction `theta` (0..1) of the step of length `h` from `x` whose
// stages are rk1..rk3: `x` at 0, the step's end at 1.
vector2 Interpola(const vector2& x, const vector2& rk1, const vector2& rk2, const vector2& rk3,
                  extended h, extended theta);

}  // namespace ondivex
