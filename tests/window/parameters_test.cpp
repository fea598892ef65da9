// The parameters' slider panel on the real form: a slider move redraws, Play advances
// the value until Pause, a bad range is refused, a degenerate member leaves the slider
// usable, and a document with parameters saves and reopens them.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include "form_fixture.h"
#include "core/panel_size.h"
#include "formula/parameters.h"

namespace ondivex {
namespace {

class DialogosFijos : public DialogosDocumento {
 public:
  explicit DialogosFijos(QString ruta) : ruta_(std::move(ruta)) {}
  QString NombreParaAbrir(QWidget*, const QString&) override { return ruta_; }
  QString NombreParaGuardar(QWidget*, const QString&) override { return ruta_; }
  bool ConfirmaReemplazo(QWidget*, const QString&) override { return true; }
  Respuesta PreguntaCambios(QWidget*, const QString&) override { return Respuesta::Descartar; }

 private:
  QString ruta_;
};

class ParametersWindowTest : public FormFixture {
 protected:
  // The torus with tube radius r, drawn.
  void DibujaToroDeRadio() {
    forma->elPanelTextoX->setText("cos(u)(2+r cos(v))");
    forma->elPanelTextoY->setText("sin(u)(2+r cos(v))");
    forma->elPanelTextoZ->setText("r sin(v)");
    gParametros[2].valor = 0.5L;
    PulsaDibujar();
    ASSERT_TRUE(yaDibujado);
  }
  // The sphere of radius r, drawn at r = 1: at r = 0 it is a single point.
  void DibujaEsferaDeRadio() {
    forma->elPanelTextoX->setText("r cos(u)cos(v)");
    forma->elPanelTextoY->setText("r sin(u)cos(v)");
    forma->elPanelTextoZ->setText("r sin(v)");
    gParametros[2].valor = 1;
    PulsaDibujar();
    ASSERT_TRUE(yaDibujado);
  }
  TSuperficie::FilaParametro& Fila(char letra) { return forma->FilasParametro[static_cast<std::size_t>(IndiceParametro(letra))]; }
};

TEST_F(ParametersWindowTest, OneRowPerParameterUsedAndTheWindowMakesRoomForIt) {
  PulsaDibujar();
  EXPECT_FALSE(forma->PanelParametros->isVisible()) << "the default torus has no parameter";
  const int alto = forma->height();
  const int lado = forma->BoxPerspectiva->width();
  forma->elPanelUMax->setText("2 pi w");
  gParametros[5] = Parametro{1, 0.5L, 1, "1/2", "1"};
  DibujaToroDeRadio();
  EXPECT_TRUE(forma->PanelParametros->isVisible());
  EXPECT_TRUE(Fila('r').fila->isVisible());
  EXPECT_TRUE(Fila('w').fila->isVisible()) << "a bound reads w";
  EXPECT_FALSE(Fila('t').fila->isVisible());
  EXPECT_EQ(Fila('w').minimo->text(), "1/2");
  EXPECT_GT(forma->height(), alto);
  EXPECT_EQ(forma->BoxPerspectiva->width(), lado) << "the pictures keep their size";
  // The rows lie in the room the window made, below every other control (the
  // coordinates box and its labels k1, k2, H included), at its size and at a larger one.
  for (const QSize tamano : {forma->size(), forma->size() + QSize(300, 200)}) {
    forma->resize(tamano);
    QApplication::processEvents();
    const QWidget* cliente = forma->centralWidget();
    const QRect panel = forma->PanelParametros->geometry();
    EXPECT_LE(panel.bottom(), cliente->rect().bottom()) << "at " << tamano.width() << " x " << tamano.height();
    for (const QObject* hijo : cliente->children()) {
      const auto* control = qobject_cast<const QWidget*>(hijo);
      if (control == nullptr || control == forma->PanelParametros || control->isHidden()) continue;
      EXPECT_FALSE(control->geometry().intersects(panel))
          << control->metaObject()->className() << " \"" << control->property("text").toString().toStdString()
          << "\" at " << tamano.width() << " x " << tamano.height();
    }
  }
}

TEST_F(ParametersWindowTest, ASliderMoveRedrawsAndABadRangeIsRefused) {
  DibujaToroDeRadio();
  TSuperficie::FilaParametro& r = Fila('r');
  const std::vector<uint32_t> antes = Pixeles(forma->BoxPerspectiva);
  const std::vector<uint32_t> proyAntes = Pixeles(forma->BoxProy);
  r.deslizador->setValue(900);  // as a key or a drag sets it
  EXPECT_EQ(gParametros[2].valor, 0.9L);
  EXPECT_EQ(r.valor->text(), "= 0.9");
  EXPECT_NE(Pixeles(forma->BoxPerspectiva), antes);
  EXPECT_NE(Pixeles(forma->BoxProy), proyAntes) << "the contour follows";
  // The full picture once the slider stands still.
  QTest::qWait(400);
  EXPECT_TRUE(yaDibujado);
  EXPECT_TRUE(sucia);

  for (auto [min, max] : {std::pair{"1", "1"}, std::pair{"2", "0"}, std::pair{"0", "u"}}) {
    r.minimo->setText(min);
    r.maximo->setText(max);
    QTest::keyClick(r.maximo, Qt::Key_Return);
    EXPECT_FALSE(forma->ElPanelInformacion->toPlainText().isEmpty()) << min << " " << max;
    EXPECT_EQ(gParametros[2].maximo, 1) << "a refused range changes nothing";
  }
  r.minimo->setText("0");
  r.maximo->setText("1/2");
  QTest::keyClick(r.maximo, Qt::Key_Return);
  EXPECT_EQ(gParametros[2].maximo, 0.5L);
  EXPECT_EQ(gParametros[2].valor, 0.5L) << "the value comes inside the range";
  EXPECT_EQ(r.deslizador->value(), 1000);
}

// A sphere of radius r: at r = 0 every point is the same; the message shows, the
// panels go white, and the slider still draws the next value.
TEST_F(ParametersWindowTest, ADegenerateMemberKeepsTheSliderUsable) {
  DibujaEsferaDeRadio();
  TSuperficie::FilaParametro& r = Fila('r');
  r.deslizador->setValue(0);
  EXPECT_FALSE(yaDibujado);
  EXPECT_TRUE(forma->ElPanelInformacion->toPlainText().startsWith("The surface is a single point"));
  // The panel is as a fresh one: nothing of the member before.
  const std::vector<uint32_t> vacia = Pixeles(forma->BoxPerspectiva);
  forma->BorraPersp();
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), vacia);
  EXPECT_TRUE(r.deslizador->isEnabled());
  r.deslizador->setValue(500);
  EXPECT_TRUE(yaDibujado);
  EXPECT_TRUE(forma->ElPanelInformacion->toPlainText().isEmpty());
  EXPECT_NE(Pixeles(forma->BoxPerspectiva), vacia);
}

