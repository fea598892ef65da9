#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "contour/study_page.h"
#include "core/global.h"
#include "core/raster_picture.h"

namespace ondivex {
namespace {

// A page that records what is drawn on it. A character is puntos * 5 pixels wide, so
// 50 in the titles' size and 45 in the lines'.
class PaginaGrabada final : public Lienzo {
 public:
  struct Texto {
    int32_t x, y;
    std::string texto;
    int32_t puntos;
  };
  std::vector<Rectangulo> marcos;
  std::vector<Texto> textos;
  std::vector<std::pair<Punto, Punto>> trazos;
  int32_t llamadas = 0;

  void SetPenColor(uint32_t c) override { pen_ = c; ++llamadas; }
  uint32_t PenColor() const override { return pen_; }
  void SetPenMode(ModoPluma) override { ++llamadas; }
  ModoPluma PenMode() const override { return ModoPluma::Copia; }
  void SetBrushColor(uint32_t c) override { brush_ = c; ++llamadas; }
  uint32_t BrushColor() const override { return brush_; }
  void SetBrushStyle(EstiloBrocha) override { ++llamadas; }
  void SetFont(const Fuente& f) override { font_ = f; ++llamadas; }
  Fuente Font() const override { return font_; }
  void MoveTo(int32_t x, int32_t y) override { pos_ = {x, y}; ++llamadas; }
  void LineTo(int32_t x, int32_t y) override {
    trazos.push_back({pos_, {x, y}});
    pos_ = {x, y};
  }
  void FillRect(const Rectangulo&) override { ++llamadas; }
  void FrameRect(const Rectangulo& r) override {
    EXPECT_EQ(brush_, kColorNegro);
    marcos.push_back(r);
  }
  void Ellipse(int32_t, int32_t, int32_t, int32_t) override { ++llamadas; }
  uint32_t Pixel(int32_t, int32_t) const override { return kColorBlanco; }
  void SetPixel(int32_t, int32_t, uint32_t) override { ++llamadas; }
  void Draw(int32_t, int32_t, const Imagen&) override { ++llamadas; }
  void TextOut(int32_t x, int32_t y, const std::string& t) override {
    textos.push_back({x, y, t, font_.puntos});
  }
  int32_t TextWidth(const std::string& t) override { return Ancho(t, font_.puntos); }
  static int32_t Ancho(const std::string& t, int32_t puntos) {
    int32_t caracteres = 0;
    for (unsigned char c : t) caracteres += (c & 0xC0u) != 0x80u;
    return caracteres * puntos * 5;
  }

 private:
  uint32_t pen_ = kColorBlanco, brush_ = kColorBlanco;
  Fuente font_;
  Punto pos_;
};

class StudyPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    yaDibujado = true;
    textoF1 = "cos(u)(2+sin(v))";
    textoF2 = "sin(u)(2-sin(v))";
    textoF3 = "cos(v)";
    Intervalos(0, 2 * pi, 0, 2 * pi);
    gJoyStick.vectores[1] = Vec3(0, 0, 1);
    gJoyStick.vectores[6] = Vec3(10, 0, 0);
    gJoyStick.vectores[7] = Vec3(0, -10, 0);
  }
  void TearDown() override { Liquidacion(); }

  static void Intervalos(extended uMin, extended uMax, extended vMin, extended vMax) {
    gDatos.uMin = uMin;
    gDatos.uMax = uMax;
    gDatos.vMin = vMin;
    gDatos.vMax = vMax;
    gDatos.lados2D = Vec2(uMax - uMin, vMax - vMin);
  }
  // One polyline in the node list: (u, v) and the surface point of each node.
  static void Contorno(std::initializer_list<std::pair<vector2, vector>> nodos) {
    int32_t i = 0;
    for (const auto& [param, punto] : nodos) {
      ++i;
      (*gContParam)[i] = {i == 1 ? 1 : 0, param, punto};
    }
    (*gContParam)[0].claveNodo = i;
  }
};

