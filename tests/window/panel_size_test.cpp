// The panels at their device size: at the design's size and in a larger window, at the
// screen's device pixel ratio (the build also runs these under QT_SCALE_FACTOR=2). The
// pictures are drawn at the widget's size times the ratio, pointer gestures reach the
// core in those pixels, and a new size waits for a drag or a trace.
#include <QAction>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>

#include "core/numeric.h"
#include "core/panel_size.h"
#include "form_fixture.h"
#include "geometry/picking.h"
#include "geometry/readout.h"
#include "orient/joystick.h"
#include "view/mappings.h"

namespace ondivex {
namespace {

class PanelSizeTest : public FormFixture, public ::testing::WithParamInterface<QSize> {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    Redimensiona(GetParam());
    PulsaDibujar();
    ASSERT_TRUE(yaDibujado);
  }
  // Gives the client area that size and waits for the pictures to follow.
  void Redimensiona(QSize cliente) {
    const QSize marco = forma->size() - forma->centralWidget()->size();
    forma->resize(cliente + marco);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(forma->centralWidget()->size(), cliente);
  }
  qreal Ratio() const { return forma->BoxPerspectiva->devicePixelRatioF(); }
  // A logical point of the perspective panel over the drawn surface, searched from its centre.
  QPoint PuntoDeSuperficie() const {
    const int lado = forma->BoxPerspectiva->width();
    for (int r = 0; r < lado / 2; r += 3) {
      for (QPoint d : {QPoint(r, 0), QPoint(-r, 0), QPoint(0, r), QPoint(0, -r)}) {
        const QPoint p = QPoint(lado / 2, lado / 2) + d;
        const QPoint q = Dispositivo(forma->BoxPerspectiva, p);
        vector2 uv;
        vector pos;
        if (PuntoPicado(EnPunto(q), uv, pos)) return p;
      }
    }
    return {-1, -1};
  }
  static void Raton(PanelImagen* panel, QEvent::Type tipo, QPoint p, Qt::MouseButtons botones,
                    Qt::KeyboardModifiers teclas = Qt::NoModifier) {
    const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, QPointF(p), QPointF(panel->mapToGlobal(p)), boton, botones, teclas);
    QApplication::sendEvent(panel, &e);
  }
  QStringList Lineas() const { return forma->PanelCoordenadas->toPlainText().split('\n'); }
  static QString Texto(extended v) { return QString::fromStdString(FormatoFijo(v, 3)); }
};

