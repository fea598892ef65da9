// The questions the document commands ask the user: which file to open or save into,
// whether an existing file may be replaced, and what to do with unsaved changes. The form
// asks them through this interface, so that tests can answer them.
#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace ondivex {

class DialogosDocumento {
 public:
  enum class Respuesta { Guardar, Descartar, Cancelar };

  virtual ~DialogosDocumento() = default;
  // A document to open, chosen from `carpeta` under the filter "Ondivex (*.ovx)" (the file
  // must exist); empty when the user cancels.
  virtual QString NombreParaAbrir(QWidget* padre, const QString& carpeta) = 0;
  // A file to save into, starting at `propuesto`; empty when the user cancels. The
  // dialog itself neither adds an extension nor asks before replacing.
  virtual QString NombreParaGuardar(QWidget* padre, const QString& propuesto) = 0;
  // True when the existing file `ruta` may be replaced.
  virtual bool ConfirmaReemplazo(QWidget* padre, const QString& ruta) = 0;
  // Save, Discard or Cancel for the unsaved changes of the document called `nombre`.
  virtual Respuesta PreguntaCambios(QWidget* padre, const QString& nombre) = 0;
};

// The toolkit's file dialogs and message boxes.
std::unique_ptr<DialogosDocumento> DialogosDelSistema();

}  // namespace ondivex
