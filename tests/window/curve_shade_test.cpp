// Curves traced in the fixed view take their shade from the shaded surface under them,
// never from the cube or another line drawn over it.
#include <QAction>

#include <functional>
#include <vector>

#include "core/palette.h"
#include "form_fixture.h"

namespace ondivex {
namespace {

class CurveShadeTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    PulsaDibujar();
    ASSERT_TRUE(yaDibujado);
    forma->FixMov->trigger();
    ASSERT_FALSE(movible);
  }
  void Clic(QPoint pixel) { QTest::mouseClick(forma->BoxPerspectiva, Qt::LeftButton, {}, pixel); }
};

// The coordinate lines through a point come out the same over the cube, or over the
// lines through another point, as over the bare surface: no piece takes its shade from
// what was drawn under its middle (a cube line's grey gave the ramp's 0xCECECE).
TEST_F(CurveShadeTest, CoordinateLinesKeepTheSurfaceShadeOverWhatIsDrawnBefore) {
  forma->CoordinateLines1->trigger();
  const struct {
    const char* debajo;
    std::function<void()> pon;
  } debajos[] = {
      {"the cube", [&] { forma->DrawCube1->trigger(); }},
      {"other coordinate lines", [&] { Clic({200, 240}); }},
  };
  // Points whose lines cross both the cube's lines and the other lines in the default
  // layout.
  const QPoint puntos[] = {{160, 200}, {260, 160}, {220, 120}};
  for (const auto& d : debajos) {
    for (const QPoint pixel : puntos) {
      SCOPED_TRACE(testing::Message() << "over " << d.debajo << ", click at " << pixel.x() << ", " << pixel.y());
      if (ponerCubo) forma->DrawCube1->trigger();
      forma->Refresh1->trigger();
      const std::vector<uint32_t> antes = Pixeles(forma->BoxPerspectiva);
      Clic(pixel);
      const std::vector<uint32_t> solas = Pixeles(forma->BoxPerspectiva);

      forma->Refresh1->trigger();
      d.pon();
      const std::vector<uint32_t> debajo = Pixeles(forma->BoxPerspectiva);
      Clic(pixel);
      const std::vector<uint32_t> encima = Pixeles(forma->BoxPerspectiva);
      ASSERT_EQ(encima.size(), solas.size());

      long lineas = 0, cubiertos = 0, cambiados = 0;
      for (size_t i = 0; i < solas.size(); ++i) {
        if (solas[i] == antes[i]) continue;  // not a pixel of the lines
        ++lineas;
        cubiertos += debajo[i] != antes[i];
        cambiados += encima[i] != solas[i];
      }
      ASSERT_GT(lineas, 100);
      ASSERT_GT(cubiertos, 0) << "the lines cross nothing drawn before";
      EXPECT_EQ(cambiados, 0) << "pixels of the lines whose shade changes, of " << lineas;
    }
  }
}

}  // namespace
}  // namespace ondivex
