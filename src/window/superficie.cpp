// The main form: its controls, menus and their state, and the restoration of its panels.
#include "window/superficie.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QResizeEvent>
#include <QTimer>
#include <QFontMetrics>
#include <QValidator>

#include "contour/contour_singularities.h"
#include "contour/display.h"
#include "contour/parabolic_lines.h"
#include "contour/tracer.h"
#include "core/numeric.h"
#include "core/palette.h"
#include "core/panel_size.h"
#include "core/raster_picture.h"
#include "core/resource_texts.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "geometry/cube.h"
#include "geometry/umbilics.h"
#include "orient/joystick.h"
#include "render/drawing_pass.h"
#include "wire/wireframe.h"

namespace ondivex {

TSuperficie* Superficie = nullptr;

namespace {

// A field holds one line: whatever reaches it (a paste, a drop, a typed control key)
// has its line breaks and other control characters turned into blanks before anything
// is compiled or saved.
class ValidadorUnaLinea : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& texto, int&) const override {
    for (QChar& c : texto) {
      if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
        c = QLatin1Char(' ');
      }
    }
    return Acceptable;
  }
};

constexpr int kAnchoCliente = 715, kAltoCliente = 710;
// The rows of the readout's labels u, v, x, y, z, K, k1, k2 and H; the box's lines
// stand beside them.
constexpr std::array<int, 9> kFilasLectura = {579, 594, 608, 622, 636, 650, 664, 678, 692};

// The readout's lines are as far apart as its labels, whatever the font's own line
// spacing (13 pixels for the box's face, 14 and 15 between the labels): without this,
// the lower values sat beside the wrong labels.
class RenglonesDeLectura : public QPlainTextDocumentLayout {
 public:
  using QPlainTextDocumentLayout::QPlainTextDocumentLayout;
  QRectF blockBoundingRect(const QTextBlock& block) const override {
    QRectF r = QPlainTextDocumentLayout::blockBoundingRect(block);
    const int n = block.blockNumber();
    const QTextLayout* renglon = block.layout();
    if (n + 1 < static_cast<int>(kFilasLectura.size()) && renglon != nullptr && renglon->lineCount() == 1) {
      const std::size_t k = static_cast<std::size_t>(n);
      r.setHeight(r.height() - renglon->lineAt(0).height() + (kFilasLectura[k + 1] - kFilasLectura[k]));
    }
    return r;
  }
};
// The rows of fields, boxes and buttons under the parameter panel.
constexpr int kAltoCampos = 350;

// The faces of the form's design, mapped to the metric-compatible faces shipped
// with the system when the originals are absent.
void SustituyeFuentes() {
  QFont::insertSubstitution("Times New Roman", "Liberation Serif");
  QFont::insertSubstitution("Arial", "Liberation Sans");
  QFont::insertSubstitution("Courier New", "Liberation Mono");
  QFont::insertSubstitution("Tahoma", "Liberation Sans");
}

QFont FuenteQt(const char* familia, int pixeles, bool negrita) {
  QFont f(familia);
  f.setPixelSize(pixeles);
  f.setBold(negrita);
  return f;
}

// The projection panel's height for a panel side, in the design's proportion 352 : 304.
int AltoProyeccion(int lado) { return (lado * 304 + 176) / 352; }

// The side of the parameter and perspective panels in a client area: the largest with
// both columns side by side, the fields under the parameter panel and the projection
// panel under the perspective one.
int LadoDePanel(QSize cliente) {
  // Side by side: 1 + lado + 7 + lado + 3 pixels; below the design's size the left
  // column keeps the 353 pixels its fields need and only the panels shrink.
  const int anchoDoble = (cliente.width() - 11) / 2;
  int lado = std::min(anchoDoble >= 352 ? anchoDoble : cliente.width() - 363, cliente.height() - kAltoCampos - 8);
  // The right column: the perspective panel, 10 pixels, the projection panel, 2 pixels.
  while (lado > 0 && lado + 12 + AltoProyeccion(lado) > cliente.height()) --lado;
  return std::max(lado, 0);
}

}  // namespace

