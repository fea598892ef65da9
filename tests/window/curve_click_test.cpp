// Clicks in the fixed view trace curves through the clicked point; while they run only
// Stop acts, and closing the window waits for the trace.
#include <QAction>
#include <QMouseEvent>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "contour/display.h"
#include "core/palette.h"
#include "core/resource_texts.h"
#include "form_fixture.h"
#include "geometry/curve_tracer.h"
#include "geometry/fundamental_forms.h"
#include "geometry/geodesics.h"
#include "geometry/picking.h"
#include "geometry/runge_kutta.h"
#include "window/dialogos_documento.h"

namespace ondivex {
namespace {

// Discards unsaved changes when asked, and counts the questions.
class DescartaCambios : public DialogosDocumento {
 public:
  explicit DescartaCambios(int& preguntas) : preguntas_(preguntas) {}
  QString NombreParaAbrir(QWidget*, const QString&) override { return {}; }
  QString NombreParaGuardar(QWidget*, const QString&) override { return {}; }
  bool ConfirmaReemplazo(QWidget*, const QString&) override { return false; }
  Respuesta PreguntaCambios(QWidget*, const QString&) override {
    ++preguntas_;
    return Respuesta::Descartar;
  }

 private:
  int& preguntas_;
};

class CurveClickTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    forma->PonDialogos(std::make_unique<DescartaCambios>(preguntas));
    gSemillaTrazo = 1;
    PulsaDibujar();
    ASSERT_TRUE(yaDibujado);
    forma->FixMov->trigger();
    ASSERT_FALSE(movible);
  }
  void TearDown() override {
    gSemillaTrazo.reset();
    FormFixture::TearDown();
  }

  // A point of the perspective panel over a surface point that `acepta`.
  QPoint PuntoDeSuperficie(const std::function<bool(const vector2&)>& acepta = {}) const {
    return FormFixture::PuntoDeSuperficie(60, 300, 7, acepta);
  }
  long EnRampa(int32_t base, int32_t anchura) const {
    const std::vector<uint32_t> p = Pixeles(forma->BoxPerspectiva);
    long n = 0;
    for (int32_t i = base; i < base + anchura; ++i) n += Cuenta(p, (*gPaleta)[i]);
    return n;
  }
  long EnParametros(int32_t tono) const { return Cuenta(Pixeles(forma->BoxParametros), (*gPaleta)[tono]); }
  // True when the parameter and projection panels show the contour and nothing else.
  bool SoloContorno() const {
    Imagen param = forma->BoxParametros->Lienzo(), proy = forma->BoxProy->Lienzo();
    ProyectaContornoEn2D(param, proy, true);
    return param.Pixels() == Pixeles(forma->BoxParametros) && proy.Pixels() == Pixeles(forma->BoxProy);
  }
  // A left-button event on a panel (press, move with the button held, release).
  static void Raton(PanelImagen* panel, QEvent::Type tipo, QPointF p) {
    const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons botones = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, p, panel->mapToGlobal(p), boton, botones, Qt::NoModifier);
    QApplication::sendEvent(panel, &e);
  }
  static void Arrastra(PanelImagen* panel, QPointF desde, QPointF hasta) {
    Raton(panel, QEvent::MouseButtonPress, desde);
    Raton(panel, QEvent::MouseMove, hasta);
    Raton(panel, QEvent::MouseButtonRelease, hasta);
  }
  void Clic(PanelImagen* panel, QPoint punto) { QTest::mouseClick(panel, Qt::LeftButton, {}, punto); }

  int preguntas = 0;
};

