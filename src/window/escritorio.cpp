#include "window/escritorio.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>

namespace ondivex {

namespace {

Escritorio gEscritorioReal;
Escritorio* gEscritorio = &gEscritorioReal;

}  // namespace

void Escritorio::Mensaje(QWidget* padre, const QString& texto) {
  QMessageBox::warning(padre, QStringLiteral("Ondivex"), texto);
}

QString Escritorio::ArchivoParaGuardar(QWidget* padre, const QString& titulo, const QString& sugerido,
                                       const QString& filtro) {
  return QFileDialog::getSaveFileName(padre, titulo, sugerido, filtro);
}

std::unique_ptr<QPrinter> Escritorio::ImpresoraPorDefecto() {
  const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
  if (predeterminada.isNull()) return nullptr;
  return std::make_unique<QPrinter>(predeterminada, QPrinter::HighResolution);
}

Escritorio& ElEscritorio() { return *gEscritorio; }

void SetEscritorio(Escritorio* escritorio) { gEscritorio = escritorio != nullptr ? escritorio : &gEscritorioReal; }

}  // namespace ondivex
