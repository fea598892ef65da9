#include "geometry/runge_kutta.h"

#include <cmath>

#include "core/numeric.h"

namespace ondivex {

CuentaPasos gCuentaPasos;

namespace {

bool EsFinito2(const vector2& p) { return EsFinito(p[1]) && EsFinito(p[2]); }

// One stage: the field at `lugar`, kept only when it is a real direction, so that a
// NaN never becomes the sign reference of the next step.
bool Etapa(vector2& rk, const vector2& referencia, const vector2& lugar, int32_t eje,
           Opciones clase, CampoDirecciones campo) {
  ++gCuentaPasos.direcciones;
  vector2 d;
  if (!campo(d, referencia, lugar, eje, clase) || !EsFinito2(d)) return false;
  rk = d;
  return true;
}

}  // namespace

bool CalcElem(extended& error, const vector2& u, extended h, vector2& rk1, vector2& rk2,
              vector2& rk3, const vector2& referencia, int32_t eje, Opciones clase,
              CampoDirecciones campo) {
  if (!Etapa(rk1, referencia, u, eje, clase, campo)) return false;
  if (!Etapa(rk2, referencia, u + h * rk1, eje, clase, campo)) return false;
  if (!Etapa(rk3, referencia, u + (h / 4) * (rk1 + rk2), eje, clase, campo)) return false;
  // Three times the distance between the third-order step and the trapezoidal one, and
  // a floor of 1e-7 of the intervals' scale.
  error = (std::fabs(h * (2 * rk3[1] - rk1[1] - rk2[1])) +
           std::fabs(h * (2 * rk3[2] - rk1[2] - rk2[2])) + 1e-7L * gDatos.escala2D) /
          gDatos.amplitud2D;
  return true;
}

bool RunKut(extended& paso, extended& salto, extended& pasoest, vector2& x, vector2& rk1,
            vector2& rk2, vector2& rk3, int32_t eje, Opciones clase, CampoDirecciones campo) {
  // Every stage of every trial takes its sign from the direction the step came in.
  const vector2 referencia = rk3;
  int32_t rechazos = 0;
  for (;;) {
    ++gCuentaPasos.ensayos;
    extended err = 0;
    if (!EsFinito(pasoest) || !CalcElem(err, x, pasoest, rk1, rk2, rk3, referencia, eje, clase, campo) ||
        !EsFinito(err)) {
      ++gCuentaPasos.fallos;
      return false;
    }
    extended coef = std::exp(std::log(kToleranciaPaso / err) / 3) * 0.8L;
    if (coef < 0.5L) coef = 0.5L;
    if (coef > 2) coef = 2;
    paso = pasoest;
    pasoest = coef * paso;
    if (err < kToleranciaPaso) break;
    ++gCuentaPasos.rechazos;
    // A field that turns faster than any step can follow passes no trial.
    if (++rechazos >= kMaxRechazos) return false;
  }
  ++gCuentaPasos.aceptados;
  const vector2 avance = (rk1 + rk2 + 4 * rk3) * (paso / 6);
  x = x + avance;
  salto = std::fabs(avance[1]) + std::fabs(avance[2]);
  return true;
}

vector2 Interpola(const vector2& x, const vector2& rk1, const vector2& rk2, const vector2& rk3,
                  extended h, extended theta) {
  constexpr extended tresmedios = 1.5L;
  constexpr extended dostercios = 2.0L / 3;
  constexpr extended cuatrotercios = 4.0L / 3;
  const extended t2 = theta * theta, t3 = t2 * theta;
  const extended b1 = theta - tresmedios * t2 + dostercios * t3;
  const extended b2 = -0.5L * t2 + dostercios * t3;
  const extended b3 = 2 * t2 - cuatrotercios * t3;
  return x + h * (b1 * rk1 + b2 * rk2 + b3 * rk3);
}

}  // namespace ondivex
