/*
 * Tests of the main form as FormFixture builds it over a fresh world: where each control sits, the
 * texts and fonts it starts with, which menu items and shortcuts work before and after a drawing,
 * what the panels show at first, and how the Edit commands, Stop and the core's Aviso() link reach
 * the form. Each test starts from its own form and its own Inicializa. The checks read shared
 * globals (yaDibujado, movible, elModo, parar), so a test that checks one of them sets it or draws
 * first.
 */
#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "core/resource_texts.h"
#include "form_fixture.h"

namespace ondivex {
namespace {

using FormTest = FormFixture;

// The checks use the form's own coordinates: geometry() is relative to the parent, in logical
// points. On a failure the message names only the widget's class, so several QLineEdit rows report
// alike.
TEST_F(FormTest, ControlsSitWhereTheDesignPutsThem) {
  EXPECT_EQ(forma->centralWidget()->size(), QSize(715, 710));
  EXPECT_EQ(forma->windowTitle(), "Ondivex");
  EXPECT_EQ(forma->pos(), QPoint(265, 3));
  struct Lugar {
    QWidget* w;
    QRect r;
  };
  // Each rectangle is QRect(x, y, width, height). For example {1, 1, 352, 352} puts BoxParametros
  // at (1, 1), and its right() is 1 + 352 - 1 = 352.
  const Lugar lugares[] = {
      {forma->BoxParametros, {1, 1, 352, 352}},      {forma->BoxPerspectiva, {360, 0, 352, 352}},
      {forma->BoxProy, {361, 362, 353, 304}},        {forma->BoxEsfera, {160, 464, 100, 100}},
      {forma->elPanelTextoX, {32, 360, 321, 22}},    {forma->elPanelTextoY, {32, 384, 321, 22}},
      {forma->elPanelTextoZ, {32, 408, 321, 22}},    {forma->elPanelUMin, {0, 432, 40, 22}},
      {forma->elPanelUMax, {64, 432, 40, 22}},       {forma->elPanelVMin, {112, 432, 40, 22}},
      {forma->elPanelVMax, {176, 432, 40, 22}},      {forma->elPanelDensidad, {312, 432, 40, 22}},
      {forma->elPanelJoy1, {0, 504, 40, 22}},        {forma->elPanelJoy2, {56, 504, 40, 22}},
      {forma->elPanelJoy3, {112, 504, 40, 22}},      {forma->Dibujar, {273, 480, 73, 25}},
      {forma->Stop, {273, 525, 75, 25}},             {forma->PanelCoordenadas, {33, 575, 66, 132}},
      {forma->ElPanelInformacion, {120, 584, 225, 81}},
  };
  // The whole geometry is compared, so a control fails if either its position or its size is off.
  for (const Lugar& l : lugares) EXPECT_EQ(l.w->geometry(), l.r) << l.w->metaObject()->className();

  struct Etiqueta {
    QLabel* l;
    QPoint p;
    const char* texto;
  };
  // Each label is checked for its position, its exact text, an 11-pixel bold font, and a width
  // wide enough for its text.
  const Etiqueta etiquetas[] = {
      {forma->xuv, {0, 360}, "x(u,v)="},         {forma->yuv, {0, 384}, "y(u,v)="},
      {forma->zuv, {0, 408}, "z(u,v)="},         {forma->intervaloU, {40, 432}, "< u <"},
      {forma->intervaloV, {152, 432}, "< v <"},  {forma->Label1, {240, 432}, "Net density: "},
      {forma->Label2, {32, 488}, "Projection vector"}, {forma->Label3, {33, 554}, "Coordinates"},
      {forma->Label4, {136, 568}, "Information"}, {forma->Label5, {8, 579}, "u = "},
      {forma->Label6, {8, 594}, "v ="},          {forma->Label7, {8, 608}, "x = "},
      {forma->Label8, {8, 622}, "y = "},         {forma->Label9, {8, 636}, "z = "},
      {forma->Label10, {8, 650}, "K= "},          {forma->LabelK1, {8, 664}, "k1="},
      {forma->LabelK2, {8, 678}, "k2="},         {forma->LabelH, {8, 692}, "H= "},
  };
  for (const Etiqueta& e : etiquetas) {
    EXPECT_EQ(e.l->pos(), e.p) << e.texto;
    EXPECT_EQ(e.l->text(), e.texto);
    // QFontInfo reports the font actually matched on this system, not the one requested, so this
    // checks the pixel size that is drawn.
    EXPECT_EQ(QFontInfo(e.l->font()).pixelSize(), 11);
    EXPECT_TRUE(e.l->font().bold());
    // horizontalAdvance is the width in pixels the text needs. A label narrower than that would
    // cut off the end of its text.
    EXPECT_GE(e.l->width(), e.l->fontMetrics().horizontalAdvance(e.l->text())) << "text not clipped";
  }
  // Labels on the field row must not run into the next field.
  EXPECT_LE(forma->intervaloU->geometry().right(), forma->elPanelUMax->x());
  // right() is left + width - 1, so the + 1 allows the label to overlap the field by up to two
  // pixel columns. With intervaloV at 152 and elPanelVMax at 176, the label may be at most 26
  // wide.
  EXPECT_LE(forma->intervaloV->geometry().right(), forma->elPanelVMax->x() + 1);
  // Likewise, Label1 at 240 and elPanelDensidad at 312 allow Label1 a width of at most 73.
  EXPECT_LE(forma->Label1->geometry().right(), forma->elPanelDensidad->x() + 1);
}

// The fields hold the default surface and its ranges. Each font is checked both as requested and
// as matched, so the test expects a system where Times New Roman resolves to Liberation Serif.
TEST_F(FormTest, FieldsStartWithTheDefaultSurfaceInTheirFonts) {
  struct Campo {
    QLineEdit* e;
    const char* texto;
  };
  const Campo campos[] = {
      {forma->elPanelTextoX, "cos(u)(2+sin(v))"}, {forma->elPanelTextoY, "sin(u)(2-sin(v))"},
      {forma->elPanelTextoZ, "cos(v)"},           {forma->elPanelUMin, "0"},
      {forma->elPanelUMax, "2 pi"},               {forma->elPanelVMin, "0"},
      {forma->elPanelVMax, "2 pi"},               {forma->elPanelDensidad, "50"},
      {forma->elPanelJoy1, "0"},                  {forma->elPanelJoy2, "0"},
      {forma->elPanelJoy3, "1"},
  };
  for (const Campo& c : campos) {
    EXPECT_EQ(c.e->text(), c.texto);
    EXPECT_EQ(c.e->font().family(), "Times New Roman");
    EXPECT_EQ(QFontInfo(c.e->font()).family(), "Liberation Serif");
    EXPECT_FALSE(c.e->font().bold());
  }
  EXPECT_EQ(forma->Dibujar->text(), "Draw It");
  // Draw It is a checkable button that starts unchecked.
  EXPECT_TRUE(forma->Dibujar->isCheckable());
  EXPECT_FALSE(forma->Dibujar->isChecked());
  EXPECT_EQ(QFontInfo(forma->Dibujar->font()).pixelSize(), 16);
  // Stop starts with no caption, with its text colour set to navy (0, 0, 128) in its palette.
  EXPECT_EQ(forma->Stop->text(), "");
  EXPECT_EQ(forma->Stop->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
  // The two read-only panels are checked by the family actually matched: a monospaced family for
  // the coordinates and a sans family for the information.
  EXPECT_EQ(QFontInfo(forma->PanelCoordenadas->font()).family(), "Liberation Mono");
  EXPECT_TRUE(forma->PanelCoordenadas->isReadOnly());
  EXPECT_EQ(QFontInfo(forma->ElPanelInformacion->font()).family(), "Liberation Sans");
  EXPECT_EQ(Informacion(), "");
}

// Each table row gives an action's text() with its & mnemonic kept, its shortcut, and whether it
// starts enabled. An empty QKeySequence() means the action has no shortcut.
TEST_F(FormTest, MenusAtStartAllowOnlyOpenExitAndEdit) {
  struct Item {
    QAction* a;
    const char* caption;
    QKeySequence atajo;
    bool enabled;
  };
  const Item items[] = {
      {forma->Open1, "Open...", QKeySequence("Ctrl+O"), true},
      {forma->Save, "&Save", QKeySequence("Ctrl+S"), false},
      {forma->SaveAs1, "Save As...", QKeySequence(), false},
      {forma->Refresh1, "&Refresh", QKeySequence("Ctrl+R"), false},
      {forma->Print1, "&Print...", QKeySequence("Ctrl+P"), false},
      {forma->ExportStudy1, "Export Study as PDF\u2026", QKeySequence(), false},
      {forma->SavePicture1, "Save Picture As\u2026", QKeySequence(), false},
      {forma->ExportMesh1, "Export Mesh...", QKeySequence(), false},
      {forma->Exit1, "E&xit", QKeySequence("Ctrl+Q"), true},
      {forma->EditCut1, "Cu&t", QKeySequence("Ctrl+X"), true},
      {forma->EditCopy1, "&Copy", QKeySequence("Ctrl+C"), true},
      {forma->EditPaste1, "&Paste", QKeySequence("Ctrl+V"), true},
      {forma->ColoredSurface1, "Colored Surface", QKeySequence(), true},
      {forma->CurvatureColors1, "Curvature Colors", QKeySequence(), true},
      {forma->Wireframe1, "Wireframe", QKeySequence("Ctrl+W"), true},
      {forma->WireframeStereo1, "Wireframe Stereo", QKeySequence(), true},
      {forma->DrawCube1, "Draw Cube", QKeySequence(), false},
      {forma->ToggleColors1, "Toggle Colors", QKeySequence(), false},
      {forma->FixMov, "Change To Movable", QKeySequence("Ctrl+F"), true},
      {forma->ResetView1, "Reset View", QKeySequence("Home"), false},
      {forma->CoordinateLines1, "Coordinate Lines", QKeySequence(), false},
      {forma->CurvatureLines1, "Curvature Lines", QKeySequence(), false},
      {forma->AsymptoticLines1, "Asymptotic Lines", QKeySequence(), false},
      {forma->GeodesicLines1, "Geodesic Lines", QKeySequence(), false},
      {forma->ParabolicLines1, "Parabolic Lines", QKeySequence(), false},
      {forma->ContourCusps1, "Contour Cusps and Inflections", QKeySequence(), false},
  };
  for (const Item& i : items) {
    EXPECT_EQ(i.a->text(), i.caption);
    // The shortcut is compared as a QKeySequence built from text such as "Ctrl+O", not as a
    // string.
    EXPECT_EQ(i.a->shortcut(), i.atajo) << i.caption;
    EXPECT_EQ(i.a->isEnabled(), i.enabled) << i.caption;
  }
  EXPECT_EQ(forma->EditCut1->toolTip(), "Cut");
  // The whole Preferences and Geometry menus wait for a drawing.
  EXPECT_FALSE(forma->Preferences1->menuAction()->isEnabled());
  EXPECT_FALSE(forma->Geometry1->menuAction()->isEnabled());
  EXPECT_TRUE(forma->Archivo->menuAction()->isEnabled());
  EXPECT_TRUE(forma->Edit1->menuAction()->isEnabled());
  EXPECT_TRUE(forma->ColoredSurface1->isChecked());
  EXPECT_FALSE(forma->Wireframe1->isChecked());
  EXPECT_TRUE(forma->CoordinateLines1->isChecked());
  EXPECT_FALSE(forma->CurvatureLines1->isChecked());

  // Menu order and separators of the bar.
  const QList<QAction*> barra = forma->menuBar()->actions();
  // ASSERT_EQ stops the test before barra is indexed if the bar does not have exactly five menus.
  ASSERT_EQ(barra.size(), 5);
  EXPECT_EQ(barra[0]->text(), "File");
  EXPECT_EQ(barra[1]->text(), "Edit");
  EXPECT_EQ(barra[2]->text(), "Preferences");
  EXPECT_EQ(barra[3]->text(), "Geometry");
  EXPECT_EQ(barra[4]->text(), "Help");
  EXPECT_TRUE(barra[4]->isEnabled());
  QStringList ayuda;
  for (QAction* a : forma->Help1->actions()) ayuda << a->text();
  EXPECT_EQ(ayuda.join("|"), "Manual|About Ondivex");
  QStringList archivo;
  // Separators are recorded as "-", so one joined string fixes both the order of the items and
  // where the separators fall.
  for (QAction* a : forma->Archivo->actions()) archivo << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(archivo.join("|"), QString::fromUtf8("Open...|Examples|&Save|Save As...|&Refresh|-|&Print...|"
                                                 "Export Study as PDF\u2026|Save Picture As\u2026|Export Mesh...|-|E&xit"));
  QStringList prefs;
  for (QAction* a : forma->Preferences1->actions()) prefs << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(prefs.join("|"),
            "Colored Surface|Curvature Colors|Wireframe|Wireframe Stereo|Draw Cube|-|Toggle Colors|-|Change To Movable|"
            "Reset View");
  QStringList geo;
  for (QAction* a : forma->Geometry1->actions()) geo << (a->isSeparator() ? "-" : a->text());
  // Umbilics appears only in this list, so its enabled state is not checked here.
  EXPECT_EQ(geo.join("|"), "Coordinate Lines|-|Curvature Lines|Asymptotic Lines|Geodesic Lines|-|Parabolic Lines|"
                           "Contour Cusps and Inflections|-|Umbilics");
}

// All three drawing panels start all white, while the sphere panel is drawn from the start.
TEST_F(FormTest, PanelsStartWhiteAndTheSphereShows) {
  for (const PanelImagen* p : {forma->BoxParametros, forma->BoxPerspectiva, forma->BoxProy}) {
    EXPECT_TRUE(EnBlanco(p, Todo(p)));
  }
  EXPECT_FALSE(EnBlanco(forma->BoxEsfera, Todo(forma->BoxEsfera)));
  // The sphere's outline in mid grey and the blue direction line up from the centre.
  const Imagen& esfera = forma->BoxEsfera->Lienzo();
  // Dispositivo turns the logical point (50, 30) into a pixel of the picture, so the check works
  // at any device pixel ratio. At a ratio of 2 the pixel checked is (100, 60).
  const QPoint arriba = Dispositivo(forma->BoxEsfera, QPoint(50, 30));
  EXPECT_EQ(esfera.Pixel(arriba.x(), arriba.y()), (*gPaleta)[cAzulMedio]);
  EXPECT_GT(Cuenta(esfera.Pixels(), (*gPaleta)[cGrisMedio]), 100);
  // What the widget shows is the panel's picture, red in the lowest byte.
  forma->BoxEsfera->Lienzo().SetPixel(3, 4, 0x00332211u);
  EXPECT_EQ(forma->BoxEsfera->ComoQImage().pixel(3, 4), qRgb(0x11, 0x22, 0x33));
  EXPECT_EQ(forma->BoxEsfera->grab().toImage().pixel(3, 4), qRgb(0x11, 0x22, 0x33));
}

TEST_F(FormTest, EditCommandsActOnTheFocusedField) {
  // The window is made active first so the field can take the keyboard focus. The focus arrives
  // through events, so the test waits up to 1000 ms for it.
  QApplication::setActiveWindow(forma.get());
  QLineEdit* campo = forma->elPanelTextoZ;
  campo->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == campo; }, 1000));
  campo->selectAll();
  // Cut with the whole text selected empties the field and puts "cos(v)" on the clipboard. Each
  // paste then inserts at the cursor, so two pastes give the text twice.
  forma->EditCut1->trigger();
  EXPECT_EQ(campo->text(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "cos(v)");
  forma->EditPaste1->trigger();
  forma->EditPaste1->trigger();
  EXPECT_EQ(campo->text(), "cos(v)cos(v)");
  campo->setSelection(0, 3);
  // The clipboard is cleared first so an earlier "cos(v)" cannot make the Copy check pass. Copy
  // takes the first three characters and leaves the field unchanged.
  QApplication::clipboard()->clear();
  forma->EditCopy1->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "cos");
  EXPECT_EQ(campo->text(), "cos(v)cos(v)");
}

