#include "view/mappings.h"

#include "core/global.h"
#include "core/numeric.h"
#include "formula/evaluator.h"
#include "view/vector_ops.h"

namespace ondivex {

Punto Proyeccion(const vector& x) {
  const DatosSuperficie& d = gDatos;
  const extended lambda = d.c0 / (ProdEsc(d.nPant, x) - d.c1);
  return Punto{Redondea(lambda * (ProdEsc(d.hPant, x) - d.c2) - d.qh),
               Redondea(lambda * (ProdEsc(d.vPant, x) - d.c3) - d.qv)};
}

Punto DeR2AVentanaParametros(const vector2& x) {
  const DatosSuperficie& d = gDatos;
  return Punto{Redondea((x[1] - d.uMin) * 350 / d.lados2D[1] + 1),
               Redondea(351 - (x[2] - d.vMin) * 350 / d.lados2D[2])};
}

vector2 DeVentanaParametrosAR2(int32_t X, int32_t Y) {
  const DatosSuperficie& d = gDatos;
  // In extended arithmetic: a pixel far outside the panel must not wrap around.
  return Vec2((extended(X) - 1) * d.lados2D[1] / 350 + d.uMin,
              (351 - extended(Y)) * d.lados2D[2] / 350 + d.vMin);
}

Punto DeR2AVentanaProyeccion(const vector2& x) {
  const vector p = laF2Par(x);
  return Punto{Redondea(ProdEsc(p, gJoyStick.vectores[6]) + gJoyStick.origen[1]),
               Redondea(ProdEsc(p, gJoyStick.vectores[7]) + gJoyStick.origen[2])};
}

}  // namespace ondivex
