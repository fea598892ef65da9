// The curvature colour view on the real form: the menu item beside "Colored Surface",
// the scale in the information box, the commands of the shaded view in this mode, a
// drag, and the way back to the normal colours.
#include <QAction>
#include <QActionGroup>
#include <QMouseEvent>

#include "core/palette.h"
#include "form_fixture.h"
#include "geometry/curve_tracer.h"

namespace ondivex {
namespace {

class CurvatureViewTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    PulsaDibujar();
    ASSERT_TRUE(yaDibujado);
    panel = Pixeles(forma->BoxPerspectiva);
    mundo = gMundoGrafico->Pixels();
  }
  // Pixels of the normal ramp of the lit side: green well above red and blue. The
  // curvature colours have none.
  static long Verdes(const std::vector<uint32_t>& pixels) {
    long n = 0;
    for (uint32_t c : pixels) {
      const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
      n += g > r + 20 && g > b + 20;
    }
    return n;
  }
  static void Raton(PanelImagen* p, QEvent::Type tipo, QPoint punto, Qt::MouseButtons botones) {
    const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, QPointF(punto), QPointF(p->mapToGlobal(punto)), boton, botones, Qt::NoModifier);
    QApplication::sendEvent(p, &e);
  }

  std::vector<uint32_t> panel, mundo;  // right after "Draw It"
};

TEST_F(CurvatureViewTest, SwitchingThereAndBackGivesThePictureByteForByte) {
  EXPECT_TRUE(forma->CurvatureColors1->isEnabled());
  EXPECT_FALSE(forma->CurvatureColors1->isChecked());
  EXPECT_EQ(forma->CurvatureColors1->actionGroup(), forma->ColoredSurface1->actionGroup());
  EXPECT_GT(Verdes(mundo), 1000);

  forma->CurvatureColors1->trigger();
  EXPECT_TRUE(gColoresCurvatura);
  EXPECT_EQ(elModo, ModoNormal);
  EXPECT_TRUE(forma->CurvatureColors1->isChecked());
  EXPECT_FALSE(forma->ColoredSurface1->isChecked());
  EXPECT_EQ(Informacion().rfind("K from \u2212", 0), 0u) << Informacion();
  EXPECT_NE(Informacion().find(" to +"), std::string::npos) << Informacion();
  EXPECT_EQ(Verdes(gMundoGrafico->Pixels()), 0);
  EXPECT_NE(Pixeles(forma->BoxPerspectiva), gMundoGrafico->Pixels()) << "the contour is drawn over it";
  // The commands of the shaded view act here too.
  EXPECT_TRUE(forma->ToggleColors1->isEnabled());
  EXPECT_TRUE(forma->Refresh1->isEnabled());
  const std::vector<uint32_t> curvatura = gMundoGrafico->Pixels();
  forma->ToggleColors1->trigger();
  EXPECT_NE(gMundoGrafico->Pixels(), curvatura);
  forma->DrawCube1->trigger();
  EXPECT_TRUE(ponerCubo);
  forma->DrawCube1->trigger();

  forma->ColoredSurface1->trigger();
  EXPECT_FALSE(gColoresCurvatura);
  EXPECT_TRUE(forma->ColoredSurface1->isChecked());
  EXPECT_FALSE(tipoDeColor);
  EXPECT_EQ(Informacion(), "");
  EXPECT_EQ(gMundoGrafico->Pixels(), mundo);
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), panel);
}

TEST_F(CurvatureViewTest, TheModeOutlivesWireframesAndDrags) {
  forma->CurvatureColors1->trigger();
  const std::vector<uint32_t> curvatura = gMundoGrafico->Pixels();
  // A drag: the preview and the picture at release keep the curvature colours.
  PanelImagen* p = forma->BoxPerspectiva;
  Raton(p, QEvent::MouseButtonPress, {170, 170}, Qt::LeftButton);
  Raton(p, QEvent::MouseMove, {200, 180}, Qt::LeftButton);
  EXPECT_NE(gMundoGrafico->Pixels(), curvatura);
  EXPECT_EQ(Verdes(gMundoGrafico->Pixels()), 0) << "the preview";
  Raton(p, QEvent::MouseButtonRelease, {200, 180}, Qt::NoButton);
  EXPECT_EQ(Verdes(gMundoGrafico->Pixels()), 0) << "the full picture";
  EXPECT_EQ(Informacion().rfind("K from ", 0), 0u) << Informacion();

  // Through a wireframe and back: the same item is chosen again.
  forma->FixMov->trigger();
  forma->Wireframe1->trigger();
  EXPECT_FALSE(forma->CurvatureColors1->isChecked());
  const std::vector<uint32_t> antes = gMundoGrafico->Pixels();
  forma->CurvatureColors1->trigger();
  EXPECT_EQ(elModo, ModoNormal);
  EXPECT_TRUE(forma->CurvatureColors1->isChecked());
  EXPECT_EQ(gMundoGrafico->Pixels(), antes);
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva).size(), antes.size());
}

// The pointer works here as in the normal view: hovering reads the point, a click in
// the fixed view traces the lines of curvature over the curvature colours.
TEST_F(CurvatureViewTest, HoverAndCurvesWorkInThisMode) {
  forma->CurvatureColors1->trigger();
  forma->FixMov->trigger();
  forma->CurvatureLines1->trigger();
  const QPoint punto = PuntoDeSuperficie(120, 240, 5);
  ASSERT_GE(punto.x(), 0);
  Raton(forma->BoxPerspectiva, QEvent::MouseMove, punto, Qt::NoButton);
  EXPECT_EQ(forma->PanelCoordenadas->toPlainText().split('\n').size(), 9);

  gSemillaTrazo = 1;
  const auto rojos = [&] {
    const std::vector<uint32_t> p = Pixeles(forma->BoxPerspectiva);
    long n = 0;
    for (int32_t i = cRojoOscuro; i < cRojoOscuro + anchuraRojo; ++i) n += Cuenta(p, (*gPaleta)[i]);
    return n;
  };
  const long antes = rojos();
  QTest::mouseClick(forma->BoxPerspectiva, Qt::LeftButton, {}, punto);
  gSemillaTrazo.reset();
  EXPECT_GT(rojos(), antes + 50);
  EXPECT_TRUE(gColoresCurvatura);
  EXPECT_EQ(Verdes(gMundoGrafico->Pixels()), 0);
}

}  // namespace
}  // namespace ondivex
