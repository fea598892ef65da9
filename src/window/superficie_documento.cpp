// The document commands: Save, Save As and Open, the example documents, the window
// title and the question about unsaved changes when the window closes.
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <string_view>

#include "core/document.h"
#include "core/global.h"
#include "core/numeric.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/parameters.h"
#include "orient/joystick.h"
#include "window/escritura_segura.h"
#include "window/superficie.h"

namespace ondivex {

namespace {

constexpr const char* kFiltro = "Ondivex (*.ovx)";
constexpr const char* kExtension = "ovx";

class DialogosQt : public DialogosDocumento {
 public:
  QString NombreParaAbrir(QWidget* padre, const QString& carpeta) override {
    return QFileDialog::getOpenFileName(padre, "Open", carpeta, kFiltro);
  }
  QString NombreParaGuardar(QWidget* padre, const QString& propuesto) override {
    return QFileDialog::getSaveFileName(padre, "Save As", propuesto, kFiltro, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
  }
  bool ConfirmaReemplazo(QWidget* padre, const QString& ruta) override {
    return QMessageBox::question(padre, "Save As",
                                 QString("\u201C%1\u201D already exists.\nDo you want to replace it?")
                                     .arg(QFileInfo(ruta).fileName()),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  }
  Respuesta PreguntaCambios(QWidget* padre, const QString& nombre) override {
    QMessageBox caja(QMessageBox::Warning, "Ondivex",
                     QString("The document \u201C%1\u201D has unsaved changes.").arg(nombre),
                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, padre);
    caja.setInformativeText("Do you want to save them?");
    caja.setDefaultButton(QMessageBox::Save);
    switch (caja.exec()) {
      case QMessageBox::Save: return Respuesta::Guardar;
      case QMessageBox::Discard: return Respuesta::Descartar;
      default: return Respuesta::Cancelar;
    }
  }
};

// "torus.ovx" for a document, "Klein bottle" for klein-bottle.ovx in the examples.
QString NombreDeEjemplo(const QFileInfo& archivo) {
  QString nombre = archivo.completeBaseName().replace('-', ' ');
  if (!nombre.isEmpty()) nombre[0] = nombre[0].toUpper();
  return nombre;
}

}  // namespace

std::unique_ptr<DialogosDocumento> DialogosDelSistema() { return std::make_unique<DialogosQt>(); }

void TSuperficie::PonDialogos(std::unique_ptr<DialogosDocumento> dialogos) { dialogos_ = std::move(dialogos); }

void TSuperficie::CreaMenuDocumentos() {
  dialogos_ = DialogosDelSistema();
  connect(Open1, &QAction::triggered, this, [this] { Abrir(); });
  connect(Save, &QAction::triggered, this, [this] { Guarda(); });
  connect(SaveAs1, &QAction::triggered, this, [this] { GuardaComo(); });

  Ejemplos = new QMenu("Examples", this);
  Archivo->insertMenu(Save, Ejemplos);
  const QDir carpeta(CarpetaEjemplos());
  const QFileInfoList archivos =
      carpeta.entryInfoList({QString("*.") + kExtension}, QDir::Files | QDir::Readable, QDir::Name);
  for (const QFileInfo& archivo : archivos) {
    const QString ruta = archivo.absoluteFilePath(), nombre = NombreDeEjemplo(archivo);
    connect(Ejemplos->addAction(nombre), &QAction::triggered, this, [this, ruta, nombre] {
      if (gCalculando || !PuedeDescartar()) return;
      AbreDocumento(ruta, nombre);
    });
  }
  Ejemplos->setEnabled(!archivos.isEmpty());
}

QString TSuperficie::CarpetaEjemplos() {
  // Installed: beside the program's share folder; in a build tree: the sources' folder.
  const QString instalada = QDir(QCoreApplication::applicationDirPath()).filePath(ONDIVEX_EXAMPLES_INSTALLED);
  if (QFileInfo(instalada).isDir()) return QDir::cleanPath(instalada);
  return ONDIVEX_EXAMPLES_SOURCE;
}

// ---- saving -------------------------------------------------------------------------

bool TSuperficie::EscribeDocumento(const QString& ruta) {
  GuardaTextos();
  const std::string texto = TextoDocumento(*gAGuardar);
  // The document is written beside the old one and replaces it only when complete.
  const QString error =
      EscribeArchivoEntero(ruta, QByteArray(texto.data(), static_cast<qsizetype>(texto.size())));
  if (!error.isEmpty()) {
    const QString mensaje = QString("The document was not saved to \u201C%1\u201D: %2. Any file already there "
                                    "is unchanged.")
                                .arg(QDir::toNativeSeparators(ruta), error);
    ElPanelInformacion->setPlainText(mensaje);
    return false;
  }
  gNombreArchivo = ruta.toStdString();
  nombreEjemplo_.clear();
  sucia = false;
  ActualizaTitulo();
  return true;
}

void TSuperficie::Guarda() {
  if (!yaDibujado || gCalculando) return;
  // A document with no file yet (a new drawing, an example) asks for a name, changed
  // or not; a saved one is written only when it has changed.
  if (gNombreArchivo.empty()) {
    PideNombreYGuarda();
  } else if (sucia) {
    EscribeDocumento(QString::fromStdString(gNombreArchivo));
  }
}

void TSuperficie::GuardaComo() { PideNombreYGuarda(); }

bool TSuperficie::PideNombreYGuarda() {
  if (!yaDibujado || gCalculando) return false;
  QString propuesto = QString::fromStdString(gNombreArchivo);
  if (propuesto.isEmpty()) {
    const QString nombre = nombreEjemplo_.isEmpty() ? QString("untitled") : nombreEjemplo_.toLower().replace(' ', '-');
    propuesto = QDir::home().filePath(nombre + "." + kExtension);
  }
  for (;;) {
    QString ruta = dialogos_->NombreParaGuardar(this, propuesto);
    if (ruta.isEmpty()) return false;
    if (QFileInfo(ruta).suffix().isEmpty()) ruta += QString(".") + kExtension;
    if (QFileInfo::exists(ruta) && !dialogos_->ConfirmaReemplazo(this, ruta)) {
      propuesto = ruta;  // back to the dialog, as when the user says no there
      continue;
    }
    return EscribeDocumento(ruta);
  }
}

// ---- opening ------------------------------------------------------------------------

void TSuperficie::Abrir() {
  if (gCalculando || !PuedeDescartar()) return;
  const QString actual = QString::fromStdString(gNombreArchivo);
  const QString carpeta = actual.isEmpty() ? QDir::currentPath() : QFileInfo(actual).absolutePath();
  QString ruta;
  do {
    ruta = dialogos_->NombreParaAbrir(this, carpeta);
    if (ruta.isEmpty()) return;
  } while (QFileInfo(ruta).suffix().compare(kExtension, Qt::CaseInsensitive) != 0);
  AbreDocumento(ruta);
}

namespace {

// The first line of a document that does not draw whose own content is at fault (a
// formula that does not compile, a number that is not one, a minimum not below its
// maximum, a zero vector), 0-based; -1 when the lines are sound one by one (the figure
// itself was refused).
int32_t LineaQueFalla(const LineasDocumento& lineas) {
  for (int32_t k = 0; k < 3; ++k) {
    FunctionAsArray f;
    if (!CompilaFormulaSuperficie(lineas[static_cast<std::size_t>(k)], f).empty()) return k;
  }
  extended valores[kLineasDocumento] = {};
  for (int32_t k = 3; k < kLineasDocumento; ++k) {
    extended& v = valores[k];
    const std::string& l = lineas[static_cast<std::size_t>(k)];
    if (!(k < 7 ? LeeLimite(l, v) : LeeCampoConstante(l, v)).empty() || !EsFinito(v)) return k;
    if ((k == 4 || k == 6) && !(valores[k - 1] < v)) return k;
  }
  if (valores[8] == 0 && valores[9] == 0 && valores[10] == 0) return 8;
  return -1;
}

}  // namespace

bool TSuperficie::AbreDocumento(const QString& ruta, const QString& ejemplo) {
  if (gCalculando || !gAGuardar) return false;
  QFile archivo(ruta);
  QByteArray bytes;
  if (archivo.open(QIODevice::ReadOnly)) bytes = archivo.read(static_cast<qint64>(kBytesMaximosDocumento));
  if (archivo.error() != QFileDevice::NoError) {
    ElPanelInformacion->setPlainText(QString("The document \u201C%1\u201D cannot be read: %2.")
                                         .arg(QDir::toNativeSeparators(ruta), archivo.errorString()));
    return false;
  }
  LineasDocumento lineas;
  std::vector<std::string> resto;
  const std::string mensaje =
      LeeDocumento(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), lineas, &resto);
  if (!mensaje.empty()) {
    ElPanelInformacion->setPlainText(QString::fromStdString(mensaje));
    return false;
  }

