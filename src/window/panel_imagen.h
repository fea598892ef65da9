// A paint box of the main form. It owns a raster picture that is its screen: the
// core draws into Lienzo(), the form calls update(), and the paint event only copies
// the picture to the widget. Mouse events are passed on as signals in panel pixels.
#pragma once

#include <QWidget>

#include "core/input_state.h"
#include "core/raster_picture.h"

namespace ondivex {

class PanelImagen : public QWidget {
  Q_OBJECT

 public:
  // A white panel of width x height pixels at its place in the parent.
  PanelImagen(QWidget* parent, int x, int y, int width, int height);

  Imagen& Lienzo() { return pantalla_; }
  const Imagen& Lienzo() const { return pantalla_; }
  // The picture as the widget shows it.
  QImage ComoQImage() const;

 signals:
  void Pisado(Qt::MouseButton boton, ondivex::EstadoTeclas teclas, int x, int y);
  void Movido(ondivex::EstadoTeclas teclas, int x, int y);
  void Soltado(Qt::MouseButton boton, ondivex::EstadoTeclas teclas, int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Imagen pantalla_;
};

// The held keys and buttons of a pointer event.
EstadoTeclas TeclasDe(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

}  // namespace ondivex
