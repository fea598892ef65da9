// The adaptive steps of the curve tracers, each with its error estimate, its step
// control and its dense output, on a state of any number of components: a three-stage,
// third-order Runge–Kutta scheme (PasoAdaptativo), which RunKut applies to a unit
// direction field of the parameter plane, and the Dormand–Prince 5(4) pair
// (PasoAdaptativoDP), which the geodesics apply to (u, v, u', v').
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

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

// ---- the Dormand–Prince pair, for long integrations held to a tight error ------------

// A fifth-order step with a fourth-order one embedded for its error estimate, seven
// stages of which the seventh is taken at the step's end, so that it is the first
// stage of the next step (first same as last): six new field values per trial. Where
// the error allowed is small the fifth order pays: halving the error allowed shortens
// the step by 2^(1/5), where the third-order step's shrinks by 2^(1/3).
namespace dormand_prince {
inline constexpr extended c[7] = {0, 1.0L / 5, 3.0L / 10, 4.0L / 5, 8.0L / 9, 1, 1};
inline constexpr extended a[7][6] = {
    {},
    {1.0L / 5},
    {3.0L / 40, 9.0L / 40},
    {44.0L / 45, -56.0L / 15, 32.0L / 9},
    {19372.0L / 6561, -25360.0L / 2187, 64448.0L / 6561, -212.0L / 729},
    {9017.0L / 3168, -355.0L / 33, 46732.0L / 5247, 49.0L / 176, -5103.0L / 18656},
    // The fifth-order solution's weights: the seventh stage is taken at the step's end.
    {35.0L / 384, 0, 500.0L / 1113, 125.0L / 192, -2187.0L / 6784, 11.0L / 84}};
// The fifth-order weights less the fourth-order ones.
inline constexpr extended e[7] = {71.0L / 57600,      0, -71.0L / 16695, 71.0L / 1920, -17253.0L / 339200,
                                  22.0L / 525, -1.0L / 40};
// The fourth-order continuous extension's extra weights.
inline constexpr extended d[7] = {-12715105075.0L / 11282082432.0L, 0, 87487479700.0L / 32700410799.0L,
                                  -10690763975.0L / 1880347072.0L, 701980252875.0L / 199316789632.0L,
                                  -1453857185.0L / 822651844.0L,   69997945.0L / 29380423.0L};
}  // namespace dormand_prince

// The stages of one trial: k[0] at the step's start, k[6] at its end.
template <int N>
struct EtapasDP {
  Arreglo1<extended, N> k[7];
};

// The trial from y with step h whose first stage k.k[0] = f(y) is given: the other six
// stages into k, the step's end into `fin` and the fifth-order solution less the
// fourth-order one into `dif`. `campo` as for EtapasRK; one that takes a third argument
// is told whether the stage is the step's end (the last). False at the first stage that
// fails or is not finite.
template <int N, class Campo>
bool EnsayoDP(const Arreglo1<extended, N>& y, extended h, EtapasDP<N>& k, Arreglo1<extended, N>& fin,
              Arreglo1<extended, N>& dif, Campo&& campo) {
  namespace dp = dormand_prince;
  for (int s = 1; s < 7; ++s) {
    Arreglo1<extended, N> suma = dp::a[s][0] * k.k[0];
    for (int j = 1; j < s; ++j) suma = suma + dp::a[s][j] * k.k[j];
    const Arreglo1<extended, N> lugar = y + h * suma;
    if (s == 6) fin = lugar;
    ++gCuentaPasos.direcciones;
    Arreglo1<extended, N> valor;
    bool hay;
    if constexpr (std::is_invocable_v<Campo&, const Arreglo1<extended, N>&, Arreglo1<extended, N>&, bool>) {
      hay = campo(lugar, valor, s == 6);
    } else {
      hay = campo(lugar, valor);
    }
    if (!hay) return false;
    for (int i = 1; i <= N; ++i) {
      if (!EsFinito(valor[i])) return false;
    }
    k.k[s] = valor;
  }
  Arreglo1<extended, N> suma = dp::e[0] * k.k[0];
  for (int s = 1; s < 7; ++s) suma = suma + dp::e[s] * k.k[s];
  dif = h * suma;
  return true;
}

// One accepted adaptive step from y whose first stage k.k[0] = f(y) is given. Tries
// `pasoest`; after each trial sets `paso` to the step just tried and `pasoest` to the
// next one, 0.9 (tolerancia/err)^(1/5) times it, kept between 0.2 and 5 times; repeats
// until err < tolerancia, err being what `error(dif, h)` measures of the trial's
// fifth-order solution less its fourth-order one. On success moves y to the step's end
// (where k.k[6] was taken) and leaves the trial's stages in k. False (y unchanged) as
// PasoAdaptativo.
template <int N, class Campo, class Error>
bool PasoAdaptativoDP(extended& paso, extended& pasoest, Arreglo1<extended, N>& y, EtapasDP<N>& k,
                      extended tolerancia, Campo&& campo, Error&& error) {
  int32_t rechazos = 0;
  Arreglo1<extended, N> fin, dif;
  for (;;) {
    ++gCuentaPasos.ensayos;
    if (!EsFinito(pasoest) || !EnsayoDP<N>(y, pasoest, k, fin, dif, campo)) {
      ++gCuentaPasos.fallos;
      return false;
    }
    const extended err = error(dif, pasoest);
    if (!EsFinito(err)) {
      ++gCuentaPasos.fallos;
      return false;
    }
    extended coef = std::exp(std::log(tolerancia / err) / 5) * 0.9L;
    if (!(coef >= 0.2L)) coef = 0.2L;
    if (coef > 5) coef = 5;
    paso = pasoest;
    pasoest = coef * paso;
    if (err < tolerancia) break;
    ++gCuentaPasos.rechazos;
    if (++rechazos >= kMaxRechazos) return false;
  }
  ++gCuentaPasos.aceptados;
  y = fin;
  return true;
}

// What the dense output of an accepted step needs: its two ends and three
// combinations of its stages.
template <int N>
struct DensaDP {
  Arreglo1<extended, N> y0, y1, diferencia, r3, r4, r5;
};
// The dense output of the step of length h from y0 to y1 with stages k.
template <int N>
DensaDP<N> SalidaDensaDP(const Arreglo1<extended, N>& y0, const Arreglo1<extended, N>& y1, const EtapasDP<N>& k,
                         extended h) {
  namespace dp = dormand_prince;
  DensaDP<N> s;
  s.y0 = y0;
  s.y1 = y1;
  s.diferencia = y1 - y0;
  s.r3 = h * k.k[0] - s.diferencia;
  s.r4 = s.diferencia - h * k.k[6] - s.r3;
  Arreglo1<extended, N> suma = dp::d[0] * k.k[0];
  for (int i = 2; i < 7; ++i) suma = suma + dp::d[i] * k.k[i];
  s.r5 = h * suma;
  return s;
}
// The state at the fraction `theta` (0..1) of the step: y0 at 0, y1 itself at 1, of the
// fourth order in the step between.
template <int N>
Arreglo1<extended, N> InterpolaDP(const DensaDP<N>& s, extended theta) {
  if (theta == 1) return s.y1;
  const extended resto = 1 - theta;
  return s.y0 + theta * (s.diferencia + resto * (s.r3 + theta * (s.r4 + resto * s.r5)));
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
