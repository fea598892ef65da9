// Start-up and shut-down of the program Ondivex.
#include <QApplication>
#include <QWidget>

#include <cstdio>

#include "core/global.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Ondivex");
  if (!ondivex::Inicializa()) {
    std::fprintf(stderr, "Ondivex: not enough memory for its picture stores.\n");
    ondivex::Liquidacion();
    return 1;
  }
  QWidget window;
  window.setWindowTitle("Ondivex");
  window.setFixedSize(715, 668);
  window.show();
  const int code = QApplication::exec();
  ondivex::Liquidacion();
  return code;
}
