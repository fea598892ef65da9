/*
 * Exercises the form's "Draw It" command: the default drawing and the menus it enables, the
 * refusals and their messages, a figure that framing rejects, Enter in any field, the density
 * rule, and the projection vector read without redrawing. A test takes an Estado snapshot with
 * Toma before an action and compares it afterwards, so any change to texts, compiled formulas,
 * bounds, density, projection, flags or any panel pixel shows up. Defecto writes the default texts
 * back between cases, so each refusal starts from the same data. ObservaBoton watches the button's
 * paints to catch its caption during a drawing.
 */
#include <QAction>
#include <QMenu>

#include <cstring>

#include "core/resource_texts.h"
#include "form_fixture.h"
#include "formula/compiler.h"
#include "formula/parameters.h"

namespace ondivex {
namespace {

// Constant fields whose value leaves the numbers: 1e100 to the 64th power overflows
// the extended range, and the difference of two such is not a number.
constexpr const char* kInfinito = "sqr(sqr(sqr(sqr(sqr(sqr(1/0))))))";
constexpr const char* kNoNumero = "sqr(sqr(sqr(sqr(sqr(sqr(1/0))))))-sqr(sqr(sqr(sqr(sqr(sqr(1/0))))))";

// What the draw command may change and must leave alone after a refusal.
struct Estado {
  // The three formula texts and their compiled forms, so a refusal that compiled one formula but
  // not the others would still show up.
  std::string t1, t2, t3;
  MedSizeStr op1, op2, op3;
  extended uMin, uMax, vMin, vMax;
  int32_t nMalla;
  vector proyeccion;
  bool yaDibujado, movible;
  // Pixel copies of the off-screen world image and of the three panels; one changed pixel makes
  // two snapshots unequal.
  std::vector<uint32_t> mundo, persp, param, proy;

  // The defaulted comparison checks every member, the pixel vectors included.
  bool operator==(const Estado&) const = default;
};

class DrawCommandTest : public FormFixture {
 protected:
  // Aggregate initialisation is positional, so these values must keep the order in which Estado
  // declares its members.
  Estado Toma() const {
    return Estado{textoF1,          textoF2,          textoF3,          gOperador1.theActors,
                  gOperador2.theActors, gOperador3.theActors, gDatos.uMin, gDatos.uMax,
                  gDatos.vMin,      gDatos.vMax,      gDatos.nMalla,    gJoyStick.vectores[1],
                  yaDibujado,       movible,          gMundoGrafico->Pixels(),
                  Pixeles(forma->BoxPerspectiva), Pixeles(forma->BoxParametros), Pixeles(forma->BoxProy)};
  }
  // These are the texts the first test expects from the default drawing (textoF1, 2 pi for uMax,
  // density 50), so Defecto followed by Draw It finds unchanged data.
  void Defecto() {
    forma->elPanelTextoX->setText("cos(u)(2+sin(v))");
    forma->elPanelTextoY->setText("sin(u)(2-sin(v))");
    forma->elPanelTextoZ->setText("cos(v)");
    forma->elPanelUMin->setText("0");
    forma->elPanelUMax->setText("2 pi");
    forma->elPanelVMin->setText("0");
    forma->elPanelVMax->setText("2 pi");
    forma->elPanelDensidad->setText("50");
    forma->elPanelJoy1->setText("0");
    forma->elPanelJoy2->setText("0");
    forma->elPanelJoy3->setText("1");
  }
  // The idle button: its plain caption, not checked, black text.
  void ExpectBotonEnReposo() {
    EXPECT_EQ(forma->Dibujar->text(), "Draw It");
    EXPECT_FALSE(forma->Dibujar->isChecked());
    EXPECT_EQ(forma->Dibujar->palette().color(QPalette::ButtonText), QColor(Qt::black));
  }
};

// Records the caption and its colour each time the button is painted.
class ObservaBoton : public QObject {
 public:
  explicit ObservaBoton(QPushButton* b) : boton_(b) { b->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      // A colour other than red is recorded as black, giving entries such as "Drawing/red".
      vistos.push_back(boton_->text() + (boton_->palette().color(QPalette::ButtonText) == Qt::red ? "/red" : "/black"));
    }
    // Returning false lets the paint event go on, so the button still draws itself.
    return false;
  }
  QStringList vistos;

