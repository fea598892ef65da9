// A long, seeded sequence of what a user can do on the real form, in any order: menu
// commands, drags with and without Ctrl and Shift in every panel, hovering, clicks that
// trace curves, typing good, bad and half-typed text into every field, Draw It, Enter
// and Stop. After every action the form must be idle and sound: no computation left
// running, panels of their size, no "nan" or "inf" shown to the user, menus that follow
// their rules; and at the end it still draws. Run under the sanitizers, this also looks
// for undefined behaviour along paths no other test takes.
#include <QAction>
#include <QMouseEvent>
#include <QRegularExpression>

#include <random>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "geometry/curve_tracer.h"

namespace ondivex {
namespace {

class RandomUseTest : public FormFixture, public ::testing::WithParamInterface<unsigned> {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    gSemillaTrazo = 7;
  }
  void TearDown() override {
    gSemillaTrazo.reset();
    FormFixture::TearDown();
  }

  static void Raton(PanelImagen* panel, QEvent::Type tipo, QPoint p, Qt::MouseButtons botones,
                    Qt::KeyboardModifiers teclas) {
    const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, QPointF(p), QPointF(panel->mapToGlobal(p)), boton, botones, teclas);
    QApplication::sendEvent(panel, &e);
  }

  // What the user can read must never say "nan" or "inf".
  static bool SinNoNumeros(const QString& texto) {
    static const QRegularExpression malo("\\b(nan|inf|infinity)\\b", QRegularExpression::CaseInsensitiveOption);
    return !malo.match(texto).hasMatch();
  }
};