TEST_F(CurveClickTest, AClickOnTheSurfaceDrawsTheChosenFamily) {
  const struct {
    QAction* familia;
    int32_t base, anchura;
    bool negativa;  // asymptotic lines need a point of negative curvature
    int32_t tono;   // the one shade of the parameter panel
  } casos[] = {{forma->CoordinateLines1, cGrisClaro, 6, false, cGrisClaro},
               {forma->CurvatureLines1, cRojoOscuro, anchuraRojo, false, cRojoOscuro + anchuraRojo / 2},
               {forma->AsymptoticLines1, cAzulOscuro, anchuraAzul, true, cAzulMedio}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.familia->text().toStdString());
    forma->Refresh1->trigger();
    c.familia->trigger();
    const QPoint punto = PuntoDeSuperficie([&](const vector2& p) {
      const extended K = Curvatura(p);
      return K != kCurvaturaIndefinida && (c.negativa ? K < -0.05L : std::fabs(K) > 0.05L);
    });
    ASSERT_GE(punto.x(), 0);
    const long antes = EnRampa(c.base, c.anchura);
    const long antesParam = EnParametros(c.tono);
    Clic(forma->BoxPerspectiva, punto);
    EXPECT_GT(EnRampa(c.base, c.anchura), antes + 50);
    EXPECT_GT(EnParametros(c.tono), antesParam + 50) << "the parameter panel shows the curves too";
    EXPECT_EQ(Informacion(), "");
    EXPECT_FALSE(gCalculando);
    EXPECT_NE(forma->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(forma->Stop->text(), "");
  }
}

TEST_F(CurveClickTest, AClickOnTheParameterPanelTracesThroughItsPoint) {
  const long antes = EnRampa(cGrisClaro, 6);
  Clic(forma->BoxParametros, {100, 200});
  EXPECT_GT(EnRampa(cGrisClaro, 6), antes + 50);
}

// The curves leave the parameter panel whenever they leave the perspective panel, and
// leave it exactly as the contour alone draws it; what keeps them in one keeps them in
// the other.
TEST_F(CurveClickTest, TheParameterPanelKeepsTheCurvesTheViewKeeps) {
  PanelImagen* persp = forma->BoxPerspectiva;
  PanelImagen* esfera = forma->BoxEsfera;
  const struct {
    const char* nombre;
    std::function<void()> accion;
    bool quedan;
  } casos[] = {
      {"Refresh", [&] { forma->Refresh1->trigger(); }, false},
      {"Toggle Colors", [&] { forma->ToggleColors1->trigger(); }, false},
      {"Reset View", [&] { forma->ResetView1->trigger(); }, false},
      {"Wireframe", [&] { forma->Wireframe1->trigger(); }, false},
      {"camera drag",
       [&] {
         forma->FixMov->trigger();
         Arrastra(persp, {170, 170}, {200, 190});
         forma->FixMov->trigger();
       },
       false},
      {"sphere drag", [&] { Arrastra(esfera, {50, 50}, {62, 44}); }, false},
      {"Draw Cube and Remove Cube",
       [&] {
         forma->DrawCube1->trigger();
         forma->DrawCube1->trigger();
       },
       true},
  };
  const QPoint punto = PuntoDeSuperficie();
  ASSERT_GE(punto.x(), 0);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    forma->ColoredSurface1->trigger();
    forma->Refresh1->trigger();
    ASSERT_TRUE(SoloContorno());
    Clic(persp, punto);
    ASSERT_FALSE(SoloContorno());
    const long lineas = EnParametros(cGrisClaro), enPersp = EnRampa(cGrisClaro, 6);
    ASSERT_GT(lineas, 100);
    const std::vector<uint32_t> conLineas = Pixeles(forma->BoxParametros);
    const std::vector<uint32_t> perspConLineas = Pixeles(forma->BoxPerspectiva);
    c.accion();
    if (c.quedan) {
      EXPECT_EQ(Pixeles(forma->BoxParametros), conLineas);
      // Remove Cube gives every pixel the cube covered back what was under it, and the
      // click left no mark to erase: the perspective panel is as it was, curves and all.
      EXPECT_EQ(Pixeles(forma->BoxPerspectiva), perspConLineas);
      EXPECT_EQ(EnRampa(cGrisClaro, 6), enPersp);
    } else {
      EXPECT_TRUE(SoloContorno());
      EXPECT_FALSE(hayCruces);
    }
  }
}

TEST_F(CurveClickTest, InTheMovableViewAClickTracesNothing) {
  forma->FixMov->trigger();
  ASSERT_TRUE(movible);
  const std::vector<uint32_t> antes = Pixeles(forma->BoxPerspectiva);
  Clic(forma->BoxPerspectiva, PuntoDeSuperficie());
  Clic(forma->BoxParametros, {100, 200});
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), antes);
}

