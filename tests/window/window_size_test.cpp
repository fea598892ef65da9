// The window at other sizes: the layout as the window grows and shrinks, Reset View,
// the fields after Open and the coordinates box.
#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "core/document.h"
#include "form_fixture.h"
#include "view/framing.h"

namespace ondivex {
namespace {

class WindowSizeTest : public FormFixture {
 protected:
  // Gives the client area `ancho` x `alto` pixels and lets the layout follow.
  void Redimensiona(int ancho, int alto) {
    const QSize marco = forma->size() - forma->centralWidget()->size();
    forma->resize(QSize(ancho, alto) + marco);
    QApplication::processEvents();
    ASSERT_EQ(forma->centralWidget()->size(), QSize(ancho, alto));
  }
  static void Raton(PanelImagen* panel, QEvent::Type tipo, QPoint p, Qt::MouseButtons botones) {
    const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, QPointF(p), QPointF(panel->mapToGlobal(p)), boton, botones, Qt::NoModifier);
    QApplication::sendEvent(panel, &e);
  }
  // A drag in the perspective panel from `desde` to `hasta` in a few steps, released.
  void ArrastraPersp(QPoint desde, QPoint hasta) {
    PanelImagen* p = forma->BoxPerspectiva;
    Raton(p, QEvent::MouseButtonPress, desde, Qt::LeftButton);
    for (int k = 1; k <= 4; ++k) Raton(p, QEvent::MouseMove, desde + (hasta - desde) * k / 4, Qt::LeftButton);
    Raton(p, QEvent::MouseButtonRelease, hasta, Qt::NoButton);
  }
  // The eye's frame and picture constants: what the framing decides.
  static std::vector<extended> Camara() {
    const DatosSuperficie& g = gDatos;
    std::vector<extended> c{g.c0, g.c1, g.c2, g.c3, g.qh, g.qv};
    for (const vector* v : {&g.mira, &g.hPant, &g.vPant, &g.nPant}) c.insert(c.end(), {(*v)[1], (*v)[2], (*v)[3]});
    return c;
  }
};

TEST_F(WindowSizeTest, TheWindowResizesAndThePanelsGrowInTheirArrangement) {
  EXPECT_LT(forma->minimumSize().width(), 715);
  EXPECT_GT(forma->maximumSize().width(), 2000);
  EXPECT_FALSE(forma->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));

  Redimensiona(1400, 1000);
  const QRect param = forma->BoxParametros->geometry(), persp = forma->BoxPerspectiva->geometry();
  const QRect proy = forma->BoxProy->geometry();
  // The height bounds the panels: 1000 = side + 10 + side·304/352 + 2.
  EXPECT_EQ(param.size(), QSize(530, 530));
  EXPECT_EQ(persp.size(), param.size());
  EXPECT_EQ(proy.size(), QSize(531, 458));
  EXPECT_EQ(param.top(), 1);
  EXPECT_EQ(persp.top(), 0);
  EXPECT_EQ(persp.left() - (param.left() + param.width()), 7);
  EXPECT_EQ(proy.topLeft(), QPoint(persp.left() + 1, persp.top() + persp.height() + 10));
  // The arrangement is centred across the client area.
  EXPECT_NEAR(param.left() - 1, 1400 - (proy.right() + 1), 2);

