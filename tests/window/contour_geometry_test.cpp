// Geometry › Parabolic Lines and Contour Cusps and Inflections on the real form: their
// enabled states, the lines and marks drawn in the three panels, kept by Refresh and by a
// drag of the figure, following a drag on the joystick sphere, erased when unchecked.
#include <QAction>
#include <QMouseEvent>

#include <algorithm>

#include "contour/contour_singularities.h"
#include "contour/parabolic_lines.h"
#include "core/resource_texts.h"
#include "form_fixture.h"
#include "view/mappings.h"

namespace ondivex {
namespace {

class ContourGeometryTest : public FormFixture {
 protected:
  void TearDown() override {
    gVerParabolicas = false;
    gVerSingularidades = false;
    OlvidaLineasParabolicas();
    OlvidaSingularidades();
    FormFixture::TearDown();
  }
  // A pointer event on a panel with the left button held (or released).
  static void Raton(PanelImagen* panel, QEvent::Type tipo, QPoint p, Qt::MouseButtons botones) {
    const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, QPointF(p), QPointF(panel->mapToGlobal(p)), boton, botones, Qt::NoModifier);
    QApplication::sendEvent(panel, &e);
  }
  // Draws the default surface seen along (1, 1, 1), where its contour has cusps and
  // inflections.
  void DibujaOblicua() {
    forma->elPanelJoy1->setText("1");
    forma->elPanelJoy2->setText("1");
    forma->elPanelJoy3->setText("1");
    PulsaDibujar();
    ASSERT_TRUE(yaDibujado);
  }
  long En(const PanelImagen* p, uint32_t color) const { return Cuenta(Pixeles(p), color); }
  // Whether every cusp and inflection found has its symbol in the parameter panel.
  bool SimbolosEnParametros() const {
    for (const PuntoSingular& s : Singularidades()) {
      const Punto c = DeR2AVentanaParametros(s.lugar2);
      const uint32_t color = s.tipo == TipoSingular::Cuspide ? kColorCuspide : kColorInflexion;
      int n = 0;
      for (int dx = -4; dx <= 4; ++dx)
        for (int dy = -4; dy <= 4; ++dy) n += forma->BoxParametros->Lienzo().Pixel(c.x + dx, c.y + dy) == color;
      if (n < 6) return false;
    }
    return true;
  }
};

TEST_F(ContourGeometryTest, ItemsAreEnabledWheneverASurfaceIsDrawn) {
  EXPECT_FALSE(forma->ParabolicLines1->isEnabled());
  EXPECT_FALSE(forma->ContourCusps1->isEnabled());
  forma->ParabolicLines1->trigger();  // before a drawing: nothing happens
  EXPECT_FALSE(gVerParabolicas);
  DibujaOblicua();
  ASSERT_TRUE(movible);
  for (QAction* a : {forma->ParabolicLines1, forma->ContourCusps1}) {
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(a->isCheckable());
    EXPECT_FALSE(a->isChecked());
  }
  forma->FixMov->trigger();
  forma->Wireframe1->trigger();
  forma->GestionaMenus();
  EXPECT_TRUE(forma->ParabolicLines1->isEnabled());
  EXPECT_TRUE(forma->ContourCusps1->isEnabled());
  // Choosing one is independent of the curve family and of the other.
  forma->ParabolicLines1->trigger();
  EXPECT_TRUE(forma->ParabolicLines1->isChecked());
  EXPECT_FALSE(forma->ContourCusps1->isChecked());
  EXPECT_TRUE(forma->CoordinateLines1->isChecked());
  EXPECT_GT(En(forma->BoxParametros, kColorParabolicas), 300) << "the parameter panel shows them in a wireframe view";
}

TEST_F(ContourGeometryTest, LinesAndMarksAreDrawnKeptAndErased) {
  DibujaOblicua();
  EXPECT_EQ(En(forma->BoxParametros, kColorParabolicas), 0);

  forma->ParabolicLines1->trigger();
  EXPECT_TRUE(gVerParabolicas);
  EXPECT_TRUE(forma->ParabolicLines1->isChecked());
  EXPECT_GT(En(forma->BoxParametros, kColorParabolicas), 300);
  EXPECT_GT(En(forma->BoxProy, kColorParabolicas), 100);
  EXPECT_GT(En(forma->BoxPerspectiva, kColorParabolicas), 50);

  forma->ContourCusps1->trigger();
  EXPECT_TRUE(forma->ContourCusps1->isChecked());
  ASSERT_FALSE(Singularidades().empty());
  EXPECT_TRUE(SimbolosEnParametros());
  EXPECT_GT(En(forma->BoxProy, kColorCuspide), 20);

  // Refresh draws the perspective panel again, with them.
  const std::vector<uint32_t> conTodo = Pixeles(forma->BoxPerspectiva);
  forma->Refresh1->trigger();
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), conTodo);

  // A drag of the figure turns the view: the lines are drawn again over the new picture.
  PanelImagen* p = forma->BoxPerspectiva;
  Raton(p, QEvent::MouseButtonPress, {176, 176}, Qt::LeftButton);
  Raton(p, QEvent::MouseMove, {200, 190}, Qt::LeftButton);
  Raton(p, QEvent::MouseButtonRelease, {200, 190}, Qt::NoButton);
  EXPECT_NE(Pixeles(forma->BoxPerspectiva), conTodo);
  EXPECT_GT(En(forma->BoxPerspectiva, kColorParabolicas), 50);
  EXPECT_TRUE(SimbolosEnParametros());

  // Unchecked, they go from every panel, and Refresh does not bring them back.
  forma->ParabolicLines1->trigger();
  forma->ContourCusps1->trigger();
  EXPECT_FALSE(forma->ParabolicLines1->isChecked() || forma->ContourCusps1->isChecked());
  forma->Refresh1->trigger();
  for (const PanelImagen* panel : {forma->BoxParametros, forma->BoxProy, forma->BoxPerspectiva}) {
    EXPECT_EQ(En(panel, kColorParabolicas), 0);
    EXPECT_EQ(En(panel, kColorCuspide), 0);
  }
}