  // The lines go into the fields (where a document that does not draw can be mended),
  // but the document becomes the one being edited only once it has drawn.
  QLineEdit* campos[kLineasDocumento] = {elPanelTextoX, elPanelTextoY, elPanelTextoZ, elPanelUMin,
                                          elPanelUMax,   elPanelVMin,   elPanelVMax,   elPanelDensidad,
                                          elPanelJoy1,   elPanelJoy2,   elPanelJoy3};
  for (int k = 0; k < kLineasDocumento; ++k) {
    campos[k]->setText(QString::fromStdString(lineas[k]));
    // A long formula shows its start, not its end.
    campos[k]->setCursorPosition(0);
  }
  const QString nombre = ejemplo.isEmpty() ? QFileInfo(ruta).fileName() : ejemplo;
  // The parameters' values and ranges come before the drawing that uses them; a
  // document that does not open gives back those of the drawing shown.
  std::array<Parametro, kNumParametros> parametros = gParametros;
  const std::array<Parametro, kNumParametros> parametrosAntes = gParametros;
  uint32_t hayParametros = 0;
  if (const std::string m = LeeParametrosDocumento(resto, parametros, hayParametros); !m.empty()) {
    ElPanelInformacion->setPlainText(QString("The document “%1” was not opened: %2").arg(nombre, QString::fromStdString(m)));
    return false;
  }
  gParametros = parametros;
  // A document's vector rebuilds the frame, whatever the fields said before.
  lecturaJoy_.valida = false;
  if (!Dibujala()) {
    gParametros = parametrosAntes;
    const int32_t linea = LineaQueFalla(lineas);
    const QString donde = linea < 0 ? QString()
                                    : QString(", line %1 (%2)").arg(linea + 1).arg(kContenidoLinea[static_cast<std::size_t>(linea)]);
    ElPanelInformacion->setPlainText(QString("The document \u201C%1\u201D was not opened%2: %3")
                                         .arg(nombre, donde, ElPanelInformacion->toPlainText()));
    return false;
  }

