// Pointer gestures that turn the view: the drag in the perspective panel, the drag on
// the joystick sphere, and typing in the projection-vector fields.
#include "window/superficie.h"

#include "core/global.h"

namespace ondivex {

void TSuperficie::PasoDeArrastre(EstadoTeclas, int x, int y) { primerPunto = QPoint(x, y); }

void TSuperficie::alSoltarPersp(Qt::MouseButton, EstadoTeclas, int, int) {
  if (gCalculando) return;
  movido = false;
}

void TSuperficie::alPisarEnJoy(Qt::MouseButton, EstadoTeclas, int x, int y) { puntoAnterior = QPoint(x, y); }

void TSuperficie::alMoverJoy(EstadoTeclas, int, int) {
  if (gCalculando) return;
}

void TSuperficie::alSoltarEnJoy(Qt::MouseButton, EstadoTeclas, int, int) {
  if (gCalculando) return;
}

void TSuperficie::LeeJoyYActua(QObject*) {
  if (gCalculando) return;
}

}  // namespace ondivex