TSuperficie::TSuperficie() : enlace_(*this) {
  // What the Geometry menu shows starts hidden with every window.
  gVerUmbilicos = false;
  OlvidaUmbilicos();
  SustituyeFuentes();
  setWindowTitle("Ondivex");
  setFont(FuenteQt("Arial", 11, true));
  auto* cliente = new QWidget(this);
  cliente->setAutoFillBackground(true);
  QPalette fondo = cliente->palette();
  fondo.setColor(QPalette::Window, fondo.color(QPalette::Button));
  fondo.setColor(QPalette::WindowText, Qt::black);
  cliente->setPalette(fondo);
  setCentralWidget(cliente);
  CreaControles(cliente);
  CreaMenus();
  ConectaPaneles();
  // The client area opens at the size of the design and follows the window from then on.
  cliente->installEventFilter(this);
  // A new size is applied once the events of a resize have run.
  temporizadorTamano_ = new QTimer(this);
  temporizadorTamano_->setSingleShot(true);
  temporizadorTamano_->setInterval(0);
  connect(temporizadorTamano_, &QTimer::timeout, this, [this] { AplicaTamano(); });
  for (PanelImagen* p : {BoxParametros, BoxPerspectiva, BoxProy}) {
    connect(p, &PanelImagen::RatioCambiado, temporizadorTamano_, qOverload<>(&QTimer::start));
  }
  resize(kAnchoCliente, kAltoCliente + menuBar()->sizeHint().height());
  ColocaControles(QSize(kAnchoCliente, kAltoCliente));
  move(265, 3);
  SetWindowLink(&enlace_);
  AplicaTamano();
  // The panels show their start state at once: a white parameter, perspective and
  // projection plane and the joystick sphere.
  BorraParam();
  BorraPersp();
  BorraProy();
  BorraJoy();
}

TSuperficie::~TSuperficie() {
  SetWindowLink(nullptr);
  if (Superficie == this) Superficie = nullptr;
}

