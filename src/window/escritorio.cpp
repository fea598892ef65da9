/*
 * Gives the desktop's default answers through Qt message boxes, file dialogs, printer info and
 * desktop services, and holds the installed Escritorio that ElEscritorio returns. A file-scope
 * real instance is the default. SetEscritorio only swaps a pointer and does not take ownership, so
 * an installed desktop must outlive its use.
 */
#include "window/escritorio.h"

#include <QCheckBox>
#include <QDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QSpinBox>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

namespace ondivex {

namespace {

Escritorio gEscritorioReal;
// Starts at the real instance, so ElEscritorio answers before any SetEscritorio call.
Escritorio* gEscritorio = &gEscritorioReal;

}  // namespace

void Escritorio::Mensaje(QWidget* padre, const QString& texto) {
  QMessageBox::warning(padre, QStringLiteral("Ondivex"), texto);
}

QString Escritorio::ArchivoParaGuardar(QWidget* padre, const QString& titulo, const QString& sugerido,
                                       const QString& filtro) {
  // getSaveFileName returns an empty string on cancel and, with default options, asks before
  // replacing an existing file.
  return QFileDialog::getSaveFileName(padre, titulo, sugerido, filtro);
}

bool Escritorio::ConfirmaReemplazo(QWidget* padre, const QString& ruta) {
  // No is the default button, so Enter alone keeps the existing file; only the file's name, not
  // its folder, is shown.
  return QMessageBox::question(padre, QStringLiteral("Ondivex"),
                               QStringLiteral("\u201C%1\u201D already exists.\nDo you want to replace it?")
                                   .arg(QFileInfo(ruta).fileName()),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// The spin box clamps the width to minimo..maximo. ancho and suavizado are written only on OK, so
// a cancel leaves the caller's values as they were.
bool Escritorio::OpcionesDeImagen(QWidget* padre, int minimo, int maximo, int& ancho, bool& suavizado) {
  // The dialog lives on the stack and owns the layout and widgets created below, which go with it.
  QDialog dialogo(padre);
  dialogo.setWindowTitle(QStringLiteral("Save Picture As"));
  auto* forma = new QFormLayout(&dialogo);
  auto* pixeles = new QSpinBox(&dialogo);
  pixeles->setRange(minimo, maximo);
  pixeles->setValue(ancho);
  pixeles->setSuffix(QStringLiteral(" pixels"));
  forma->addRow(QStringLiteral("Width and height:"), pixeles);
  auto* suave = new QCheckBox(QStringLiteral("Smoothed edges (3 \u00D7 3 samples per pixel)"), &dialogo);
  suave->setChecked(suavizado);
  forma->addRow(suave);
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
  QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
  QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
  forma->addRow(botones);
  if (dialogo.exec() != QDialog::Accepted) return false;
  ancho = pixeles->value();
  suavizado = suave->isChecked();
  return true;
}

std::unique_ptr<QPrinter> Escritorio::ImpresoraPorDefecto() {
  const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
  // A null QPrinterInfo means no default printer is configured.
  if (predeterminada.isNull()) return nullptr;
  return std::make_unique<QPrinter>(predeterminada, QPrinter::HighResolution);
}

bool Escritorio::AbreEnNavegador(const QUrl& url) { return QDesktopServices::openUrl(url); }

Escritorio& ElEscritorio() { return *gEscritorio; }

// nullptr puts back the file-scope real instance.
void SetEscritorio(Escritorio* escritorio) { gEscritorio = escritorio != nullptr ? escritorio : &gEscritorioReal; }

}  // namespace ondivex
