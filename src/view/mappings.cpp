/*
 * Maps space points to perspective-panel pixels by a central projection through the eye frame in
 * gDatos, and converts between the parameter plane and parameter- or projection-panel pixels.
 * Every function reads the shared gDatos or gJoyStick, so it follows whatever frame was set there
 * last.
 */
#include "view/mappings.h"

#include "core/global.h"
#include "core/numeric.h"
#include "core/panel_size.h"
#include "formula/evaluator.h"
#include "view/vector_ops.h"

namespace ondivex {

vector2 ProyeccionExacta(const vector& x) {
  const DatosSuperficie& d = gDatos;
  // lambda scales the point's depth along nPant, less c1, to the screen distance c0, so a point
  // twice as deep lands twice as near the axis; x in the eye plane makes the denominator zero.
  const extended lambda = d.c0 / (ProdEsc(d.nPant, x) - d.c1);
  // qh and qv move the frame's origin to the panel's pixel origin.
  return Vec2(lambda * (ProdEsc(d.hPant, x) - d.c2) - d.qh, lambda * (ProdEsc(d.vPant, x) - d.c3) - d.qv);
}

Punto Proyeccion(const vector& x) {
  const vector2 p = ProyeccionExacta(x);
  return Punto{Redondea(p[1]), Redondea(p[2])};
}

Punto DeR2AVentanaParametros(const vector2& x) {
  const DatosSuperficie& d = gDatos;
  // The intervals span columns 1..lado−1 and rows lado−1..1.
  const int32_t ultimo = UltimoPixel(), tramo = ultimo - 1;
  // With tramo = ultimo − 1, u = uMin lands on column 1 and u = uMin + lados2D[1] on column
  // ultimo; v runs the other way because rows grow downward.
  return Punto{Redondea((x[1] - d.uMin) * tramo / d.lados2D[1] + 1),
               Redondea(ultimo - (x[2] - d.vMin) * tramo / d.lados2D[2])};
}

vector2 DeVentanaParametrosAR2(int32_t X, int32_t Y) {
  const DatosSuperficie& d = gDatos;
  // In extended arithmetic: a pixel far outside the panel must not wrap around.
  const int32_t ultimo = UltimoPixel(), tramo = ultimo - 1;
  // Inverse of DeR2AVentanaParametros: column 1 gives uMin and row ultimo gives vMin.
  return Vec2((extended(X) - 1) * d.lados2D[1] / tramo + d.uMin,
              (ultimo - extended(Y)) * d.lados2D[2] / tramo + d.vMin);
}

Punto DeR2AVentanaProyeccion(const vector2& x) {
  const vector p = laF2Par(x);
  return Punto{Redondea(ProdEsc(p, gJoyStick.vectores[6]) + gJoyStick.origen[1]),
               Redondea(ProdEsc(p, gJoyStick.vectores[7]) + gJoyStick.origen[2])};
}

}  // namespace ondivex