void TSuperficie::CreaControles(QWidget* cliente) {
  const QFont etiqueta = FuenteQt("Times New Roman", 11, true);
  const QFont campo = FuenteQt("Times New Roman", 11, false);

  // The panels' pictures have the design's sizes until the layout gives them theirs.
  auto panel = [&](int w, int h) { return new PanelImagen(cliente, 0, 0, w, h); };
  BoxParametros = panel(352, 352);
  BoxPerspectiva = panel(352, 352);
  BoxProy = panel(353, 304);
  BoxEsfera = panel(100, 100);
  // The joystick's sphere keeps its 100 points; its picture is at device size, the
  // pointer in points.
  BoxEsfera->FijaTamanoLogico();
  BoxEsfera->setCursor(Qt::PointingHandCursor);
  // A click in the perspective panel takes the keyboard from the fields, so that Home
  // there resets the view instead of moving a field's cursor.
  BoxPerspectiva->setFocusPolicy(Qt::ClickFocus);

  auto label = [&](const char* text) {
    auto* l = new QLabel(QString::fromLatin1(text), cliente);
    l->setFont(etiqueta);
    l->adjustSize();
    return l;
  };
  auto edit = [&](const char* text) {
    auto* e = new QLineEdit(QString::fromLatin1(text), cliente);
    e->setFont(campo);
    e->installEventFilter(this);
    e->setValidator(new ValidadorUnaLinea(e));
    return e;
  };

  xuv = label("x(u,v)=");
  yuv = label("y(u,v)=");
  zuv = label("z(u,v)=");
  elPanelTextoX = edit("cos(u)(2+sin(v))");
  elPanelTextoY = edit("sin(u)(2-sin(v))");
  elPanelTextoZ = edit("cos(v)");
  elPanelUMin = edit("0");
  intervaloU = label("< u <");
  elPanelUMax = edit("2 pi");
  elPanelVMin = edit("0");
  intervaloV = label("< v <");
  elPanelVMax = edit("2 pi");
  Label1 = label("Net density: ");
  elPanelDensidad = edit("50");
  Label2 = label("Projection vector");
  elPanelJoy1 = edit("0");
  elPanelJoy2 = edit("0");
  elPanelJoy3 = edit("1");
  // The labels sit on the line of their fields.
  for (QLabel* l : {xuv, yuv, zuv, intervaloU, intervaloV, Label1}) l->setFixedHeight(22);

  Dibujar = new QPushButton(QString::fromLatin1(sDibujala), cliente);
  Dibujar->setFont(FuenteQt("Tahoma", 16, true));
  Dibujar->setCheckable(true);
  // A speed button: clicking it leaves the keyboard focus in the field being edited.
  Dibujar->setFocusPolicy(Qt::NoFocus);
  PintaBotonDibujar(false);
  connect(Dibujar, &QPushButton::clicked, this, [this] { Dibujala(); });

  Stop = new QPushButton(cliente);
  Stop->setFont(FuenteQt("Tahoma", 16, true));
  QPalette navy = Stop->palette();
  navy.setColor(QPalette::ButtonText, QColor(0, 0, 128));
  Stop->setPalette(navy);
  connect(Stop, &QPushButton::clicked, this, [this] { AlParar(); });

  Label3 = label("Coordinates");
  Label5 = label("u = ");
  Label6 = label("v =");
  Label7 = label("x = ");
  Label8 = label("y = ");
  Label9 = label("z = ");
  Label10 = label("K= ");
  LabelK1 = label("k1=");
  LabelK2 = label("k2=");
  LabelH = label("H= ");

  auto caja = [&](const QFont& font) {
    auto* t = new QPlainTextEdit(cliente);
    t->setFont(font);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->document()->setDocumentMargin(2);
    return t;
  };
  PanelCoordenadas = caja(FuenteQt("Courier New", 11, false));
  {
    auto* renglones = new QTextDocument(PanelCoordenadas);
    renglones->setDocumentLayout(new RenglonesDeLectura(renglones));
    PanelCoordenadas->setDocument(renglones);
    renglones->setDefaultFont(PanelCoordenadas->font());
    renglones->setDocumentMargin(2);
  }
  PanelCoordenadas->setReadOnly(true);
  PanelCoordenadas->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A line wider than the box widens it, once and for all (the information box gives way).
  connect(PanelCoordenadas, &QPlainTextEdit::textChanged, this, [this] {
    if (AnchoCoordenadas() > PanelCoordenadas->width()) ColocaControles(centralWidget()->size());
  });
  Label4 = label("Information");
  ElPanelInformacion = caja(FuenteQt("Arial", 11, false));
  ElPanelInformacion->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QPalette cara = ElPanelInformacion->palette();
  cara.setColor(QPalette::Base, cara.color(QPalette::Button));
  ElPanelInformacion->setPalette(cara);
  ElPanelInformacion->setPlainText(QString());
  // Tab moves on to the next control, as in every other box of the form.
  ElPanelInformacion->setTabChangesFocus(true);
  CreaPanelParametros(cliente);
}

// ---- layout -------------------------------------------------------------------------

int TSuperficie::AnchoCoordenadas() const {
  // The frame, the document margins and the text of the widest line shown so far, and
  // at least what the design gives.
  const QFontMetrics medidas(PanelCoordenadas->font());
  int texto = 0;
  for (const QString& linea : PanelCoordenadas->toPlainText().split('\n')) {
    texto = std::max(texto, medidas.horizontalAdvance(linea));
  }
  const int necesario = texto + 2 * PanelCoordenadas->frameWidth() + 4 + 2;
  anchoCoordenadas_ = std::max({anchoCoordenadas_, necesario, 66});
  return anchoCoordenadas_;
}

