// Pointer gestures that read the surface: hovering over the perspective and parameter
// panels, and clicks that trace curves through a point.
#include "window/superficie.h"

#include <cstdlib>

#include "core/global.h"
#include "contour/display.h"
#include "core/panel_size.h"
#include "geometry/curve_tracer.h"
#include "geometry/picking.h"
#include "geometry/readout.h"
#include "view/mappings.h"

namespace ondivex {

namespace {
// The pointer travel, in pixels of the default layout, that a drag step needs in the
// shaded view and in the wireframe views.
constexpr int minDesplColor = 15;
constexpr int minDesplAlambre = 2;
}  // namespace

void TSuperficie::alPisarPerspectiva(Qt::MouseButton, EstadoTeclas teclas, int x, int y) {
  if (gCalculando) return;
  primerPunto = QPoint(x, y);
  // A new panel size waits while the button is held.
  arrastrando_ = teclas.left;
  if (elModo != ModoNormal || movible || !DentroDe(BoxPerspectiva, x, y)) return;
  vector2 deAqui;
  vector pos;
  if (PuntoPicado(Punto{x, y}, deAqui, pos)) TrazaPor(deAqui);
}

void TSuperficie::alMoverPersp(EstadoTeclas teclas, int x, int y) {
  if (gCalculando) return;
  const int umbral = PixelesDeDisposicion(elModo == ModoNormal ? minDesplColor : minDesplAlambre);
  const int recorrido = std::abs(primerPunto.x() - x) + std::abs(primerPunto.y() - y);
  if (teclas.left) {
    if (recorrido > umbral && yaDibujado) PasoDeArrastre(teclas, x, y);
    return;
  }
  // No button is held: a size change that waited for the drag is made now.
  if (arrastrando_) {
    arrastrando_ = false;
    TamanoTrasEspera();
  }
  // Hovering: read out and mark the surface point under the pointer.
  if (recorrido != 0 && DentroDe(BoxPerspectiva, x, y)) {
    doNoEventPerspectiva(x, y, BoxParametros->Lienzo(), BoxPerspectiva->Lienzo(), BoxProy->Lienzo());
    for (PanelImagen* p : {BoxParametros, BoxPerspectiva, BoxProy}) p->update();
  }
}

void TSuperficie::AlDejarPanel() {
  if (gCalculando) return;
  DejaElPuntero(BoxParametros->Lienzo(), BoxPerspectiva->Lienzo(), BoxProy->Lienzo());
  for (PanelImagen* p : {BoxParametros, BoxPerspectiva, BoxProy}) p->update();
}

void TSuperficie::alPisarParametros(Qt::MouseButton, EstadoTeclas, int x, int y) {
  if (gCalculando) return;
  primerPunto = QPoint(x, y);
  if (elModo == ModoNormal && !movible && DentroDe(BoxParametros, x, y)) TrazaPor(DeVentanaParametrosAR2(x, y));
}

// ---- a trace, and a close asked for while it runs -------------------------------------

void TSuperficie::TrazaPor(const vector2& deAqui) {
  PintaCurvas(BoxPerspectiva->Lienzo(), BoxParametros->Lienzo(), BoxProy->Lienzo(), deAqui);
  curvasEnParam_ = true;
  for (PanelImagen* p : {BoxParametros, BoxPerspectiva, BoxProy}) p->update();
  if (cierrePendiente_) {
    cierrePendiente_ = false;
    close();
    return;
  }
  // A slider moved during the trace, and a resize, are applied now that the stores
  // and the pictures are free.
  if (parametroPendiente_) DibujaParametros(true);
  TamanoTrasEspera();
}

void TSuperficie::BorraCurvasParam() {
  if (!curvasEnParam_) return;
  curvasEnParam_ = false;
  // The parameter and projection panels are drawn again from the contour: their
  // crosses go with the curves.
  ProyectaContornoEn2D(BoxParametros->Lienzo(), BoxProy->Lienzo(), true);
  hayCruces = false;
  BoxParametros->update();
  BoxProy->update();
}

bool TSuperficie::AplazaCierre() {
  if (!gCalculando) return false;
  cierrePendiente_ = true;
  // Ends the branch running now; the event pump ends each further one (EnlaceVentana).
  parar = true;
  return true;
}

void TSuperficie::alMoverParam(EstadoTeclas, int x, int y) {
  if (gCalculando || !yaDibujado || !DentroDe(BoxParametros, x, y)) return;
  HoverParametros(x, y, BoxParametros->Lienzo(), BoxPerspectiva->Lienzo(), BoxProy->Lienzo());
  for (PanelImagen* p : {BoxParametros, BoxPerspectiva, BoxProy}) p->update();
}

}  // namespace ondivex