 private:
  QPushButton* boton_;
};

TEST_F(DrawCommandTest, DrawItDrawsTheDefaultSurfaceAndASecondPressNothing) {
  ObservaBoton observa(forma->Dibujar);
  PulsaDibujar();
  EXPECT_TRUE(yaDibujado);
  EXPECT_TRUE(movible);
  EXPECT_TRUE(sucia);
  EXPECT_EQ(Informacion(), "");
  // The red "Drawing" caption must actually have been painted while the press was running, not
  // only set and reset.
  EXPECT_TRUE(observa.vistos.contains("Drawing/red")) << observa.vistos.join(", ").toStdString();
  ExpectBotonEnReposo();
  // The shaded figure, its contour in the three panels, the sphere.
  EXPECT_FALSE(EnBlanco(forma->BoxPerspectiva, gRectDib));
  EXPECT_FALSE(EnBlanco(forma->BoxParametros, gRectDib));
  EXPECT_FALSE(EnBlanco(forma->BoxProy, gRectProy));
  EXPECT_GT(Cuenta(Pixeles(forma->BoxParametros), (*gPaleta)[cMoradoMedio]), 100);
  EXPECT_GT(Cuenta(Pixeles(forma->BoxProy), (*gPaleta)[cMoradoMedio]), 100);
  EXPECT_FALSE(EnBlanco(forma->BoxEsfera, gRectPanEsf));
  EXPECT_EQ(gDatos.nMalla, 50);
  EXPECT_EQ(textoF1, "cos(u)(2+sin(v))");
  EXPECT_NEAR(gDatos.uMax, 2 * 3.14159265358979323846L, 1e-15L);

  // Menus after a drawing in the movable view.
  EXPECT_TRUE(forma->Save->isEnabled());
  EXPECT_TRUE(forma->SaveAs1->isEnabled());
  EXPECT_TRUE(forma->Refresh1->isEnabled());
  EXPECT_TRUE(forma->Print1->isEnabled());
  EXPECT_TRUE(forma->Preferences1->menuAction()->isEnabled());
  EXPECT_TRUE(forma->DrawCube1->isEnabled());
  EXPECT_TRUE(forma->ToggleColors1->isEnabled());
  EXPECT_FALSE(forma->Wireframe1->isEnabled());
  EXPECT_FALSE(forma->WireframeStereo1->isEnabled());
  EXPECT_TRUE(forma->Geometry1->menuAction()->isEnabled());
  EXPECT_FALSE(forma->CurvatureLines1->isEnabled());
  EXPECT_TRUE(forma->ParabolicLines1->isEnabled());
  EXPECT_TRUE(forma->ContourCusps1->isEnabled());
  EXPECT_EQ(forma->FixMov->text(), "Change To Fixed");

  // Unchanged data: nothing is drawn again.
  gMundoGrafico->SetPixel(100, 100, 0x123456);
  forma->BoxPerspectiva->Lienzo().SetPixel(100, 100, 0x123456);
  const Estado antes = Toma();
  observa.vistos.clear();
  PulsaDibujar();
  EXPECT_EQ(Toma(), antes);
  EXPECT_FALSE(observa.vistos.contains("Drawing/red"));
  ExpectBotonEnReposo();

  // A bound that differs in its last bits is new data.
  forma->elPanelUMax->setText("6.2831853");
  PulsaDibujar();
  EXPECT_NE(gMundoGrafico->Pixel(100, 100), 0x123456u);
  EXPECT_NEAR(gDatos.uMax, 6.2831853L, 1e-15L);
}

TEST_F(DrawCommandTest, EveryRefusalShowsOneMessageAndKeepsFigureAndData) {
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  const Estado antes = Toma();
  FunctionAsArray basura;
  // The expected messages take the compiler's own wording, so the table does not repeat it.
  const std::string noCompila = BuildFunctionAsArray("sin(u", "uv", basura);
  const std::string otraVariable = CompilaFormulaSuperficie("cos(x)", basura);
  ASSERT_NE(noCompila, "");
  ASSERT_NE(otraVariable, "");

  struct Caso {
    std::vector<std::pair<QLineEdit*, const char*>> campos;
    std::string mensaje;
  };
  TSuperficie& f = *forma;
  // Every message about one field names it.
  auto campo = [](const char* nombre, const std::string& texto) { return std::string(nombre) + ": " + texto; };
  // A formula of 302 characters, to exceed the length the compiler accepts.
  const std::string largo = "(" + std::string(300, 'u') + ")";
  // In the case with u from 1 to 1 and junk in v minimum, the expected sMinimoU means the u
  // interval is checked before v minimum is read. The last case needs the new x formula to be read
  // before the bad v maximum stops the read.
  const Caso casos[] = {
      {{{f.elPanelTextoX, ""}}, "x(u,v): The formula is empty"},
      {{{f.elPanelTextoZ, ""}}, "z(u,v): The formula is empty"},
      {{{f.elPanelTextoY, "sin(u"}}, "y(u,v): " + noCompila},
      {{{f.elPanelTextoZ, "cos(x)"}}, "z(u,v): " + otraVariable},
      {{{f.elPanelTextoX, "sinu"}}, "x(u,v): Some function or variable was miswritten."},
      {{{f.elPanelTextoY, largo.c_str()}}, "y(u,v): This is an expression too long."},
      {{{f.elPanelTextoZ, "1e"}}, "z(u,v): There is a miswritten number."},
      {{{f.elPanelUMin, ""}}, campo("u minimum", sNumeroMal)},
      {{{f.elPanelUMax, "2 pi u"}}, campo("u maximum", sNumeroMal)},
      {{{f.elPanelVMin, "1+"}}, campo("v minimum", sNumeroMal)},
      {{{f.elPanelVMax, "2e-u"}}, campo("v maximum", sNumeroMal)},
      {{{f.elPanelUMin, "7"}}, sMinimoU},
      {{{f.elPanelUMin, "1"}, {f.elPanelUMax, "1"}, {f.elPanelVMin, "junk"}}, sMinimoU},
      {{{f.elPanelVMin, "2 pi"}, {f.elPanelVMax, "0"}}, sMinimoV},
      {{{f.elPanelDensidad, "fifty"}}, campo("Net density", sNumeroMal)},
      {{{f.elPanelDensidad, kInfinito}}, campo("Net density", sNumeroMal)},
      {{{f.elPanelDensidad, kNoNumero}}, campo("Net density", sNumeroMal)},
      {{{f.elPanelUMax, kInfinito}}, campo("u maximum", sNumeroMal)},
      {{{f.elPanelVMin, kNoNumero}}, campo("v minimum", sNumeroMal)},
      {{{f.elPanelUMin, "-1/0"}, {f.elPanelUMax, kInfinito}}, campo("u maximum", sNumeroMal)},
      // Bounds whose difference overflows.
      {{{f.elPanelVMin, "-1e4932"}, {f.elPanelVMax, "1e4932"}}, campo("v interval", sNumeroMal)},
      {{{f.elPanelUMin, "-1e4932"}, {f.elPanelUMax, "1e4932"}}, campo("u interval", sNumeroMal)},
      {{{f.elPanelJoy1, "(1"}}, campo("Projection vector x", sNumeroMal)},
      {{{f.elPanelJoy2, "(1"}}, campo("Projection vector y", sNumeroMal)},
      {{{f.elPanelJoy3, kInfinito}}, campo("Projection vector z", sNumeroMal)},
      {{{f.elPanelJoy1, kNoNumero}}, campo("Projection vector x", sNumeroMal)},
      {{{f.elPanelJoy1, "0"}, {f.elPanelJoy2, "0"}, {f.elPanelJoy3, "0"}}, sVectorNulo},
      // A change of formula is read before the bad field that stops the read.
      {{{f.elPanelTextoX, "u"}, {f.elPanelVMax, "-1"}}, sMinimoV},
  };
  // Each case starts from the default texts, applies only its own fields, and must leave the
  // snapshot taken after the first drawing untouched.
  for (const Caso& c : casos) {
    Defecto();
    for (const auto& [campo, texto] : c.campos) campo->setText(texto);
    PulsaDibujar();
    EXPECT_EQ(Informacion(), c.mensaje) << c.campos[0].second;
    EXPECT_TRUE(Toma() == antes) << c.campos[0].second;
    ExpectBotonEnReposo();
  }
  // The data typed back, "Draw It" finds nothing new.
  Defecto();
  PulsaDibujar();
  EXPECT_TRUE(Toma() == antes);
  EXPECT_EQ(Informacion(), "");
}

TEST_F(DrawCommandTest, AFigureTheFramingRefusesLeavesThePreviousOne) {
  // Before any drawing: the start state stays.
  forma->elPanelTextoX->setText("0");
  forma->elPanelTextoY->setText("0");
  forma->elPanelTextoZ->setText("0");
  // With all three formulas zero the figure is a single point; framing refuses it before anything
  // is drawn, so the fixture's start state stays.
  PulsaDibujar();
  EXPECT_EQ(Informacion(), sFiguraPuntual);
  EXPECT_FALSE(yaDibujado);
  EXPECT_FALSE(movible);
  EXPECT_FALSE(sucia);
  EXPECT_EQ(textoF1, "");
  EXPECT_FALSE(forma->Preferences1->menuAction()->isEnabled());
  EXPECT_FALSE(forma->Save->isEnabled());
  EXPECT_TRUE(EnBlanco(forma->BoxPerspectiva, Todo(forma->BoxPerspectiva)));
  ExpectBotonEnReposo();
  // A surface whose points all lie beyond the drawable range is told as such.
  forma->elPanelTextoX->setText("1/0");
  PulsaDibujar();
  EXPECT_NE(Informacion().find("out of range"), std::string::npos) << Informacion();
  EXPECT_FALSE(yaDibujado);

  // After a drawing: that figure, its data and its menus stay.
  Defecto();
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  // The fixed view and the cube are switched on before the snapshot, so the refusal must also keep
  // these settings.
  forma->OnFixMov();
  forma->OnCubeMenu();
  Estado antes = Toma();
  forma->elPanelTextoX->setText("0");
  forma->elPanelTextoY->setText("0");
  forma->elPanelTextoZ->setText("0");
  forma->elPanelDensidad->setText("30");
  // The projection vector read on the way is taken, as it is for unchanged data.
  forma->elPanelJoy1->setText("2");
  const std::vector<uint32_t> esfera = Pixeles(forma->BoxEsfera);
  PulsaDibujar();
  EXPECT_EQ(Informacion(), sFiguraPuntual);
  // Field x was set to 2, while y and z keep the 0 and 1 that Defecto wrote.
  const vector leido = Vec3(2, 0, 1);
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(double(gJoyStick.vectores[1][k]), double(leido[k]), 1e-12) << k;
  // The snapshot takes in the parts that are expected to change; everything else must still match.
  antes.proyeccion = gJoyStick.vectores[1];
  // The kept figure's contour follows the new direction in the three panels.
  EXPECT_NE(Pixeles(forma->BoxParametros), antes.param);
  EXPECT_NE(Pixeles(forma->BoxProy), antes.proy);
  antes.persp = Pixeles(forma->BoxPerspectiva);
  antes.param = Pixeles(forma->BoxParametros);
  antes.proy = Pixeles(forma->BoxProy);
  EXPECT_TRUE(Toma() == antes);
  EXPECT_NE(Pixeles(forma->BoxEsfera), esfera);
  EXPECT_TRUE(ponerCubo);
  EXPECT_EQ(forma->DrawCube1->text(), "Remove Cube");
  EXPECT_TRUE(forma->Geometry1->menuAction()->isEnabled());
  ExpectBotonEnReposo();
}

TEST_F(DrawCommandTest, EnterInAnyFieldActsAsDrawIt) {
  QLineEdit* campos[] = {forma->elPanelTextoX, forma->elPanelTextoY, forma->elPanelTextoZ,
                         forma->elPanelUMin,   forma->elPanelUMax,   forma->elPanelVMin,
                         forma->elPanelVMax,   forma->elPanelDensidad, forma->elPanelJoy1,
                         forma->elPanelJoy2,   forma->elPanelJoy3};
  // Each field gets a different density, from 20 to 30 over the 11 fields, so every Enter brings
  // new data and really draws; the parity alternates between Return and Enter.
  int32_t densidad = 20;
  for (QLineEdit* campo : campos) {
    forma->elPanelDensidad->setText(QString::number(densidad));
    QTest::keyClick(campo, densidad % 2 == 0 ? Qt::Key_Return : Qt::Key_Enter);
    EXPECT_TRUE(yaDibujado);
    EXPECT_EQ(gDatos.nMalla, densidad) << campo->text().toStdString();
    ++densidad;
  }
  // Other keys only type.
  yaDibujado = false;
  // The field holds "30" from the last round, and the keystroke appends to it.
  QTest::keyClick(forma->elPanelDensidad, Qt::Key_5);
  EXPECT_FALSE(yaDibujado);
  EXPECT_EQ(forma->elPanelDensidad->text(), "305");
}

TEST_F(DrawCommandTest, DensityIsTruncatedThenClamped) {
  // The density is truncated toward zero and then clamped to 10..126: "50.9" gives 50, "9.99"
  // gives 9 and then 10, "200" gives 126, "-10^30" gives 10.
  const std::pair<const char*, int32_t> casos[] = {
      {"5", 10},   {"200", 126},    {"50.9", 50},  {"126.99", 126}, {"127", 126},
      {"9.99", 10}, {"10^30", 126}, {"-10^30", 10}, {"-5", 10},     {"1/0", 126},
  };
  for (const auto& [texto, n] : casos) {
    forma->elPanelDensidad->setText(texto);
    PulsaDibujar();
    EXPECT_EQ(Informacion(), "") << texto;
    EXPECT_TRUE(yaDibujado) << texto;
    EXPECT_EQ(gDatos.nMalla, n) << texto;
    // The field shows the density drawn, so a second Draw It finds nothing new.
    EXPECT_EQ(forma->elPanelDensidad->text(), QString::number(n)) << texto;
    // If the second press drew again it would overwrite this marker.
    gMundoGrafico->SetPixel(100, 100, 0x123456u);
    PulsaDibujar();
    EXPECT_EQ(gMundoGrafico->Pixel(100, 100), 0x123456u) << texto << " was drawn again";
  }
  // Unchanged data typed otherwise show the density in use; a refused drawing leaves
  // the field as typed.
  forma->elPanelDensidad->setText("126.7");
  PulsaDibujar();
  EXPECT_EQ(forma->elPanelDensidad->text(), "126");
  // The broken x formula refuses the drawing, so the typed "5" stays in the field and nMalla stays
  // 126.
  forma->elPanelDensidad->setText("5");
  forma->elPanelTextoX->setText("sin(");
  PulsaDibujar();
  EXPECT_NE(Informacion(), "");
  EXPECT_EQ(forma->elPanelDensidad->text(), "5");
  EXPECT_EQ(gDatos.nMalla, 126);
}

// The joystick keeps the typed vector up to the rounding of its rebuilt frame.
void ExpectVector(const vector& a, const vector& b) {
  // Components are indexed from 1 to 3, as with vectores everywhere in these tests.
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-15L) << "component " << k;
}