void TSuperficie::ColocaControles(QSize clienteEntero) {
  // The slider panel takes the bottom rows; the design's arrangement the rest.
  const QSize cliente(clienteEntero.width(), std::max(0, clienteEntero.height() - AltoPanelParametros()));
  const int lado = LadoDePanel(cliente);
  // The left column: x of the design (0..353) scaled to the column's width, never
  // narrower than the design's; the rows under the parameter panel keep their heights
  // and their distances.
  const int columna = std::max(lado + 1, 353);
  // The arrangement is centred across the client area and starts at its top.
  const int ox = std::max(0, (cliente.width() - (columna + 7 + lado + 3)) / 2);
  auto X = [&](int x) { return ox + (x * columna + 176) / 353; };
  const int y0 = lado + 8 - 360;
  auto pon = [&](QWidget* w, int x, int y, int ancho, int alto) { w->setGeometry(x, y0 + y, ancho, alto); };
  auto escala = [&](QWidget* w, int x, int y, int ancho, int alto) { pon(w, X(x), y, X(x + ancho) - X(x), alto); };
  auto etiqueta = [&](QLabel* l, int x, int y) { l->move(x, y0 + y); };

  BoxParametros->setGeometry(ox + 1, 1, lado, lado);
  const int derecha = ox + columna + 7;
  BoxPerspectiva->setGeometry(derecha, 0, lado, lado);
  BoxProy->setGeometry(derecha + 1, lado + 10, lado + 1, AltoProyeccion(lado));

  // The formula fields take the whole column after their labels.
  etiqueta(xuv, ox, 360);
  etiqueta(yuv, ox, 384);
  etiqueta(zuv, ox, 408);
  for (auto [campo, y] : {std::pair{elPanelTextoX, 360}, {elPanelTextoY, 384}, {elPanelTextoZ, 408}}) {
    pon(campo, ox + 32, y, std::max(0, X(353) - ox - 32), 22);
  }
  escala(elPanelUMin, 0, 432, 40, 22);
  escala(elPanelUMax, 64, 432, 40, 22);
  escala(elPanelVMin, 112, 432, 40, 22);
  escala(elPanelVMax, 176, 432, 40, 22);
  escala(elPanelDensidad, 312, 432, 40, 22);
  // A label between two fields stays in the middle of their gap, the density's next to its field.
  etiqueta(intervaloU, (X(40) + X(64)) / 2 - 12, 432);
  etiqueta(intervaloV, (X(152) + X(176)) / 2 - 12, 432);
  etiqueta(Label1, X(312) - 72, 432);

  etiqueta(Label2, X(32), 488);
  escala(elPanelJoy1, 0, 504, 40, 22);
  escala(elPanelJoy2, 56, 504, 40, 22);
  escala(elPanelJoy3, 112, 504, 40, 22);
  pon(BoxEsfera, X(210) - 50, 464, 100, 100);
  escala(Dibujar, 273, 480, 73, 25);
  escala(Stop, 273, 525, 75, 25);

  etiqueta(Label3, ox + 33, 554);
  const std::array<QLabel*, kFilasLectura.size()> rotulos = {Label5, Label6, Label7, Label8, Label9,
                                                             Label10, LabelK1, LabelK2, LabelH};
  for (std::size_t k = 0; k < rotulos.size(); ++k) etiqueta(rotulos[k], ox + 8, kFilasLectura[k]);
  // In a wide column the box has room for the longest number from the start, as long as
  // the information box keeps the design's width.
  const QFontMetrics medidas(PanelCoordenadas->font());
  const int largo = medidas.horizontalAdvance(QStringLiteral("-1.2345678901235E17")) + 2 * PanelCoordenadas->frameWidth() + 6;
  const int anchoCoord = std::max(AnchoCoordenadas(), std::min(largo, X(345) - ox - 33 - 21 - 225));
  pon(PanelCoordenadas, ox + 33, 575, anchoCoord, 132);
  const int info = ox + 33 + anchoCoord + 21;
  pon(ElPanelInformacion, info, 584, std::max(0, X(345) - info), 81);
  etiqueta(Label4, info + 16, 568);
  // The slider rows go below both columns: the coordinates box and the projection panel.
  ColocaPanelParametros(ox, std::max(y0 + 360 + kAltoCampos, lado + 12 + AltoProyeccion(lado)), columna + 7 + lado + 3);
  // The pictures follow once the resize's events have run.
  if (temporizadorTamano_ != nullptr) temporizadorTamano_->start();
}

// ---- the panels' size ------------------------------------------------------------

