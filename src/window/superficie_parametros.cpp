// The parameters' slider panel under the fields: one row per parameter the drawing
// uses, the redraw while a slider moves, and the animation of a parameter.
#include <QCheckBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cmath>

#include "contour/parabolic_lines.h"
#include "contour/display.h"
#include "core/global.h"
#include "core/numeric.h"
#include "core/palette.h"
#include "formula/parameters.h"
#include "geometry/cube.h"
#include "geometry/curve_tracer.h"
#include "geometry/readout.h"
#include "render/parameter_step.h"
#include "geometry/umbilics.h"
#include "window/superficie.h"

namespace ondivex {

namespace {

constexpr int kPasosDeslizador = 1000;
constexpr int kAltoFila = 28;
// The full picture follows a slider that stands still this long (a key, a wheel step).
constexpr int kEsperaPasadaCompleta = 250;
// An animation paints at most this many pictures a second.
constexpr int kCuadrosPorSegundo = 60;

QString TextoValor(extended v) { return QString::number(static_cast<double>(v), 'g', 6); }

}  // namespace

void TSuperficie::CreaPanelParametros(QWidget* cliente) {
  PanelParametros = new QWidget(cliente);
  PanelParametros->hide();
  temporizadorParametro_ = new QTimer(this);
  temporizadorParametro_->setSingleShot(true);
  temporizadorParametro_->setInterval(kEsperaPasadaCompleta);
  connect(temporizadorParametro_, &QTimer::timeout, this, [this] { DibujaParametros(true); });
  for (int k = 0; k < kNumParametros; ++k) {
    FilaParametro& f = FilasParametro[static_cast<std::size_t>(k)];
    f.fila = new QWidget(PanelParametros);
    auto* capa = new QHBoxLayout(f.fila);
    capa->setContentsMargins(0, 0, 0, 0);
    f.nombre = new QLabel(QString(QChar(kLetrasParametro[static_cast<std::size_t>(k)])), f.fila);
    f.nombre->setFixedWidth(14);
    f.deslizador = new QSlider(Qt::Horizontal, f.fila);
    f.deslizador->setRange(0, kPasosDeslizador);
    f.deslizador->setAccessibleName(QString("Parameter %1").arg(f.nombre->text()));
    f.valor = new QLabel(f.fila);
    f.valor->setMinimumWidth(70);
    f.minimo = new QLineEdit("0", f.fila);
    f.maximo = new QLineEdit("1", f.fila);
    for (QLineEdit* e : {f.minimo, f.maximo}) e->setFixedWidth(60);
    f.reproducir = new QPushButton("Play", f.fila);
    f.bucle = new QCheckBox("Loop", f.fila);
    f.segundos = new QDoubleSpinBox(f.fila);
    f.segundos->setRange(0.5, 600);
    f.segundos->setValue(4);
    f.segundos->setSuffix(" s");
    f.segundos->setToolTip("Seconds a sweep from the minimum to the maximum takes");
    capa->addWidget(f.nombre);
    capa->addWidget(f.deslizador, 1);
    capa->addWidget(f.valor);
    capa->addWidget(new QLabel("from", f.fila));
    capa->addWidget(f.minimo);
    capa->addWidget(new QLabel("to", f.fila));
    capa->addWidget(f.maximo);
    capa->addWidget(f.reproducir);
    capa->addWidget(f.bucle);
    capa->addWidget(f.segundos);
    f.fila->hide();
    connect(f.deslizador, &QSlider::valueChanged, this, [this, k](int p) { AlMoverDeslizador(k, p); });
    connect(f.deslizador, &QSlider::sliderReleased, this, [this] {
      temporizadorParametro_->stop();
      DibujaParametros(true);
    });
    for (QLineEdit* e : {f.minimo, f.maximo}) {
      connect(e, &QLineEdit::returnPressed, this, [this, k] { AlCambiarRango(k); });
    }
    connect(f.reproducir, &QPushButton::clicked, this, [this, k] { AlReproducir(k); });
  }
}

int TSuperficie::AltoPanelParametros() const { return filasVisibles_ == 0 ? 0 : filasVisibles_ * kAltoFila + 4; }

void TSuperficie::ColocaPanelParametros(int x, int y, int ancho) {
  if (PanelParametros == nullptr) return;
  // Without rows the panel takes no room at all.
  PanelParametros->setGeometry(x, y, filasVisibles_ == 0 ? 0 : ancho, AltoPanelParametros());
  int fila = 0;
  for (FilaParametro& f : FilasParametro) {
    if (f.fila->isHidden()) continue;
    f.fila->setGeometry(4, 2 + fila * kAltoFila, std::max(0, ancho - 8), kAltoFila - 2);
    ++fila;
  }
}

void TSuperficie::PonValorEnFila(int k) {
  const Parametro& p = gParametros[static_cast<std::size_t>(k)];
  FilaParametro& f = FilasParametro[static_cast<std::size_t>(k)];
  f.valor->setText(QString("= %1").arg(TextoValor(p.valor)));
  extended fraccion = (p.valor - p.minimo) / (p.maximo - p.minimo);
  if (!(fraccion >= 0)) fraccion = 0;
  if (fraccion > 1) fraccion = 1;
  const QSignalBlocker quieto(f.deslizador);
  f.deslizador->setValue(Redondea(fraccion * kPasosDeslizador));
}

void TSuperficie::MuestraParametros() {
  const uint32_t usados = yaDibujado ? ParametrosEnUso() : 0;
  int filas = 0;
  for (int k = 0; k < kNumParametros; ++k) {
    FilaParametro& f = FilasParametro[static_cast<std::size_t>(k)];
    const bool usado = (usados & (1u << k)) != 0;
    f.fila->setVisible(usado);
    if (!usado) continue;
    ++filas;
    const Parametro& p = gParametros[static_cast<std::size_t>(k)];
    f.minimo->setText(QString::fromStdString(p.textoMin));
    f.maximo->setText(QString::fromStdString(p.textoMax));
    PonValorEnFila(k);
  }
  PanelParametros->setVisible(filas > 0);
  if (filas == filasVisibles_) return;
  // The window grows (or gives back) the panel's height, so the pictures keep their size.
  const int cambio = (filas == 0 ? 0 : filas * kAltoFila + 4) - AltoPanelParametros();
  filasVisibles_ = filas;
  if (!isMaximized() && !isFullScreen()) {
    // The size the window system was last asked for: just after show() a size given
    // at start (-qwindowgeometry) is there before the widget hears of it.
    const QSize tamano = windowHandle() != nullptr ? windowHandle()->geometry().size() : size();
    resize(tamano.width(), tamano.height() + cambio);
  }
  ColocaControles(centralWidget()->size());
}

void TSuperficie::AlMoverDeslizador(int k, int posicion) {
  Parametro& p = gParametros[static_cast<std::size_t>(k)];
  const extended fraccion = static_cast<extended>(posicion) / kPasosDeslizador;
  // The ends are the range's own values, not a sum that rounds near them.
  p.valor = posicion <= 0 ? p.minimo : posicion >= kPasosDeslizador ? p.maximo : p.minimo + fraccion * (p.maximo - p.minimo);
  FilasParametro[static_cast<std::size_t>(k)].valor->setText(QString("= %1").arg(TextoValor(p.valor)));
  sucia = true;
  if (Animando()) return;  // the animation's loop draws
  DibujaParametros(false);
  if (!FilasParametro[static_cast<std::size_t>(k)].deslizador->isSliderDown()) temporizadorParametro_->start();
}

void TSuperficie::AlCambiarRango(int k) {
  if (gCalculando) return;
  FilaParametro& f = FilasParametro[static_cast<std::size_t>(k)];
  Parametro& p = gParametros[static_cast<std::size_t>(k)];
  const std::string textoMin = f.minimo->text().toStdString(), textoMax = f.maximo->text().toStdString();
  extended minimo = 0, maximo = 0;
  const std::string m = LeeRangoParametro(kLetrasParametro[static_cast<std::size_t>(k)], textoMin, textoMax, minimo, maximo);
  if (!m.empty()) {
    ElPanelInformacion->setPlainText(QString::fromStdString(m));
    return;
  }
  ElPanelInformacion->clear();
  if (textoMin == p.textoMin && textoMax == p.textoMax) return;
  p.textoMin = textoMin;
  p.textoMax = textoMax;
  p.minimo = minimo;
  p.maximo = maximo;
  sucia = true;
  const extended antes = p.valor;
  p.valor = std::fmin(std::fmax(p.valor, minimo), maximo);
  PonValorEnFila(k);
  if (p.valor != antes) DibujaParametros(true);
  GestionaMenus();
  ActualizaTitulo();
}

void TSuperficie::DibujaParametros(bool completo) {
  // A trace uses the stores: the drawing waits for it (TrazaPor draws it afterwards).
  if (gCalculando && !Animando()) {
    parametroPendiente_ = true;
    return;
  }
  // Panels too small to draw in: the member is drawn once they grow (AplicaTamano).
  parametroPendiente_ = diminuto_;
  if (!gAlmacenesListos || diminuto_) return;
  const bool alternados = tipoDeColor;
  const std::string motivo = DibujaMiembro(completo);
  hayCruces = hayAspa = hayCruzPersp = false;
  sucia = true;
  if (!motivo.empty()) {
    // Nothing of the member before stays to be read or drawn over: the panels go
    // white until a value draws again.
    ElPanelInformacion->setPlainText(QString::fromStdString(motivo));
    yaDibujado = false;
    BorraParam();
    BorraPersp();
    BorraProy();
    GestionaMenus();
    ActualizaTitulo();
    RefrescaPaneles();
    return;
  }
  if (!yaDibujado) ElPanelInformacion->clear();
  yaDibujado = true;
  if (completo) {
    tipoDeColor = false;
    if (alternados) AlternaColor();
  }
  CalculaCubo();
  // Each member of the family is a surface of its own.
  GeometriaDeSuperficieNueva();
  curvasEnParam_ = false;
  ProyectaContornoEn2D(BoxParametros->Lienzo(), BoxProy->Lienzo(), true);
  PintaVista(BoxPerspectiva->Lienzo());
  // The readout of a pointer standing over a panel follows the new member.
  if (!Animando()) {
    for (PanelImagen* panel : {BoxPerspectiva, BoxParametros}) {
      const QPoint local = panel->mapFromGlobal(QCursor::pos());
      if (!panel->rect().contains(local)) continue;
      const QPoint px = panel->EnPixeles(local);
      if (!DentroDe(panel, px.x(), px.y())) continue;
      if (panel == BoxPerspectiva) {
        doNoEventPerspectiva(px.x(), px.y(), BoxParametros->Lienzo(), BoxPerspectiva->Lienzo(), BoxProy->Lienzo());
      } else {
        HoverParametros(px.x(), px.y(), BoxParametros->Lienzo(), BoxPerspectiva->Lienzo(), BoxProy->Lienzo());
      }
    }
  }
  GestionaMenus();
  ActualizaTitulo();
  RefrescaPaneles();
}

void TSuperficie::AlReproducir(int k) {
  if (Animando()) {
    // Pause: the running loop ends at its next step.
    if (animado_ == k) pausa_ = true;
    return;
  }
  if (gCalculando) return;
  FilaParametro& f = FilasParametro[static_cast<std::size_t>(k)];
  Parametro& p = gParametros[static_cast<std::size_t>(k)];
  temporizadorParametro_->stop();
  animado_ = k;
  pausa_ = false;
  parar = false;
  gCalculando = true;
  f.reproducir->setText("Pause");
  // Stop ends the animation as it ends a trace, and says so.
  Stop->setText(QString::fromLatin1(kTextoStop));
  GestionaMenus();
  // The sweep starts where the value stands, going up.
  const extended ancho = p.maximo - p.minimo;
  extended fase = (p.valor - p.minimo) / ancho;
  if (!(fase >= 0) || fase >= 1) fase = 0;
  QElapsedTimer reloj;
  reloj.start();
  qint64 anterior = 0;
  while (!parar && !pausa_) {
    const qint64 ahora = reloj.elapsed();
    fase += static_cast<extended>(ahora - anterior) / 1000 / static_cast<extended>(f.segundos->value());
    anterior = ahora;
    // Round: 0..1 again and again; to and fro: up in even sweeps, down in odd ones.
    const bool bucle = f.bucle->isChecked();
    fase = std::fmod(fase, bucle ? 1.0L : 2.0L);
    const extended x = bucle || fase <= 1 ? fase : 2 - fase;
    p.valor = p.minimo + x * ancho;
    PonValorEnFila(k);
    DibujaParametros(false);
    MiraAVer();
    const qint64 resto = 1000 / kCuadrosPorSegundo - (reloj.elapsed() - ahora);
    if (resto > 0 && !parar && !pausa_) QThread::msleep(static_cast<unsigned long>(resto));
  }
  gCalculando = false;
  parar = false;
  animado_ = -1;
  f.reproducir->setText("Play");
  Stop->setText(QString());
  DibujaParametros(true);
  if (cierrePendiente_) {
    cierrePendiente_ = false;
    close();
    return;
  }
  TamanoTrasEspera();
}

}  // namespace ondivex
