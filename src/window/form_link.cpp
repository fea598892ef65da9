#include "window/form_link.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/global.h"
#include "window/superficie.h"

namespace ondivex {

void EnlaceVentana::Informa(const std::string& text) {
  forma_.ElPanelInformacion->setPlainText(QString::fromStdString(text));
}

void EnlaceVentana::Coordenadas(const std::string& lines) {
  forma_.PanelCoordenadas->setPlainText(QString::fromStdString(lines));
}

void EnlaceVentana::SetCursor(Cursor c) {
  switch (c) {
    case Cursor::Normal: forma_.unsetCursor(); break;
    case Cursor::Espera: forma_.setCursor(Qt::WaitCursor); break;
    case Cursor::Mano: forma_.setCursor(Qt::PointingHandCursor); break;
    case Cursor::Cruz: forma_.setCursor(Qt::CrossCursor); break;
    case Cursor::Flecha: forma_.setCursor(Qt::UpArrowCursor); break;
  }
}

void EnlaceVentana::SetStopCaption(const std::string& caption) {
  forma_.Stop->setText(QString::fromStdString(caption));
  forma_.Stop->repaint();
}

void EnlaceVentana::MiraAVer() {
  // Panels drawn by the running loop are shown before the pending events run.
  forma_.RefrescaPaneles();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // A close waits for the trace: every branch ends at its next pump.
  if (forma_.CierrePendiente()) parar = true;
}

void EnlaceVentana::Beep(int32_t, int32_t) { QApplication::beep(); }

}  // namespace ondivex