void TSuperficie::AplicaTamano() {
  // The stores and the panels' pictures are in use by a trace or a drag: later.
  if (gCalculando || arrastrando_) {
    tamanoPendiente_ = true;
    return;
  }
  tamanoPendiente_ = false;
  const qreal ratio = BoxPerspectiva->devicePixelRatioF();
  const int lado = Redondea(extended(BoxPerspectiva->width()) * ratio);
  // The sphere's picture at its device size, drawn again when that changes.
  const int ladoEsfera = Redondea(extended(kLadoPanEsf) * ratio);
  if (BoxEsfera->Lienzo().Width() != ladoEsfera || BoxEsfera->Ratio() != ratio) {
    BoxEsfera->NuevoLienzo(ladoEsfera, ladoEsfera, ratio);
    BorraJoy();
  }
  // Too small to draw anything: the panels show white until the window grows.
  diminuto_ = lado < kLadoMinimo;
  for (PanelImagen* p : {BoxParametros, BoxPerspectiva, BoxProy}) p->PonVacio(diminuto_);
  if (diminuto_) return;
  if (lado == gPanel.lado && BoxPerspectiva->Lienzo().Width() == lado) {
    // The same pictures at another ratio (a window moved to another screen, the same
    // device size): they stay.
    for (PanelImagen* p : {BoxParametros, BoxPerspectiva, BoxProy}) p->PonRatio(ratio);
    if (gOffScreenAlambre) gOffScreenAlambre->SetGrosor(GrosorDeLinea(ratio));
  } else {
    // A side the core cannot have (beyond its largest, or without memory for the
    // buffers) keeps the pictures of the present size.
    if (!FijaTamanoPanel(lado)) return;
    BoxParametros->NuevoLienzo(gPanel.lado, gPanel.lado, ratio);
    BoxPerspectiva->NuevoLienzo(gPanel.lado, gPanel.lado, ratio);
    BoxProy->NuevoLienzo(gPanel.anchoProy, gPanel.altoProy, ratio);
    // The wireframe's lines, drawn off screen, keep their width in screen points too.
    if (gOffScreenAlambre) gOffScreenAlambre->SetGrosor(GrosorDeLinea(ratio));
    RedibujaTodo();
  }
  // A slider moved while the panels were too small to draw in: its member now.
  if (parametroPendiente_) DibujaParametros(true);
}

void TSuperficie::TamanoTrasEspera() {
  if (tamanoPendiente_) AplicaTamano();
}

bool TSuperficie::DentroDe(const PanelImagen* panel, int x, int y) {
  return x >= 0 && y >= 0 && x < panel->Lienzo().Width() && y < panel->Lienzo().Height();
}

void TSuperficie::RedibujaTodo() {
  // The marks were in the old pictures.
  hayCruces = hayAspa = hayCruzPersp = false;
  curvasEnParam_ = false;
  movido = false;
  if (!yaDibujado) {
    BorraParam();
    BorraPersp();
    BorraProy();
    return;
  }
  PasadaDeNuevo();
  // The contour is traced again with the steps of the new size.
  TrazaContorno();
  ProyectaContornoEn2D(BoxParametros->Lienzo(), BoxProy->Lienzo(), true);
  PintaVista(BoxPerspectiva->Lienzo());
  RefrescaPaneles();
}

void TSuperficie::PasadaDeNuevo() {
  // The same view: the camera stays, the light, the buffers and the picture are made
  // again; toggled colours are toggled again.
  const bool alternados = tipoDeColor;
  DibujaPerspectiva(true);
  tipoDeColor = false;
  if (alternados) AlternaColor();
  CalculaCubo();
}

void TSuperficie::PintaVista(Imagen& persp) {
  if (elModo == ModoNormal) {
    persp.Draw(0, 0, *gMundoGrafico);
    CalculaYProyectaContornoPersp(persp, true);
    if (ponerCubo) PintaCubo(persp);
  } else if (yaAlambre && CalculaAlambre()) {
    PintaAlambreDelModo();
    persp.Draw(0, 0, *gOffScreenAlambre);
  }
}

