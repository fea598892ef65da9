// Pointer gestures that turn the view: the drag in the perspective panel, the drag on
// the joystick sphere, and typing in the projection-vector fields.
#include <QLineEdit>

#include "contour/display.h"
#include "contour/tracer.h"
#include "core/global.h"
#include "core/numeric.h"
#include "core/raster_picture.h"
#include "formula/evaluator.h"
#include "geometry/cube.h"
#include "orient/drag_preview.h"
#include "orient/joystick.h"
#include "orient/projection_text.h"
#include "render/drawing_pass.h"
#include "window/superficie.h"
#include "wire/wireframe.h"

namespace ondivex {

namespace {

Punto PuntoDe(const QPoint& p) { return Punto{p.x(), p.y()}; }

}  // namespace

void TSuperficie::PasoDeArrastre(EstadoTeclas teclas, int x, int y) {
  if (gCalculando) return;
  const Punto actual{x, y};
  if (elModo == ModoNormal && movible) {
    MueveSuperficie(PuntoDe(primerPunto), actual, teclas);
    BoxPerspectiva->Lienzo().Draw(0, 0, *gMundoGrafico);
    BoxPerspectiva->update();
    movido = true;
    hayCruzPersp = false;
    hayAspa = false;
  } else if (gModosAlambre.Tiene(elModo) && yaAlambre) {
    MueveAlambre(PuntoDe(primerPunto), actual, teclas);
    BoxPerspectiva->Lienzo().Draw(0, 0, *gOffScreenAlambre);
    BoxPerspectiva->update();
    movido = true;
  }
  if (movido) BorraCurvasParam();
  primerPunto = QPoint(x, y);
}

void TSuperficie::alSoltarPersp(Qt::MouseButton, EstadoTeclas teclas, int x, int y) {
  arrastrando_ = teclas.left;
  if (gCalculando) return;
  // A press with the geodesics chosen traces now (fixed view: nothing else moved).
  SueltaGeodesica(true, x, y);
  if (movido) {
    // The full picture, with light and shadows, for the view the drag left; colours
    // toggled before or during the drag (the preview paints the normal ones) are
    // toggled again, so that the picture and the toggle agree.
    PasadaDeNuevo();
    if (elModo == ModoNormal) {
      Imagen& can = BoxPerspectiva->Lienzo();
      can.Draw(0, 0, *gMundoGrafico);
      hayCruzPersp = false;
      hayAspa = false;
      if (yaDibujado) {
        CalculaYProyectaContornoPersp(can, true);
        if (ponerCubo) PintaCubo(can);
      }
      BoxPerspectiva->update();
    }
    // The view changed: the document has unsaved changes.
    GestionaMenus();
  }
  movido = false;
  TamanoTrasEspera();
}

void TSuperficie::alPisarEnJoy(Qt::MouseButton, EstadoTeclas teclas, int x, int y) {
  puntoAnterior = QPoint(x, y);
  // A new panel size waits while the button is held.
  arrastrando_ = teclas.left;
}

void TSuperficie::alMoverJoy(EstadoTeclas teclas, int x, int y) {
  if (gCalculando) return;
  BoxEsfera->Lienzo().SetPenMode(ModoPluma::Copia);
  if (!teclas.left && arrastrando_) {
    arrastrando_ = false;
    TamanoTrasEspera();
  }
  if (!teclas.left || QPoint(x, y) == puntoAnterior) return;
  const vector e1 = VectorUnitarioSennalado(PuntoDe(puntoAnterior));
  puntoAnterior = QPoint(x, y);
  const vector e2 = VectorUnitarioSennalado(PuntoDe(puntoAnterior));
  const DatosJoyStick antes = gJoyStick;
  TrasladaJoyStick(e1, e2);
  // A move between opposite sphere points does not turn: nothing to redraw.
  if (gJoyStick.vectores == antes.vectores) return;
  // The projection vector is part of the document: it now has unsaved changes.
  sucia = true;
  GestionaMenus();

  // The perspective panel loses its marks and the contour of the old direction; the
  // contour of the new one comes at the release.
  Imagen& persp = BoxPerspectiva->Lienzo();
  if (elModo == ModoNormal) {
    persp.Draw(0, 0, *gMundoGrafico);
    if (yaDibujado && ponerCubo) PintaCubo(persp);
    hayCruzPersp = false;
    hayAspa = false;
    BoxPerspectiva->update();
  }
  PintaJoyStick(BoxEsfera->Lienzo(), BoxEsfera->Ratio());
  BoxEsfera->update();
  EscribeCamposJoy();
  if (yaDibujado) {
    TrazaContorno();
    ProyectaContornoEn2D(BoxParametros->Lienzo(), BoxProy->Lienzo(), true);
    hayCruces = false;
    curvasEnParam_ = false;
    BoxParametros->update();
    BoxProy->update();
  }
}

void TSuperficie::alSoltarEnJoy(Qt::MouseButton, EstadoTeclas teclas, int, int) {
  arrastrando_ = teclas.left;
  if (gCalculando) return;
  if (yaDibujado && elModo == ModoNormal) {
    Imagen& persp = BoxPerspectiva->Lienzo();
    CalculaYProyectaContornoPersp(persp, true);
    hayAspa = false;
    hayCruzPersp = false;
    if (ponerCubo) PintaCubo(persp);
    BoxPerspectiva->update();
  }
  TamanoTrasEspera();
}

void TSuperficie::LeeJoyYActua(QObject*) {
  if (gCalculando) return;
  // A field that does not give a number yet ("0.", "-") is being typed: no message.
  vector leido;
  QLineEdit* campos[3] = {elPanelJoy1, elPanelJoy2, elPanelJoy3};
  for (int k = 0; k < 3; ++k) {
    extended valor = 0;
    if (!LeeCampoConstante(campos[k]->text().toStdString(), valor).empty() || !EsFinito(valor)) return;
    leido[k + 1] = valor;
  }
  // Fields as they were last read or written (a key that edits nothing: Ctrl+S, an
  // arrow) keep the vector and the frame a drag may have turned.
  if (leido == gJoyStick.vectores[1] || JoySinEditar(leido)) return;
  if (leido[1] == 0 && leido[2] == 0 && leido[3] == 0) return;
  gJoyStick.vectores[1] = leido;
  if (AjustaCamaraAJoyStick()) {
    PintaJoyStick(BoxEsfera->Lienzo(), BoxEsfera->Ratio());
    BoxEsfera->update();
  }
  AnotaJoy(leido);
  RetrazaContorno();
  GestionaMenus();
}

void TSuperficie::EscribeCamposJoy() {
  QLineEdit* campos[3] = {elPanelJoy1, elPanelJoy2, elPanelJoy3};
  const std::array<std::string, 3> textos = TextosVector(gJoyStick.vectores[1]);
  vector leido;
  bool legible = true;
  for (int k = 0; k < 3; ++k) {
    campos[k]->setText(QString::fromStdString(textos[k]));
    legible = legible && LeeCampoConstante(textos[k], leido[k + 1]).empty() && EsFinito(leido[k + 1]);
  }
  // The fields now stand for the whole vector, not for the few digits they show.
  if (legible) {
    AnotaJoy(leido);
  } else {
    lecturaJoy_.valida = false;
  }
}

void TSuperficie::RetrazaContorno() {
  // The projection vector is part of the document: it now has unsaved changes.
  sucia = true;
  if (!yaDibujado) return;
  TrazaContorno();
  ProyectaContornoEn2D(BoxParametros->Lienzo(), BoxProy->Lienzo(), true);
  Imagen& persp = BoxPerspectiva->Lienzo();
  CalculaYProyectaContornoPersp(persp, true);
  hayCruces = false;
  curvasEnParam_ = false;
  hayAspa = false;
  hayCruzPersp = false;
  if (ponerCubo && elModo == ModoNormal) PintaCubo(persp);
  RefrescaPaneles();
}

}  // namespace ondivex
