// A paint box of the main form. It owns a raster picture that is its screen: the
// core draws into Lienzo(), the form calls update(), and the paint event only copies
// the picture to the widget. The picture is in device pixels (the widget's logical
// size times its device pixel ratio) and mouse events are passed on as signals in
// those pixels.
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

  // Replaces the picture by a white one of width x height device pixels, made for the
  // device pixel ratio `ratio`.
  void NuevoLienzo(int width, int height, qreal ratio);
  // The ratio the picture was made for; the same picture for another ratio.
  qreal Ratio() const { return ratio_; }
  void PonRatio(qreal ratio);
  // A panel of a fixed logical size (the sphere): its picture is at device size like
  // the others', but pointer positions are its logical pixels, unscaled.
  void FijaTamanoLogico() { logico_ = true; }
  // A panel too small to show anything: it shows its white and passes no pointer on.
  void PonVacio(bool vacio);
  bool Vacio() const { return vacio_; }
  // A pointer position in the widget in the picture's pixels.
  QPoint EnPixeles(QPointF posicion) const;

 signals:
  void Pisado(Qt::MouseButton boton, ondivex::EstadoTeclas teclas, int x, int y);
  void Movido(ondivex::EstadoTeclas teclas, int x, int y);
  void Soltado(Qt::MouseButton boton, ondivex::EstadoTeclas teclas, int x, int y);
  // The pointer left the panel.
  void Dejado();
  // Painted at a device pixel ratio other than the picture's (the window moved to
  // another screen, or the screen's scale changed): the form sizes the pictures again.
  void RatioCambiado();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Imagen pantalla_;
  qreal ratio_ = 1;
  bool logico_ = false;
  bool vacio_ = false;
};

// The width in device pixels of a one-point line at a device pixel ratio.
int GrosorDeLinea(qreal ratio);

// The held keys and buttons of a pointer event.
EstadoTeclas TeclasDe(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

}  // namespace ondivex