  // Fields and buttons keep their height and widen with their column, in rows under the
  // parameter panel as in the design.
  for (QWidget* campo : {forma->elPanelTextoX, forma->elPanelTextoY, forma->elPanelTextoZ}) {
    EXPECT_EQ(campo->height(), 22);
    EXPECT_EQ(campo->geometry().right(), param.right());
    EXPECT_GT(campo->width(), 321 * 530 / 352 - 20);
  }
  EXPECT_EQ(forma->elPanelTextoX->y(), param.bottom() + 8);
  EXPECT_EQ(forma->elPanelTextoY->y() - forma->elPanelTextoX->y(), 24);
  EXPECT_EQ(forma->xuv->y(), forma->elPanelTextoX->y());
  for (QWidget* campo : {forma->elPanelUMin, forma->elPanelUMax, forma->elPanelVMin, forma->elPanelVMax,
                         forma->elPanelDensidad, forma->elPanelJoy1, forma->elPanelJoy2, forma->elPanelJoy3}) {
    EXPECT_EQ(campo->height(), 22);
    EXPECT_GT(campo->width(), 55);
  }
  EXPECT_EQ(forma->Dibujar->height(), 25);
  EXPECT_GT(forma->Dibujar->width(), 73);
  EXPECT_EQ(forma->BoxEsfera->size(), QSize(100, 100));
  // Nothing overlaps along a row; every control stays inside the column.
  EXPECT_LE(forma->elPanelUMin->geometry().right(), forma->intervaloU->x());
  EXPECT_LE(forma->intervaloU->geometry().right(), forma->elPanelUMax->x());
  EXPECT_LE(forma->intervaloV->geometry().right(), forma->elPanelVMax->x());
  EXPECT_LE(forma->elPanelVMax->geometry().right(), forma->Label1->x());
  EXPECT_LE(forma->Label1->geometry().right(), forma->elPanelDensidad->x());
  EXPECT_LE(forma->elPanelJoy3->geometry().right(), forma->BoxEsfera->x());
  EXPECT_LE(forma->BoxEsfera->geometry().right(), forma->Dibujar->x());
  EXPECT_LE(forma->PanelCoordenadas->geometry().right(), forma->ElPanelInformacion->x());
  for (QWidget* w : forma->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w == forma->BoxPerspectiva || w == forma->BoxProy) continue;
    EXPECT_LE(w->geometry().right(), param.right() + 1) << w->metaObject()->className();
    EXPECT_LE(w->geometry().bottom(), 1000) << w->metaObject()->className();
  }

  // Back at the design's size, every control is where it was.
  Redimensiona(715, 710);
  EXPECT_EQ(forma->BoxParametros->geometry(), QRect(1, 1, 352, 352));
  EXPECT_EQ(forma->BoxPerspectiva->geometry(), QRect(360, 0, 352, 352));
  EXPECT_EQ(forma->BoxProy->geometry(), QRect(361, 362, 353, 304));
  EXPECT_EQ(forma->elPanelTextoX->geometry(), QRect(32, 360, 321, 22));
  EXPECT_EQ(forma->elPanelDensidad->geometry(), QRect(312, 432, 40, 22));
  EXPECT_EQ(forma->Dibujar->geometry(), QRect(273, 480, 73, 25));
  EXPECT_EQ(forma->Label1->pos(), QPoint(240, 432));
  EXPECT_EQ(forma->ElPanelInformacion->geometry(), QRect(120, 584, 225, 81));
}

TEST_F(WindowSizeTest, ATinyWindowKeepsEveryGeometrySound) {
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  // The width the menu bar allows, and a height that leaves the panels a few pixels.
  for (int alto : {320, 1, 360, 363}) {
    Redimensiona(320, alto);
    for (QWidget* w : forma->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      EXPECT_GE(w->width(), 0);
      EXPECT_GE(w->height(), 0);
    }
    EXPECT_LT(forma->BoxPerspectiva->width(), 50);
    forma->grab();
  }
  // Below the design's size only the panels shrink: the fields keep their widths and
  // the right column starts after them.
  Redimensiona(600, 500);
  EXPECT_EQ(forma->BoxPerspectiva->size(), QSize(142, 142));
  EXPECT_EQ(forma->elPanelTextoX->width(), 321);
  EXPECT_EQ(forma->elPanelDensidad->width(), 40);
  EXPECT_EQ(forma->Dibujar->width(), 73);
  EXPECT_GE(forma->BoxPerspectiva->x(), forma->elPanelTextoX->geometry().right() + 7);
  Redimensiona(715, 710);
  EXPECT_EQ(forma->BoxPerspectiva->geometry(), QRect(360, 0, 352, 352));
}

TEST_F(WindowSizeTest, ResetViewReturnsToTheFramingOfDrawIt) {
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  const std::vector<extended> enmarcada = Camara();
  const std::vector<uint32_t> dibujada = Pixeles(forma->BoxPerspectiva);
  const std::vector<uint32_t> mundo = gMundoGrafico->Pixels();
  EXPECT_EQ(forma->ResetView1->text(), "Reset View");
  EXPECT_EQ(forma->ResetView1->shortcut(), QKeySequence(Qt::Key_Home));
  EXPECT_TRUE(forma->ResetView1->isEnabled());
  EXPECT_TRUE(forma->Preferences1->actions().contains(forma->ResetView1));

  // Turned by a drag, then back with Home pressed in the panel.
  ArrastraPersp({150, 170}, {230, 200});
  ASSERT_NE(Camara(), enmarcada);
  ASSERT_NE(Pixeles(forma->BoxPerspectiva), dibujada);
  QApplication::setActiveWindow(forma.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(forma.get()));
  forma->BoxPerspectiva->setFocus();
  QTest::keyClick(forma->BoxPerspectiva, Qt::Key_Home);
  EXPECT_EQ(Camara(), enmarcada);
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), dibujada);

  // Toggled colours and the cube: the picture of Draw It in normal colours, cube kept.
  ArrastraPersp({150, 170}, {150, 240});
  forma->ToggleColors1->trigger();
  forma->DrawCube1->trigger();
  forma->ResetView1->trigger();
  EXPECT_EQ(Camara(), enmarcada);
  EXPECT_FALSE(tipoDeColor);
  EXPECT_TRUE(ponerCubo);
  EXPECT_EQ(gMundoGrafico->Pixels(), mundo);
  forma->DrawCube1->trigger();
  forma->Refresh1->trigger();
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), dibujada);

  // In a wireframe view the wireframe is drawn again from the framing.
  forma->FixMov->trigger();
  forma->Wireframe1->trigger();
  const std::vector<uint32_t> alambre = Pixeles(forma->BoxPerspectiva);
  ArrastraPersp({150, 170}, {200, 170});
  ASSERT_NE(Pixeles(forma->BoxPerspectiva), alambre);
  forma->ResetView1->trigger();
  EXPECT_EQ(Camara(), enmarcada);
  EXPECT_EQ(elModo, ModoAlambreMono);
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), alambre);

  // Home in a field stays the field's own key.
  ArrastraPersp({150, 170}, {200, 170});
  const std::vector<extended> girada = Camara();
  forma->elPanelTextoX->setFocus();
  forma->elPanelTextoX->setCursorPosition(5);
  QTest::keyClick(forma->elPanelTextoX, Qt::Key_Home);
  EXPECT_EQ(forma->elPanelTextoX->cursorPosition(), 0);
  EXPECT_EQ(Camara(), girada);
}