// The layout of the page for the margins the print command chooses.
TEST_F(StudyPageTest, LayoutFollowsThePageAndItsMargins) {
  struct Caso {
    int32_t anchP, altP, marH, marV;
    int32_t lado;
    Rectangulo marco1, marco2;
    int32_t filaTitulos, y1, linea;
  };
  const Caso casos[] = {
      // A page 8 inches wide at 600 pixels per inch: right edge of the second frame at 4321.
      {4800, 6000, 480, 1200, 1800, {481, 1199, 2281, 2999}, {2521, 1199, 4321, 2999}, 1020, 3480, 240},
      // A4 at 600 pixels per inch.
      {4960, 7016, 496, 1403, 1860, {497, 1402, 2357, 3262}, {2605, 1402, 4465, 3262}, 1192, 3823, 280},
      // An odd margin: the half margin rounds half to even (2526.5 and 4330.5).
      {4810, 6010, 481, 1202, 1804, {482, 1201, 2286, 3005}, {2526, 1201, 4330, 3005}, 1021, 3486, 240},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.anchP);
    PaginaGrabada pagina;
    int32_t lado = -1;
    PintaProyeccionesParaImpresora(pagina, c.anchP, c.altP, c.marH, c.marV, lado);
    EXPECT_EQ(lado, c.lado);
    ASSERT_EQ(pagina.marcos.size(), 2u);
    for (int k = 0; k < 2; ++k) {
      const Rectangulo& r = pagina.marcos[k];
      const Rectangulo& e = k == 0 ? c.marco1 : c.marco2;
      EXPECT_EQ(r.left, e.left) << k;
      EXPECT_EQ(r.top, e.top) << k;
      EXPECT_EQ(r.right, e.right) << k;
      EXPECT_EQ(r.bottom, e.bottom) << k;
    }
    // The right margin equals the left one to within a pixel or two.
    EXPECT_NEAR(c.anchP - pagina.marcos[1].right, c.marH, 2);
    ASSERT_EQ(pagina.textos.size(), 7u);
    const auto& t = pagina.textos;
    EXPECT_EQ(t[0].texto, kTituloParametros);
    EXPECT_EQ(t[1].texto, kTituloProyeccion);
    EXPECT_EQ(t[0].x, c.marH + (c.lado - 24 * 50) / 2);
    EXPECT_EQ(t[1].x, (3 * c.lado - 25 * 50 + 3 * c.marH) / 2);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(t[k].y, c.filaTitulos);
      EXPECT_EQ(t[k].puntos, 10);
    }
    const int32_t filas[] = {c.y1, c.y1 + c.linea, c.y1 + 2 * c.linea, c.y1 + 3 * c.linea,
                             c.y1 + 3 * c.linea + (3 * c.linea) / 2};
    for (int k = 0; k < 5; ++k) {
      const auto& linea = t[2 + k];
      EXPECT_EQ(linea.y, filas[k]) << k;
      EXPECT_EQ(linea.puntos, 9) << k;
      EXPECT_EQ(linea.x, (c.anchP - PaginaGrabada::Ancho(linea.texto, 9)) / 2) << linea.texto;
    }
  }
}

TEST_F(StudyPageTest, DataLinesCarryTheFormulasAndLocaleFreeNumbers) {
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the locale de_DE.UTF-8 is missing";
  std::locale::global(std::locale("de_DE.UTF-8"));
  PaginaGrabada pagina;
  int32_t lado = 0;
  PintaProyeccionesParaImpresora(pagina, 4800, 6000, 480, 1200, lado);
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
  ASSERT_EQ(pagina.textos.size(), 7u);
  EXPECT_EQ(pagina.textos[2].texto, "x(u,v) = cos(u)(2+sin(v))");
  EXPECT_EQ(pagina.textos[3].texto, "y(u,v) = sin(u)(2-sin(v))");
  EXPECT_EQ(pagina.textos[4].texto, "z(u,v) = cos(v)");
  EXPECT_EQ(pagina.textos[5].texto, "0.000 < u <  6.283     0.000 < v < 6.283");
  EXPECT_EQ(pagina.textos[6].texto, "Projection vector = (0.000, 0.000, 1.000)");
}

TEST_F(StudyPageTest, NumbersInFixedNotationWithSevenSignificantDigits) {
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  std::locale::global(std::locale("de_DE.UTF-8"));
  const std::pair<extended, const char*> casos[] = {
      {0, "0.000"},           {1, "1.000"},           {2 * pi, "6.283"},
      {-pi, "-3.142"},        {-0.0004L, "0.000"},    {0.25L, "0.250"},
      {123456.789L, "123456.800"}, {1234567.891L, "1234568.000"}, {-1234567.4L, "-1234567.000"},
      {12345678.0L, "1.234568E+07"}, {9999999.6L, "1.000000E+07"}, {-2.5e20L, "-2.500000E+20"},
  };
  for (const auto& [x, texto] : casos) EXPECT_EQ(NumeroParaImpresora(x), texto) << static_cast<double>(x);
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
}