// Draw It is pressed with a real mouse click, and the keyboard focus must still be in the density
// field afterwards.
TEST_F(FormTest, DrawItLeavesTheFocusInTheField) {
  QApplication::setActiveWindow(forma.get());
  QLineEdit* campo = forma->elPanelDensidad;
  campo->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == campo; }, 1000));
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  EXPECT_EQ(QApplication::focusWidget(), campo);
}

// Ctrl+W and Ctrl+F are the shortcuts of Wireframe and Change To Movable. Both actions report
// enabled, but their Preferences menu is disabled until a drawing, so before one the keys must
// leave elModo and movible unchanged.
TEST_F(FormTest, ShortcutsOfDisabledMenusDoNothing) {
  QApplication::setActiveWindow(forma.get());
  forma->elPanelTextoX->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(forma.get()));
  QTest::keyClick(forma->elPanelTextoX, Qt::Key_W, Qt::ControlModifier);
  QTest::keyClick(forma->elPanelTextoX, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(elModo, ModoNormal);
  EXPECT_FALSE(movible);
  // Once a surface is drawn they act.
  PulsaDibujar();
  // After a drawing the view starts movable, so Ctrl+F is seen to toggle movible to false, and
  // Ctrl+W switches to the monochrome wireframe.
  ASSERT_TRUE(movible);
  forma->elPanelTextoX->setFocus();
  QTest::keyClick(forma->elPanelTextoX, Qt::Key_F, Qt::ControlModifier);
  EXPECT_FALSE(movible);
  QTest::keyClick(forma->elPanelTextoX, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(elModo, ModoAlambreMono);
}

TEST_F(FormTest, StopClearsItsCaptionAndAsksToStop) {
  forma->Stop->setText("Stop");
  // parar is reset first so a value left by other code cannot make the check pass. A click must
  // set it and clear the caption set just before.
  parar = false;
  QTest::mouseClick(forma->Stop, Qt::LeftButton);
  EXPECT_TRUE(parar);
  EXPECT_EQ(forma->Stop->text(), "");
}

TEST_F(FormTest, TheCoreReachesTheFormThroughItsLink) {
  // Informa fills the Information panel, Coordenadas the coordinates panel, and SetStopCaption the
  // Stop button, each seen directly on the form.
  Aviso().Informa("hello");
  EXPECT_EQ(Informacion(), "hello");
  Aviso().Coordenadas("1\n2");
  EXPECT_EQ(forma->PanelCoordenadas->toPlainText(), "1\n2");
  Aviso().SetStopCaption("Stop");
  EXPECT_EQ(forma->Stop->text(), "Stop");
  // The pump lets a pending click of Stop run.
  parar = false;
  // A queued call only posts the click to the event loop. parar becomes true only if MiraAVer
  // processes the pending events.
  QMetaObject::invokeMethod(forma->Stop, "click", Qt::QueuedConnection);
  Aviso().MiraAVer();
  EXPECT_TRUE(parar);
}

}  // namespace
}  // namespace ondivex
