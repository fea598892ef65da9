// What the form asks of the desktop: message boxes, file dialogs and the default
// printer. The form reaches them only through ElEscritorio(), so that tests can install
// their own answers with SetEscritorio.
#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QUrl;
class QWidget;

namespace ondivex {

class Escritorio {
 public:
  virtual ~Escritorio() = default;
  // Shows `texto` in a message box titled "Ondivex" and waits for its OK.
  virtual void Mensaje(QWidget* padre, const QString& texto);
  // Asks for the name of a file to write (confirming before replacing one); "" when
  // the user cancels. `filtro` in the file dialog's form, "PDF files (*.pdf)".
  virtual QString ArchivoParaGuardar(QWidget* padre, const QString& titulo, const QString& sugerido,
                                     const QString& filtro);
  // True when the existing file `ruta` may be replaced (asked when a suffix added to the
  // name the save dialog gave names a file the dialog did not ask about).
  virtual bool ConfirmaReemplazo(QWidget* padre, const QString& ruta);
  // Asks the width in pixels of a saved picture (from `minimo` to `maximo`, starting at
  // `ancho`) and whether its edges are smoothed; false when the user cancels.
  virtual bool OpcionesDeImagen(QWidget* padre, int minimo, int maximo, int& ancho, bool& suavizado);
  // A printer set up for the system's default printer at its full resolution, or null
  // when no default printer is selected.
  virtual std::unique_ptr<QPrinter> ImpresoraPorDefecto();
  // Opens `url` (a local file) in the desktop's browser; false when nothing could.
  virtual bool AbreEnNavegador(const QUrl& url);
};

// The installed desktop, or the real one.
Escritorio& ElEscritorio();
// Installs `escritorio` (nullptr restores the real one). The caller keeps ownership.
void SetEscritorio(Escritorio* escritorio);

}  // namespace ondivex
