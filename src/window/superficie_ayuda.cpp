// The Help menu: the manual in the desktop's browser, and the About box.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QUrl>

#include "core/program_help.h"
#include "window/escritorio.h"
#include "window/superficie.h"

namespace ondivex {

// Builds the Help menu. The manual takes the platform's standard help shortcut. The About action
// gets AboutRole, so Qt may move it into the application menu on platforms that have one.
void TSuperficie::CreaMenuAyuda() {
  Help1 = menuBar()->addMenu("Help");
  Manual1 = Help1->addAction("Manual", this, [this] { AbreManual(); });
  Manual1->setShortcut(QKeySequence::HelpContents);
  About1 = Help1->addAction("About Ondivex", this, [this] { AcercaDe(); });
  About1->setMenuRole(QAction::AboutRole);
}

// Tries three places in order: the installed path next to the executable, the build-tree HTML,
// then the manual's source. An empty candidate is skipped. It returns the first one that is an
// existing regular file, as a cleaned absolute path, or an empty string when none is found.
QString TSuperficie::RutaManual() {
  // Installed: the HTML manual in the package's documentation folder; in a build tree:
  // the HTML the build made, else the manual's source text.
  const QString instalado = QDir(QCoreApplication::applicationDirPath()).filePath(ONDIVEX_MANUAL_INSTALLED);
  for (const QString& ruta : {instalado, QStringLiteral(ONDIVEX_MANUAL_BUILD), QStringLiteral(ONDIVEX_MANUAL_SOURCE)}) {
    if (!ruta.isEmpty() && QFileInfo(ruta).isFile()) return QDir::cleanPath(QFileInfo(ruta).absoluteFilePath());
  }
  return QString();
}

void TSuperficie::AbreManual() {
  const QString ruta = RutaManual();
  // With nothing found, the message names only the installed location, the place a packaged copy
  // would use.
  if (ruta.isEmpty()) {
    ElEscritorio().Mensaje(this, QStringLiteral("The manual is not installed: it should be %1.")
                                     .arg(QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                                                              .filePath(ONDIVEX_MANUAL_INSTALLED))));
    return;
  }
  // A failed browser launch is reported with the path, so the file can still be opened by hand.
  if (!ElEscritorio().AbreEnNavegador(QUrl::fromLocalFile(ruta))) {
    ElEscritorio().Mensaje(this, QStringLiteral("No browser could open the manual, %1.").arg(ruta));
  }
}

// Rich text. Its %1 is replaced by Version(), read as Latin-1.
QString TSuperficie::TextoAcercaDe() {
  return QStringLiteral(
             "<h3>Ondivex %1</h3>"
             "<p>Ondivex studies parametric surfaces: their shading with cast shadows, their apparent "
             "contour, the curvature at a point and the lines of curvature and asymptotic lines through it.</p>"
             "<p>Copyright \u00A9 2026 The Ondivex developers</p>"
             "<p>Ondivex is free software: you can redistribute it and/or modify it under the terms of the "
             "GNU General Public License, version 3 or (at your option) any later version. It comes with "
             "no warranty. See <a href=\"https://www.gnu.org/licenses/gpl-3.0.html\">"
             "https://www.gnu.org/licenses/gpl-3.0.html</a>.</p>")
      .arg(QString::fromLatin1(Version()));
}

void TSuperficie::AcercaDe() {
  // One box at a time: a second click brings the open one forward.
  if (auto* abierta = findChild<QMessageBox*>(QStringLiteral("acercaDe"))) {
    abierta->raise();
    abierta->activateWindow();
    return;
  }
  auto* caja = new QMessageBox(this);
  caja->setObjectName(QStringLiteral("acercaDe"));
  // Deleting on close removes the child, so the lookup above fails after closing and the next
  // click builds a fresh box.
  caja->setAttribute(Qt::WA_DeleteOnClose);
  caja->setWindowTitle(QStringLiteral("About Ondivex"));
  caja->setTextFormat(Qt::RichText);
  caja->setText(TextoAcercaDe());
  caja->setIconPixmap(windowIcon().pixmap(64, 64));
  caja->setStandardButtons(QMessageBox::Ok);
  // open() shows the box window-modal and returns at once, unlike exec().
  caja->open();
}

}  // namespace ondivex
