// The readout's values stand beside their labels: each line of the Coordinates box is
// level with the label that names it, down to H.
#include <QLabel>
#include <QMouseEvent>
#include <QTextBlock>

#include <array>

#include "form_fixture.h"

namespace ondivex {
namespace {

using ReadoutRowsTest = FormFixture;

TEST_F(ReadoutRowsTest, EveryValueIsLevelWithItsLabel) {
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  // A still pointer over the middle of the figure: nine lines, the curvatures included.
  const QPointF centro(forma->BoxPerspectiva->width() / 2.0, forma->BoxPerspectiva->height() / 2.0);
  QMouseEvent mueve(QEvent::MouseMove, centro, forma->BoxPerspectiva->mapToGlobal(centro), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(forma->BoxPerspectiva, &mueve);
  QPlainTextEdit* caja = forma->PanelCoordenadas;
  ASSERT_EQ(caja->blockCount(), 9) << caja->toPlainText().toStdString();
  ASSERT_FALSE(caja->document()->findBlockByNumber(8).text().isEmpty()) << "the point has no H";

  const std::array<QLabel*, 9> rotulos = {forma->Label5,  forma->Label6,  forma->Label7,
                                          forma->Label8,  forma->Label9,  forma->Label10,
                                          forma->LabelK1, forma->LabelK2, forma->LabelH};
  QWidget* cliente = forma->centralWidget();
  for (int k = 0; k < 9; ++k) {
    const QRect linea = caja->cursorRect(QTextCursor(caja->document()->findBlockByNumber(k)));
    const int medio = caja->viewport()->mapTo(cliente, linea.center()).y();
    const QRect rotulo = rotulos[static_cast<std::size_t>(k)]->geometry();
    // Nearer to its own label's middle than half the distance to the next label.
    EXPECT_LE(std::abs(medio - rotulo.center().y()), 4)
        << rotulos[static_cast<std::size_t>(k)]->text().toStdString() << " line " << k << " at " << medio
        << ", label " << rotulo.top() << ".." << rotulo.bottom();
  }
  // The last line still fits inside the box.
  const QRect ultima = caja->cursorRect(QTextCursor(caja->document()->findBlockByNumber(8)));
  EXPECT_LE(ultima.bottom(), caja->viewport()->height());
}

}  // namespace
}  // namespace ondivex