void TSuperficie::CreaMenus() {
  QMenuBar* barra = menuBar();
  auto item = [](QMenu* menu, const char* caption, QKeySequence atajo) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    if (!atajo.isEmpty()) a->setShortcut(atajo);
    return a;
  };
  // A checked item shows the state the flags give it: the toolkit's own toggling on
  // a click is taken back before the handler runs.
  auto marcable = [this](QAction* a, void (TSuperficie::*handler)()) {
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, a, handler](bool marcado) {
      a->setChecked(!marcado);
      (this->*handler)();
    });
  };

  Archivo = barra->addMenu("File");
  Open1 = item(Archivo, "Open...", QKeySequence(Qt::CTRL | Qt::Key_O));
  Save = item(Archivo, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
  SaveAs1 = item(Archivo, "Save As...", QKeySequence());
  Refresh1 = item(Archivo, "&Refresh", QKeySequence(Qt::CTRL | Qt::Key_R));
  Archivo->addSeparator();
  Print1 = item(Archivo, "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P));
  ExportStudy1 = Archivo->addAction(QString::fromUtf8("Export Study as PDF\u2026"), this, [this] { ExportaEstudio(); });
  SavePicture1 = Archivo->addAction(QString::fromUtf8("Save Picture As\u2026"), this, [this] { GuardaImagenComo(); });
  connect(Print1, &QAction::triggered, this, [this] { Imprimir(); });
  Archivo->addSeparator();
  Exit1 = item(Archivo, "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(Refresh1, &QAction::triggered, this, [this] { Restaura(); });
  connect(Exit1, &QAction::triggered, this, [this] { Fin(); });
  CreaOrdenMalla();

  // The edit commands act on the text field that has the keyboard focus.
  Edit1 = barra->addMenu("Edit");
  auto editAction = [&](const char* caption, const char* hint, QKeySequence atajo, auto accion) {
    QAction* a = item(Edit1, caption, atajo);
    a->setToolTip(QString::fromLatin1(hint));
    a->setStatusTip(QString::fromLatin1(hint));
    connect(a, &QAction::triggered, this, [accion] {
      QWidget* foco = QApplication::focusWidget();
      if (auto* linea = qobject_cast<QLineEdit*>(foco)) {
        accion(linea);
      } else if (auto* texto = qobject_cast<QPlainTextEdit*>(foco)) {
        accion(texto);
      }
    });
    return a;
  };
  EditCut1 = editAction("Cu&t", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X), [](auto* w) { w->cut(); });
  EditCopy1 = editAction("&Copy", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C), [](auto* w) { w->copy(); });
  EditPaste1 = editAction("&Paste", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V), [](auto* w) { w->paste(); });

  Preferences1 = barra->addMenu("Preferences");
  ColoredSurface1 = item(Preferences1, "Colored Surface", QKeySequence());
  CurvatureColors1 = item(Preferences1, "Curvature Colors", QKeySequence());
  Wireframe1 = item(Preferences1, "Wireframe", QKeySequence(Qt::CTRL | Qt::Key_W));
  WireframeStereo1 = item(Preferences1, "Wireframe Stereo", QKeySequence());
  // The display modes are one choice, shown with radio marks; none is marked while a
  // wireframe is being computed. A click's own toggling is undone before the handler runs:
  // the marks shown are those GestionaMenus last set (kept in each item's data).
  auto* modos = new QActionGroup(this);
  modos->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (QAction* a : {ColoredSurface1, CurvatureColors1, Wireframe1, WireframeStereo1}) {
    a->setCheckable(true);
    modos->addAction(a);
    connect(a, &QAction::triggered, this, [this, a] {
      for (QAction* m : {ColoredSurface1, CurvatureColors1, Wireframe1, WireframeStereo1}) m->setChecked(false);
      for (QAction* m : {ColoredSurface1, CurvatureColors1, Wireframe1, WireframeStereo1}) {
        if (m->data().toBool()) m->setChecked(true);
      }
      EnSupColor(a);
    });
  }
  DrawCube1 = item(Preferences1, sDibujaCubo, QKeySequence());
  connect(DrawCube1, &QAction::triggered, this, [this] { OnCubeMenu(); });
  Preferences1->addSeparator();
  ToggleColors1 = item(Preferences1, "Toggle Colors", QKeySequence());
  connect(ToggleColors1, &QAction::triggered, this, [this] { ToggleColors(); });
  Preferences1->addSeparator();
  FixMov = item(Preferences1, sCambiaAMovil, QKeySequence(Qt::CTRL | Qt::Key_F));
  connect(FixMov, &QAction::triggered, this, [this] { OnFixMov(); });
  ResetView1 = item(Preferences1, "Reset View", QKeySequence(Qt::Key_Home));
  connect(ResetView1, &QAction::triggered, this, [this] { RestableceVista(); });

  Geometry1 = barra->addMenu("Geometry");
  CoordinateLines1 = item(Geometry1, "Coordinate Lines", QKeySequence());
  Geometry1->addSeparator();
  CurvatureLines1 = item(Geometry1, "Curvature Lines", QKeySequence());
  AsymptoticLines1 = item(Geometry1, "Asymptotic Lines", QKeySequence());
  GeodesicLines1 = item(Geometry1, "Geodesic Lines", QKeySequence());
  marcable(CoordinateLines1, &TSuperficie::OnCoordenadas);
  marcable(CurvatureLines1, &TSuperficie::OnCurvLines);
  marcable(AsymptoticLines1, &TSuperficie::OnAsintotica);
  marcable(GeodesicLines1, &TSuperficie::OnGeodesicas);
  CoordinateLines1->setChecked(true);
  // What explains the contour's shape: independent check items, not a curve family.
  Geometry1->addSeparator();
  ParabolicLines1 = item(Geometry1, "Parabolic Lines", QKeySequence());
  ContourCusps1 = item(Geometry1, "Contour Cusps and Inflections", QKeySequence());
  marcable(ParabolicLines1, &TSuperficie::OnParabolicas);
  marcable(ContourCusps1, &TSuperficie::OnSingularidades);
  Geometry1->addSeparator();
  Umbilics1 = item(Geometry1, "Umbilics", QKeySequence());
  marcable(Umbilics1, &TSuperficie::OnUmbilicos);
  CreaMenuDocumentos();
  CreaMenuAyuda();
}

