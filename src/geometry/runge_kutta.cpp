#include "geometry/runge_kutta.h"

#include <cmath>

#include "core/numeric.h"

namespace ondivex {

CuentaPasos gCuentaPasos;

namespace {

// The direction field as the scheme's field: every stage takes its sign from the same
// reference.
struct CampoConSigno {
  const vector2& referencia;
  int32_t eje;
  Opciones clase;
  CampoDirecciones campo;
  bool operator()(const vector2& lugar, vector2& d) const { return campo(d, referencia, lugar, eje, clase); }
};

// Three times the distance between the third-order step and the trapezoidal one in the
// 1-norm, and a floor of 1e-7 of the intervals' scale, relative to the domain diagonal.
extended ErrorEnPlano(const vector2& rk1, const vector2& rk2, const vector2& rk3, extended h) {
  const vector2 dif = DiferenciaRK<2>(rk1, rk2, rk3, h);
  return (std::fabs(dif[1]) + std::fabs(dif[2]) + 1e-7L * gDatos.escala2D) / gDatos.amplitud2D;
}

}  // namespace

bool CalcElem(extended& error, const vector2& u, extended h, vector2& rk1, vector2& rk2,
              vector2& rk3, const vector2& referencia, int32_t eje, Opciones clase,
              CampoDirecciones campo) {
  if (!EtapasRK<2>(u, h, rk1, rk2, rk3, CampoConSigno{referencia, eje, clase, campo})) return false;
  error = ErrorEnPlano(rk1, rk2, rk3, h);
  return true;
}

bool RunKut(extended& paso, extended& salto, extended& pasoest, vector2& x, vector2& rk1,
            vector2& rk2, vector2& rk3, int32_t eje, Opciones clase, CampoDirecciones campo) {
  // Every stage of every trial takes its sign from the direction the step came in.
  const vector2 referencia = rk3;
  if (!PasoAdaptativo<2>(paso, pasoest, x, rk1, rk2, rk3, kToleranciaPaso,
                         CampoConSigno{referencia, eje, clase, campo}, ErrorEnPlano)) {
    return false;
  }
  const vector2 avance = AvanceRK<2>(rk1, rk2, rk3, paso);
  salto = std::fabs(avance[1]) + std::fabs(avance[2]);
  return true;
}

vector2 Interpola(const vector2& x, const vector2& rk1, const vector2& rk2, const vector2& rk3,
                  extended h, extended theta) {
  return InterpolaRK<2>(x, rk1, rk2, rk3, h, theta);
}

}  // namespace ondivex
