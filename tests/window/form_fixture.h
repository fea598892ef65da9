// The real main form over a freshly initialised world, with helpers to type, press
// "Draw It" and read the panels.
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
#include "core/raster_picture.h"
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