void TSuperficie::ConectaPaneles() {
  connect(BoxPerspectiva, &PanelImagen::Pisado, this,
          [this](Qt::MouseButton b, EstadoTeclas t, int x, int y) { alPisarPerspectiva(b, t, x, y); });
  connect(BoxPerspectiva, &PanelImagen::Movido, this,
          [this](EstadoTeclas t, int x, int y) { alMoverPersp(t, x, y); });
  connect(BoxPerspectiva, &PanelImagen::Soltado, this,
          [this](Qt::MouseButton b, EstadoTeclas t, int x, int y) { alSoltarPersp(b, t, x, y); });
  connect(BoxParametros, &PanelImagen::Pisado, this,
          [this](Qt::MouseButton b, EstadoTeclas t, int x, int y) { alPisarParametros(b, t, x, y); });
  connect(BoxParametros, &PanelImagen::Soltado, this,
          [this](Qt::MouseButton b, EstadoTeclas t, int x, int y) { alSoltarParam(b, t, x, y); });
  connect(BoxPerspectiva, &PanelImagen::Dejado, this, [this] { AlDejarPanel(); });
  connect(BoxParametros, &PanelImagen::Dejado, this, [this] { AlDejarPanel(); });
  connect(BoxParametros, &PanelImagen::Movido, this,
          [this](EstadoTeclas t, int x, int y) { alMoverParam(t, x, y); });
  connect(BoxEsfera, &PanelImagen::Pisado, this,
          [this](Qt::MouseButton b, EstadoTeclas t, int x, int y) { alPisarEnJoy(b, t, x, y); });
  connect(BoxEsfera, &PanelImagen::Movido, this,
          [this](EstadoTeclas t, int x, int y) { alMoverJoy(t, x, y); });
  connect(BoxEsfera, &PanelImagen::Soltado, this,
          [this](Qt::MouseButton b, EstadoTeclas t, int x, int y) { alSoltarEnJoy(b, t, x, y); });
  // Pasting or cutting from the Edit menu changes a projection field without a key.
  for (QLineEdit* campo : {elPanelJoy1, elPanelJoy2, elPanelJoy3}) {
    connect(campo, &QLineEdit::textEdited, this, [this, campo] { LeeJoyYActua(campo); });
  }
}