TEST_F(ContourGeometryTest, MarksFollowTheContourInAJoystickDrag) {
  DibujaOblicua();
  forma->ContourCusps1->trigger();
  const std::vector<PuntoSingular> antes = Singularidades();
  ASSERT_FALSE(antes.empty());
  PanelImagen* esfera = forma->BoxEsfera;
  Raton(esfera, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
  Raton(esfera, QEvent::MouseMove, {58, 46}, Qt::LeftButton);
  // During the drag the points are those of the new contour, drawn where they are.
  const std::vector<PuntoSingular> durante = Singularidades();
  ASSERT_FALSE(durante.empty());
  bool movido = durante.size() != antes.size();
  for (size_t i = 0; i < std::min(antes.size(), durante.size()); ++i)
    movido = movido || Length(durante[i].lugar2 - antes[i].lugar2) > 1e-3L;
  EXPECT_TRUE(movido);
  EXPECT_TRUE(SimbolosEnParametros());
  Raton(esfera, QEvent::MouseButtonRelease, {58, 46}, Qt::NoButton);
  EXPECT_TRUE(SimbolosEnParametros());
  // The same points as finding them afresh for the vector the drag left.
  const std::vector<PuntoSingular> dejados = Singularidades();
  CalculaSingularidades();
  ASSERT_EQ(Singularidades().size(), dejados.size());
  for (size_t i = 0; i < dejados.size(); ++i) EXPECT_EQ(Singularidades()[i].lugar2, dejados[i].lugar2);
}

TEST_F(ContourGeometryTest, ANewSurfaceHasItsOwnLines) {
  DibujaOblicua();
  forma->ParabolicLines1->trigger();
  const int32_t nodos = NumeroDeNodosParabolicos();
  ASSERT_GT(nodos, 0);
  // A plane: K vanishes everywhere; Information says so and no line is drawn.
  forma->elPanelTextoX->setText("u+v");
  forma->elPanelTextoY->setText("u-v");
  forma->elPanelTextoZ->setText("3u");
  PulsaDibujar();
  EXPECT_TRUE(HayLineasParabolicas());
  EXPECT_EQ(NumeroDeNodosParabolicos(), 0);
  EXPECT_EQ(Informacion(), sTodaParabolica);
  EXPECT_EQ(En(forma->BoxParametros, kColorParabolicas), 0);
}

}  // namespace
}  // namespace ondivex
