/*
 * Tests the writing and reading of surface documents. Numbers are written by NumeroDocumento and
 * read back by LeeCampoConstante. GuardaTextos builds the eleven fixed lines in gAGuardar, and
 * TextoDocumento joins them. LeeDocumento splits a text into those eleven lines plus a remainder,
 * which LeeEjesDocumento (projection-plane axes) and LeeParametrosDocumento (parameter blocks)
 * parse. Tests that touch the globals (formula texts, gDatos, gJoyStick, gParametros) set them up
 * with Inicializa and release them with Liquidacion. Reader tests check the returned message,
 * which is empty on success, and check that the outputs are left unchanged when reading fails.
 */
#include "core/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "core/global.h"
#include "formula/evaluator.h"
#include "orient/joystick.h"
#include "surface_setup.h"

namespace ondivex {
namespace {

// Reads a file from the test data directory whole, in binary mode, so that CR LF line ends reach
// LeeDocumento untouched; a file that cannot be opened fails the expectation with its name and
// gives back an empty string.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ONDIVEX_TEST_DATA) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_TRUE(in.good() || in.eof()) << name;
  return bytes.str();
}

// The eleven lines every torus fixture should give: three formulas, the u and v bounds, the net
// density, then the three components of the projection vector.
const LineasDocumento kToro = {"cos(u)(2+sin(v))", "sin(u)(2-sin(v))", "cos(v)", "0", "6.28318530717959",
                               "0", "6.28318530717959", "50", "0", "0", "1"};

// Fifteen significant digits are used when they read back to the same value, more otherwise;
// negative zero is written as 0.
TEST(NumeroDocumentoTest, FifteenDigitsWhereTheyReadBackAndProductsInsteadOfAnExponent) {
  const struct {
    extended x;
    const char* texto;
  } casos[] = {
      {0, "0"},
      {-0.0L, "0"},
      {-2, "-2"},
      {0.1L, "0.1"},
      {0.0001L, "0.0001"},
      {123456789012345.0L, "123456789012345"},
      {-1.5L, "-1.5"},
      // More digits only where fifteen would give another value back.
      {1 + 5e-15L, "1.000000000000005"},
      {2 * pi, "6.283185307179586477"},
      {-1.0L / 3, "-0.33333333333333333334"},
  };
  for (const auto& c : casos) EXPECT_EQ(NumeroDocumento(c.x), c.texto);
}

// A document written with fifteen digits is written again byte for byte: every text
// gives back a value that is written as the same text.
TEST(NumeroDocumentoTest, ValuesReadFromFifteenDigitTextsAreWrittenAsThoseTexts) {
  // Products of powers such as 1.5*10^(-7) must come back as written, not in an e-exponent form;
  // 10^400*10^400 reaches a value beyond double's range.
  for (const char* texto : {"6.28318530717959", "-0.333333333333333", "0.001", "1.5*10^(-7)", "-2.25*10^(-20)",
                            "1*10^15", "-6.02214076*10^23", "1*10^(-400)*10^(-400)*10^(-200)", "3*10^400*10^400",
                            "0.4356", "-1*10^(-20)", "126"}) {
    extended x = 0;
    ASSERT_EQ(LeeCampoConstante(texto, x), "") << texto;
    EXPECT_EQ(NumeroDocumento(x), texto);
  }
}

// Every awkward value comes back exactly, and values one unit apart stay apart.
void VuelvenExactos(std::initializer_list<extended> casos) {
  for (extended x : casos) {
    // Each value is checked together with its neighbour toward zero and its neighbour away from
    // zero. Zeros and infinities are skipped, since nextafter can reach them from denorm_min or
    // max.
    for (extended y : {x, std::nextafter(x, extended(0)), std::nextafter(x, 2 * x)}) {
      if (y == 0 || !std::isfinite(y)) continue;
      const std::string texto = NumeroDocumento(y);
      extended leido = 0;
      EXPECT_EQ(LeeCampoConstante(texto, leido), "") << texto;
      EXPECT_EQ(leido, y) << texto;
    }
  }
}

TEST(NumeroDocumentoTest, AwkwardValuesComeBackExactly) {
  VuelvenExactos({1, 1 + 5e-15L, 2 * pi, -1.0L / 3, 1e-13L, -1e-13L, 1.2345e-20L, 1e15L,
                  std::numeric_limits<extended>::denorm_min(), 3.6e-4950L, -1e-4940L});
  // The two values agree in fifteen digits, so only the longer form keeps them apart.
  EXPECT_NE(NumeroDocumento(1), NumeroDocumento(1 + 5e-15L));
  EXPECT_NE(NumeroDocumento(1e-13L), NumeroDocumento(std::nextafter(1e-13L, extended(1))));
}

// Values no product of powers gives back, nor a text short enough written out in full,
// come back through the exponent form.
TEST(NumeroDocumentoTest, ExtremeValuesComeBackExactly) {
  VuelvenExactos({1e300L, -1e300L, 1e-300L, 1e4900L, -2e-4900L, std::numeric_limits<extended>::max(),
                  -std::numeric_limits<extended>::max()});
  // When no product of powers gives the value back, the e-exponent form is used.
  EXPECT_EQ(NumeroDocumento(1e300L), "1e+300");
}

// Under a comma locale the numbers must still use full stops. Bounds read from "2 pi" need twenty
// digits to read back, while the tiny vector component keeps its product form.
TEST(GuardaTextosTest, ElevenLinesWithFullStopsUnderACommaLocale) {
  ASSERT_TRUE(Inicializa());
  textoF1 = kToroX;
  textoF2 = kToroY;
  textoF3 = kToroZ;
  extended dosPi = 0;
  ASSERT_EQ(LeeCampoConstante("2 pi", dosPi), "");
  gDatos.uMin = 0;
  gDatos.uMax = dosPi;
  gDatos.vMin = -0.5L;
  gDatos.vMax = dosPi;
  gDatos.nMalla = 126;
  extended diminuto = 0;  // as a document holds it
  ASSERT_EQ(LeeCampoConstante("-1*10^(-20)", diminuto), "");
  gJoyStick.vectores[1] = Vec3(0.25L, diminuto, 1);
  // setlocale gives nullptr when the locale is missing. The text is taken and the C locale
  // restored before the skip, so the process locale is not left changed.
  const bool coma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  GuardaTextos();
  const std::string texto = TextoDocumento(*gAGuardar);
  std::setlocale(LC_ALL, "C");
  if (!coma) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
  EXPECT_EQ(texto,
            "cos(u)(2+sin(v))\r\nsin(u)(2-sin(v))\r\ncos(v)\r\n0\r\n6.2831853071795864766\r\n-0.5\r\n"
            "6.2831853071795864766\r\n126\r\n0.25\r\n-1*10^(-20)\r\n1\r\n");
  Liquidacion();
}

// A frame turned by a drag on the sphere goes into seven lines after the eleventh and
// comes back, around the same vector, on reading; an untouched frame adds nothing.
TEST(DocumentFrameTest, ATurnedFrameIsWrittenAfterTheEleventhLineAndComesBack) {
  ASSERT_TRUE(Inicializa());
  gJoyStick.vectores[1] = Vec3(0, 0, 1.5L);
  AjustaCamaraAJoyStick();
  GuardaTextos();
  // A frame that has not been dragged adds no lines.
  EXPECT_EQ(gAGuardar->size(), 11u);
  // A drag: the whole frame turns.
  TrasladaJoyStick(Vec3(0.3L, 0.1L, 0.9L), Vec3(0.2L, 0.5L, 0.7L) * (Length(Vec3(0.3L, 0.1L, 0.9L)) /
                                                                   Length(Vec3(0.2L, 0.5L, 0.7L))));
  const DatosJoyStick girado = gJoyStick;
  GuardaTextos();
  // Eighteen lines: the eleven, the label, and two axes of three components each.
  ASSERT_EQ(gAGuardar->size(), 18u);
  EXPECT_EQ((*gAGuardar)[11], "projection plane axes");
  const std::string texto = TextoDocumento(*gAGuardar);

  // Read back: the vector rebuilds the frame, the axes turn it as it was.
  LineasDocumento lineas;
  std::vector<std::string> resto;
  ASSERT_EQ(LeeDocumento(texto, lineas, &resto), "");
  ASSERT_EQ(resto.size(), 7u);
  vector eje1, eje2;
  bool hay = false;
  ASSERT_EQ(LeeEjesDocumento(resto, eje1, eje2, hay), "");
  ASSERT_TRUE(hay);
  InicializaJoyStick();
  for (int k = 1; k <= 3; ++k) ASSERT_EQ(LeeCampoConstante(lineas[8 + k - 1], gJoyStick.vectores[1][k]), "");
  EXPECT_EQ(gJoyStick.vectores[1], girado.vectores[1]);
  AjustaCamaraAJoyStick();
  // Rebuilding from the vector alone leaves vectores[6] elsewhere, which shows that the axes carry
  // the turn.
  EXPECT_GT(Length(gJoyStick.vectores[6] - girado.vectores[6]), 1e-3L) << "the rebuild alone differs";
  ASSERT_TRUE(RestauraEjes(eje1, eje2));
  EXPECT_EQ(gJoyStick.vectores[1], girado.vectores[1]);
  for (int k = 2; k <= 7; ++k) EXPECT_LT(Length(gJoyStick.vectores[k] - girado.vectores[k]), 1e-15L) << k;
  // Written again: the same eleven lines, and the same axes to rounding.
  GuardaTextos();
  ASSERT_EQ(gAGuardar->size(), 18u);
  // The first eleven lines are written again byte for byte.
  EXPECT_TRUE(std::equal(lineas.begin(), lineas.end(), gAGuardar->begin()));
  for (std::size_t k = 12; k < 18; ++k) {
    extended antes = 0, ahora = 0;
    // Joining both messages asserts in one step that each of them is empty.
    ASSERT_EQ(LeeCampoConstante(resto[k - 11], antes) + LeeCampoConstante((*gAGuardar)[k], ahora), "");
    EXPECT_NEAR(double(ahora), double(antes), 1e-18) << k;
  }
  Liquidacion();
}

TEST(DocumentFrameTest, BadFrameLinesAreNamedOrIgnored) {
  const std::string etiqueta = kEtiquetaEjes;
  const struct {
    std::vector<std::string> resto;
    const char* mensaje;
    bool hay;
  } casos[] = {
      {{}, "", false},
      {{"this line is not part of the document"}, "", false},
      {{etiqueta, "1", "0", "0", "0", "1", "0"}, "", true},
      {{etiqueta, "1", "0", "0"}, "The projection plane's axes are cut short at line 16.", false},
      {{etiqueta, "1", "0", "x", "0", "1", "0"}, "The projection plane's axes: line 15 is not a number.", false},
  };
  for (const auto& c : casos) {
    vector e1, e2;
    // Starting hay at the opposite of the expected value shows that the reader writes it.
    bool hay = !c.hay;
    EXPECT_EQ(LeeEjesDocumento(c.resto, e1, e2, hay), c.mensaje);
    EXPECT_EQ(hay, c.hay);
  }
  // Axes that are not a frame around the vector change nothing.
  ASSERT_TRUE(Inicializa());
  const DatosJoyStick antes = gJoyStick;
  // Parallel, zero, or otherwise unfitting axes make RestauraEjes return false and leave every
  // frame vector as it was.
  for (const auto& [e1, e2] : {std::pair{Vec3(1, 0, 0), Vec3(1, 0, 0)}, std::pair{Vec3(0, 1, 0), Vec3(1, 0, 0)},
                               std::pair{Vec3(0, 0, 1), Vec3(0, 1, 0)}, std::pair{Vec3(0, 0, 0), Vec3(0, 1, 0)}}) {
    EXPECT_FALSE(RestauraEjes(e1, e2));
    EXPECT_EQ(gJoyStick.vectores, antes.vectores);
  }
  Liquidacion();
}

// CR LF, LF and an extra twelfth line all give the same eleven lines.
TEST(LeeDocumentoTest, LineEndsOfEverySystemAndLinesBeyondTheEleventh) {
  for (const char* nombre : {"torus.ovx", "torus_lf.ovx", "twelve_lines.ovx"}) {
    LineasDocumento lineas;
    EXPECT_EQ(LeeDocumento(Fixture(nombre), lineas), "") << nombre;
    EXPECT_EQ(lineas, kToro) << nombre;
  }
  // CR alone, a byte order mark, a last line without its end.
  std::string texto = "\xEF\xBB\xBF";
  for (const std::string& l : kToro) texto += l + "\r";
  // Drops the final CR, so the last line has no end.
  texto.pop_back();
  LineasDocumento lineas;
  EXPECT_EQ(LeeDocumento(texto, lineas), "");
  EXPECT_EQ(lineas, kToro);
  // Empty lines are lines.
  EXPECT_EQ(LeeDocumento("\n\n\r\n\r\r\n\n\n\n\n\n\n", lineas), "");
  EXPECT_EQ(lineas[10], "");
}

// Messages name the line from 1 and its role. Each failing input must leave lineas equal to kToro.
TEST(LeeDocumentoTest, WhatIsNotADocumentIsNamedAndChangesNothing) {
  const std::string largo = std::string(kLargoMaximoLinea + 1, 'u') + "\r\n";
  std::string conNulo = Fixture("torus.ovx");
  conNulo[conNulo.find("0\r\n6.28")] = '\0';
  const struct {
    std::string bytes;
    const char* mensaje;
  } casos[] = {
      {Fixture("ten_lines.ovx"),
       "This file is not an Ondivex document: line 11, the third component of the projection vector, is "
       "missing."},
      {"", "This file is not an Ondivex document: line 1, the formula x(u,v), is missing."},
      {"u\r\nv\r\n0\r\n", "This file is not an Ondivex document: line 4, the minimum of u, is missing."},
      {Fixture("not_text.ovx"), "This file is not an Ondivex document: line 1, the formula x(u,v), is not text."},
      {conNulo, "This file is not an Ondivex document: line 4, the minimum of u, is not text."},
      {"u\r\n\xC3(v)\r\n", "This file is not an Ondivex document: line 2, the formula y(u,v), is not text."},
      {"u\r\n\xED\xA0\x80\r\n", "This file is not an Ondivex document: line 2, the formula y(u,v), is not text."},
      {"u\r\nv\r\n" + largo,
       "This file is not an Ondivex document: line 3, the formula z(u,v), is longer than 32767 characters."},
  };
  for (const auto& c : casos) {
    LineasDocumento lineas = kToro;
    EXPECT_EQ(LeeDocumento(c.bytes, lineas), c.mensaje);
    EXPECT_EQ(lineas, kToro);
  }
  // Text beyond ASCII is text.
  LineasDocumento lineas;
  // Multibyte UTF-8 and a tab are accepted as text.
  EXPECT_EQ(LeeDocumento("\xCF\x80 u\r\nv\tw\r\n\xF0\x9F\x98\x80\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n", lineas),
            "");
  EXPECT_EQ(lineas[0], "\xCF\x80 u");
}

}  // namespace
}  // namespace ondivex