TEST_P(PanelSizeTest, PanelsAreDrawnAtTheirDeviceSizeAndShownUnscaled) {
  const int lado = Redondea(forma->BoxPerspectiva->width() * Ratio());
  EXPECT_EQ(gPanel.lado, lado);
  EXPECT_EQ(forma->BoxParametros->width(), forma->BoxPerspectiva->width());
  for (PanelImagen* p : {forma->BoxParametros, forma->BoxPerspectiva}) {
    EXPECT_EQ(p->Lienzo().Width(), lado);
    EXPECT_EQ(p->Lienzo().Height(), lado);
  }
  EXPECT_EQ(forma->BoxProy->Lienzo().Width(), gPanel.anchoProy);
  EXPECT_EQ(forma->BoxProy->Lienzo().Height(), gPanel.altoProy);
  EXPECT_NEAR(gPanel.altoProy, forma->BoxProy->height() * Ratio(), Ratio());
  EXPECT_EQ(gMundoGrafico->Width(), lado);
  // What the screen shows is the picture pixel for pixel: no scaling on the way.
  for (PanelImagen* p : {forma->BoxParametros, forma->BoxPerspectiva, forma->BoxProy}) {
    const QImage pantalla = p->grab().toImage();
    const QImage imagen = p->ComoQImage();
    // The projection panel's picture is one device column wider than its drawing area,
    // the widget one logical column: at a ratio above 1 the widget has a column more.
    ASSERT_GE(pantalla.width(), p->Lienzo().Width());
    ASSERT_LT(pantalla.width() - p->Lienzo().Width(), Ratio());
    int iguales = 0, muestras = 0;
    for (int y = 3; y < p->Lienzo().Height(); y += 7) {
      for (int x = 5; x < p->Lienzo().Width(); x += 11) {
        ++muestras;
        iguales += pantalla.pixel(x, y) == imagen.pixel(x, y) ? 1 : 0;
      }
    }
    EXPECT_EQ(iguales, muestras) << p->width();
  }
  // The figure fills the panel at any size as at the design's: 95 % framing.
  long dibujados = 0;
  for (uint32_t c : gMundoGrafico->Pixels()) dibujados += c != kColorBlanco ? 1 : 0;
  EXPECT_GT(dibujados, lado * lado / 10);
  EXPECT_FALSE(EnBlanco(forma->BoxParametros, gRectDib));
  EXPECT_FALSE(EnBlanco(forma->BoxProy, gRectProy));

  // Lines keep their width in screen points: a contour line crossing a row of the
  // parameter panel is as many device pixels wide as the ratio.
  const Imagen& param = forma->BoxParametros->Lienzo();
  int tramos = 0, corto = lado;
  for (int y : {lado / 3, lado / 2}) {
    int largo = 0;
    for (int x = 1; x < lado; ++x) {
      if (param.Pixel(x, y) != kColorBlanco) {
        ++largo;
      } else if (largo > 0) {
        ++tramos;
        corto = std::min(corto, largo);
        largo = 0;
      }
    }
  }
  EXPECT_GE(tramos, 4);
  EXPECT_GE(corto, Redondea(Ratio()));
}

TEST_P(PanelSizeTest, HoverReadsThePointUnderThePointer) {
  const QPoint p = PuntoDeSuperficie();
  ASSERT_GE(p.x(), 0);
  const QPoint q = Dispositivo(forma->BoxPerspectiva, p);
  vector2 uv;
  vector pos;
  ASSERT_TRUE(PuntoPicado(EnPunto(q), uv, pos));
  Raton(forma->BoxPerspectiva, QEvent::MouseMove, p, Qt::NoButton);
  QStringList l = Lineas();
  ASSERT_EQ(l.size(), 9) << forma->PanelCoordenadas->toPlainText().toStdString();
  EXPECT_EQ(l[0], Texto(uv[1]));
  EXPECT_EQ(l[1], Texto(uv[2]));
  EXPECT_EQ(l[2], Texto(pos[1]));
  EXPECT_TRUE(hayCruces);

  // In the parameter panel, the (u, v) of the pixel under the pointer.
  const QPoint r(forma->BoxParametros->width() / 3, forma->BoxParametros->height() / 4);
  const QPoint rq = Dispositivo(forma->BoxParametros, r);
  const vector2 esperado = DeVentanaParametrosAR2(rq.x(), rq.y());
  Raton(forma->BoxParametros, QEvent::MouseMove, r, Qt::NoButton);
  l = Lineas();
  ASSERT_EQ(l.size(), 9);
  EXPECT_EQ(l[0], Texto(esperado[1]));
  EXPECT_EQ(l[1], Texto(esperado[2]));
}

TEST_P(PanelSizeTest, AClickTracesThroughThePointUnderThePointer) {
  forma->FixMov->trigger();
  ASSERT_FALSE(movible);
  const QPoint p = PuntoDeSuperficie();
  ASSERT_GE(p.x(), 0);
  const std::vector<uint32_t> antes = Pixeles(forma->BoxPerspectiva);
  QTest::mouseClick(forma->BoxPerspectiva, Qt::LeftButton, {}, p);
  const std::vector<uint32_t> despues = Pixeles(forma->BoxPerspectiva);
  // The curves pass by the clicked pixel: pixels around it changed, within three pixels
  // of the design's layout.
  const QPoint q = Dispositivo(forma->BoxPerspectiva, p);
  const int radio = PixelesDeDisposicion(3), lado = gPanel.lado;
  int cambiados = 0;
  for (int y = q.y() - radio; y <= q.y() + radio; ++y) {
    for (int x = q.x() - radio; x <= q.x() + radio; ++x) {
      const size_t k = static_cast<size_t>(y) * static_cast<size_t>(lado) + static_cast<size_t>(x);
      cambiados += antes[k] != despues[k] ? 1 : 0;
    }
  }
  EXPECT_GT(cambiados, 0);
}