// While the trace lets events run: the busy cursor, "Stop" on the button, every other
// command waits; Stop ends the branch then running, and the trace goes on.
TEST_F(CurveClickTest, DuringATraceOnlyStopActs) {
  forma->CurvatureLines1->trigger();
  const QPoint punto = PuntoDeSuperficie();
  ASSERT_GE(punto.x(), 0);
  bool corrio = false, calculando = false, ocupado = false;
  QString rotulo;
  std::vector<uint32_t> durante;
  QTimer::singleShot(0, forma.get(), [&] {
    corrio = true;
    calculando = gCalculando;
    ocupado = forma->cursor().shape() == Qt::WaitCursor;
    rotulo = forma->Stop->text();
    durante = Pixeles(forma->BoxPerspectiva);
    // These wait: a refresh would wipe the curves, a new drawing replace the figure.
    forma->Refresh1->trigger();
    forma->elPanelDensidad->setText("60");
    PulsaDibujar();
    forma->CoordinateLines1->trigger();
    EXPECT_EQ(Pixeles(forma->BoxPerspectiva), durante);
    QTest::mouseClick(forma->Stop, Qt::LeftButton);
    EXPECT_TRUE(parar);
  });
  gCuentaPasos = {};
  Clic(forma->BoxPerspectiva, punto);
  ASSERT_TRUE(corrio) << "the trace let the events run";
  EXPECT_TRUE(calculando);
  EXPECT_TRUE(ocupado);
  EXPECT_EQ(rotulo, "Stop");
  EXPECT_EQ(gDatos.nMalla, 50) << "Draw It waited";
  EXPECT_EQ(gOpcion, DeCurvatura);
  EXPECT_FALSE(gCalculando);
  EXPECT_FALSE(parar);
  EXPECT_EQ(forma->Stop->text(), "");
  EXPECT_NE(forma->cursor().shape(), Qt::WaitCursor);
  EXPECT_NE(Pixeles(forma->BoxPerspectiva), durante) << "the other branches ran after Stop";
}

// Closing the window inside the trace's event pump: the trace ends at its next pumps,
// then the window closes (asking about unsaved changes only then).
TEST_F(CurveClickTest, ClosingDuringATraceEndsTheTraceThenCloses) {
  forma->CurvatureLines1->trigger();
  // A point whose whole trace is long enough to be cut.
  int64_t pasosCompletos = 0;
  const QPoint punto = PuntoDeSuperficie([&](const vector2& p) {
    gCuentaPasos = {};
    PintaCurvas(forma->BoxPerspectiva->Lienzo(), p);
    pasosCompletos = gCuentaPasos.aceptados;
    return pasosCompletos > 250;
  });
  ASSERT_GE(punto.x(), 0);

  forma->Refresh1->trigger();
  bool visibleAlCerrar = false;
  int preguntasDurante = -1;
  QTimer::singleShot(0, forma.get(), [&] {
    forma->close();
    visibleAlCerrar = forma->isVisible();
    preguntasDurante = preguntas;
  });
  gCuentaPasos = {};
  Clic(forma->BoxPerspectiva, punto);
  EXPECT_TRUE(visibleAlCerrar) << "the close waited for the trace";
  EXPECT_EQ(preguntasDurante, 0);
  EXPECT_LT(gCuentaPasos.aceptados, pasosCompletos);
  EXPECT_LE(gCuentaPasos.aceptados, 4 * 25 + 25);
  EXPECT_FALSE(gCalculando);
  EXPECT_FALSE(forma->isVisible());
  EXPECT_EQ(preguntas, 1) << "unsaved changes asked about once the trace had ended";
}

// Exit (Ctrl+Q) inside the trace's event pump works the same way.
TEST_F(CurveClickTest, ExitDuringATraceEndsTheTraceThenCloses) {
  forma->CurvatureLines1->trigger();
  const QPoint punto = PuntoDeSuperficie();
  ASSERT_GE(punto.x(), 0);
  QTimer::singleShot(0, forma.get(), [&] { forma->Exit1->trigger(); });
  Clic(forma->BoxPerspectiva, punto);
  EXPECT_FALSE(gCalculando);
  EXPECT_FALSE(forma->isVisible());
}

