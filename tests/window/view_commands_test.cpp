/*
 * Checks the view commands against the form after the default surface has been drawn: Refresh,
 * Draw/Remove Cube, Toggle Colors, Fixed/Movable, the curve-family items, the wireframe modes, the
 * paint handlers and the guard that holds handlers back while a computation runs. The fixture
 * presses Draw It in SetUp and keeps the perspective panel's pixels; most tests disturb the view
 * and then expect a command to bring back exactly those pixels. State is read straight from the
 * program's globals (hayAspa, hayCruzPersp, ponerCubo, tipoDeColor, movible, elModo, gOpcion), so
 * each assertion follows the order in which the commands were sent.
 */
#include <QAction>
#include <QMenu>
#include <QMouseEvent>

#include "core/numeric.h"
#include "core/resource_texts.h"
#include "form_fixture.h"
#include "wire/wireframe.h"

namespace ondivex {
namespace {

// Every test starts from a finished drawing, with the untouched perspective panel kept as the
// reference.
class ViewCommandsTest : public FormFixture {
 protected:
  // The base set-up runs first so the form exists before Draw It is pressed; a fatal failure here
  // keeps the test body from running.
  void SetUp() override {
    FormFixture::SetUp();
    PulsaDibujar();
    ASSERT_TRUE(yaDibujado);
    dibujada = Pixeles(forma->BoxPerspectiva);
  }
  std::vector<uint32_t> Persp() const { return Pixeles(forma->BoxPerspectiva); }

