// While a parameter's animation runs, the Stop button reads "Stop" (as during a trace)
// and a click on it ends the animation; afterwards it is blank again.
#include <QPushButton>
#include <QTimer>

#include "form_fixture.h"
#include "formula/parameters.h"

namespace ondivex {
namespace {

using AnimationStopTest = FormFixture;

TEST_F(AnimationStopTest, TheStopButtonSaysStopWhileAParameterPlaysAndEndsIt) {
  forma->elPanelTextoX->setText("cos(u)(2+r cos(v))");
  forma->elPanelTextoY->setText("sin(u)(2+r cos(v))");
  forma->elPanelTextoZ->setText("r sin(v)");
  gParametros[static_cast<std::size_t>(IndiceParametro('r'))].valor = 0.5L;
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  TSuperficie::FilaParametro& r = forma->FilasParametro[static_cast<std::size_t>(IndiceParametro('r'))];
  ASSERT_TRUE(r.fila->isVisible());
  EXPECT_EQ(forma->Stop->text(), "");

  QString rotulo;
  bool animando = false;
  // Once the animation runs: read the button, then press it as the user would.
  QTimer::singleShot(200, forma.get(), [&] {
    animando = forma->Animando();
    rotulo = forma->Stop->text();
    QTest::mouseClick(forma->Stop, Qt::LeftButton);
  });
  QTest::mouseClick(r.reproducir, Qt::LeftButton);  // Play: returns once stopped
  EXPECT_TRUE(animando);
  EXPECT_EQ(rotulo, "Stop");
  EXPECT_FALSE(forma->Animando());
  EXPECT_FALSE(gCalculando);
  EXPECT_EQ(r.reproducir->text(), "Play");
  EXPECT_EQ(forma->Stop->text(), "");
}

}  // namespace
}  // namespace ondivex
