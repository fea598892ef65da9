#include "window/panel_imagen.h"

#include <QMouseEvent>
#include <QPainter>

#include "window/lienzo_qpainter.h"

namespace ondivex {

PanelImagen::PanelImagen(QWidget* parent, int x, int y, int width, int height)
    : QWidget(parent), pantalla_(width, height) {
  setGeometry(x, y, width, height);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

QImage PanelImagen::ComoQImage() const { return AQImage(pantalla_); }

void PanelImagen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The picture is in device pixels: drawn at the widget's ratio, Qt does not scale it.
  QImage imagen = ComoQImage();
  imagen.setDevicePixelRatio(devicePixelRatioF());
  painter.drawImage(0, 0, imagen);
  // Whatever the picture does not cover (while a new size waits) is the panel's white.
  const QRectF cubierto(QPointF(0, 0), imagen.deviceIndependentSize());
  const QRectF todo(rect());
  if (cubierto.width() < todo.width()) {
    painter.fillRect(QRectF(cubierto.right(), 0, todo.width() - cubierto.width(), todo.height()), Qt::white);
  }
  if (cubierto.height() < todo.height()) {
    painter.fillRect(QRectF(0, cubierto.bottom(), todo.width(), todo.height() - cubierto.height()), Qt::white);
  }
}

EstadoTeclas TeclasDe(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  EstadoTeclas t;
  t.shift = modifiers.testFlag(Qt::ShiftModifier);
  t.ctrl = modifiers.testFlag(Qt::ControlModifier);
  t.alt = modifiers.testFlag(Qt::AltModifier);
  t.left = buttons.testFlag(Qt::LeftButton);
  t.right = buttons.testFlag(Qt::RightButton);
  t.middle = buttons.testFlag(Qt::MiddleButton);
  return t;
}

void PanelImagen::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit Pisado(event->button(), TeclasDe(event->modifiers(), event->buttons()), p.x(), p.y());
}

void PanelImagen::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit Movido(TeclasDe(event->modifiers(), event->buttons()), p.x(), p.y());
}

void PanelImagen::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit Soltado(event->button(), TeclasDe(event->modifiers(), event->buttons()), p.x(), p.y());
}

}  // namespace ondivex