TEST_P(PanelSizeTest, DragsMoveTheViewWithThePointer) {
  PanelImagen* persp = forma->BoxPerspectiva;
  const QPoint desde(persp->width() / 2, persp->height() / 2);
  // Ctrl pans: the picture moves by the pointer's travel in device pixels.
  const extended qh = gDatos.qh, qv = gDatos.qv;
  const QPoint paso(persp->width() / 10, persp->height() / 20);
  Raton(persp, QEvent::MouseButtonPress, desde, Qt::LeftButton, Qt::ControlModifier);
  Raton(persp, QEvent::MouseMove, desde + paso, Qt::LeftButton, Qt::ControlModifier);
  Raton(persp, QEvent::MouseButtonRelease, desde + paso, Qt::NoButton, Qt::ControlModifier);
  const QPoint recorrido = Dispositivo(persp, desde + paso) - Dispositivo(persp, desde);
  EXPECT_EQ(gDatos.qh, qh - recorrido.x());
  EXPECT_EQ(gDatos.qv, qv - recorrido.y());

  // A step needs the travel of 15 pixels of the design's layout, whatever the size.
  const int umbral = PixelesDeDisposicion(15);
  int corto = 1;
  while (Dispositivo(persp, QPoint(corto + 1, 0)).x() <= umbral) ++corto;
  const vector n = gDatos.nPant;
  Raton(persp, QEvent::MouseButtonPress, desde, Qt::LeftButton);
  Raton(persp, QEvent::MouseMove, desde + QPoint(corto, 0), Qt::LeftButton);
  EXPECT_EQ(gDatos.nPant, n) << corto;
  Raton(persp, QEvent::MouseMove, desde + QPoint(corto + 1, 0), Qt::LeftButton);
  EXPECT_NE(gDatos.nPant, n);
  Raton(persp, QEvent::MouseButtonRelease, desde + QPoint(corto + 1, 0), Qt::NoButton);
}