bool TSuperficie::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Resize) {
    ColocaControles(static_cast<QResizeEvent*>(event)->size());
  }
  if (qobject_cast<QLineEdit*>(watched) != nullptr) {
    if (event->type() == QEvent::KeyPress) {
      AlEnter(watched, static_cast<QKeyEvent*>(event)->key());
    } else if (event->type() == QEvent::KeyRelease &&
               (watched == elPanelJoy1 || watched == elPanelJoy2 || watched == elPanelJoy3)) {
      LeeJoyYActua(watched);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- panel restoration ---------------------------------------------------------------

void TSuperficie::BorraParam() {
  BoxParametros->Lienzo().FillRect(PanelEntero());
  hayCruces = false;
  ProyectaContornoEn2D(BoxParametros->Lienzo(), BoxProy->Lienzo(), true);
  BoxParametros->update();
  BoxProy->update();
}

void TSuperficie::BorraPersp() {
  Imagen& can = BoxPerspectiva->Lienzo();
  can.FillRect(gRectDib);
  hayCruzPersp = false;
  hayAspa = false;
  if (gMundoGrafico) can.Draw(0, 0, *gMundoGrafico);
  BoxPerspectiva->update();
}

void TSuperficie::BorraProy() {
  BoxProy->Lienzo().FillRect(ProyeccionEntera());
  ProyectaContornoEn2D(BoxParametros->Lienzo(), BoxProy->Lienzo(), true);
  BoxParametros->update();
  BoxProy->update();
}

void TSuperficie::BorraJoy() {
  const Imagen& esfera = BoxEsfera->Lienzo();
  BoxEsfera->Lienzo().FillRect(Rectangulo{0, 0, esfera.Width(), esfera.Height()});
  if (gPaleta) PintaJoyStick(BoxEsfera->Lienzo(), BoxEsfera->Ratio());
  BoxEsfera->update();
}

// ---- menus -------------------------------------------------------------------------

void TSuperficie::GestionaMenus() {
  const bool normal = elModo == ModoNormal;
  // Save asks for a name while the document has no file, changed or not.
  Save->setEnabled(yaDibujado && (sucia || gNombreArchivo.empty()));
  SaveAs1->setEnabled(yaDibujado);
  Refresh1->setEnabled(yaDibujado && normal);
  Print1->setEnabled(yaDibujado);
  ExportMesh1->setEnabled(yaDibujado);
  ExportStudy1->setEnabled(yaDibujado);
  SavePicture1->setEnabled(yaDibujado);
  Preferences1->menuAction()->setEnabled(yaDibujado);
  Preferences1->setEnabled(yaDibujado);
  ColoredSurface1->setChecked(normal && !gColoresCurvatura);
  CurvatureColors1->setChecked(normal && gColoresCurvatura);
  Wireframe1->setEnabled(!movible);
  Wireframe1->setChecked(yaAlambre && elModo == ModoAlambreMono);
  WireframeStereo1->setEnabled(!movible);
  WireframeStereo1->setChecked(yaAlambre && elModo == ModoAlambreEstereo);
  for (QAction* a : {ColoredSurface1, CurvatureColors1, Wireframe1, WireframeStereo1}) a->setData(a->isChecked());
  DrawCube1->setEnabled(yaDibujado);
  DrawCube1->setText(QString::fromLatin1(ponerCubo ? sQuitaCubo : sDibujaCubo));
  ToggleColors1->setEnabled(yaDibujado && normal);
  FixMov->setText(QString::fromLatin1(movible ? sCambiaAFijo : sCambiaAMovil));
  ResetView1->setEnabled(yaDibujado);
  // The curve families are traced by a click in the fixed shaded view; the lines and
  // points that go with the contour can be shown whenever a surface is drawn.
  const bool geometria = yaDibujado && normal && !movible;
  Geometry1->menuAction()->setEnabled(yaDibujado);
  Geometry1->setEnabled(yaDibujado);
  for (QAction* a : {CoordinateLines1, CurvatureLines1, AsymptoticLines1, GeodesicLines1}) a->setEnabled(geometria);
  ParabolicLines1->setEnabled(yaDibujado);
  ParabolicLines1->setChecked(gVerParabolicas);
  ContourCusps1->setEnabled(yaDibujado);
  ContourCusps1->setChecked(gVerSingularidades);
  CoordinateLines1->setChecked(gOpcion == Coordenadas);
  CurvatureLines1->setChecked(gOpcion == DeCurvatura);
  AsymptoticLines1->setChecked(gOpcion == Asintoticas);
  Umbilics1->setEnabled(yaDibujado);
  Umbilics1->setChecked(gVerUmbilicos);
  GeodesicLines1->setChecked(gOpcion == Geodesicas);
  ActualizaTitulo();
}

}  // namespace ondivex