// A member that cannot be drawn leaves the panels white, but the family being edited
// (its range, its value, the view) is still unsaved: closing the window or opening
// another document asks about it, and Save, which has no drawing to write there, keeps
// the window open rather than losing it.
TEST_F(ParametersWindowTest, AtADegenerateMemberTheUnsavedChangesAreStillAskedAbout) {
  class Pregunta : public DialogosFijos {
   public:
    Pregunta() : DialogosFijos(QString()) {}
    Respuesta PreguntaCambios(QWidget*, const QString&) override {
      ++veces;
      return respuesta;
    }
    Respuesta respuesta = Respuesta::Cancelar;
    int veces = 0;
  };
  auto dialogos = std::make_unique<Pregunta>();
  Pregunta& pregunta = *dialogos;
  forma->PonDialogos(std::move(dialogos));
  DibujaEsferaDeRadio();
  TSuperficie::FilaParametro& r = Fila('r');
  r.maximo->setText("2");
  QTest::keyClick(r.maximo, Qt::Key_Return);
  r.deslizador->setValue(0);
  ASSERT_FALSE(yaDibujado);
  EXPECT_TRUE(forma->isWindowModified()) << "the title keeps its mark of unsaved changes";
  for (const auto respuesta : {DialogosDocumento::Respuesta::Cancelar, DialogosDocumento::Respuesta::Guardar}) {
    pregunta.respuesta = respuesta;
    const int antes = pregunta.veces;
    EXPECT_FALSE(forma->close());
    EXPECT_EQ(pregunta.veces, antes + 1) << "the unsaved family is asked about";
    EXPECT_TRUE(forma->isVisible());
  }
  pregunta.respuesta = DialogosDocumento::Respuesta::Descartar;
  EXPECT_TRUE(forma->close());
}

// While the panels are too small to draw in, a slider still moves the value; once they
// grow again, to the size they had as to another, they show the member the slider holds,
// not the one drawn before.
TEST_F(ParametersWindowTest, AMemberMovedWhileThePanelsAreTooSmallIsDrawnWhenTheyGrow) {
  DibujaToroDeRadio();
  const QSize tamano = forma->size();
  const int lado = gPanel.lado;
  auto redimensiona = [&](QSize nuevo) {
    forma->resize(nuevo);
    QApplication::processEvents();
    forma->AplicaTamano();
  };
  for (const QSize despues : {tamano, tamano + QSize(120, 120)}) {
    SCOPED_TRACE(despues.width());
    redimensiona(tamano);
    ASSERT_EQ(gPanel.lado, lado);
    const std::vector<uint32_t> antes = Pixeles(forma->BoxPerspectiva);
    redimensiona(QSize(320, 300));
    ASSERT_LT(forma->BoxPerspectiva->width(), 50);
    TSuperficie::FilaParametro& r = Fila('r');
    r.deslizador->setValue(r.deslizador->value() == 900 ? 300 : 900);
    forma->DibujaParametros(true);  // the slider at rest
    redimensiona(despues);
    const std::vector<uint32_t> tras = Pixeles(forma->BoxPerspectiva);
    forma->DibujaParametros(true);
    EXPECT_EQ(Pixeles(forma->BoxPerspectiva), tras) << "the panels show the member the slider holds";
    if (despues == tamano) {
      EXPECT_NE(tras, antes);
    }
  }
}