TEST_F(WindowSizeTest, ResetViewWaitsForADrawing) {
  EXPECT_FALSE(forma->ResetView1->isEnabled());
  forma->RestableceVista();
  EXPECT_FALSE(yaDibujado);
  EXPECT_TRUE(EnBlanco(forma->BoxPerspectiva, Todo(forma->BoxPerspectiva)));
  PulsaDibujar();
  ArrastraPersp({150, 170}, {230, 200});
  const std::vector<extended> girada = Camara();
  gCalculando = true;
  forma->RestableceVista();
  gCalculando = false;
  EXPECT_EQ(Camara(), girada);
}

TEST_F(WindowSizeTest, OpenShowsTheStartOfLongFormulasInFieldsThatWiden) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const QString ruta = carpeta.filePath("largo.ovx");
  const std::string x = "cos(u)*(2+sin(v))" + std::string(30, ' ') + "+0*u*v*u*v*u*v*u*v*u*v*u*v*u*v*u*v*u*v";
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray::fromStdString(TextoDocumento({x, "sin(u)*(2-sin(v))", "cos(v)", "0", "6.28318530717959", "0",
                                                    "6.28318530717959", "40", "0", "0", "1"})));
  f.close();
  ASSERT_TRUE(forma->AbreDocumento(ruta));
  ASSERT_TRUE(yaDibujado);
  QLineEdit* campo = forma->elPanelTextoX;
  EXPECT_EQ(campo->text().toStdString(), x);
  EXPECT_EQ(campo->cursorPosition(), 0);
  // The start of the text is what the field shows: the cursor sits at its left edge.
  EXPECT_LT(campo->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8);
  const int estrecho = campo->width();
  Redimensiona(1400, 1000);
  EXPECT_GT(campo->width(), estrecho + 150);
  EXPECT_LT(campo->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8);
}

TEST_F(WindowSizeTest, TheCoordinatesBoxShowsEveryLineWhole) {
  const QString larga = "-1.2345678901235E17";
  const QString lineas = QStringList(9, larga).join('\n');
  auto cabe = [&] {
    const QPlainTextEdit* caja = forma->PanelCoordenadas;
    const int texto = QFontMetrics(caja->font()).horizontalAdvance(larga);
    return texto + 2 * caja->document()->documentMargin() <= caja->viewport()->width();
  };
  // At the design's size the box has the design's width until such a line comes; then
  // it widens and the information box gives way without overlapping it.
  EXPECT_EQ(forma->PanelCoordenadas->geometry(), QRect(33, 575, 66, 132));
  Aviso().Coordenadas(lineas.toStdString());
  EXPECT_TRUE(cabe());
  EXPECT_LE(forma->PanelCoordenadas->geometry().right(), forma->ElPanelInformacion->x());
  EXPECT_EQ(forma->ElPanelInformacion->geometry().right(), 344);
  EXPECT_GT(forma->ElPanelInformacion->width(), 100);
  EXPECT_EQ(forma->Label4->x(), forma->ElPanelInformacion->x() + 16);
  // It stays wide: hovering does not make the layout jump back and forth.
  Aviso().Coordenadas("1.000\n2.000");
  EXPECT_TRUE(cabe());
}

TEST_F(WindowSizeTest, AWideWindowHasRoomForTheLongestNumberFromTheStart) {
  Redimensiona(1400, 1000);
  const QPlainTextEdit* caja = forma->PanelCoordenadas;
  const QRect ancha = caja->geometry();
  EXPECT_GE(caja->viewport()->width(),
            QFontMetrics(caja->font()).horizontalAdvance("-1.2345678901235E17") + 2 * caja->document()->documentMargin());
  EXPECT_GE(forma->ElPanelInformacion->width(), 225);
  Aviso().Coordenadas(QStringList(6, "-1.2345678901235E17").join('\n').toStdString());
  EXPECT_EQ(caja->geometry(), ancha) << "no jump when the long number comes";
}

}  // namespace
}  // namespace ondivex
