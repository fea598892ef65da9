// Bands of rows on several threads paint the same pixels as one thread, bit for bit:
// the shaded pass (normal and curvature colours) with both depth buffers, and the drag
// preview's steps with the eye buffer, for several figures at the default size and
// larger.
#include "core/bands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/global.h"
#include "core/panel_size.h"
#include "core/raster_picture.h"
#include "drawn_surface.h"
#include "pixel_figures.h"
#include "orient/drag_preview.h"
#include "render/scan_conversion.h"

namespace ondivex {
namespace {

using Figura = FiguraDePixeles;
const auto kFiguras = FigurasDePixeles(126);

std::vector<uint32_t> Profundidades(const lejanias& z) {
  std::vector<uint32_t> r;
  for (int32_t y = 0; y < z.Alto(); ++y) {
    for (int32_t x = 0; x < z.Ancho(); ++x) r.push_back(static_cast<uint32_t>(z.Fila(y)[x]));
  }
  return r;
}

class BandsTest : public ::testing::TestWithParam<std::tuple<int32_t, Figura>> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    ASSERT_TRUE(FijaTamanoPanel(std::get<0>(GetParam())));
  }
  void TearDown() override {
    gHilosDeBandas = 0;
    gColoresCurvatura = false;
    Liquidacion();
  }
  // Draw It, then a turn and a zoom of the preview, with `hilos` threads: the
  // picture and the eye buffer after each.
  static std::vector<std::vector<uint32_t>> Dibuja(int32_t hilos, bool curvatura) {
    const Figura& f = std::get<1>(GetParam());
    gHilosDeBandas = hilos;
    gColoresCurvatura = curvatura;
    std::vector<std::vector<uint32_t>> r;
    DibujaSuperficieDePrueba(f.x, f.y, f.z, f.uMin, f.uMax, f.vMin, f.vMax, f.malla);
    r.push_back(gMundoGrafico->Pixels());
    r.push_back(Profundidades(*gZBuffer));
    r.push_back(Profundidades(*gFBuffer));
    const int32_t c = gPanel.lado / 2;
    MueveSuperficie(Punto{c - 10, c}, Punto{c + 12, c + 5}, EstadoTeclas{});
    r.push_back(gMundoGrafico->Pixels());
    r.push_back(Profundidades(*gZBuffer));
    EstadoTeclas shift;
    shift.shift = true;
    MueveSuperficie(Punto{c, c}, Punto{c, c - 30}, shift);
    r.push_back(gMundoGrafico->Pixels());
    r.push_back(Profundidades(*gZBuffer));
    return r;
  }
};

TEST_P(BandsTest, SeveralThreadsPaintThePixelsOfOne) {
  const char* const kQue[] = {"Draw It picture", "Draw It eye buffer", "Draw It light buffer", "turn picture",
                              "turn eye buffer", "zoom picture",       "zoom eye buffer"};
  for (bool curvatura : {false, true}) {
    SCOPED_TRACE(curvatura ? "curvature colours" : "normal colours");
    const auto uno = Dibuja(1, curvatura);
    ASSERT_EQ(uno.size(), std::size(kQue));
    for (size_t k : {0, 3, 5}) {
      ASSERT_GT(std::set<uint32_t>(uno[k].begin(), uno[k].end()).size(), 20u) << kQue[k] << ": a shaded picture";
    }
    for (int32_t hilos : {2, 3, 7}) {
      const auto varios = Dibuja(hilos, curvatura);
      ASSERT_EQ(varios.size(), uno.size());
      for (size_t k = 0; k < uno.size(); ++k) EXPECT_TRUE(varios[k] == uno[k]) << hilos << " threads, " << kQue[k];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SizesAndFigures, BandsTest,
                         ::testing::Combine(::testing::Values(352, 704, 1056), ::testing::ValuesIn(kFiguras)),
                         [](const ::testing::TestParamInfo<BandsTest::ParamType>& info) {
                           std::string nombre = std::get<1>(info.param).nombre;
                           for (char& ch : nombre) {
                             if (ch == ' ') ch = '_';
                           }
                           return nombre + "_" + std::to_string(std::get<0>(info.param));
                         });

// A scan restricted to rows filaMin..filaMax visits exactly the rows of the whole scan
// within them, with the same columns: bands of a triangle cover its pixels once, and a
// band touches no row of another. Triangles inside the panel, reaching past its edges,
// thinner than a row and with a vertex exactly on a row.
TEST(Bands, ARowRangeScansExactlyItsRowsOfTheWholeScan) {
  ASSERT_TRUE(Inicializa());
  ASSERT_TRUE(FijaTamanoPanel(704));
  const extended kTriangulos[][6] = {
      {10.5L, 20.25L, 600.75L, 300.5L, 200.125L, 650.875L}, {-300, -50, 900, 352, 100, 1200},
      {5, 99.8L, 690, 100.3L, 300, 100.1L},                  {350, 1, 351, 703, 352, 352},
      {100, 200, 400, 200, 250, 500},                        {0.5L, 0.5L, 703.5L, 0.5L, 703.5L, 703.5L}};
  struct Tramo {
    int32_t fila, desde, hasta;
    bool operator==(const Tramo&) const = default;
  };
  for (const auto& v : kTriangulos) {
    TrianguloPlano t;
    ASSERT_TRUE(PreparaTriangulo(Vec2(v[0], v[1]), Vec2(v[2], v[3]), Vec2(v[4], v[5]), t)) << v[0];
    auto recorre = [&](int32_t filaMin, int32_t filaMax) {
      std::vector<Tramo> r;
      RecorreTriangulo(t, [&](int32_t j, int32_t desde, int32_t hasta) { r.push_back({j, desde, hasta}); }, filaMin,
                       filaMax);
      return r;
    };
    const std::vector<Tramo> todo = recorre(1, 0x7fffffff);
    ASSERT_FALSE(todo.empty()) << v[0];
    for (int32_t bandas : {2, 3, 7, 64}) {
      std::vector<Tramo> juntos;
      for (int32_t k = 0; k < bandas; ++k) {
        const int32_t desde = 1 + 703 * k / bandas, hasta = 703 * (k + 1) / bandas;
        const std::vector<Tramo> banda = recorre(desde, hasta);
        for (const Tramo& tr : banda) ASSERT_TRUE(tr.fila >= desde && tr.fila <= hasta) << tr.fila;
        juntos.insert(juntos.end(), banda.begin(), banda.end());
      }
      EXPECT_TRUE(juntos == todo) << v[0] << " in " << bandas << " bands";
    }
  }
  Liquidacion();
}

TEST(Bands, EveryRowIsInExactlyOneBand) {
  for (int32_t hilos : {1, 2, 3, 5, 64}) {
    gHilosDeBandas = hilos;
    for (int32_t ultima : {1, 63, 351, 1055, 4095}) {
      std::vector<std::atomic<int>> veces(static_cast<size_t>(ultima) + 1);
      PorBandas(ultima, [&](int32_t desde, int32_t hasta) {
        for (int32_t f = desde; f <= hasta; ++f) ++veces[static_cast<size_t>(f)];
      });
      EXPECT_EQ(veces[0], 0);
      for (int32_t f = 1; f <= ultima; ++f)
        ASSERT_EQ(veces[static_cast<size_t>(f)], 1) << hilos << " " << ultima << " " << f;
    }
  }
  gHilosDeBandas = 0;
}

}  // namespace
}  // namespace ondivex
