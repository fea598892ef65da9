// Pointer gestures that read the surface: hovering over the perspective and parameter
// panels, and clicks that trace curves through a point.
#include "window/superficie.h"

#include <cstdlib>

#include "core/global.h"
#include "geometry/curve_tracer.h"
#include "geometry/picking.h"
#include "geometry/readout.h"
#include "view/mappings.h"

namespace ondivex {

namespace {
// The pointer travel, in pixels, that a drag step needs in the shaded view and in the
// wireframe views.
constexpr int minDesplColor = 15;
constexpr int minDesplAlambre = 2;
}  // namespace

void TSuperficie::alPisarPerspectiva(Qt::MouseButton, EstadoTeclas, int x, int y) {
  if (gCalculando) return;
  primerPunto = QPoint(x, y);
  if (elModo != ModoNormal || movible) return;
  vector2 deAqui;
  vector pos;
  if (PuntoPicado(Punto{x, y}, deAqui, pos)) TrazaPor(deAqui);
}

void TSuperficie::alMoverPersp(EstadoTeclas teclas, int x, int y) {
  if (gCalculando) return;
  const int umbral = elModo == ModoNormal ? minDesplColor : minDesplAlambre;
  const int recorrido = std::abs(primerPunto.x() - x) + std::abs(primerPunto.y() - y);
  if (teclas.left) {
    if (recorrido > umbral && yaDibujado) PasoDeArrastre(teclas, x, y);
    return;
  }
  // Hovering: read out and mark the surface point under the pointer.
  if (recorrido != 0) {
    doNoEventPerspectiva(x, y, BoxParametros->Lienzo(), BoxPerspectiva->Lienzo(), BoxProy->Lienzo());
    for (PanelImagen* p : {BoxParametros, BoxPerspectiva, BoxProy}) p->update();
  }
}

void TSuperficie::alPisarParametros(Qt::MouseButton, EstadoTeclas, int x, int y) {
  if (gCalculando) return;
  primerPunto = QPoint(x, y);
  if (elModo == ModoNormal && !movible) TrazaPor(DeVentanaParametrosAR2(x, y));
}

// ---- a trace, and a close asked for while it runs -------------------------------------

void TSuperficie::TrazaPor(const vector2& deAqui) {
  PintaCurvas(BoxPerspectiva->Lienzo(), deAqui);
  BoxPerspectiva->update();
  if (cierrePendiente_) {
    cierrePendiente_ = false;
    close();
  }
}

bool TSuperficie::AplazaCierre() {
  if (!gCalculando) return false;
  cierrePendiente_ = true;
  // Ends the branch running now; the event pump ends each further one (EnlaceVentana).
  parar = true;
  return true;
}

void TSuperficie::alMoverParam(EstadoTeclas, int x, int y) {
  if (gCalculando || !yaDibujado) return;
  HoverParametros(x, y, BoxParametros->Lienzo(), BoxPerspectiva->Lienzo(), BoxProy->Lienzo());
  for (PanelImagen* p : {BoxParametros, BoxPerspectiva, BoxProy}) p->update();
}

}  // namespace ondivex
