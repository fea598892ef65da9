/*
 * Converts a point's distance from the eye into depth-buffer units and compares it with the buffer
 * at its pixel to decide visibility.
 */
#include "geometry/eye_visibility.h"

#include "core/numeric.h"

namespace ondivex {

int32_t ProfundidadDesdeOjo(const vector& p) {
  const vector rayo = p - gDatos.mira;
  return Redondea((Length(rayo) - gDatos.minDistanciaZ) * gDatos.escaladorZ);
}

bool VisibleDesdeOjo(const vector& p, Punto pixel) {
  // The bounds check comes first so the buffer is never indexed outside the drawing rectangle.
  if (!gRectDib.Contiene(pixel) || !gZBuffer) return false;
  return ProfundidadDesdeOjo(p) < (*gZBuffer)[pixel.x][pixel.y];
}

}  // namespace ondivex