TEST_P(PanelSizeTest, TheJoystickTurnsByThePointsOfItsSphere) {
  // The sphere keeps its 100 pixels: the same gesture gives the same direction.
  const QPoint a(50, 30), b(70, 40);
  const DatosJoyStick inicio = gJoyStick;
  TrasladaJoyStick(VectorUnitarioSennalado(Punto{a.x(), a.y()}), VectorUnitarioSennalado(Punto{b.x(), b.y()}));
  const vector esperado = gJoyStick.vectores[1];
  gJoyStick = inicio;
  Raton(forma->BoxEsfera, QEvent::MouseButtonPress, a, Qt::LeftButton);
  Raton(forma->BoxEsfera, QEvent::MouseMove, b, Qt::LeftButton);
  Raton(forma->BoxEsfera, QEvent::MouseButtonRelease, b, Qt::NoButton);
  EXPECT_EQ(gJoyStick.vectores[1], esperado);
  EXPECT_EQ(forma->BoxEsfera->size(), QSize(100, 100));

  // Its picture is at device size like the other panels', shown unscaled, and is the
  // 100-pixel drawing enlarged: the same sphere, with lines as wide as the ratio.
  const int lado = Redondea(100 * Ratio());
  const Imagen& esfera = forma->BoxEsfera->Lienzo();
  ASSERT_EQ(esfera.Width(), lado);
  ASSERT_EQ(esfera.Height(), lado);
  const QImage pantalla = forma->BoxEsfera->grab().toImage();
  ASSERT_EQ(pantalla.size(), QSize(lado, lado));
  const QImage imagen = forma->BoxEsfera->ComoQImage();
  for (int y = 0; y < lado; ++y) {
    for (int x = 0; x < lado; ++x) ASSERT_EQ(pantalla.pixel(x, y), imagen.pixel(x, y)) << x << " " << y;
  }
  Imagen chica(100, 100);
  PintaJoyStick(chica);
  int grises = 0, coinciden = 0;
  for (int y = 0; y < lado; ++y) {
    for (int x = 0; x < lado; ++x) {
      if (esfera.Pixel(x, y) == kColorBlanco) continue;
      ++grises;
      const QPointF c = Logico(forma->BoxEsfera, {x, y});
      const int xc = Trunca(c.x()), yc = Trunca(c.y());
      // Within a pixel of the small drawing's lines.
      bool cerca = false;
      for (int dy = -1; dy <= 1 && !cerca; ++dy) {
        for (int dx = -1; dx <= 1 && !cerca; ++dx) {
          const int xx = xc + dx, yy = yc + dy;
          cerca = xx >= 0 && yy >= 0 && xx < 100 && yy < 100 && chica.Pixel(xx, yy) != kColorBlanco;
        }
      }
      coinciden += cerca ? 1 : 0;
    }
  }
  EXPECT_EQ(coinciden, grises);
  // The outline crosses the middle row twice, each time as wide as the ratio.
  const uint32_t gris = (*gPaleta)[cGrisMedio];
  int tramos = 0, corto = lado;
  for (int x = 0, largo = 0; x <= lado; ++x) {
    if (x < lado && esfera.Pixel(x, lado / 2) == gris) {
      ++largo;
    } else if (largo > 0) {
      ++tramos;
      corto = std::min(corto, largo);
      largo = 0;
    }
  }
  EXPECT_GE(tramos, 2);
  EXPECT_GE(corto, Redondea(Ratio()));
}

TEST_P(PanelSizeTest, ResetViewRestoresTheFramingOfDrawItAtThisSize) {
  // New data are framed at the present size.
  forma->elPanelDensidad->setText("40");
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  const DatosSuperficie enmarcada = gDatos;
  const std::vector<uint32_t> dibujada = Pixeles(forma->BoxPerspectiva);
  PanelImagen* persp = forma->BoxPerspectiva;
  const QPoint desde(persp->width() / 3, persp->height() / 2);
  Raton(persp, QEvent::MouseButtonPress, desde, Qt::LeftButton);
  for (int k = 1; k <= 3; ++k) Raton(persp, QEvent::MouseMove, desde + QPoint(k * persp->width() / 12, 0), Qt::LeftButton);
  Raton(persp, QEvent::MouseButtonRelease, desde + QPoint(persp->width() / 4, 0), Qt::NoButton);
  ASSERT_NE(gDatos.nPant, enmarcada.nPant);
  forma->ResetView1->trigger();
  EXPECT_EQ(gDatos.nPant, enmarcada.nPant);
  EXPECT_EQ(gDatos.c0, enmarcada.c0);
  EXPECT_EQ(gDatos.qh, enmarcada.qh);
  EXPECT_EQ(gDatos.qv, enmarcada.qv);
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), dibujada);
}