// Geometry > Geodesic Lines: a drag traces the geodesic along it and tells its length, a
// click the spray, on both panels; Stop cuts a long one; a point without a metric says so.
class GeodesicWindowTest : public CurveClickTest {
 protected:
  void TearDown() override {
    gLongitudGeodesica = kLongitudGeodesica;
    CurveClickTest::TearDown();
  }
  static long EnOro(PanelImagen* panel) {
    const std::vector<uint32_t> p = Pixeles(panel);
    long n = 0;
    for (uint32_t c : gRampaOro) n += Cuenta(p, c);
    return n;
  }
  long EnOro() const { return EnOro(forma->BoxPerspectiva); }
  void Arrastra(PanelImagen* panel, QPoint desde, QPoint hasta) {
    QTest::mousePress(panel, Qt::LeftButton, {}, desde);
    QTest::mouseMove(panel, (desde + hasta) / 2);
    QTest::mouseMove(panel, hasta);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, hasta);
  }
  // The four gestures with the geodesics chosen: a drag and a click on the perspective
  // panel (at a surface point with a metric) and on the parameter panel.
  struct Gesto {
    const char* nombre;
    PanelImagen* panel;
    QPoint desde, hasta;
    bool arrastre;
  };
  std::vector<Gesto> Gestos() const {
    const QPoint punto = PuntoDeSuperficie([](const vector2& p) { return Curvatura(p) != kCurvaturaIndefinida; });
    EXPECT_GE(punto.x(), 0);
    return {{"perspective drag", forma->BoxPerspectiva, punto, punto + QPoint(25, 10), true},
            {"perspective click", forma->BoxPerspectiva, punto, punto + QPoint(1, 1), false},
            {"parameter drag", forma->BoxParametros, {100, 200}, {130, 180}, true},
            {"parameter click", forma->BoxParametros, {100, 200}, {100, 200}, false}};
  }
};

TEST_F(GeodesicWindowTest, TheFamilyItemDragsAndClicksOnBothPanels) {
  forma->GeodesicLines1->trigger();
  EXPECT_EQ(gOpcion, Geodesicas);
  EXPECT_TRUE(forma->GeodesicLines1->isChecked());
  EXPECT_FALSE(forma->CoordinateLines1->isChecked());
  // Branches of a quarter of the figure's diagonal keep the test quick.
  gLongitudGeodesica = 0.25L;
  for (const Gesto& c : Gestos()) {
    SCOPED_TRACE(c.nombre);
    forma->Refresh1->trigger();
    ASSERT_EQ(EnOro(), 0);
    ASSERT_TRUE(SoloContorno()) << "a refresh takes the geodesics off the parameter panel too";
    // The press alone traces nothing: the release decides.
    QTest::mousePress(c.panel, Qt::LeftButton, {}, c.desde);
    EXPECT_EQ(EnOro(), 0);
    QTest::mouseMove(c.panel, c.hasta);
    QTest::mouseRelease(c.panel, Qt::LeftButton, {}, c.hasta);
    EXPECT_GT(EnOro(), 10);
    EXPECT_GT(EnOro(forma->BoxParametros), 10) << "the parameter panel shows the geodesics too";
    if (c.arrastre) {
      EXPECT_EQ(Informacion().rfind(sLongitudGeodesica, 0), 0u) << Informacion();
    } else {
      EXPECT_EQ(Informacion(), "");
    }
    EXPECT_FALSE(gCalculando);
    EXPECT_EQ(forma->Stop->text(), "");
  }
  // Every other family still traces at the press.
  forma->Refresh1->trigger();
  forma->CoordinateLines1->trigger();
  const long antes = EnRampa(cGrisClaro, 6);
  QTest::mousePress(forma->BoxParametros, Qt::LeftButton, {}, {100, 200});
  EXPECT_GT(EnRampa(cGrisClaro, 6), antes + 50);
  QTest::mouseRelease(forma->BoxParametros, Qt::LeftButton, {}, {100, 200});
}

