// Drags that turn the view, on the real form with synthetic pointer and key events:
// the perspective drag (steps, preview, release), the drag on the joystick sphere and
// typing in the projection-vector fields.
#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>

#include <clocale>

#include "core/palette.h"
#include "form_fixture.h"
#include "render/drawing_pass.h"

namespace ondivex {
namespace {

class DragTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    PulsaDibujar();
    ASSERT_TRUE(yaDibujado);
    ASSERT_TRUE(movible);
  }

  // A pointer event on a panel with the given held buttons and keys.
  static void Raton(PanelImagen* panel, QEvent::Type tipo, QPoint p, Qt::MouseButtons botones,
                    Qt::KeyboardModifiers teclas = Qt::NoModifier) {
    const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, QPointF(p), QPointF(panel->mapToGlobal(p)), boton, botones, teclas);
    QApplication::sendEvent(panel, &e);
  }
  static void Pisa(PanelImagen* panel, QPoint p, Qt::KeyboardModifiers teclas = Qt::NoModifier) {
    Raton(panel, QEvent::MouseButtonPress, p, Qt::LeftButton, teclas);
  }
  static void Arrastra(PanelImagen* panel, QPoint p, Qt::KeyboardModifiers teclas = Qt::NoModifier) {
    Raton(panel, QEvent::MouseMove, p, Qt::LeftButton, teclas);
  }
  static void Suelta(PanelImagen* panel, QPoint p) { Raton(panel, QEvent::MouseButtonRelease, p, Qt::NoButton); }

  std::vector<uint32_t> Persp() const { return Pixeles(forma->BoxPerspectiva); }
  std::vector<uint32_t> Param() const { return Pixeles(forma->BoxParametros); }
  std::vector<uint32_t> Proy() const { return Pixeles(forma->BoxProy); }
  QStringList Campos() const {
    return {forma->elPanelJoy1->text(), forma->elPanelJoy2->text(), forma->elPanelJoy3->text()};
  }
  // Replaces the text of a projection field by typing, as a user does.
  void Teclea(QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, texto);
  }
  // Draws the current fields afresh, as for new data, and returns the three panels.
  std::array<std::vector<uint32_t>, 3> DibujoNuevo() {
    yaDibujado = false;
    PulsaDibujar();
    return {Persp(), Param(), Proy()};
  }
};

TEST_F(DragTest, ShadedStepsNeedMoreThan15PixelsAndReleaseDrawsTheFullPicture) {
  const std::vector<uint32_t> dibujada = Persp();
  const DatosSuperficie inicio = gDatos;
  PanelImagen* p = forma->BoxPerspectiva;
  Pisa(p, {170, 170});
  Arrastra(p, {180, 175});  // 15 pixels of travel
  EXPECT_EQ(Persp(), dibujada);
  EXPECT_EQ(gDatos.nPant, inicio.nPant);
  Arrastra(p, {181, 175});  // the 16th
  EXPECT_NE(gDatos.nPant, inicio.nPant);
  const std::vector<uint32_t> previa = Persp();
  EXPECT_NE(previa, dibujada);
  EXPECT_EQ(previa, gMundoGrafico->Pixels()) << "the preview alone, without contour";
  // The next step counts from the point of the last one.
  const vector tras1 = gDatos.nPant;
  Arrastra(p, {190, 180});
  EXPECT_EQ(gDatos.nPant, tras1);
  Arrastra(p, {192, 180});
  EXPECT_NE(gDatos.nPant, tras1);

  Suelta(p, {192, 180});
  const std::vector<uint32_t> soltada = Persp();
  EXPECT_NE(soltada, previa);
  // The release drew the full pass (with light and shadows) for the turned view, and
  // the contour over it.
  const std::vector<uint32_t> mundo = gMundoGrafico->Pixels();
  ASSERT_EQ(DibujaPerspectiva(true), "");
  EXPECT_EQ(gMundoGrafico->Pixels(), mundo);
  EXPECT_NE(soltada, mundo);
  EXPECT_TRUE(forma->Save->isEnabled());
}

TEST_F(DragTest, PressAndReleaseWithoutAStepLeaveThePicture) {
  const std::vector<uint32_t> dibujada = Persp();
  const std::vector<uint32_t> mundo = gMundoGrafico->Pixels();
  PanelImagen* p = forma->BoxPerspectiva;
  Pisa(p, {170, 170});
  Suelta(p, {170, 170});
  Pisa(p, {170, 170});
  Arrastra(p, {175, 170});
  Suelta(p, {175, 170});
  EXPECT_EQ(Persp(), dibujada);
  EXPECT_EQ(gMundoGrafico->Pixels(), mundo);
}

