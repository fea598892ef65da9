// Start-up and shut-down of the program Ondivex: the shared state and its stores,
// the parser's and the contour's tables, the main form (with the document named on the
// command line), the event loop; at the end the stores are released in reverse order.
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

#include "contour/tracer.h"
#include "core/global.h"
#include "core/program_help.h"
#include "formula/text_reduction.h"
#include "window/superficie.h"

namespace {

// The program's own options: one --help line each.
constexpr ondivex::OpcionAyuda kOpciones[] = {
    {"FILE.ovx", "", "open the document FILE.ovx at start, as File > Open does"},
};

// The options of Qt that matter most here (Qt takes them, with one dash or two).
constexpr ondivex::OpcionAyuda kOpcionesQt[] = {
    {"-platform", "NAME", "the window system: xcb, wayland, or offscreen (no display)"},
    {"-display", "NAME", "the X display to use"},
    {"-style", "NAME", "the widget style (Fusion, Windows)"},
    {"-qwindowgeometry", "GEOMETRY", "the main window's size and place, as WIDTHxHEIGHT+X+Y"},
    {"-reverse", "", "lay the window out from right to left"},
};

std::string Ayuda() {
  return ondivex::TextoAyuda(
      "Ondivex", "[FILE.ovx] [OPTION]...",
      "Study a parametric surface x(u,v), y(u,v), z(u,v): its shaded picture with cast shadows,\n"
      "its apparent contour for a projection direction, the point under the pointer and the\n"
      "coordinate lines, lines of curvature and asymptotic lines through it.",
      {kOpciones, ondivex::OpcionesComunes(), kOpcionesQt},
      "Help > Manual opens the manual (installed as /usr/share/doc/ondivex/manual.html) in the\n"
      "desktop's browser.");
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version need no display: they are answered before the window system starts.
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--help") == 0 || std::strcmp(argv[a], "--version") == 0) {
      std::fputs((argv[a][2] == 'h' ? Ayuda() : ondivex::TextoVersion("Ondivex")).c_str(), stdout);
      return 0;
    }
  }
  QApplication app(argc, argv);
  // What Qt did not take is the document; any other option is refused.
  for (const QString& argumento : QApplication::arguments().mid(1)) {
    if (argumento.startsWith('-')) {
      std::fprintf(stderr, "Ondivex: unknown option %s (--help lists the options)\n", qPrintable(argumento));
      return 2;
    }
  }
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
