// The real main form over a freshly initialised world, with helpers to type, press
// "Draw It", read the panels and map between a panel's points and its pictures' pixels.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/numeric.h"
#include "core/raster_picture.h"
#include "geometry/picking.h"
#include "window/superficie.h"
#include "../core/write_limit.h"

namespace ondivex {

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    forma = std::make_unique<TSuperficie>();
    Superficie = forma.get();
    forma->GestionaMenus();
    forma->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
  }
  void TearDown() override {
    forma.reset();
    Liquidacion();
  }

  void PulsaDibujar() { QTest::mouseClick(forma->Dibujar, Qt::LeftButton); }
  std::string Informacion() const { return forma->ElPanelInformacion->toPlainText().toStdString(); }
  static std::vector<uint32_t> Pixeles(const PanelImagen* panel) { return panel->Lienzo().Pixels(); }
  // True when every pixel of the drawing rectangle of the panel is white.
  static bool EnBlanco(const PanelImagen* panel, const Rectangulo& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (panel->Lienzo().Pixel(x, y) != kColorBlanco) return false;
      }
    }
    return true;
  }
  // A panel's picture is in device pixels, its pointer events in logical points (the
  // widget's coordinates: device pixels over the device pixel ratio). The pixel of the
  // picture under a logical point, rounded as the panels round a pointer's position:
  static QPoint Dispositivo(const QWidget* panel, QPointF punto) {
    const extended ratio = panel->devicePixelRatioF();
    return {Redondea(extended(punto.x()) * ratio), Redondea(extended(punto.y()) * ratio)};
  }
  // and the logical point over a pixel of the picture: a pointer event given there
  // reaches the core at that pixel.
  static QPointF Logico(const QWidget* panel, QPoint pixel) {
    const qreal ratio = panel->devicePixelRatioF();
    return {pixel.x() / ratio, pixel.y() / ratio};
  }
  static Punto EnPunto(QPoint pixel) { return {pixel.x(), pixel.y()}; }
  // The first logical point of the perspective panel, row by row over x and y in
  // [desde, hasta) in steps of `paso`, over a point of the surface that `acepta` (any
  // point when not given); (-1, -1) when there is none.
  QPoint PuntoDeSuperficie(int desde, int hasta, int paso,
                           const std::function<bool(const vector2&)>& acepta = {}) const {
    for (int y = desde; y < hasta; y += paso) {
      for (int x = desde; x < hasta; x += paso) {
        vector2 uv;
        vector pos;
        if (PuntoPicado(EnPunto(Dispositivo(forma->BoxPerspectiva, QPoint(x, y))), uv, pos) && (!acepta || acepta(uv))) {
          return {x, y};
        }
      }
    }
    return {-1, -1};
  }
  // The whole of a panel's picture.
  static Rectangulo Todo(const PanelImagen* panel) { return {0, 0, panel->Lienzo().Width(), panel->Lienzo().Height()}; }
  static long Cuenta(const std::vector<uint32_t>& pixels, uint32_t color) {
    long n = 0;
    for (uint32_t p : pixels) n += p == color ? 1 : 0;
    return n;
  }

  // Runs `accion` on this form in a child process whose files may not grow beyond
  // `bytes`, as on a full disk (a write past the limit fails, no signal), and returns
  // what `accion` returned there: the state the test must see (messages, flags).
  static std::string ConLimiteDeEscritura(rlim_t bytes, const std::function<std::string()>& accion) {
    return ConLimiteEnHijo(bytes, accion);
  }

  std::unique_ptr<TSuperficie> forma;
};

}  // namespace ondivex