TEST_P(RandomUseTest, AnySequenceOfGesturesLeavesASoundForm) {
  std::mt19937 azar(GetParam());
  const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };

  PanelImagen* paneles[] = {forma->BoxPerspectiva, forma->BoxParametros, forma->BoxProy, forma->BoxEsfera};
  QLineEdit* campos[] = {forma->elPanelTextoX, forma->elPanelTextoY, forma->elPanelTextoZ, forma->elPanelUMin,
                         forma->elPanelUMax,   forma->elPanelVMin,   forma->elPanelVMax,   forma->elPanelDensidad,
                         forma->elPanelJoy1,   forma->elPanelJoy2,   forma->elPanelJoy3};
  const char* textos[] = {"cos(u)(2+sin(v))", "sin(u)(2-sin(v))", "cos(v)", "u", "v", "u*v", "1/u", "ln(u)",
                          "u^(1/0)", "sqrt(-1)", "sin(1000*u*v)", "tan(u)*tan(v)", "u*u*u", "0", "", "2 pi",
                          "-pi", "-", "0.", "1,5", "((", "126", "5", "100000", "-3", "1e5", "9^9^9", "cos(v)/u",
                          "sinh(999)*sinh(999)", "0.000001", "1"};
  QAction* acciones[] = {forma->Refresh1,          forma->ColoredSurface1,  forma->CurvatureColors1,
                         forma->Wireframe1,        forma->WireframeStereo1, forma->DrawCube1,
                         forma->ToggleColors1,     forma->FixMov,           forma->CoordinateLines1,
                         forma->CurvatureLines1,   forma->AsymptoticLines1, forma->EditCut1,
                         forma->EditCopy1,         forma->EditPaste1};
  const Qt::KeyboardModifiers teclas[] = {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier,
                                          Qt::ControlModifier | Qt::ShiftModifier};
  const auto punto = [&] { return QPoint(entre(-20, 370), entre(-20, 370)); };

  std::vector<QSize> tamanos;
  for (PanelImagen* p : paneles) tamanos.push_back(QSize(p->Lienzo().Width(), p->Lienzo().Height()));

  PulsaDibujar();
  int dibujos = 0;
  for (int paso = 0; paso < 400; ++paso) {
    std::string hecho;
    switch (entre(0, 9)) {
      case 0:
      case 1: {
        QAction* a = acciones[entre(0, static_cast<int>(std::size(acciones)) - 1)];
        hecho = "menu " + a->text().toStdString();
        if (a->isEnabled()) a->trigger();
        break;
      }
      case 2:
      case 3: {
        PanelImagen* p = paneles[entre(0, 3)];
        const Qt::KeyboardModifiers t = teclas[entre(0, 3)];
        QPoint q = punto();
        hecho = "drag from " + std::to_string(q.x()) + "," + std::to_string(q.y());
        Raton(p, QEvent::MouseButtonPress, q, Qt::LeftButton, t);
        for (int k = entre(1, 4); k > 0; --k) {
          q += QPoint(entre(-60, 60), entre(-60, 60));
          Raton(p, QEvent::MouseMove, q, Qt::LeftButton, t);
        }
        Raton(p, QEvent::MouseButtonRelease, q, Qt::NoButton, t);
        break;
      }
      case 4: {
        PanelImagen* p = paneles[entre(0, 2)];
        hecho = "hover";
        for (int k = 0; k < 3; ++k) Raton(p, QEvent::MouseMove, punto(), Qt::NoButton, Qt::NoModifier);
        break;
      }
      case 5: {
        hecho = "click";
        QTest::mouseClick(paneles[entre(0, 1)], Qt::LeftButton, {}, punto());
        break;
      }
      case 6:
      case 7: {
        QLineEdit* c = campos[entre(0, static_cast<int>(std::size(campos)) - 1)];
        const char* texto = textos[entre(0, static_cast<int>(std::size(textos)) - 1)];
        hecho = std::string("type ") + texto;
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, QString::fromUtf8(texto));
        if (entre(0, 2) == 0) QTest::keyClick(c, Qt::Key_Return);
        break;
      }
      case 8:
        hecho = "Draw It";
        PulsaDibujar();
        ++dibujos;
        break;
      default:
        hecho = "Stop";
        QTest::mouseClick(forma->Stop, Qt::LeftButton);
        break;
    }
    SCOPED_TRACE("step " + std::to_string(paso) + ": " + hecho);
    ASSERT_FALSE(gCalculando);
    for (size_t k = 0; k < std::size(paneles); ++k) {
      ASSERT_EQ(QSize(paneles[k]->Lienzo().Width(), paneles[k]->Lienzo().Height()), tamanos[k]);
    }
    ASSERT_TRUE(SinNoNumeros(forma->ElPanelInformacion->toPlainText()))
        << forma->ElPanelInformacion->toPlainText().toStdString();
    ASSERT_TRUE(SinNoNumeros(forma->PanelCoordenadas->toPlainText()))
        << forma->PanelCoordenadas->toPlainText().toStdString();
    for (QLineEdit* c : {forma->elPanelJoy1, forma->elPanelJoy2, forma->elPanelJoy3}) {
      ASSERT_TRUE(SinNoNumeros(c->text())) << c->text().toStdString();
    }
    // Save is offered only for a drawn figure.
    if (!yaDibujado) {
      ASSERT_FALSE(forma->Save->isEnabled());
    }
  }
  EXPECT_GT(dibujos, 10);

  // The form still draws a new figure (a figure already drawn is not drawn again, and
  // may have been panned out of sight).
  const char* esfera[] = {"cos(u)*cos(v)", "sin(u)*cos(v)", "sin(v)", "0", "2 pi", "-1.5", "1.5", "40",
                          "0", "0", "1"};
  for (size_t k = 0; k < std::size(campos); ++k) campos[k]->setText(esfera[k]);
  if (forma->ColoredSurface1->isEnabled()) forma->ColoredSurface1->trigger();
  PulsaDibujar();
  EXPECT_TRUE(yaDibujado);
  EXPECT_EQ(forma->ElPanelInformacion->toPlainText().toStdString(), "");
  EXPECT_FALSE(EnBlanco(forma->BoxPerspectiva, gRectDib));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUseTest, ::testing::Values(20261216u, 1u, 2u, 3u));

}  // namespace
}  // namespace ondivex
