// Pointer gestures that read the surface: hovering over the perspective and parameter
// panels, and clicks that trace curves through a point.
#include "window/superficie.h"

#include <cstdlib>

#include "core/global.h"
#include "contour/display.h"
#include "core/panel_size.h"
#include "geometry/curve_tracer.h"
#include "geometry/geodesics.h"
#include "geometry/picking.h"
#include "geometry/readout.h"
#include "view/mappings.h"

namespace ondivex {

namespace {
// The pointer travel, in pixels of the default layout, that a drag step needs in the
// shaded view and in the wireframe views.
constexpr int minDesplColor = 15;
constexpr int minDesplAlambre = 2;
// The travel, in pixels of the default layout, beyond which a press and release with
// the geodesics chosen is a drag that gives the geodesic's direction, not a click.
constexpr int minDesplGeodesica = 3;
}  // namespace

void TSuperficie::alPisarPerspectiva(Qt::MouseButton, EstadoTeclas teclas, int x, int y) {
  if (gCalculando) return;
  primerPunto = QPoint(x, y);
  // A new panel size waits while the button is held.
  arrastrando_ = teclas.left;
  presion_.activa = false;
  if (elModo != ModoNormal || movible || !DentroDe(BoxPerspectiva, x, y)) return;
  vector2 deAqui;
  vector pos;
  if (!PuntoPicado(Punto{x, y}, deAqui, pos)) return;
  if (gOpcion == Geodesicas) {
    // The release says whether this is a click or a drag.
    if (teclas.left) presion_ = {true, true, QPoint(x, y), deAqui};
    return;
  }
  TrazaPor(deAqui);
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

void TSuperficie::alPisarParametros(Qt::MouseButton, EstadoTeclas teclas, int x, int y) {
  if (gCalculando) return;
  primerPunto = QPoint(x, y);
  presion_.activa = false;
  if (elModo != ModoNormal || movible || !DentroDe(BoxParametros, x, y)) return;
  if (gOpcion == Geodesicas) {
    if (teclas.left) presion_ = {true, false, QPoint(x, y), DeVentanaParametrosAR2(x, y)};
    return;
  }
  TrazaPor(DeVentanaParametrosAR2(x, y));
}

void TSuperficie::alSoltarParam(Qt::MouseButton, EstadoTeclas, int x, int y) {
  if (gCalculando) return;
  SueltaGeodesica(false, x, y);
}

void TSuperficie::SueltaGeodesica(bool enPerspectiva, int x, int y) {
  if (!presion_.activa || presion_.enPerspectiva != enPerspectiva) return;
  presion_.activa = false;
  // The figure or the view may have changed since the press (a key, a menu command).
  if (!yaDibujado || elModo != ModoNormal || movible || gOpcion != Geodesicas) return;
  const int dx = x - presion_.pixel.x(), dy = y - presion_.pixel.y();
  const vector2 deAqui = presion_.deAqui;
  vector2 direccion;
  bool arrastre = std::abs(dx) + std::abs(dy) > PixelesDeDisposicion(minDesplGeodesica);
  if (arrastre) {
    if (enPerspectiva) {
      // A drag across a part seen edge-on gives no direction: the spray then.
      arrastre = DireccionDePantalla(deAqui, dx, dy, direccion);
    } else {
      direccion = DireccionEnParametros(dx, dy);
    }
  }
  TrazaPor(deAqui, arrastre ? &direccion : nullptr);
}

// ---- a trace, and a close asked for while it runs -------------------------------------

void TSuperficie::TrazaPor(const vector2& deAqui, const vector2* direccion) {
  if (direccion != nullptr) {
    PintaCurvaEnDireccion(BoxPerspectiva->Lienzo(), BoxParametros->Lienzo(), BoxProy->Lienzo(), deAqui, *direccion);
  } else {
    PintaCurvas(BoxPerspectiva->Lienzo(), BoxParametros->Lienzo(), BoxProy->Lienzo(), deAqui);
  }
  curvasEnParam_ = true;
  for (PanelImagen* p : {BoxParametros, BoxPerspectiva, BoxProy}) p->update();
  TrasTrazo();
}

void TSuperficie::TrasTrazo() {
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
