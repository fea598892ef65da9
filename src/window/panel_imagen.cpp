/*
 * Implements the paint box: the picture in pantalla_ is the only thing drawn, the paint event
 * copies it without scaling, and mouse events become signals with positions in the picture's
 * device pixels. ratio_ records the device pixel ratio the picture was made for; a paint at
 * another ratio emits RatioCambiado so that the form can rebuild the pictures. vacio_ blanks the
 * panel and silences its pointer signals.
 */
#include "window/panel_imagen.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "core/numeric.h"
#include "window/lienzo_qpainter.h"

namespace ondivex {

PanelImagen::PanelImagen(QWidget* parent, int x, int y, int width, int height)
    : QWidget(parent), pantalla_(width, height) {
  setGeometry(x, y, width, height);
  // Every paint covers the whole widget, either with the picture or with white, so Qt need not
  // clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Movido then fires on hover as well as during drags.
  setMouseTracking(true);
}

QImage PanelImagen::ComoQImage() const { return AQImage(pantalla_); }

// Example: ratio 2.0 gives 2 pixels; ratio 0.4 would round to 0 and is raised to 1.
int GrosorDeLinea(qreal ratio) { return std::max(1, Redondea(ratio)); }

void PanelImagen::NuevoLienzo(int width, int height, qreal ratio) {
  pantalla_ = Imagen(width, height);
  ratio_ = ratio;
  // Lines keep their width in screen points.
  pantalla_.SetGrosor(GrosorDeLinea(ratio));
  update();
}

void PanelImagen::PonRatio(qreal ratio) {
  // The same ratio changes nothing, so there is no repaint.
  if (ratio == ratio_) return;
  ratio_ = ratio;
  pantalla_.SetGrosor(GrosorDeLinea(ratio));
  update();
}

void PanelImagen::PonVacio(bool vacio) {
  if (vacio == vacio_) return;
  vacio_ = vacio;
  update();
}

QPoint PanelImagen::EnPixeles(QPointF posicion) const {
  // A logical-size panel passes positions unscaled; toPoint rounds to the nearest integer.
  if (logico_) return posicion.toPoint();
  const qreal ratio = devicePixelRatioF();
  // Example: at ratio 2, a pointer at (10.3, 4.7) becomes pixel (21, 9).
  return QPoint(Redondea(extended(posicion.x()) * ratio), Redondea(extended(posicion.y()) * ratio));
}

void PanelImagen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (vacio_) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  const qreal ratio = devicePixelRatioF();
  // The picture is still drawn this time at the new ratio; the form sizes it again afterwards.
  if (ratio != ratio_) emit RatioCambiado();
  // The picture is in device pixels: drawn at the widget's ratio, Qt does not scale it.
  QImage imagen = ComoQImage();
  imagen.setDevicePixelRatio(ratio);
  painter.drawImage(QPointF(0, 0), imagen);
  // Whatever the picture does not cover (while a new size waits) is the panel's white.
  const QSizeF cubierto = imagen.deviceIndependentSize();
  if (cubierto.width() < width()) {
    painter.fillRect(QRectF(cubierto.width(), 0, width() - cubierto.width(), height()), Qt::white);
  }
  if (cubierto.height() < height()) {
    painter.fillRect(QRectF(0, cubierto.height(), width(), height() - cubierto.height()), Qt::white);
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
  if (vacio_) return;
  const QPoint p = EnPixeles(event->position());
  // button() is the button that changed; buttons() holds those still down after the event.
  emit Pisado(event->button(), TeclasDe(event->modifiers(), event->buttons()), p.x(), p.y());
}

void PanelImagen::mouseMoveEvent(QMouseEvent* event) {
  if (vacio_) return;
  const QPoint p = EnPixeles(event->position());
  emit Movido(TeclasDe(event->modifiers(), event->buttons()), p.x(), p.y());
}

void PanelImagen::mouseReleaseEvent(QMouseEvent* event) {
  if (vacio_) return;
  const QPoint p = EnPixeles(event->position());
  emit Soltado(event->button(), TeclasDe(event->modifiers(), event->buttons()), p.x(), p.y());
}

void PanelImagen::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  emit Dejado();
}

}  // namespace ondivex