TEST_F(StudyPageTest, EmptyContourStillGivesFramesTitlesAndLines) {
  (*gContParam)[0].claveNodo = 0;
  PaginaGrabada pagina;
  int32_t lado = 0;
  PintaProyeccionesParaImpresora(pagina, 4800, 6000, 480, 1200, lado);
  EXPECT_EQ(pagina.marcos.size(), 2u);
  EXPECT_EQ(pagina.textos.size(), 7u);
  EXPECT_TRUE(pagina.trazos.empty());
}

TEST_F(StudyPageTest, NothingBeforeAFigureHasBeenDrawn) {
  yaDibujado = false;
  PaginaGrabada pagina;
  int32_t lado = -1;
  PintaProyeccionesParaImpresora(pagina, 4800, 6000, 480, 1200, lado);
  EXPECT_EQ(lado, 0);
  EXPECT_EQ(pagina.llamadas, 0);
  EXPECT_TRUE(pagina.marcos.empty() && pagina.textos.empty() && pagina.trazos.empty());
}

// The parameter rectangle fills its square whatever the intervals; the image of the
// space origin is at the centre of the projection square, scaled by lado / 352.
TEST_F(StudyPageTest, ContourMapsIntoTheSquares) {
  for (const auto& [uMin, uMax, vMin, vMax] :
       {std::array<extended, 4>{-pi, pi, -pi, pi}, std::array<extended, 4>{0, 2 * pi, 0, 2 * pi},
        std::array<extended, 4>{-3, 1, 10, 10.5L}}) {
    SCOPED_TRACE(static_cast<double>(uMin));
    Intervalos(uMin, uMax, vMin, vMax);
    Contorno({{Vec2(uMin, vMin), Vec3(0, 0, 0)}, {Vec2(uMax, vMax), Vec3(17.6L, 0, 0)}});
    PaginaGrabada pagina;
    int32_t lado = 0;
    PintaProyeccionesParaImpresora(pagina, 4800, 6000, 480, 1200, lado);
    ASSERT_EQ(pagina.marcos.size(), 2u);
    EXPECT_EQ(pagina.marcos[0].left, 481);
    EXPECT_EQ(pagina.marcos[0].right, 2281);
    ASSERT_EQ(pagina.trazos.size(), 2u);
    // (uMin, vMin) at the lower left, (uMax, vMax) at the upper right of the square.
    EXPECT_EQ(pagina.trazos[0].first, (Punto{481, 2999}));
    EXPECT_EQ(pagina.trazos[0].second, (Punto{2279, 1201}));
    // The origin at the centre of the second square; 17.6 along the first axis is 176
    // panel pixels, half the square.
    EXPECT_EQ(pagina.trazos[1].first, (Punto{3420, 2100}));
    EXPECT_EQ(pagina.trazos[1].second, (Punto{4320, 2100}));
  }
}

// A line wider than the page is cut with "…" so that it stays on the page.
TEST_F(StudyPageTest, LongFormulaIsCutToThePageWidth) {
  textoF1 = "u+" + std::string(300, 'v');  // 311 characters of 45 pixels: 13995 pixels
  PaginaGrabada pagina;
  int32_t lado = 0;
  PintaProyeccionesParaImpresora(pagina, 4800, 6000, 480, 1200, lado);
  ASSERT_EQ(pagina.textos.size(), 7u);
  const auto& linea = pagina.textos[2];
  // 4800 / 45 = 106 characters fit: 105 and the mark.
  EXPECT_EQ(linea.texto, ("x(u,v) = u+" + std::string(94, 'v') + "\u2026"));
  EXPECT_EQ(linea.x, 15);
  EXPECT_EQ(pagina.textos[3].texto, "y(u,v) = sin(u)(2-sin(v))");  // the others whole
}

TEST_F(StudyPageTest, CutNeverSplitsACharacter) {
  PaginaGrabada pagina;
  Fuente f;
  f.puntos = 2;  // 10 pixels a character
  pagina.SetFont(f);
  EXPECT_EQ(CortaParaAncho(pagina, "\u00e9\u00e9\u00e9\u00e9", 40), "\u00e9\u00e9\u00e9\u00e9");
  EXPECT_EQ(CortaParaAncho(pagina, "\u00e9\u00e9\u00e9\u00e9\u00e9", 40), "\u00e9\u00e9\u00e9\u2026");
  EXPECT_EQ(CortaParaAncho(pagina, "abc", 5), "");
}

}  // namespace
}  // namespace ondivex
