#include "window/panel_imagen.h"

#include <QMouseEvent>
#include <QPainter>

namespace ondivex {

PanelImagen::PanelImagen(QWidget* parent, int x, int y, int width, int height)
    : QWidget(parent), pantalla_(width, height) {
  setGeometry(x, y, width, height);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

QImage PanelImagen::ComoQImage() const {
  const int w = pantalla_.Width(), h = pantalla_.Height();
  QImage image(w, h, QImage::Format_RGB32);
  const std::vector<uint32_t>& pixels = pantalla_.Pixels();
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x) {
      // Colour values keep red in the lowest byte, blue in the third.
      const uint32_t c = row[x];
      line[x] = qRgb(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
                     static_cast<int>((c >> 16) & 0xFFu));
    }
  }
  return image;
}

void PanelImagen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, ComoQImage());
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