// The crosses that hovering leaves in the parameter and projection panels are
// exclusive-or marks: every geodesic gesture takes them off before it traces, as a click
// of the other families does, so that no curve is drawn over them.
TEST_F(GeodesicWindowTest, EveryGestureTakesTheCrossesOffFirst) {
  forma->GeodesicLines1->trigger();
  gLongitudGeodesica = 0.25L;
  for (const Gesto& c : Gestos()) {
    SCOPED_TRACE(c.nombre);
    forma->Refresh1->trigger();
    ASSERT_TRUE(SoloContorno());
    // Hovering over the point to press, no button held: crosses in both panels.
    for (QPoint p : {c.desde + QPoint(0, 1), c.desde}) {
      QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(c.panel->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(c.panel, &e);
    }
    ASSERT_TRUE(hayCruces);
    ASSERT_FALSE(SoloContorno());
    Raton(c.panel, QEvent::MouseButtonPress, c.desde);
    Raton(c.panel, QEvent::MouseMove, c.hasta);
    Raton(c.panel, QEvent::MouseButtonRelease, c.hasta);
    ASSERT_GT(EnOro(), 10);
    EXPECT_FALSE(hayCruces);
    // The projection panel shows the contour alone again; the parameter panel the
    // contour and the geodesics.
    Imagen param = forma->BoxParametros->Lienzo(), proy = forma->BoxProy->Lienzo();
    ProyectaContornoEn2D(param, proy, true);
    EXPECT_EQ(proy.Pixels(), Pixeles(forma->BoxProy));
    const std::vector<uint32_t> conCurvas = Pixeles(forma->BoxParametros);
    long distintos = 0, deOro = 0;
    for (size_t i = 0; i < conCurvas.size(); ++i) {
      if (conCurvas[i] == param.Pixels()[i]) continue;
      ++distintos;
      for (uint32_t oro : gRampaOro) deOro += conCurvas[i] == oro ? 1 : 0;
    }
    EXPECT_GT(deOro, 10);
    EXPECT_EQ(distintos, deOro) << "nothing but the geodesics was added to the contour";
  }
}

TEST_F(GeodesicWindowTest, StopCutsALongGeodesic) {
  forma->GeodesicLines1->trigger();
  int stops = 0;
  bool calculando = false;
  QString rotulo;
  // Each press of Stop ends the branch then running: two end both.
  std::function<void()> pulsa = [&] {
    calculando = calculando || gCalculando;
    if (gCalculando) rotulo = forma->Stop->text();
    QTest::mouseClick(forma->Stop, Qt::LeftButton);
    if (++stops < 2) QTimer::singleShot(0, forma.get(), pulsa);
  };
  QTimer::singleShot(0, forma.get(), pulsa);
  gCuentaPasos = {};
  Arrastra(forma->BoxParametros, {100, 200}, {140, 190});
  EXPECT_TRUE(calculando);
  EXPECT_EQ(rotulo, "Stop");
  EXPECT_EQ(stops, 2);
  EXPECT_LT(gCuentaPasos.aceptados, 4 * kPasosPorMiraAVer) << "both branches were cut short";
  EXPECT_EQ(Informacion().rfind(sLongitudGeodesica, 0), 0u);
  EXPECT_FALSE(gCalculando);
  EXPECT_FALSE(parar);
}

TEST_F(GeodesicWindowTest, APointWithoutAMetricSaysSoAndDrawsNothing) {
  // A sphere: the top row of the parameter panel is its north pole.
  forma->FixMov->trigger();
  forma->elPanelTextoX->setText("cos(u) cos(v)");
  forma->elPanelTextoY->setText("sin(u) cos(v)");
  forma->elPanelTextoZ->setText("sin(v)");
  forma->elPanelVMin->setText("-pi/2");
  forma->elPanelVMax->setText("pi/2");
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  forma->FixMov->trigger();
  ASSERT_FALSE(movible);
  forma->GeodesicLines1->trigger();
  const std::vector<uint32_t> antes = Pixeles(forma->BoxPerspectiva);
  // The pole's row is one device pixel high: the pointer is given over that pixel.
  const QPointF polo = Logico(forma->BoxParametros, {120, gRectDib.top});
  Raton(forma->BoxParametros, QEvent::MouseButtonPress, polo);
  Raton(forma->BoxParametros, QEvent::MouseButtonRelease, polo);
  EXPECT_EQ(Informacion(), sSinMetrica);
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), antes);
  CurveClickTest::Arrastra(forma->BoxParametros, polo, polo + QPointF(30, 19));
  EXPECT_EQ(Informacion(), sSinMetrica);
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), antes);
}

}  // namespace
}  // namespace ondivex
