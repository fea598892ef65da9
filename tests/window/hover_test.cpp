// Hovering over the panels after "Draw It": synthetic pointer moves with no button.
#include <QMouseEvent>
#include <QStringList>

#include "form_fixture.h"
#include "render/depth_buffer.h"

namespace ondivex {
namespace {

class HoverWindowTest : public FormFixture {
 protected:
  // A move with no button held over `panel` at (x, y).
  static void Mueve(PanelImagen* panel, int x, int y) {
    const QPointF local(x, y);
    QMouseEvent ev(QEvent::MouseMove, local, panel->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(panel, &ev);
  }
  QStringList Lineas() const { return forma->PanelCoordenadas->toPlainText().split('\n'); }
};

TEST_F(HoverWindowTest, PerspectiveAndParameterPanelsReadOut) {
  // Before anything is drawn, hovering the parameter panel does nothing.
  Mueve(forma->BoxParametros, 100, 100);
  EXPECT_TRUE(forma->PanelCoordenadas->toPlainText().isEmpty());

  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  ASSERT_NE((*gZBuffer)[176][176], kLejaniaMaxima);
  Mueve(forma->BoxPerspectiva, 176, 176);
  QStringList l = Lineas();
  ASSERT_EQ(l.size(), 6) << forma->PanelCoordenadas->toPlainText().toStdString();
  for (const QString& s : l) {
    bool ok = false;
    s.toDouble(&ok);  // QString reads "." whatever the locale
    EXPECT_TRUE(ok || s.isEmpty()) << s.toStdString();
  }
  const double u = l[0].toDouble(), v = l[1].toDouble();
  EXPECT_GE(u, 0);
  EXPECT_LE(u, 6.284);
  EXPECT_GE(v, 0);
  EXPECT_LE(v, 6.284);
  EXPECT_EQ(forma->cursor().shape(), Qt::PointingHandCursor);  // the new view is movable
  EXPECT_TRUE(hayCruces);

  // The background clears the box.
  ASSERT_EQ((*gZBuffer)[3][3], kLejaniaMaxima);
  Mueve(forma->BoxPerspectiva, 3, 3);
  EXPECT_TRUE(forma->PanelCoordenadas->toPlainText().isEmpty());
  EXPECT_EQ(forma->cursor().shape(), Qt::ArrowCursor);

  // The parameter panel reads out the (u, v) of the pixel: the centre is (π, π).
  Mueve(forma->BoxParametros, 176, 176);
  l = Lineas();
  ASSERT_EQ(l.size(), 6);
  EXPECT_EQ(l[0], "3.142");
  EXPECT_EQ(l[1], "3.142");
  EXPECT_FALSE(l[5].isEmpty());
}

}  // namespace
}  // namespace ondivex