namespace ondivex {
namespace {

// A surface with parameters: its bounds that read one keep their formula, and a block
// per parameter used follows the eleven lines; read back, the values and ranges return.
TEST(DocumentParametersTest, ParametersAndTheBoundsThatReadThemComeBack) {
  ASSERT_TRUE(Inicializa());
  for (auto [f, texto] : {std::pair{&gOperador1, "cos(u)(2+r cos(v))"}, std::pair{&gOperador2, "sin(u)(2+r cos(v))"},
                          std::pair{&gOperador3, "r sin(v)"}}) {
    ASSERT_EQ(CompilaFormulaSuperficie(texto, *f), "");
  }
  textoF1 = "cos(u)(2+r cos(v))";
  textoF2 = "sin(u)(2+r cos(v))";
  textoF3 = "r sin(v)";
  // Indices follow the letters p, q, r, s, t, w, so index 2 is r and index 5 is w.
  gParametros[2] = Parametro{0.35L, 0, 1.5L, "0", "1.5"};
  gParametros[5] = Parametro{2, 1, 3, "1", "3"};  // read by the bound only
  gTextosLimite = {"0", "w pi", "0", "2 pi"};
  // Only the u maximum reads a parameter (bit 5, w), so only it keeps its text "w pi"; the v
  // maximum, with no bit set, is written as a number. Parameter w gets a block although no formula
  // uses it.
  gLimiteLee = {0, 1u << 5, 0, 0};
  gDatos.uMin = 0;
  gDatos.uMax = 2 * kPiFormula;
  gDatos.vMin = 0;
  ASSERT_EQ(LeeCampoConstante("6.28318530717959", gDatos.vMax), "");
  gDatos.nMalla = 50;
  GuardaTextos();
  const std::vector<std::string> esperado = {
      "cos(u)(2+r cos(v))", "sin(u)(2+r cos(v))", "r sin(v)", "0", "w pi", "0", "6.28318530717959", "50", "0", "0", "1",
      "parameter r",        "0.35",               "0",        "1.5",
      "parameter w",        "2",                  "1",        "3"};
  ASSERT_EQ(*gAGuardar, esperado);

  LineasDocumento lineas;
  std::vector<std::string> resto;
  ASSERT_EQ(LeeDocumento(TextoDocumento(*gAGuardar), lineas, &resto), "");
  // The parameters are reset before reading, so the copy gives every unnamed parameter its reset
  // value, as t shows.
  ReiniciaParametros();
  std::array<Parametro, kNumParametros> leidos = gParametros;
  uint32_t hay = 0;
  ASSERT_EQ(LeeParametrosDocumento(resto, leidos, hay), "");
  // hay is a bit mask of the parameter indices read.
  EXPECT_EQ(hay, (1u << 2) | (1u << 5));
  EXPECT_EQ(leidos[2].valor, 0.35L);
  EXPECT_EQ(leidos[2].maximo, 1.5L);
  EXPECT_EQ(leidos[2].textoMax, "1.5");
  EXPECT_EQ(leidos[5].valor, 2);
  EXPECT_EQ(leidos[5].minimo, 1);
  EXPECT_EQ(leidos[4].valor, 0);  // t is not in the document

  // Without parameters the document is the eleven lines it always was.
  ReiniciaParametros();
  textoF1 = kToro[0];
  textoF2 = kToro[1];
  textoF3 = kToro[2];
  // With theActors emptied and the parameters reset, GuardaTextos writes no parameter block.
  for (FunctionAsArray* f : {&gOperador1, &gOperador2, &gOperador3}) f->theActors = MedSizeStr{};
  GuardaTextos();
  EXPECT_EQ(gAGuardar->size(), 11u);
  Liquidacion();
}

// The axes block is skipped before the parameters. A name must be one of the six lowercase
// letters, the minimum must be less than the maximum, and a letter may appear only once.
TEST(DocumentParametersTest, BadParameterBlocksAreNamedAndChangeNothing) {
  const std::string ejes = kEtiquetaEjes;
  const struct {
    std::vector<std::string> resto;
    std::string mensaje;
    uint32_t hay;
  } casos[] = {
      {{}, "", 0},
      {{"something else"}, "", 0},
      {{"parameter t", "0.5", "0", "1"}, "", 1u << 4},
      {{ejes, "1", "0", "0", "0", "1", "0", "parameter p", "2", "0", "pi"}, "", 1u << 0},
      {{"parameter x", "0.5", "0", "1"}, "Line 12 names no parameter (p, q, r, s, t or w).", 0},
      {{"parameter T", "0.5", "0", "1"}, "Line 12 names no parameter (p, q, r, s, t or w).", 0},
      {{"parameter tt", "0.5", "0", "1"}, "Line 12 names no parameter (p, q, r, s, t or w).", 0},
      {{"parameter t", "0.5", "0"}, "The parameter t is cut short at line 12.", 0},
      {{"parameter t", "a", "0", "1"}, "The parameter t: line 13 is not a number.", 0},
      {{"parameter t", "0.5", "1", "1"},
       "The parameter t, lines 14 and 15: The minimum of 't' must be less than its maximum.", 0},
      {{"parameter t", "0.5", "0", "1", "parameter t", "0.5", "0", "1"},
       "Line 16 names the parameter t a second time.", 0},
  };
  for (const auto& c : casos) {
    std::array<Parametro, kNumParametros> leidos{};
    // Sentinels: on any error, neither leidos nor hay may change.
    leidos[4].valor = 9;
    uint32_t hay = 77;
    EXPECT_EQ(LeeParametrosDocumento(c.resto, leidos, hay), c.mensaje) << c.mensaje;
    if (c.mensaje.empty()) {
      EXPECT_EQ(hay, c.hay);
    } else {
      EXPECT_EQ(hay, 77u);
      EXPECT_EQ(leidos[4].valor, 9);
    }
  }
}

}  // namespace
}  // namespace ondivex