  std::vector<uint32_t> dibujada;  // the perspective panel right after "Draw It"
};

// The panel is spoiled with a filled rectangle and both mark flags are raised; Refresh must give
// back the drawn pixels exactly and drop both marks.
TEST_F(ViewCommandsTest, RefreshRedrawsPictureAndContour) {
  forma->BoxPerspectiva->Lienzo().FillRect({20, 20, 200, 200});
  hayAspa = hayCruzPersp = true;
  forma->Refresh1->trigger();
  EXPECT_EQ(Persp(), dibujada);
  EXPECT_FALSE(hayAspa);
  EXPECT_FALSE(hayCruzPersp);
  // The contour is drawn over the stored picture.
  EXPECT_NE(Persp(), gMundoGrafico->Pixels());
}

// The item's text flips between "Draw Cube" and "Remove Cube", and ponerCubo follows it; Refresh
// must redraw with the cube while it is on.
TEST_F(ViewCommandsTest, CubeIsDrawnOverTheViewAndRemovedWithoutTheContour) {
  forma->DrawCube1->trigger();
  EXPECT_TRUE(ponerCubo);
  EXPECT_EQ(forma->DrawCube1->text(), "Remove Cube");
  const std::vector<uint32_t> conCubo = Persp();
  EXPECT_NE(conCubo, dibujada);
  forma->Refresh1->trigger();
  EXPECT_EQ(Persp(), conCubo) << "a refresh keeps the cube";

  forma->DrawCube1->trigger();
  EXPECT_FALSE(ponerCubo);
  EXPECT_EQ(forma->DrawCube1->text(), "Draw Cube");
  EXPECT_EQ(Persp(), dibujada) << "the picture with its contour, without the cube";
  forma->Refresh1->trigger();
  EXPECT_EQ(Persp(), dibujada);
}

TEST_F(ViewCommandsTest, RemovingTheCubeKeepsTheContourTheCurvesAndNoMark) {
  // The fixed view is needed so that the click below traces coordinate lines through the point.
  forma->OnFixMov();
  const QPoint punto(176, 176);
  // Coordinate lines traced with no cube: the panel to come back to.
  QTest::mouseClick(forma->BoxPerspectiva, Qt::LeftButton, {}, punto);
  const std::vector<uint32_t> conCurvas = Persp();
  ASSERT_NE(conCurvas, dibujada);
  forma->DrawCube1->trigger();
  // A hover mark over the cube, then the cube goes.
  const QPointF cerca(180, 178);
  QMouseEvent ev(QEvent::MouseMove, cerca, forma->BoxPerspectiva->mapToGlobal(cerca),
                 Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(forma->BoxPerspectiva, &ev);
  // The hover cross must be on the cube, so removing the cube has to clear it as well as keep the
  // curves.
  ASSERT_TRUE(hayCruzPersp);
  forma->DrawCube1->trigger();
  EXPECT_EQ(Persp(), conCurvas) << "the contour and the curves stay";
  EXPECT_FALSE(hayAspa);
  EXPECT_FALSE(hayCruzPersp);
}

// The first press changes both the stored picture and the panel; after six presses in all the flag
// is false and both match the originals again.
TEST_F(ViewCommandsTest, SixColourTogglesRestoreThePicture) {
  const std::vector<uint32_t> mundo = gMundoGrafico->Pixels();
  forma->ToggleColors1->trigger();
  EXPECT_TRUE(tipoDeColor);
  EXPECT_NE(gMundoGrafico->Pixels(), mundo);
  EXPECT_NE(Persp(), dibujada);
  for (int k = 0; k < 5; ++k) forma->ToggleColors1->trigger();
  EXPECT_FALSE(tipoDeColor);
  EXPECT_EQ(gMundoGrafico->Pixels(), mundo);
  EXPECT_EQ(Persp(), dibujada);
}

// Fixed enables the curve families and both wireframe items. Movable disables the curve families
// and the mono wireframe, but the contour's geometry items stay usable.
TEST_F(ViewCommandsTest, FixedAndMovableSwitchTheGeometryAndWireframeItems) {
  EXPECT_EQ(forma->FixMov->text(), "Change To Fixed");
  forma->FixMov->trigger();
  EXPECT_FALSE(movible);
  EXPECT_EQ(forma->FixMov->text(), "Change To Movable");
  EXPECT_TRUE(forma->Geometry1->menuAction()->isEnabled());
  for (QAction* a : {forma->CoordinateLines1, forma->CurvatureLines1, forma->AsymptoticLines1}) EXPECT_TRUE(a->isEnabled());
  EXPECT_TRUE(forma->Wireframe1->isEnabled());
  EXPECT_TRUE(forma->WireframeStereo1->isEnabled());
  forma->FixMov->trigger();
  EXPECT_TRUE(movible);
  // The movable view traces no curves; the contour's geometry can still be shown.
  EXPECT_TRUE(forma->Geometry1->menuAction()->isEnabled());
  for (QAction* a : {forma->CoordinateLines1, forma->CurvatureLines1, forma->AsymptoticLines1}) EXPECT_FALSE(a->isEnabled());
  EXPECT_TRUE(forma->ParabolicLines1->isEnabled());
  EXPECT_TRUE(forma->ContourCusps1->isEnabled());
  EXPECT_FALSE(forma->Wireframe1->isEnabled());
}

TEST_F(ViewCommandsTest, CurveFamilyItemsAreExclusiveAndStayChecked) {
  forma->FixMov->trigger();
  struct Paso {
    QAction* item;
    Opciones opcion;
  };
  // Each item appears twice in a row so that triggering the checked item again is shown to keep it
  // checked and gOpcion unchanged; at every step exactly one item is checked.
  const Paso pasos[] = {
      {forma->CurvatureLines1, DeCurvatura}, {forma->CurvatureLines1, DeCurvatura},
      {forma->AsymptoticLines1, Asintoticas}, {forma->CoordinateLines1, Coordenadas},
      {forma->CoordinateLines1, Coordenadas},
  };
  for (const Paso& p : pasos) {
    p.item->trigger();
    EXPECT_EQ(gOpcion, p.opcion);
    EXPECT_EQ(forma->CoordinateLines1->isChecked(), p.opcion == Coordenadas);
    EXPECT_EQ(forma->CurvatureLines1->isChecked(), p.opcion == DeCurvatura);
    EXPECT_EQ(forma->AsymptoticLines1->isChecked(), p.opcion == Asintoticas);
  }
}

TEST_F(ViewCommandsTest, WireframeViewsAndBackToTheColouredSurface) {
  const std::vector<uint32_t> mundo = gMundoGrafico->Pixels();
  forma->FixMov->trigger();
  forma->Wireframe1->trigger();
  EXPECT_EQ(elModo, ModoAlambreMono);
  EXPECT_TRUE(yaAlambre);
  // The menus were recomputed before the wireframe existed.
  EXPECT_FALSE(forma->Wireframe1->isChecked());
  EXPECT_FALSE(forma->ColoredSurface1->isChecked());
  // The checks only reflect the wireframe after the menus are worked out again by hand.
  forma->GestionaMenus();
  EXPECT_TRUE(forma->Wireframe1->isChecked());
  EXPECT_FALSE(forma->Refresh1->isEnabled());
  EXPECT_FALSE(forma->ToggleColors1->isEnabled());
  for (QAction* a : {forma->CoordinateLines1, forma->CurvatureLines1, forma->AsymptoticLines1}) EXPECT_FALSE(a->isEnabled());
  EXPECT_TRUE(forma->ParabolicLines1->isEnabled());

  std::vector<uint32_t> mono = Persp();
  // The mono view is the off-screen wireframe picture as it stands, with a black background.
  EXPECT_EQ(mono, gOffScreenAlambre->Pixels());
  EXPECT_EQ(forma->BoxPerspectiva->Lienzo().Pixel(5, 5), kColorNegro);
  EXPECT_GT(Cuenta(mono, (*gPaleta)[238]), 500) << "the light blue net";
  EXPECT_GT(Cuenta(mono, (*gPaleta)[18]), 200) << "the grey sphere outline and box";
  // The surface's centre lands at the rounded (-qh, -qv) in panel coordinates.
  EXPECT_EQ(proyLocal(gDatos.centro), (Punto{Redondea(-gDatos.qh), Redondea(-gDatos.qv)}));

  // Toggle Colors and Draw Cube do nothing here; the same mode again neither.
  forma->ToggleColors();
  forma->OnCubeMenu();
  EXPECT_FALSE(ponerCubo);
  EXPECT_EQ(gMundoGrafico->Pixels(), mundo);
  // A marked pixel shows that choosing the current mode again draws nothing.
  forma->BoxPerspectiva->Lienzo().SetPixel(5, 5, 0x123456);
  forma->Wireframe1->trigger();
  EXPECT_EQ(forma->BoxPerspectiva->Lienzo().Pixel(5, 5), 0x123456u);
  EXPECT_TRUE(forma->Wireframe1->isChecked());

  forma->WireframeStereo1->trigger();
  EXPECT_EQ(elModo, ModoAlambreEstereo);
  const std::vector<uint32_t> estereo = Persp();
  EXPECT_EQ(Cuenta(estereo, (*gPaleta)[18]), 0) << "no sphere in stereo";
  // A pixel counts as red when its lowest byte is full, and as cyan when its two upper colour
  // bytes equal the palette's cAzulOjo entry, whatever its red byte.
  long rojos = 0, cianes = 0;
  for (uint32_t p : estereo) {
    rojos += (p & 0xFFu) == 0xFFu ? 1 : 0;
    cianes += (p & 0xFFFF00u) == (*gPaleta)[cAzulOjo] ? 1 : 0;
  }
  EXPECT_GT(rojos, 500);
  EXPECT_GT(cianes, 500);

  // Leaving the wireframe gives back the coloured picture exactly as drawn and enables Refresh
  // again.
  forma->ColoredSurface1->trigger();
  EXPECT_EQ(elModo, ModoNormal);
  EXPECT_TRUE(forma->ColoredSurface1->isChecked());
  EXPECT_FALSE(forma->WireframeStereo1->isChecked());
  EXPECT_EQ(Persp(), dibujada);
  EXPECT_TRUE(forma->Refresh1->isEnabled());
}

TEST_F(ViewCommandsTest, WireframeDragRedrawsTheTurnedView) {
  forma->FixMov->trigger();
  forma->Wireframe1->trigger();
  const std::vector<uint32_t> antes = gOffScreenAlambre->Pixels();
  const vector nAntes = gDatos.nPant;
  const Punto centro{Redondea(-gDatos.qh), Redondea(-gDatos.qv)};
  // A 15-pixel drag to the right from the projected centre with no keys held must turn the screen
  // normal and redraw the net.
  MueveAlambre(centro, Punto{centro.x + 15, centro.y}, EstadoTeclas{});
  EXPECT_NE(gDatos.nPant, nAntes);
  EXPECT_NE(gOffScreenAlambre->Pixels(), antes);
  EXPECT_GT(Cuenta(gOffScreenAlambre->Pixels(), (*gPaleta)[238]), 500);
}

TEST_F(ViewCommandsTest, ModeItemsIgnoreOtherSenders) {
  // A sender that is not one of the mode items leaves the mode unchanged.
  forma->EnSupColor(forma->DrawCube1);
  EXPECT_EQ(elModo, ModoNormal);
  forma->ColoredSurface1->trigger();
  EXPECT_TRUE(forma->ColoredSurface1->isChecked()) << "the current mode again changes nothing";
  EXPECT_EQ(Persp(), dibujada);
}

TEST_F(ViewCommandsTest, TheCurrentModeAgainLeavesEvenTheMenusAlone) {
  forma->FixMov->trigger();
  forma->Wireframe1->trigger();
  // As in the wireframe test, the menus were worked out before the wireframe existed. A second
  // trigger must not work them out again, and must not redraw either.
  ASSERT_FALSE(forma->Wireframe1->isChecked()) << "menus recomputed before the wireframe existed";
  const std::vector<uint32_t> alambre = Persp();
  forma->Wireframe1->trigger();
  EXPECT_FALSE(forma->Wireframe1->isChecked());
  EXPECT_EQ(Persp(), alambre);
}

TEST_F(ViewCommandsTest, AWireframeThatCannotBeComputedKeepsThePanel) {
  forma->FixMov->trigger();
  // With no wireframe data the stereo mode is still recorded, but nothing is drawn, and the panel
  // keeps the coloured picture.
  gAlambre.reset();
  forma->WireframeStereo1->trigger();
  EXPECT_EQ(elModo, ModoAlambreEstereo);
  EXPECT_FALSE(yaAlambre);
  EXPECT_EQ(Persp(), dibujada);
  forma->ColoredSurface1->trigger();
  EXPECT_EQ(elModo, ModoNormal);
  EXPECT_EQ(Persp(), dibujada);
}

TEST_F(ViewCommandsTest, PaintHandlersRestoreTheirPanels) {
  const std::vector<uint32_t> param = Pixeles(forma->BoxParametros);
  const std::vector<uint32_t> proy = Pixeles(forma->BoxProy);
  const std::vector<uint32_t> esfera = Pixeles(forma->BoxEsfera);
  for (PanelImagen* p : {forma->BoxParametros, forma->BoxPerspectiva, forma->BoxProy, forma->BoxEsfera}) {
    // After the black fill the brush is left white, so the fills below paint the panels white.
    p->Lienzo().SetBrushColor(kColorNegro);
    p->Lienzo().FillRect(Todo(p));
    p->Lienzo().SetBrushColor(kColorBlanco);
  }
  hayCruces = hayCruzPersp = hayAspa = true;
  forma->BorraParam();
  EXPECT_FALSE(hayCruces);
  // BorraParam clears the marks and paints white over the edge row and column too.
  EXPECT_EQ(forma->BoxParametros->Lienzo().Pixel(0, 0), kColorBlanco) << "column 0 and row 0 are cleared too";
  forma->BoxParametros->Lienzo().FillRect(Todo(forma->BoxParametros));
  // On a white panel BorraParam restores the full parameter picture, not only the background.
  forma->BorraParam();
  EXPECT_EQ(Pixeles(forma->BoxParametros), param);
  forma->BoxProy->Lienzo().FillRect(Todo(forma->BoxProy));
  forma->BorraProy();
  EXPECT_EQ(Pixeles(forma->BoxProy), proy);
  forma->BorraPersp();
  EXPECT_FALSE(hayCruzPersp);
  EXPECT_FALSE(hayAspa);
  // BorraPersp puts back only the stored picture; the contour is not redrawn.
  EXPECT_EQ(Persp(), gMundoGrafico->Pixels()) << "the stored picture, the contour comes with a refresh";
  forma->BorraJoy();
  EXPECT_EQ(Pixeles(forma->BoxEsfera), esfera);
}

TEST_F(ViewCommandsTest, HandlersWaitWhileAComputationRuns) {
  // While gCalculando is set, every handler below must return without effect. Draw It reads no
  // fields, so the density typed as 20 leaves nMalla at 50.
  gCalculando = true;
  forma->BoxPerspectiva->Lienzo().FillRect({20, 20, 200, 200});
  const std::vector<uint32_t> tapada = Persp();
  forma->Restaura();
  forma->ToggleColors();
  forma->OnCubeMenu();
  forma->EnSupColor(forma->Wireframe1);
  forma->elPanelDensidad->setText("20");
  PulsaDibujar();
  EXPECT_EQ(Persp(), tapada);
  EXPECT_EQ(elModo, ModoNormal);
  EXPECT_FALSE(ponerCubo);
  EXPECT_FALSE(tipoDeColor);
  EXPECT_EQ(gDatos.nMalla, 50);
  EXPECT_EQ(forma->LeeDatos(), 0);
  // The flag is global, so it is cleared again and nothing after this test finds a computation
  // running.
  gCalculando = false;
}

}  // namespace
}  // namespace ondivex
