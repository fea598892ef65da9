// Nothing drawn across a panel's outermost pixels stays behind after a redraw: the first
// column and row of the parameter panel (umbilic marks at u = umin), the last column of
// the projection panel (a family's contour grown beyond it while a slider moves) and
// the first column and row of the wireframe (lines of a figure zoomed past the panel).
#include <QAction>
#include <QMouseEvent>

#include <functional>

#include "core/panel_size.h"
#include "form_fixture.h"
#include "formula/parameters.h"
#include "geometry/umbilics.h"

namespace ondivex {
namespace {

class PanelEdgesTest : public FormFixture {
 protected:
  // The pixels of column x (y = -1) or row y (x = -1) of a panel's picture.
  static std::vector<uint32_t> Borde(const PanelImagen* panel, int x, int y) {
    std::vector<uint32_t> pixeles;
    const Imagen& can = panel->Lienzo();
    if (y < 0) {
      for (int fila = 0; fila < can.Height(); ++fila) pixeles.push_back(can.Pixel(x, fila));
    } else {
      for (int col = 0; col < can.Width(); ++col) pixeles.push_back(can.Pixel(col, y));
    }
    return pixeles;
  }
  static long Distintos(const std::vector<uint32_t>& pixeles, uint32_t fondo) {
    return static_cast<long>(pixeles.size()) - Cuenta(pixeles, fondo);
  }
  static void Raton(PanelImagen* panel, QEvent::Type tipo, QPointF p, Qt::KeyboardModifiers teclas) {
    const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons botones = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, p, panel->mapToGlobal(p), boton, botones, teclas);
    QApplication::sendEvent(panel, &e);
  }
};

TEST_F(PanelEdgesTest, MarksAtTheParameterPanelsEdgeGoWithThem) {
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  const PanelImagen* param = forma->BoxParametros;
  // The default surface has umbilics on the edge u = 0 of its domain: their marks
  // reach the first column.
  forma->Umbilics1->trigger();
  ASSERT_TRUE(gVerUmbilicos);
  ASSERT_GT(Distintos(Borde(param, 0, -1), kColorBlanco), 0) << "no mark reaches the first column";
  forma->Umbilics1->trigger();
  ASSERT_FALSE(gVerUmbilicos);
  EXPECT_EQ(Distintos(Borde(param, 0, -1), kColorBlanco), 0) << "a mark's edge stays in the first column";
  EXPECT_EQ(Distintos(Borde(param, -1, 0), kColorBlanco), 0) << "something stays in the first row";
}

TEST_F(PanelEdgesTest, AContourThatLeftTheProjectionPanelLeavesNothingInItsLastColumn) {
  // The torus of tube radius r at 0.5; the slider's range is 0 to 1.
  forma->elPanelTextoX->setText("cos(u)(2+r cos(v))");
  forma->elPanelTextoY->setText("sin(u)(2+r cos(v))");
  forma->elPanelTextoZ->setText("r sin(v)");
  const int k = IndiceParametro('r');
  gParametros[static_cast<std::size_t>(k)].valor = 0.5L;
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  const PanelImagen* proy = forma->BoxProy;
  const int ultima = proy->Lienzo().Width() - 1;
  ASSERT_EQ(Distintos(Borde(proy, ultima, -1), kColorBlanco), 0);
  // The slider at r = 1: the preview keeps the view, and the larger torus's contour
  // runs out of the projection panel, across its last column.
  forma->AlMoverDeslizador(k, 1000);
  ASSERT_GT(Distintos(Borde(proy, ultima, -1), kColorBlanco), 0) << "the contour stays inside the panel";
  // The full picture of the member frames it anew, inside the panel.
  forma->DibujaParametros(true);
  EXPECT_EQ(Distintos(Borde(proy, ultima, -1), kColorBlanco), 0) << "the preview's contour stays in the last column";
  // Back to r = 0.5 and its full picture: the same.
  forma->AlMoverDeslizador(k, 500);
  forma->DibujaParametros(true);
  EXPECT_EQ(Distintos(Borde(proy, ultima, -1), kColorBlanco), 0);
}

TEST_F(PanelEdgesTest, AWireframeZoomedPastThePanelLeavesNothingAtItsEdgesOnceItFitsAgain) {
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  forma->OnFixMov();
  forma->Wireframe1->trigger();
  ASSERT_EQ(elModo, ModoAlambreMono);
  PanelImagen* persp = forma->BoxPerspectiva;
  const std::vector<uint32_t> antesCol = Borde(persp, 0, -1), antesFila = Borde(persp, -1, 0);
  // Shift and a drag upwards zoom in, step by step, until the lines run past the edges.
  const QPointF centro(persp->width() / 2.0, persp->height() / 2.0);
  Raton(persp, QEvent::MouseButtonPress, centro, Qt::ShiftModifier);
  for (int paso = 1; paso <= 40; ++paso) {
    Raton(persp, QEvent::MouseMove, centro - QPointF(0, 4.0 * paso), Qt::ShiftModifier);
  }
  Raton(persp, QEvent::MouseButtonRelease, centro - QPointF(0, 160), Qt::ShiftModifier);
  ASSERT_NE(Borde(persp, 0, -1), antesCol) << "no line crossed the first column";
  // Reset View: the figure fits in the panel again, and its edges are as before.
  forma->ResetView1->trigger();
  EXPECT_EQ(Borde(persp, 0, -1), antesCol) << "lines of the zoomed figure stay in the first column";
  EXPECT_EQ(Borde(persp, -1, 0), antesFila) << "lines of the zoomed figure stay in the first row";
}

}  // namespace
}  // namespace ondivex