TEST_F(ParametersWindowTest, PlayAdvancesTheValueUntilPauseAndOtherCommandsWait) {
  DibujaToroDeRadio();
  TSuperficie::FilaParametro& r = Fila('r');
  r.segundos->setValue(0.5);
  bool calculando = false, dibujoRechazado = false, pulsado = false;
  QElapsedTimer reloj;
  reloj.start();
  // Pause once the value has moved (or, should it never move, after ten seconds).
  QTimer vigia;
  vigia.setInterval(20);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (pulsado || (gParametros[2].valor == 0.5L && reloj.elapsed() < 10000)) return;
    pulsado = true;
    calculando = gCalculando;
    dibujoRechazado = !forma->Dibujala();
    QTest::mouseClick(r.reproducir, Qt::LeftButton);  // Pause
  });
  vigia.start();
  QTest::mouseClick(r.reproducir, Qt::LeftButton);  // Play: returns after the Pause
  vigia.stop();
  EXPECT_LT(reloj.elapsed(), 10000) << "the value never moved";
  EXPECT_TRUE(calculando);
  EXPECT_TRUE(dibujoRechazado) << "Draw It waits during the animation";
  EXPECT_FALSE(gCalculando);
  EXPECT_FALSE(forma->Animando());
  EXPECT_NE(gParametros[2].valor, 0.5L) << "the value moved";
  EXPECT_EQ(r.reproducir->text(), "Play");
  // Stop ends it too.
  QTimer::singleShot(100, [&] { forma->AlParar(); });
  QTest::mouseClick(r.reproducir, Qt::LeftButton);
  EXPECT_FALSE(forma->Animando());
}

// A slider moved while a curve is traced waits: the trace keeps its stores and its
// picture, and the member of the new value is drawn once the trace has returned.
TEST_F(ParametersWindowTest, ASliderMovedDuringATraceWaitsForIt) {
  DibujaToroDeRadio();
  forma->FixMov->trigger();
  ASSERT_FALSE(movible);
  TSuperficie::FilaParametro& r = Fila('r');
  bool durante = false, igual = false;
  std::vector<uint32_t> antes;
  QTimer vigia;
  vigia.setInterval(0);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (!gCalculando || durante) return;
    durante = true;
    antes = Pixeles(forma->BoxPerspectiva);
    r.deslizador->setValue(900);
    igual = Pixeles(forma->BoxPerspectiva) == antes;
  });
  vigia.start();
  forma->CurvatureLines1->trigger();
  const QPoint punto = PuntoDeSuperficie(100, 260, 5);
  ASSERT_GE(punto.x(), 0);
  QTest::mouseClick(forma->BoxPerspectiva, Qt::LeftButton, {}, punto);
  vigia.stop();
  ASSERT_TRUE(durante) << "the slider moved during the trace";
  EXPECT_TRUE(igual) << "nothing is drawn while the trace runs";
  EXPECT_FALSE(gCalculando);
  EXPECT_EQ(gParametros[2].valor, 0.9L);
  // Drawn afterwards: the picture of r = 0.9, as a slider move at rest draws it.
  const std::vector<uint32_t> despues = Pixeles(forma->BoxPerspectiva);
  EXPECT_NE(despues, antes);
  forma->DibujaParametros(true);
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), despues);
}

TEST_F(ParametersWindowTest, ADocumentWithParametersSavesAndReopensThem) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const QString ruta = carpeta.filePath("family.ovx");
  forma->PonDialogos(std::make_unique<DialogosFijos>(ruta));
  DibujaToroDeRadio();
  TSuperficie::FilaParametro& r = Fila('r');
  r.minimo->setText("0");
  r.maximo->setText("pi/2");
  QTest::keyClick(r.maximo, Qt::Key_Return);
  r.deslizador->setValue(250);
  const extended valor = gParametros[2].valor;
  forma->GuardaComo();
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.contains("\r\nparameter r\r\n")) << bytes.constData();
  EXPECT_TRUE(bytes.endsWith("\r\n0\r\npi/2\r\n")) << bytes.constData();

  // Another figure, then Open: the value, the range and the row come back.
  forma->elPanelTextoZ->setText("sin(v)");
  forma->elPanelTextoX->setText("cos(u)(2+cos(v))");
  forma->elPanelTextoY->setText("sin(u)(2+cos(v))");
  ReiniciaParametros();
  PulsaDibujar();
  EXPECT_FALSE(forma->PanelParametros->isVisible());
  forma->Abrir();
  EXPECT_EQ(gParametros[2].valor, valor);
  EXPECT_EQ(gParametros[2].textoMax, "pi/2");
  EXPECT_TRUE(Fila('r').fila->isVisible());
  EXPECT_EQ(Fila('r').maximo->text(), "pi/2");
  EXPECT_EQ(Fila('r').deslizador->value(), 250);
}

}  // namespace
}  // namespace ondivex
