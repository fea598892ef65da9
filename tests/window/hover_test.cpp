// Hovering over the panels after "Draw It": synthetic pointer moves with no button.
#include <QMouseEvent>
#include <QStringList>

#include <cmath>

#include "core/resource_texts.h"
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
  static void Deja(PanelImagen* panel) {
    QEvent ev(QEvent::Leave);
    QApplication::sendEvent(panel, &ev);
  }
  // The three panels that carry marks.
  std::vector<std::vector<uint32_t>> Paneles() const {
    return {Pixeles(forma->BoxParametros), Pixeles(forma->BoxPerspectiva), Pixeles(forma->BoxProy)};
  }
  void ExpectSinLectura(const std::vector<std::vector<uint32_t>>& limpios, const char* que) {
    EXPECT_TRUE(forma->PanelCoordenadas->toPlainText().isEmpty()) << que;
    EXPECT_FALSE(hayCruces) << que;
    EXPECT_FALSE(hayCruzPersp) << que;
    EXPECT_FALSE(hayAspa) << que;
    EXPECT_TRUE(Paneles() == limpios) << que << ": a mark is left on a panel";
    EXPECT_EQ(forma->cursor().shape(), Qt::ArrowCursor) << que;
  }
};

TEST_F(HoverWindowTest, LeavingAPanelClearsTheReadoutAndTheMarks) {
  Deja(forma->BoxPerspectiva);  // before any drawing: nothing to clear, nothing breaks
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  const auto limpios = Paneles();
  // The movable view, then the fixed one with the principal directions' aspa.
  for (bool fija : {false, true}) {
    if (fija) {
      forma->OnFixMov();
      forma->OnCurvLines();
    }
    Mueve(forma->BoxPerspectiva, 176, 176);
    ASSERT_EQ(Lineas().size(), 9);
    ASSERT_TRUE(hayCruces && hayCruzPersp);
    EXPECT_EQ(hayAspa, fija);
    Deja(forma->BoxPerspectiva);
    ExpectSinLectura(limpios, fija ? "leaving the fixed perspective panel" : "leaving the perspective panel");

    Mueve(forma->BoxParametros, 120, 200);
    ASSERT_EQ(Lineas().size(), 9);
    ASSERT_TRUE(hayCruces);
    Deja(forma->BoxParametros);
    ExpectSinLectura(limpios, "leaving the parameter panel");
  }
  // Leaving twice, or the panel not hovered, changes nothing more.
  Deja(forma->BoxParametros);
  Deja(forma->BoxPerspectiva);
  ExpectSinLectura(limpios, "leaving again");
}

TEST_F(HoverWindowTest, ANewDrawingStartsWithAnEmptyBoxAndNoMarks) {
  // The picture of another surface, drawn without hovering first.
  forma->elPanelTextoZ->setText("2cos(v)");
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  const auto otra = Paneles();

  forma->elPanelTextoZ->setText("cos(v)");
  PulsaDibujar();
  const auto toro = Paneles();
  forma->OnFixMov();
  forma->OnCurvLines();
  Mueve(forma->BoxPerspectiva, 176, 176);
  ASSERT_TRUE(hayCruces && hayCruzPersp && hayAspa);
  // A figure the framing refuses keeps the torus, without the marks or the readout.
  forma->elPanelTextoX->setText("0");
  forma->elPanelTextoY->setText("0");
  forma->elPanelTextoZ->setText("0");
  PulsaDibujar();
  ASSERT_EQ(Informacion(), sFiguraPuntual);
  ExpectSinLectura(toro, "after a refused drawing");

  forma->elPanelTextoX->setText("cos(u)(2+sin(v))");
  forma->elPanelTextoY->setText("sin(u)(2-sin(v))");
  forma->elPanelTextoZ->setText("cos(v)");
  forma->OnFixMov();
  forma->OnCurvLines();
  Mueve(forma->BoxPerspectiva, 176, 176);
  ASSERT_TRUE(hayCruces && hayCruzPersp && hayAspa);
  forma->elPanelTextoZ->setText("2cos(v)");
  PulsaDibujar();
  ExpectSinLectura(otra, "after drawing another surface");
}

TEST_F(HoverWindowTest, PerspectiveAndParameterPanelsReadOut) {
  // Before anything is drawn, hovering the parameter panel does nothing.
  Mueve(forma->BoxParametros, 100, 100);
  EXPECT_TRUE(forma->PanelCoordenadas->toPlainText().isEmpty());

  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  // The depth buffer is in device pixels.
  const auto profundidad = [&](int x, int y) {
    const QPoint q = Dispositivo(forma->BoxPerspectiva, QPoint(x, y));
    return (*gZBuffer)[q.x()][q.y()];
  };
  ASSERT_NE(profundidad(176, 176), kLejaniaMaxima);
  Mueve(forma->BoxPerspectiva, 176, 176);
  QStringList l = Lineas();
  ASSERT_EQ(l.size(), 9) << forma->PanelCoordenadas->toPlainText().toStdString();
  for (const QString& s : l) {
    bool ok = false;
    s.toDouble(&ok);  // QString reads "." whatever the locale
    EXPECT_TRUE(ok || s.isEmpty()) << s.toStdString();
  }
  // K, k1, k2, H under z: k1 >= k2, H their mean and K their product, to the 4 decimals shown.
  const double K = l[5].toDouble(), k1 = l[6].toDouble(), k2 = l[7].toDouble(), H = l[8].toDouble();
  EXPECT_GE(k1, k2);
  EXPECT_NEAR(H, (k1 + k2) / 2, 1e-4);
  EXPECT_NEAR(K, k1 * k2, 1e-4 * (1 + std::fabs(k1) + std::fabs(k2)));
  const double u = l[0].toDouble(), v = l[1].toDouble();
  EXPECT_GE(u, 0);
  EXPECT_LE(u, 6.284);
  EXPECT_GE(v, 0);
  EXPECT_LE(v, 6.284);
  EXPECT_EQ(forma->cursor().shape(), Qt::PointingHandCursor);  // the new view is movable
  EXPECT_TRUE(hayCruces);

  // The background clears the box.
  ASSERT_EQ(profundidad(3, 3), kLejaniaMaxima);
  Mueve(forma->BoxPerspectiva, 3, 3);
  EXPECT_TRUE(forma->PanelCoordenadas->toPlainText().isEmpty());
  EXPECT_EQ(forma->cursor().shape(), Qt::ArrowCursor);

  // The parameter panel reads out the (u, v) of the pixel: the centre is (π, π).
  Mueve(forma->BoxParametros, 176, 176);
  l = Lineas();
  ASSERT_EQ(l.size(), 9);
  EXPECT_EQ(l[0], "3.142");
  EXPECT_EQ(l[1], "3.142");
  EXPECT_FALSE(l[5].isEmpty());
}

}  // namespace
}  // namespace ondivex