  gNombreArchivo = ejemplo.isEmpty() ? QFileInfo(ruta).absoluteFilePath().toStdString() : std::string();
  nombreEjemplo_ = ejemplo;
  gAGuardar->assign(lineas.begin(), lineas.end());
  // The projection plane's axes a drag had turned, around the vector just read.
  vector eje1, eje2;
  bool hayEjes = false;
  const std::string aviso = LeeEjesDocumento(resto, eje1, eje2, hayEjes);
  if (hayEjes && RestauraEjes(eje1, eje2)) {
    PintaJoyStick(BoxEsfera->Lienzo(), BoxEsfera->Ratio());
    RetrazaContorno();
  } else if (!aviso.empty() || hayEjes) {
    ElPanelInformacion->setPlainText(
        QString::fromStdString(aviso.empty() ? "The projection plane's axes in the document do not fit its vector."
                                             : aviso) +
        " The projection frame was rebuilt from the vector.");
  }
  // Fields the figure shown already had keep its drawing: the document's values draw now.
  bool otrosValores = false;
  for (int k = 0; k < kNumParametros; ++k) otrosValores = otrosValores || parametros[k].valor != parametrosAntes[k].valor;
  if (otrosValores && (ParametrosEnUso() & hayParametros) != 0) DibujaParametros(true);
  sucia = false;
  GestionaMenus();
  ActualizaTitulo();
  return true;
}

// ---- unsaved changes and the title ------------------------------------------------

bool TSuperficie::PuedeDescartar() {
  // Nothing drawn yet is nothing to lose.
  if (!sucia || !HayDocumento()) return true;
  const QString nombre = gNombreArchivo.empty() ? (nombreEjemplo_.isEmpty() ? QString("Untitled") : nombreEjemplo_)
                                                : QFileInfo(QString::fromStdString(gNombreArchivo)).fileName();
  switch (dialogos_->PreguntaCambios(this, nombre)) {
    case DialogosDocumento::Respuesta::Guardar:
      Guarda();
      return !sucia;
    case DialogosDocumento::Respuesta::Descartar:
      return true;
    case DialogosDocumento::Respuesta::Cancelar:
      break;
  }
  return false;
}

void TSuperficie::closeEvent(QCloseEvent* event) {
  // During a trace the close waits for it to end, then asks.
  if (!AplazaCierre() && PuedeDescartar()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TSuperficie::ActualizaTitulo() {
  QString nombre;
  if (!gNombreArchivo.empty()) {
    nombre = QFileInfo(QString::fromStdString(gNombreArchivo)).fileName();
  } else if (!nombreEjemplo_.isEmpty()) {
    nombre = nombreEjemplo_;
  } else if (HayDocumento()) {
    nombre = "Untitled";
  }
  setWindowTitle(nombre.isEmpty() ? QString("Ondivex") : nombre + "[*]");
  setWindowModified(!nombre.isEmpty() && HayDocumento() && sucia);
}

}  // namespace ondivex
