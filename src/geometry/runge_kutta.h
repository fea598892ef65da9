// The adaptive step of the curve tracers: a three-stage, third-order Runge–Kutta
// scheme with its error estimate, its step control and its dense output. The scheme
// works on a state of any number of components (PasoAdaptativo); RunKut applies it to a
// unit direction field of the parameter plane, the geodesics to (u, v, u', v').
#pragma once

#include <cmath>
#include <cstdint>

#include "core/global.h"
#include "core/numeric.h"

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

// ---- the scheme on a state of N components -----------------------------------------

// The three stages of one trial from y with step h: k1 = f(y), k2 = f(y + h k1),
// k3 = f(y + h/4 (k1 + k2)). `campo(lugar, k)` writes f(lugar) into k and is false where
// the field has no value (it counts in gCuentaPasos.direcciones). False at the first
// stage that fails or is not finite; the stages after it are then not written.
template <int N, class Campo>
bool EtapasRK(const Arreglo1<extended, N>& y, extended h, Arreglo1<extended, N>& k1,
              Arreglo1<extended, N>& k2, Arreglo1<extended, N>& k3, Campo&& campo) {
  const auto etapa = [&campo](const Arreglo1<extended, N>& lugar, Arreglo1<extended, N>& k) {
    ++gCuentaPasos.direcciones;
    Arreglo1<extended, N> valor;
    if (!campo(lugar, valor)) return false;
    for (int i = 1; i <= N; ++i) {
      if (!EsFinito(valor[i])) return false;
    }
    // Kept only when it is a real value, so that a NaN never reaches the caller's state.
    k = valor;
    return true;
  };
  return etapa(y, k1) && etapa(y + h * k1, k2) && etapa(y + (h / 4) * (k1 + k2), k3);
}

// The third-order step's advance, (k1 + k2 + 4 k3) h/6, and its distance from the
// trapezoidal one, h (2 k3 − k1 − k2) (three times the error the estimate measures).
template <int N>
Arreglo1<extended, N> AvanceRK(const Arreglo1<extended, N>& k1, const Arreglo1<extended, N>& k2,
                               const Arreglo1<extended, N>& k3, extended h) {
  return (k1 + k2 + 4 * k3) * (h / 6);
}
template <int N>
Arreglo1<extended, N> DiferenciaRK(const Arreglo1<extended, N>& k1, const Arreglo1<extended, N>& k2,
                                   const Arreglo1<extended, N>& k3, extended h) {
  return h * (2 * k3 - k1 - k2);
}

// One accepted adaptive step from y. Tries `pasoest`; after each trial sets `paso` to
// the step just tried and `pasoest` to the next one, 0.8 (tolerancia/err)^(1/3) times
// it, kept between 0.5 and 2 times; repeats until err < tolerancia, err being what
// `error(k1, k2, k3, h)` measures for the trial. On success moves y by the step and
// writes the stages into k1..k3. False (y unchanged) when a stage fails, the error or
// the step is not finite, or kMaxRechazos trials were rejected.
template <int N, class Campo, class Error>
bool PasoAdaptativo(extended& paso, extended& pasoest, Arreglo1<extended, N>& y, Arreglo1<extended, N>& k1,
                    Arreglo1<extended, N>& k2, Arreglo1<extended, N>& k3, extended tolerancia, Campo&& campo,
                    Error&& error) {
  int32_t rechazos = 0;
  for (;;) {
    ++gCuentaPasos.ensayos;
    if (!EsFinito(pasoest) || !EtapasRK<N>(y, pasoest, k1, k2, k3, campo)) {
      ++gCuentaPasos.fallos;
      return false;
    }
    const extended err = error(k1, k2, k3, pasoest);
    if (!EsFinito(err)) {
      ++gCuentaPasos.fallos;
      return false;
    }
    extended coef = std::exp(std::log(tolerancia / err) / 3) * 0.8L;
    if (coef < 0.5L) coef = 0.5L;
    if (coef > 2) coef = 2;
    paso = pasoest;
    pasoest = coef * paso;
    if (err < tolerancia) break;
    ++gCuentaPasos.rechazos;
    // A field that turns faster than any step can follow passes no trial.
    if (++rechazos >= kMaxRechazos) return false;
  }
  ++gCuentaPasos.aceptados;
  y = y + AvanceRK<N>(k1, k2, k3, paso);
  return true;
}

// The state at the fraction `theta` (0..1) of the step of length `h` from y whose
// stages are k1..k3: y at 0, the step's end at 1.
template <int N>
Arreglo1<extended, N> InterpolaRK(const Arreglo1<extended, N>& y, const Arreglo1<extended, N>& k1,
                                  const Arreglo1<extended, N>& k2, const Arreglo1<extended, N>& k3,
                                  extended h, extended theta) {
  constexpr extended tresmedios = 1.5L;
  constexpr extended dostercios = 2.0L / 3;
  constexpr extended cuatrotercios = 4.0L / 3;
  const extended t2 = theta * theta, t3 = t2 * theta;
  const extended b1 = theta - tresmedios * t2 + dostercios * t3;
  const extended b2 = -0.5L * t2 + dostercios * t3;
  const extended b3 = 2 * t2 - cuatrotercios * t3;
  return y + h * (b1 * k1 + b2 * k2 + b3 * k3);
}

// ---- the direction fields of the parameter plane -------------------------------------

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