TEST_F(DragTest, CtrlPansAndShiftZoomsTheShadedView) {
  PanelImagen* p = forma->BoxPerspectiva;
  const DatosSuperficie inicio = gDatos;
  const QPoint desde(170, 170), hasta(190, 160);
  Pisa(p, desde, Qt::ControlModifier | Qt::ShiftModifier);
  Arrastra(p, hasta, Qt::ControlModifier | Qt::ShiftModifier);
  Suelta(p, hasta);
  // The picture follows the pointer's travel in its own pixels.
  const QPoint recorrido = Dispositivo(p, hasta) - Dispositivo(p, desde);
  EXPECT_EQ(gDatos.qh, inicio.qh - recorrido.x());
  EXPECT_EQ(gDatos.qv, inicio.qv - recorrido.y());
  EXPECT_EQ(gDatos.c0, inicio.c0);
  Pisa(p, {170, 170}, Qt::ShiftModifier);
  Arrastra(p, {170, 120}, Qt::ShiftModifier);
  Suelta(p, {170, 120});
  EXPECT_NEAR(gDatos.c0, inicio.c0 * 1.1L, 1e-12L * std::fabs(inicio.c0));
  EXPECT_EQ(gDatos.nPant, inicio.nPant);
}

TEST_F(DragTest, WireframeStepsNeedMoreThan2Pixels) {
  forma->EnSupColor(forma->Wireframe1);
  ASSERT_TRUE(yaAlambre);
  const std::vector<uint32_t> alambre = Persp();
  const vector inicio = gDatos.nPant;
  PanelImagen* p = forma->BoxPerspectiva;
  Pisa(p, {170, 170});
  Arrastra(p, {171, 171});
  EXPECT_EQ(gDatos.nPant, inicio);
  EXPECT_EQ(Persp(), alambre);
  Arrastra(p, {172, 171});
  EXPECT_NE(gDatos.nPant, inicio);
  EXPECT_NE(Persp(), alambre);
  const std::vector<uint32_t> girado = Persp();
  Suelta(p, {172, 171});
  EXPECT_EQ(Persp(), girado) << "the wireframe stays on the panel";
}

TEST_F(DragTest, SphereDragWritesTheFieldsWithAPointUnderACommaLocale) {
  const char* anterior = std::setlocale(LC_ALL, nullptr);
  const std::string guardado = anterior ? anterior : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

  const std::vector<uint32_t> param = Param(), proy = Proy();
  PanelImagen* esfera = forma->BoxEsfera;
  Pisa(esfera, {50, 50});
  Arrastra(esfera, {50, 50});  // no movement: nothing
  EXPECT_EQ(Campos(), (QStringList{"0", "0", "1"}));
  Arrastra(esfera, {62, 44});
  const QRegularExpression formato("^-?[0-9]+\\.[0-9]{4}$");
  for (const QString& c : Campos()) EXPECT_TRUE(formato.match(c).hasMatch()) << c.toStdString();
  EXPECT_NE(Campos(), (QStringList{"0.0000", "0.0000", "1.0000"}));
  // The fields say the vector.
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(Campos()[k].toDouble(), static_cast<double>(gJoyStick.vectores[1][k + 1]), 5e-5);
  }
  EXPECT_NE(Param(), param);
  EXPECT_NE(Proy(), proy);
  const std::vector<uint32_t> persp = Persp();
  Suelta(esfera, {62, 44});
  EXPECT_NE(Persp(), persp) << "the contour in perspective follows at the release";

  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_ALL, guardado.c_str());
}

TEST_F(DragTest, SphereDragBetweenOppositePointsChangesNothing) {
  const vector v = gJoyStick.vectores[1];
  const std::vector<uint32_t> param = Param();
  PanelImagen* esfera = forma->BoxEsfera;
  Pisa(esfera, {5, 50});
  Arrastra(esfera, {95, 50});  // from the rim's left to its right: opposite points
  EXPECT_EQ(gJoyStick.vectores[1], v);
  EXPECT_EQ(Campos(), (QStringList{"0", "0", "1"}));
  EXPECT_EQ(Param(), param);
}