TEST_P(PanelSizeTest, ANewSizeWaitsForTheEndOfADrag) {
  PanelImagen* persp = forma->BoxPerspectiva;
  const int lado = gPanel.lado;
  const QPoint desde(persp->width() / 2, persp->height() / 2);
  Raton(persp, QEvent::MouseButtonPress, desde, Qt::LeftButton);
  Raton(persp, QEvent::MouseMove, desde + QPoint(persp->width() / 8, 0), Qt::LeftButton);
  const QSize marco = forma->size() - forma->centralWidget()->size();
  forma->resize(QSize(900, 760) + marco);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(forma->TamanoPendiente());
  EXPECT_EQ(gPanel.lado, lado);
  EXPECT_EQ(persp->Lienzo().Width(), lado);
  // The drag goes on in the pictures it started with.
  Raton(persp, QEvent::MouseMove, desde + QPoint(persp->width() / 4, 5), Qt::LeftButton);
  EXPECT_EQ(gMundoGrafico->Width(), lado);
  Raton(persp, QEvent::MouseButtonRelease, desde + QPoint(persp->width() / 4, 5), Qt::NoButton);
  EXPECT_FALSE(forma->TamanoPendiente());
  const int nuevo = Redondea(persp->width() * Ratio());
  EXPECT_NE(nuevo, lado);
  EXPECT_EQ(gPanel.lado, nuevo);
  EXPECT_EQ(persp->Lienzo().Width(), nuevo);
  EXPECT_FALSE(EnBlanco(persp, gRectDib));
}

TEST_P(PanelSizeTest, ANewSizeWaitsForTheEndOfATrace) {
  forma->FixMov->trigger();
  forma->CurvatureLines1->trigger();
  const QPoint p = PuntoDeSuperficie();
  ASSERT_GE(p.x(), 0);
  const int lado = gPanel.lado;
  bool esperaba = false;
  int anchoDurante = 0;
  const QSize marco = forma->size() - forma->centralWidget()->size();
  // Inside the trace's event pump: the window is resized, its events run.
  QTimer::singleShot(0, forma.get(), [&] {
    forma->resize(QSize(900, 760) + marco);
    QApplication::processEvents();
    esperaba = forma->TamanoPendiente() && gCalculando;
    anchoDurante = forma->BoxPerspectiva->Lienzo().Width();
  });
  QTest::mouseClick(forma->BoxPerspectiva, Qt::LeftButton, {}, p);
  EXPECT_TRUE(esperaba);
  EXPECT_EQ(anchoDurante, lado);
  EXPECT_FALSE(gCalculando);
  EXPECT_FALSE(forma->TamanoPendiente());
  const int nuevo = Redondea(forma->BoxPerspectiva->width() * Ratio());
  EXPECT_EQ(gPanel.lado, nuevo);
  EXPECT_EQ(forma->BoxPerspectiva->Lienzo().Width(), nuevo);
}

TEST_P(PanelSizeTest, ATinyWindowDrawsNothingAndComesBack) {
  // Panels under 50 device pixels: nothing is drawn, no pointer event reaches the core.
  Redimensiona(QSize(400, 316 + 20));
  ASSERT_LT(forma->BoxPerspectiva->width() * Ratio(), kLadoMinimo);
  for (PanelImagen* p : {forma->BoxParametros, forma->BoxPerspectiva, forma->BoxProy}) EXPECT_TRUE(p->Vacio());
  forma->PanelCoordenadas->clear();
  Raton(forma->BoxPerspectiva, QEvent::MouseMove, {5, 5}, Qt::NoButton);
  Raton(forma->BoxParametros, QEvent::MouseMove, {5, 5}, Qt::NoButton);
  EXPECT_TRUE(forma->PanelCoordenadas->toPlainText().isEmpty());
  forma->grab();
  // New data are still read and drawn; the panels show them once the window grows.
  forma->elPanelDensidad->setText("30");
  PulsaDibujar();
  EXPECT_TRUE(yaDibujado);
  Redimensiona(GetParam());
  for (PanelImagen* p : {forma->BoxParametros, forma->BoxPerspectiva, forma->BoxProy}) EXPECT_FALSE(p->Vacio());
  EXPECT_EQ(gPanel.lado, Redondea(forma->BoxPerspectiva->width() * Ratio()));
  EXPECT_FALSE(EnBlanco(forma->BoxPerspectiva, gRectDib));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelSizeTest, ::testing::Values(QSize(715, 710), QSize(1400, 1000)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                           return "Client" + std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace ondivex
