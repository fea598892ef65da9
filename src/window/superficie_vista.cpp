// The view commands of the menus: refresh, display modes, cube, colours, fixed or movable
// view, the curve family, exit.
#include "window/superficie.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "contour/contour_singularities.h"
#include "contour/display.h"
#include "contour/parabolic_lines.h"
#include "contour/tracer.h"
#include "core/numeric.h"
#include "core/palette.h"
#include "core/raster_picture.h"
#include "core/resource_texts.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "geometry/cube.h"
#include "geometry/point_marks.h"
#include "geometry/umbilics.h"
#include "orient/joystick.h"
#include "render/drawing_pass.h"
#include "wire/wireframe.h"

namespace ondivex {

// ---- view commands -------------------------------------------------------------------

void TSuperficie::Restaura() {
  if (gCalculando) return;
  Imagen& can = BoxPerspectiva->Lienzo();
  can.Draw(0, 0, *gMundoGrafico);
  if (yaDibujado) {
    CalculaYProyectaContornoPersp(can, true);
    if (ponerCubo) PintaCubo(can);
  }
  hayCruzPersp = false;
  hayAspa = false;
  BoxPerspectiva->update();
  BorraCurvasParam();
}

void TSuperficie::RestableceVista() {
  if (gCalculando || !yaDibujado) return;
  // The framing of "Draw It": box, eye, light and zoom from the figure again. The figure
  // was framed before, so the framing cannot refuse it now; if it did, the view stays.
  if (!DibujaPerspectiva(false).empty()) return;
  CalculaCubo();
  // The new pass is painted in the normal colours, not toggled.
  tipoDeColor = false;
  movido = false;
  if (elModo == ModoNormal) {
    Restaura();
  } else if (CalculaAlambre()) {
    PintaAlambreDelModo();
    BoxPerspectiva->Lienzo().Draw(0, 0, *gOffScreenAlambre);
    yaAlambre = true;
    BoxPerspectiva->update();
    BorraCurvasParam();
  }
  GestionaMenus();
}

void TSuperficie::EnSupColor(QObject* sender) {
  if (gCalculando) return;
  Modos pedido;
  bool curvatura = gColoresCurvatura;  // the colours of the shaded view
  if (sender == ColoredSurface1 || sender == CurvatureColors1) {
    pedido = ModoNormal;
    curvatura = sender == CurvatureColors1;
  } else if (sender == Wireframe1) {
    pedido = ModoAlambreMono;
  } else if (sender == WireframeStereo1) {
    pedido = ModoAlambreEstereo;
  } else {
    return;
  }
  const bool recolorea = curvatura != gColoresCurvatura;
  if (pedido == elModo && !recolorea) return;
  elModo = pedido;
  gColoresCurvatura = curvatura;
  GestionaMenus();
  if (pedido == ModoNormal) {
    // The other colours: the picture is painted again from the last pass, untoggled.
    if (recolorea && yaDibujado) {
      if (!curvatura) ElPanelInformacion->clear();
      RepintaSuperficie();
      tipoDeColor = false;
    }
    Restaura();
    return;
  }
  if (!CalculaAlambre()) return;
  PintaAlambreDelModo();
  BoxPerspectiva->Lienzo().Draw(0, 0, *gOffScreenAlambre);
  yaAlambre = true;
  BoxPerspectiva->update();
  BorraCurvasParam();
}

void TSuperficie::OnCubeMenu() {
  if (elModo != ModoNormal || gCalculando) return;
  ponerCubo = !ponerCubo;
  Imagen& can = BoxPerspectiva->Lienzo();
  if (!ponerCubo && yaDibujado) {
    // The marks go first (they are drawn in exclusive-or over whatever is there); then
    // every pixel still as the cube left it gets back what it covered, so the contour
    // and any curve traced since stay.
    BorraMarcasPersp(can);
    std::vector<uint32_t>& pixeles = can.Pixels();
    if (sinCubo_.size() == pixeles.size() && conCubo_.size() == pixeles.size()) {
      for (size_t i = 0; i < pixeles.size(); ++i) {
        if (pixeles[i] == conCubo_[i] && conCubo_[i] != sinCubo_[i]) pixeles[i] = sinCubo_[i];
      }
    } else {
      // The panel changed size since: draw it again without the cube.
      can.Draw(0, 0, *gMundoGrafico);
      CalculaYProyectaContornoPersp(can, true);
      BorraCurvasParam();
    }
    hayAspa = false;
    hayCruzPersp = false;
  }
  sinCubo_.clear();
  conCubo_.clear();
  if (ponerCubo && yaDibujado) PintaCubo(can);
  GestionaMenus();
  BoxPerspectiva->update();
}

void TSuperficie::PintaCubo(Imagen& can) {
  sinCubo_ = can.Pixels();
  DibujaCubo(can);
  conCubo_ = can.Pixels();
}

void TSuperficie::ToggleColors() {
  if (gCalculando || !yaDibujado || elModo != ModoNormal) return;
  AlternaColor();
  // The drawing area cleared first, in case the picture does not cover it.
  BoxPerspectiva->Lienzo().FillRect(gRectDib);
  Restaura();
}

void TSuperficie::OnFixMov() {
  if (gCalculando) return;
  movible = !movible;
  GestionaMenus();
}

void TSuperficie::OnCoordenadas() {
  if (gCalculando) return;
  gOpcion = Coordenadas;
  GestionaMenus();
}

void TSuperficie::OnCurvLines() {
  if (gCalculando) return;
  gOpcion = DeCurvatura;
  GestionaMenus();
}

void TSuperficie::OnAsintotica() {
  if (gCalculando) return;
  gOpcion = Asintoticas;
  GestionaMenus();
}

void TSuperficie::OnUmbilicos() {
  if (gCalculando || !yaDibujado) return;
  gVerUmbilicos = !gVerUmbilicos;
  if (gVerUmbilicos) {
    if (!umbilicosHallados_) {
      HallaUmbilicos();
    } else if (const char* aviso = AvisoDeUmbilicos(); *aviso != '\0') {
      ElPanelInformacion->setPlainText(aviso);
    }
  } else if (const QString aviso = QString::fromLatin1(AvisoDeUmbilicos());
             !aviso.isEmpty() && ElPanelInformacion->toPlainText() == aviso) {
    ElPanelInformacion->clear();
  }
  RedibujaContornoYGeometria();
  GestionaMenus();
}

void TSuperficie::OnParabolicas() {
  if (gCalculando || !yaDibujado) return;
  gVerParabolicas = !gVerParabolicas;
  if (gVerParabolicas && !HayLineasParabolicas()) TrazaParabolicas();
  RedibujaContornoYGeometria();
  GestionaMenus();
}

void TSuperficie::HallaUmbilicos() {
  umbilicosHallados_ = true;
  if (!CalculaUmbilicos()) {
    ElPanelInformacion->setPlainText(QString::fromLatin1(sSinMemoriaUmbilicos));
    return;
  }
  // Beside what Information already says of the new drawing.
  const QString aviso = QString::fromLatin1(AvisoDeUmbilicos());
  if (aviso.isEmpty() || ElPanelInformacion->toPlainText().contains(aviso)) return;
  if (ElPanelInformacion->toPlainText().isEmpty()) {
    ElPanelInformacion->setPlainText(aviso);
  } else {
    ElPanelInformacion->appendPlainText(aviso);
  }
}

void TSuperficie::OnSingularidades() {
  if (gCalculando || !yaDibujado) return;
  gVerSingularidades = !gVerSingularidades;
  if (gVerSingularidades) CalculaSingularidades();
  RedibujaContornoYGeometria();
  GestionaMenus();
}

void TSuperficie::TrazaParabolicas() {
  if (!TrazaLineasParabolicas()) {
    ElPanelInformacion->setPlainText(QString::fromLatin1(sSinMemoriaParabolicas));
    return;
  }
  const QString aviso = QString::fromLatin1(AvisoDeParabolicas());
  if (!aviso.isEmpty()) ElPanelInformacion->setPlainText(aviso);
}

void TSuperficie::RedibujaContornoYGeometria() {
  hayCruces = false;
  curvasEnParam_ = false;
  ProyectaContornoEn2D(BoxParametros->Lienzo(), BoxProy->Lienzo(), true);
  if (elModo == ModoNormal) {
    Imagen& persp = BoxPerspectiva->Lienzo();
    CalculaYProyectaContornoPersp(persp, true);
    if (ponerCubo) PintaCubo(persp);
    hayCruzPersp = false;
    hayAspa = false;
  }
  RefrescaPaneles();
}

void TSuperficie::OnGeodesicas() {
  if (gCalculando) return;
  gOpcion = Geodesicas;
  GestionaMenus();
}

// Closing the window asks first about unsaved changes (closeEvent); the program ends
// with its last window.
void TSuperficie::Fin() { close(); }

}  // namespace ondivex
