// Geometry › Umbilics: enabled once a surface is drawn, it marks the umbilics in the
// three panels; the marks follow every redrawing (Refresh, a turn of the projection
// direction) and leave no pixel behind when they move or are hidden.
#include <QAction>
#include <QMouseEvent>

#include <string>

#include "contour/display.h"
#include "core/palette.h"
#include "form_fixture.h"
#include "geometry/umbilics.h"

namespace ondivex {
namespace {

class UmbilicsItemTest : public FormFixture {
 protected:
  void Dibuja(const char* x, const char* y, const char* z) {
    forma->elPanelTextoX->setText(x);
    forma->elPanelTextoY->setText(y);
    forma->elPanelTextoZ->setText(z);
    forma->elPanelUMin->setText("0");
    forma->elPanelUMax->setText("2 pi");
    forma->elPanelVMin->setText("-pi/2");
    forma->elPanelVMax->setText("pi/2");
    forma->elPanelDensidad->setText("40");
    PulsaDibujar();
    ASSERT_TRUE(yaDibujado);
  }
  void Elipsoide() { Dibuja("3cos(u)cos(v)", "2sin(u)cos(v)", "sin(v)"); }
  static long Marcas(const PanelImagen* panel) { return Cuenta(Pixeles(panel), (*gPaleta)[cAzulOjo]); }
  // True when the three panels show exactly what the drawing routines give now: the
  // contour, and the marks when shown, over the picture, and nothing else.
  bool ComoRecienDibujados() const {
    Imagen param = forma->BoxParametros->Lienzo(), proy = forma->BoxProy->Lienzo();
    ProyectaContornoEn2D(param, proy, true);
    Imagen persp = forma->BoxPerspectiva->Lienzo();
    CalculaYProyectaContornoPersp(persp, true);
    return param.Pixels() == Pixeles(forma->BoxParametros) && proy.Pixels() == Pixeles(forma->BoxProy) &&
           persp.Pixels() == Pixeles(forma->BoxPerspectiva);
  }
  static void Raton(PanelImagen* panel, QEvent::Type tipo, QPoint p, Qt::MouseButtons botones) {
    const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, QPointF(p), QPointF(panel->mapToGlobal(p)), boton, botones, Qt::NoModifier);
    QApplication::sendEvent(panel, &e);
  }
};

TEST_F(UmbilicsItemTest, TheItemWaitsForASurfaceAndIsACheckItemOfItsOwn) {
  EXPECT_FALSE(forma->Umbilics1->isEnabled());
  EXPECT_TRUE(forma->Umbilics1->isCheckable());
  EXPECT_FALSE(forma->Umbilics1->isChecked());
  Elipsoide();
  EXPECT_TRUE(forma->Umbilics1->isEnabled());
  forma->FixMov->trigger();
  forma->CurvatureLines1->trigger();
  forma->Umbilics1->trigger();
  EXPECT_TRUE(forma->Umbilics1->isChecked());
  EXPECT_TRUE(forma->CurvatureLines1->isChecked()) << "the curve family is another choice";
  forma->CoordinateLines1->trigger();
  EXPECT_TRUE(forma->Umbilics1->isChecked());
  forma->Umbilics1->trigger();
  EXPECT_FALSE(forma->Umbilics1->isChecked());
  EXPECT_TRUE(forma->CoordinateLines1->isChecked());
}

TEST_F(UmbilicsItemTest, MarksFollowRefreshAndTheProjectionAndGoWhenHidden) {
  Elipsoide();
  forma->FixMov->trigger();
  ASSERT_TRUE(ComoRecienDibujados());
  // The mark's colour where the panels have it already.
  const long param0 = Marcas(forma->BoxParametros), proy0 = Marcas(forma->BoxProy),
             persp0 = Marcas(forma->BoxPerspectiva);
  forma->Umbilics1->trigger();
  EXPECT_EQ(gUmbilicos.puntos.size(), 4u);
  EXPECT_GT(Marcas(forma->BoxParametros), param0 + 4 * 20);
  EXPECT_GT(Marcas(forma->BoxProy), proy0 + 2 * 20) << "two in front, two behind along (0, 0, 1)";
  EXPECT_GT(Marcas(forma->BoxPerspectiva), persp0 + 20);
  EXPECT_TRUE(ComoRecienDibujados());
  EXPECT_EQ(Informacion(), "");

  // The pointer's crosses and a traced curve over the marks, then Refresh: the panels as
  // freshly drawn, the marks whole.
  Raton(forma->BoxParametros, QEvent::MouseMove, {120, 140}, Qt::NoButton);
  Raton(forma->BoxPerspectiva, QEvent::MouseMove, {176, 176}, Qt::NoButton);
  QTest::mouseClick(forma->BoxParametros, Qt::LeftButton, {}, {200, 120});
  forma->Refresh1->trigger();
  EXPECT_TRUE(ComoRecienDibujados());
  EXPECT_GT(Marcas(forma->BoxPerspectiva), persp0 + 20);

  // A drag on the sphere moves the projection panel's marks with the contour; at the
  // release the perspective panel has them back.
  const std::vector<uint32_t> proyAntes = Pixeles(forma->BoxProy);
  Raton(forma->BoxEsfera, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
  Raton(forma->BoxEsfera, QEvent::MouseMove, {64, 42}, Qt::LeftButton);
  Raton(forma->BoxEsfera, QEvent::MouseButtonRelease, {64, 42}, Qt::NoButton);
  EXPECT_NE(Pixeles(forma->BoxProy), proyAntes);
  EXPECT_TRUE(ComoRecienDibujados());
  EXPECT_GT(Marcas(forma->BoxProy), proy0 + 2 * 20);

  // Hidden: not a pixel of them left; back, and hidden again at once: the panel as it
  // was.
  forma->Umbilics1->trigger();
  EXPECT_TRUE(ComoRecienDibujados());
  const std::vector<uint32_t> oculto = Pixeles(forma->BoxParametros);
  EXPECT_LT(Marcas(forma->BoxParametros), param0 + 20);
  forma->Umbilics1->trigger();
  EXPECT_NE(Pixeles(forma->BoxParametros), oculto);
  forma->Umbilics1->trigger();
  EXPECT_EQ(Pixeles(forma->BoxParametros), oculto);
}

// A new surface has its own umbilics; a sphere's every point is, and is said once.
TEST_F(UmbilicsItemTest, ANewSurfaceIsSearchedAndASphereIsReportedNotMarked) {
  Elipsoide();
  forma->Umbilics1->trigger();
  ASSERT_EQ(gUmbilicos.puntos.size(), 4u);
  Dibuja("cos(u)cos(v)", "sin(u)cos(v)", "sin(v)");
  EXPECT_TRUE(forma->Umbilics1->isChecked());
  EXPECT_TRUE(gUmbilicos.puntos.empty());
  EXPECT_EQ(Informacion(), "Every point is umbilical.");
  const std::vector<uint32_t> esfera = Pixeles(forma->BoxParametros);
  forma->Umbilics1->trigger();
  EXPECT_EQ(Informacion(), "") << "hiding them takes the message away";
  EXPECT_EQ(Pixeles(forma->BoxParametros), esfera) << "nothing was marked";
  forma->Umbilics1->trigger();
  EXPECT_EQ(Informacion(), "Every point is umbilical.");
}

}  // namespace
}  // namespace ondivex
