// Start-up and shut-down of the program Ondivex: the shared state and its stores,
// the parser's and the contour's tables, the main form (with the document named on the
// command line), the event loop; at the end the stores are released in reverse order.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

#include "contour/tracer.h"
#include "core/global.h"
#include "formula/text_reduction.h"
#include "window/superficie.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Ondivex");
  QApplication::setApplicationDisplayName("Ondivex");
  // The icon installed with the program, when the desktop's icon theme has it.
  QApplication::setWindowIcon(QIcon::fromTheme("ondivex"));

  if (!ondivex::Inicializa()) {
    QMessageBox::critical(nullptr, "Ondivex",
                          "Ondivex cannot start: there is not enough memory for its picture stores.");
    ondivex::Liquidacion();
    return 1;
  }
  ondivex::InitializeParser();
  ondivex::InicializaSenCosProp();

  int code = 0;
  {
    ondivex::TSuperficie forma;
    ondivex::Superficie = &forma;
    forma.GestionaMenus();
    forma.show();
    // "Ondivex FILE.ovx", as a file manager starts it: the document opens as Open does.
    const QStringList argumentos = QApplication::arguments();
    if (argumentos.size() > 1) {
      const QUrl url(argumentos[1]);
      forma.AbreDocumento(url.isLocalFile() ? url.toLocalFile() : argumentos[1]);
    }
    code = QApplication::exec();
  }
  ondivex::textoF1.clear();
  ondivex::textoF2.clear();
  ondivex::textoF3.clear();
  ondivex::Liquidacion();
  return code;
}