TEST_F(DrawCommandTest, ProjectionVectorIsReadWithoutRedrawing) {
  PulsaDibujar();
  const std::vector<uint32_t> mundo = gMundoGrafico->Pixels();
  // The direction stays that of (0, 0, 1); the vector is taken, but the world image is not drawn
  // again.
  forma->elPanelJoy3->setText("0.001");
  PulsaDibujar();
  EXPECT_EQ(Informacion(), "");
  ExpectVector(gJoyStick.vectores[1], Vec3(0, 0, 0.001L));
  EXPECT_EQ(gMundoGrafico->Pixels(), mundo);
  // (2, 0, 0) is a new direction: the sphere repaints while the world image stays as it was.
  forma->elPanelJoy1->setText("2");
  forma->elPanelJoy3->setText("0");
  const std::vector<uint32_t> esfera = Pixeles(forma->BoxEsfera);
  PulsaDibujar();
  ExpectVector(gJoyStick.vectores[1], Vec3(2, 0, 0));
  EXPECT_NE(Pixeles(forma->BoxEsfera), esfera) << "the sphere follows the new direction";
  EXPECT_EQ(gMundoGrafico->Pixels(), mundo);
}

// A cylinder seen along its axis projects onto its contour: Information says so while
// the direction stays, and the message goes when the direction changes.
TEST_F(DrawCommandTest, InformationTellsWhenTheSurfaceProjectsOntoItsContour) {
  // A unit cylinder around the z axis, seen along z, projects onto its own contour.
  forma->elPanelTextoX->setText("cos(u)");
  forma->elPanelTextoY->setText("sin(u)");
  forma->elPanelTextoZ->setText("v");
  forma->elPanelVMin->setText("-1");
  forma->elPanelVMax->setText("1");
  forma->elPanelJoy1->setText("0");
  forma->elPanelJoy2->setText("0");
  forma->elPanelJoy3->setText("1");
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  EXPECT_EQ(Informacion(), sTodaEnContorno);
  // Seen along x, the cylinder no longer projects onto its contour, so the message is cleared.
  forma->elPanelJoy1->setText("1");
  forma->elPanelJoy3->setText("0");
  PulsaDibujar();
  EXPECT_EQ(Informacion(), "");
  // The radius 1+v+abs(v) is 1 for v at or below 0 and 1+2v above it; seen along z, only the
  // cylindrical half projects onto the contour, so the message says part.
  forma->elPanelTextoX->setText("cos(u)(1+v+abs(v))");
  forma->elPanelTextoY->setText("sin(u)(1+v+abs(v))");
  forma->elPanelJoy1->setText("0");
  forma->elPanelJoy3->setText("1");
  PulsaDibujar();
  EXPECT_EQ(Informacion(), sParteEnContorno);
}

}  // namespace
}  // namespace ondivex
