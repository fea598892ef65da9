// A size given at start (-qwindowgeometry WIDTHxHEIGHT) is kept when the document opened
// at start has parameters: the window grows from that size by the slider rows, not from
// the design's size. On X the window system applies such a size after show() has
// returned, while the document is already being opened; off screen it is applied at once
// and there is nothing to see. So this test runs only when the build runs it on X
// (xvfb-run, QT_QPA_PLATFORM=xcb) with -qwindowgeometry and ONDIVEX_START_GEOMETRY
// naming the same size.
#include <QDir>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "core/global.h"
#include "window/superficie.h"

namespace ondivex {
namespace {

TEST(StartGeometryTest, ADocumentWithParametersOpenedAtStartKeepsTheGivenSize) {
  const QSize dada = [] {
    const QStringList partes = qEnvironmentVariable("ONDIVEX_START_GEOMETRY").split('x');
    return partes.size() == 2 ? QSize(partes[0].toInt(), partes[1].toInt()) : QSize();
  }();
  if (QGuiApplication::platformName() != "xcb" || dada.isEmpty()) {
    GTEST_SKIP() << "runs on X with -qwindowgeometry WxH and ONDIVEX_START_GEOMETRY=WxH";
  }
  ASSERT_TRUE(Inicializa());
  {
    TSuperficie forma;
    Superficie = &forma;
    forma.GestionaMenus();
    forma.show();
    // As the program starts with a document: it opens right after show().
    ASSERT_TRUE(forma.AbreDocumento(QDir(TSuperficie::CarpetaEjemplos()).filePath("torus-tube-radius.ovx")));
    ASSERT_GT(forma.AltoPanelParametros(), 0) << "the document has a parameter";
    const QSize esperado(dada.width(), dada.height() + forma.AltoPanelParametros());
    // The window system's answers arrive as events; once the size is reached it stays.
    EXPECT_TRUE(QTest::qWaitFor([&] { return forma.size() == esperado; }, 5000))
        << forma.width() << "x" << forma.height() << " instead of " << esperado.width() << "x" << esperado.height();
    QTest::qWait(300);
    EXPECT_EQ(forma.size(), esperado);
    // The panels have the room of the given size: wider than the design's 352.
    EXPECT_GT(forma.BoxPerspectiva->width(), 352);
  }
  Liquidacion();
}

}  // namespace
}  // namespace ondivex
