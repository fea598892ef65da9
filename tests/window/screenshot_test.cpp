#include <QDir>
#include <QImage>
#include <QPixmap>

#include <cstdlib>

#include "form_fixture.h"

namespace ondivex {
namespace {

using ScreenshotTest = FormFixture;

// The form as it looks after "Draw It" on the default surface. Set
// ONDIVEX_SCREENSHOT to a file name to keep the picture (the README's one is
// docs/screenshot.png).
TEST_F(ScreenshotTest, FormAfterDrawingTheDefaultSurface) {
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  QApplication::processEvents();
  const QImage imagen = forma->grab().toImage();
  // The picture is in device pixels, as the screen shows the form (at a fractional
  // ratio the last device column is a part of a point).
  EXPECT_EQ(imagen.devicePixelRatio(), forma->devicePixelRatioF());
  ASSERT_NEAR(imagen.deviceIndependentSize().width(), forma->width(), 0.5);
  EXPECT_EQ(forma->width(), 715);
  EXPECT_GT(imagen.deviceIndependentSize().height(), 668) << "the client area and the menu bar";
  // The perspective panel on screen shows the panel's picture.
  const QPoint origen = Dispositivo(forma.get(), forma->BoxPerspectiva->mapTo(forma.get(), QPoint(0, 0)));
  const Imagen& persp = forma->BoxPerspectiva->Lienzo();
  int iguales = 0;
  for (int k = 0; k < 50; ++k) {
    const QPoint d = Dispositivo(forma->BoxPerspectiva, QPoint(20 + 6 * k, 30 + 5 * k));
    const int x = d.x(), y = d.y();
    const uint32_t c = persp.Pixel(x, y);
    iguales += imagen.pixel(origen.x() + x, origen.y() + y) ==
                       qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF))
                   ? 1
                   : 0;
  }
  EXPECT_EQ(iguales, 50);
  if (const char* destino = std::getenv("ONDIVEX_SCREENSHOT")) {
    EXPECT_TRUE(imagen.save(QString::fromLocal8Bit(destino), "PNG")) << destino;
  }
}

}  // namespace
}  // namespace ondivex
