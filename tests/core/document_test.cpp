#include "core/document.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "core/global.h"
#include "formula/evaluator.h"
#include "surface_setup.h"

namespace ondivex {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ONDIVEX_TEST_DATA) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_TRUE(in.good() || in.eof()) << name;
  return bytes.str();
}

const LineasDocumento kToro = {"cos(u)(2+sin(v))", "sin(u)(2-sin(v))", "cos(v)", "0", "6.28318530717959",
                               "0", "6.28318530717959", "50", "0", "0", "1"};

TEST(NumeroDocumentoTest, GeneralFormatWithoutExponentAndProductsInsteadOfIt) {
  const struct {
    extended x;
    const char* texto;
  } casos[] = {
      {2 * pi, "6.28318530717959"},
      {0, "0"},
      {-0.0L, "0"},
      {-2, "-2"},
      {0.1L, "0.1"},
      {0.0001L, "0.0001"},
      {123456789012345.0L, "123456789012345"},
      {-1.0L / 3, "-0.333333333333333"},
      // Where the general format writes an exponent.
      {0.00001L, "1*10^(-5)"},
      {1.5e-7L, "1.5*10^(-7)"},
      {-2.25e-20L, "-2.25*10^(-20)"},
      {1e15L, "1*10^15"},
      {-6.02214076e23L, "-6.02214076*10^23"},
      {1e-1000L, "1*10^(-400)*10^(-400)*10^(-200)"},
      {3e800L, "3*10^400*10^400"},
  };
  for (const auto& c : casos) EXPECT_EQ(NumeroDocumento(c.x), c.texto);
}

// Every value the program can store reads back through the field reader to the same
// value within 15 significant digits, from the edges of the extended range inwards.
TEST(NumeroDocumentoTest, EveryStoredValueReadsBack) {
  const extended casos[] = {2 * pi,     -1.0L / 3, 1.2345e-20L, -3e-9L,  1e15L,    -7.5e14L, 4.99e-5L,
                            1.5e-7L,    6e23L,     1e300L,      -1e-300L, 1e434L,  1e-434L,  1e4900L,
                            -2e-4900L,  std::numeric_limits<extended>::max(),
                            std::numeric_limits<extended>::min()};
  for (extended x : casos) {
    const std::string texto = NumeroDocumento(x);
    extended leido = 0;
    EXPECT_EQ(LeeCampoConstante(texto, leido), "") << texto;
    EXPECT_LE(std::fabs(leido - x), 5e-15L * std::fabs(x)) << texto;
  }
}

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
  gJoyStick.vectores[1] = Vec3(0.25L, -1e-20L, 1);
  const bool coma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  GuardaTextos();
  const std::string texto = TextoDocumento(*gAGuardar);
  std::setlocale(LC_ALL, "C");
  if (!coma) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
  EXPECT_EQ(texto,
            "cos(u)(2+sin(v))\r\nsin(u)(2-sin(v))\r\ncos(v)\r\n0\r\n6.28318530717959\r\n-0.5\r\n"
            "6.28318530717959\r\n126\r\n0.25\r\n-1*10^(-20)\r\n1\r\n");
  Liquidacion();
}

TEST(LeeDocumentoTest, LineEndsOfEverySystemAndLinesBeyondTheEleventh) {
  for (const char* nombre : {"torus.ovx", "torus_lf.ovx", "twelve_lines.ovx"}) {
    LineasDocumento lineas;
    EXPECT_EQ(LeeDocumento(Fixture(nombre), lineas), "") << nombre;
    EXPECT_EQ(lineas, kToro) << nombre;
  }
  // CR alone, a byte order mark, a last line without its end.
  std::string texto = "\xEF\xBB\xBF";
  for (const std::string& l : kToro) texto += l + "\r";
  texto.pop_back();
  LineasDocumento lineas;
  EXPECT_EQ(LeeDocumento(texto, lineas), "");
  EXPECT_EQ(lineas, kToro);
  // Empty lines are lines.
  EXPECT_EQ(LeeDocumento("\n\n\r\n\r\r\n\n\n\n\n\n\n", lineas), "");
  EXPECT_EQ(lineas[10], "");
}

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
  EXPECT_EQ(LeeDocumento("\xCF\x80 u\r\nv\tw\r\n\xF0\x9F\x98\x80\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n", lineas),
            "");
  EXPECT_EQ(lineas[0], "\xCF\x80 u");
}

}  // namespace
}  // namespace ondivex