TEST_F(DragTest, TypingInTheProjectionFields) {
  const auto dibujo = std::array<std::vector<uint32_t>, 3>{Persp(), Param(), Proy()};
  const vector inicio = gJoyStick.vectores[1];
  // Half-typed numbers and the zero vector change nothing and say nothing.
  Teclea(forma->elPanelJoy3, "0");
  Teclea(forma->elPanelJoy1, "0.");
  Teclea(forma->elPanelJoy2, "-");
  EXPECT_EQ(gJoyStick.vectores[1], inicio);
  EXPECT_EQ(Informacion(), "");
  EXPECT_EQ((std::array<std::vector<uint32_t>, 3>{Persp(), Param(), Proy()}), dibujo);

  Teclea(forma->elPanelJoy2, "0");
  Teclea(forma->elPanelJoy1, "2");
  EXPECT_LT(Length(gJoyStick.vectores[1] - Vec3(2, 0, 0)), 1e-15L);
  EXPECT_EQ(Campos(), (QStringList{"2", "0", "0"})) << "the fields keep what was typed";
  EXPECT_EQ(Informacion(), "");
  const std::array<std::vector<uint32_t>, 3> tecleado{Persp(), Param(), Proy()};
  EXPECT_NE(tecleado[1], dibujo[1]);
  EXPECT_EQ(tecleado, DibujoNuevo()) << "the same panels as drawing (2, 0, 0) afresh";
}

// The projection vector is saved with the document: turning it by the sphere, by typing
// or by "Draw It" leaves unsaved changes, so Save is offered and closing asks.
TEST_F(DragTest, TurningTheProjectionLeavesUnsavedChanges) {
  const auto comoGuardado = [&] {
    gNombreArchivo = "saved.ovx";
    sucia = false;
    forma->GestionaMenus();
    ASSERT_FALSE(forma->Save->isEnabled());
  };
  comoGuardado();
  PanelImagen* esfera = forma->BoxEsfera;
  Pisa(esfera, {5, 50});
  Arrastra(esfera, {95, 50});  // opposite points: no turn, nothing changed
  EXPECT_FALSE(sucia);
  Arrastra(esfera, {80, 40});
  Suelta(esfera, {80, 40});
  EXPECT_TRUE(sucia) << "sphere drag";
  EXPECT_TRUE(forma->Save->isEnabled());

  comoGuardado();
  Teclea(forma->elPanelJoy1, "-");  // half typed: nothing yet
  EXPECT_FALSE(sucia);
  Teclea(forma->elPanelJoy1, "3");
  EXPECT_TRUE(sucia) << "typed";
  EXPECT_TRUE(forma->Save->isEnabled());

  comoGuardado();
  forma->elPanelJoy2->setText("5");  // pasted, then "Draw It"
  PulsaDibujar();
  EXPECT_TRUE(sucia) << "Draw It";
  EXPECT_TRUE(forma->Save->isEnabled());
}

TEST_F(DragTest, DrawItWithOnlyTheProjectionVectorChangedRetracesTheContour) {
  forma->DrawCube1->trigger();
  forma->elPanelJoy1->setText("1");
  forma->elPanelJoy2->setText("1");
  forma->elPanelJoy3->setText("1");
  PulsaDibujar();
  EXPECT_LT(Length(gJoyStick.vectores[1] - Vec3(1, 1, 1)), 1e-15L);
  const std::array<std::vector<uint32_t>, 3> pulsado{Persp(), Param(), Proy()};
  forma->Refresh1->trigger();
  EXPECT_EQ(Persp(), pulsado[0]);
  // Drawing from scratch gives the same three panels (the cube menu stays on).
  const std::array<std::vector<uint32_t>, 3> nuevo = [&] {
    yaDibujado = false;
    PulsaDibujar();
    forma->DrawCube1->trigger();
    return std::array<std::vector<uint32_t>, 3>{Persp(), Param(), Proy()};
  }();
  EXPECT_EQ(pulsado, nuevo);
}

// Colours toggled before a drag, or during it, are still toggled after the release,
// and the toggle flag says so: the picture is the full pass for the view the drag left,
// toggled once.
TEST_F(DragTest, ToggledColoursSurviveTheReleaseOfADrag) {
  for (bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "toggled during the drag" : "toggled before the drag");
    PanelImagen* p = forma->BoxPerspectiva;
    if (!durante) forma->ToggleColors1->trigger();
    Pisa(p, {170, 170});
    Arrastra(p, {200, 180});
    if (durante) forma->ToggleColors1->trigger();
    Arrastra(p, {215, 185});
    Suelta(p, {215, 185});
    EXPECT_TRUE(tipoDeColor);
    const std::vector<uint32_t> soltada = gMundoGrafico->Pixels();
    DibujaPerspectiva(true);
    const std::vector<uint32_t> normales = gMundoGrafico->Pixels();
    tipoDeColor = false;
    AlternaColor();
    EXPECT_TRUE(gMundoGrafico->Pixels() == soltada);
    EXPECT_FALSE(normales == soltada);
    // Back to the normal colours for the next round.
    DibujaPerspectiva(true);
    tipoDeColor = false;
    PulsaDibujar();
  }
}

}  // namespace
}  // namespace ondivex
