/*
 * Tests mesh export. The file format is chosen by the name's extension. Binary STL must have the
 * right layout. OBJ and PLY text must keep decimal points and exact indices even under a comma
 * locale. STL and PLY must refuse coordinates beyond the 32-bit float range. The fixture turns a
 * density-12 torus into the triangle mesh that every MeshFiles test writes out.
 */
#include "render/mesh_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "core/global.h"
#include "surface_setup.h"
#include "view/vector_ops.h"

namespace ondivex {
namespace {

class MeshFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicializa());
    PonSuperficie("(2+cos(v))cos(u)", "(2+cos(v))sin(u)", "sin(v)/3", 0, 2 * pi, 0, 2 * pi, 12);
    malla = MallaDeLaRed();
    // Two triangles per grid cell: 2 · 12 · 12 = 288.
    ASSERT_EQ(malla.triangulos.size(), 2u * 12u * 12u);
  }
  void TearDown() override { Liquidacion(); }
  MallaTriangulos malla;
};

// The extension is matched in any case, and only the final one after the last slash counts. A name
// that is only ".obj" has no format.
TEST(MeshFormat, ChosenByTheExtensionInAnyCase) {
  const struct {
    const char* nombre;
    FormatoMalla formato;
  } casos[] = {
      {"toro.obj", FormatoMalla::Obj},          {"/tmp/a b/TORO.STL", FormatoMalla::Stl},
      {"x.Ply", FormatoMalla::Ply},             {"toro", FormatoMalla::Desconocido},
      {"toro.obj.txt", FormatoMalla::Desconocido}, {"carpeta.stl/toro", FormatoMalla::Desconocido},
      {".obj", FormatoMalla::Desconocido},
  };
  for (const auto& c : casos) EXPECT_EQ(FormatoMallaDeNombre(c.nombre), c.formato) << c.nombre;
}

// Builds a float from four bytes at `at`, with the lowest byte first.
float LeeFloat(const std::string& s, size_t at) {
  uint32_t bits = 0;
  for (int b = 0; b < 4; ++b) bits |= uint32_t{static_cast<uint8_t>(s[at + b])} << (8 * b);
  return std::bit_cast<float>(bits);
}

TEST_F(MeshFiles, BinaryStlReadsBackWithTheSameTriangles) {
  const std::string stl = CodificaMalla(malla, FormatoMalla::Stl, "solid torus");
  // An 80-byte header and a 4-byte count, then 50 bytes per triangle: a 12-byte normal, three
  // 12-byte vertices and 2 zero bytes. For 288 triangles that is 14484 bytes.
  ASSERT_EQ(stl.size(), 84u + 50u * malla.triangulos.size());
  // The description passed in starts with "solid", yet the header must not.
  EXPECT_NE(stl.compare(0, 5, "solid"), 0) << "a binary header must not look like the text form";
  uint32_t cuenta = 0;
  for (int b = 0; b < 4; ++b) cuenta |= uint32_t{static_cast<uint8_t>(stl[80 + b])} << (8 * b);
  ASSERT_EQ(cuenta, malla.triangulos.size());
  for (size_t t = 0; t < cuenta; ++t) {
    const size_t at = 84 + 50 * t;
    float normal[3];
    for (int k = 0; k < 3; ++k) normal[k] = LeeFloat(stl, at + 4 * k);
    EXPECT_NEAR(std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]), 1.0f, 1e-5f);
    for (int s = 0; s < 3; ++s) {
      const vector& p = malla.posiciones[malla.triangulos[t].v[s]];
      for (int k = 0; k < 3; ++k) {
        // Each vertex coordinate is the float rounding of the position's component, which is
        // indexed from 1.
        EXPECT_EQ(LeeFloat(stl, at + 12 + 12 * s + 4 * k), static_cast<float>(p[k + 1])) << t;
      }
    }
    // The facet normal agrees with the vertex order (right-hand rule).
    const vector& a = malla.posiciones[malla.triangulos[t].v[0]];
    const vector cruz = ProdVect(malla.posiciones[malla.triangulos[t].v[1]] - a,
                                 malla.posiciones[malla.triangulos[t].v[2]] - a);
    // The stored normal must have a positive dot product with the cross product of the triangle's
    // two edges.
    EXPECT_GT(normal[0] * cruz[1] + normal[1] * cruz[2] + normal[2] * cruz[3], 0) << t;
    EXPECT_EQ(stl[at + 48], 0);
    EXPECT_EQ(stl[at + 49], 0);
  }
}

// Restores the C and C++ locales at the end of a test that changes them.
class ConComa {
 public:
  // Copies the current C locale name at once, since later setlocale calls may overwrite the string
  // it returns.
  ConComa() : anterior_(std::setlocale(LC_ALL, nullptr)) {}
  bool Pon() {
    // Returns false when the locale cannot be set, and the test then skips.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) return false;
    std::locale::global(std::locale("de_DE.UTF-8"));
    return true;
  }
  // Puts back the saved C locale and sets the C++ global locale to classic.
  ~ConComa() {
    std::setlocale(LC_ALL, anterior_.c_str());
    std::locale::global(std::locale::classic());
  }

 private:
  std::string anterior_;
};

// Splits a line into words and parses each with from_chars, which ignores the locale. A word
// written with a decimal comma stops the parse early and fails the check.
std::vector<double> Numeros(std::istringstream& linea) {
  std::vector<double> r;
  std::string palabra;
  while (linea >> palabra) {
    double x = 0;
    const auto res = std::from_chars(palabra.data(), palabra.data() + palabra.size(), x);
    EXPECT_EQ(res.ptr, palabra.data() + palabra.size()) << palabra;
    r.push_back(x);
  }
  return r;
}

TEST_F(MeshFiles, ObjUnderACommaLocaleHasPointsAndEveryIndexInRange) {
  ConComa coma;
  if (!coma.Pon()) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
  const std::string obj = CodificaMalla(malla, FormatoMalla::Obj, "torus, density 12");
  std::istringstream texto(obj);
  // The test's own stream parsing uses the classic locale, so only the exporter faces the comma
  // locale.
  texto.imbue(std::locale::classic());
  std::string linea;
  std::vector<std::vector<double>> v, vt, vn;
  size_t caras = 0;
  while (std::getline(texto, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream partes(linea);
    partes.imbue(std::locale::classic());
    std::string clave;
    partes >> clave;
    if (clave == "v") {
      v.push_back(Numeros(partes));
    } else if (clave == "vt") {
      vt.push_back(Numeros(partes));
    } else if (clave == "vn") {
      vn.push_back(Numeros(partes));
    } else {
      // Any line that is not blank, a comment, v, vt or vn must be a face, and faces come in
      // triangle order.
      ASSERT_EQ(clave, "f");
      const auto& t = malla.triangulos[caras++];
      for (int s = 0; s < 3; ++s) {
        std::string terna;
        partes >> terna;
        // OBJ indices start at 1. The normal index repeats the position index, and the texture
        // index comes from t.t.
        EXPECT_EQ(terna, std::to_string(t.v[s] + 1) + "/" + std::to_string(t.t[s] + 1) + "/" +
                             std::to_string(t.v[s] + 1));
      }
    }
  }
  ASSERT_EQ(v.size(), malla.posiciones.size());
  ASSERT_EQ(vn.size(), malla.normales.size());
  ASSERT_EQ(vt.size(), malla.texturas.size());
  EXPECT_EQ(caras, malla.triangulos.size());
  for (size_t k = 0; k < v.size(); ++k) {
    ASSERT_EQ(v[k].size(), 3u);
    for (int c = 0; c < 3; ++c) {
      // Exact equality: each written number must parse back to the double value of the stored
      // component.
      EXPECT_EQ(v[k][c], static_cast<double>(malla.posiciones[k][c + 1]));
      EXPECT_EQ(vn[k][c], static_cast<double>(malla.normales[k][c + 1]));
    }
  }
  for (size_t k = 0; k < vt.size(); ++k) {
    ASSERT_EQ(vt[k].size(), 2u);
    EXPECT_GE(vt[k][0], 0.0);
    EXPECT_LE(vt[k][1], 1.0);
  }
}

TEST_F(MeshFiles, PlyHeaderCountsMatchItsBody) {
  ConComa coma;
  if (!coma.Pon()) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
  // The two-line description must come out as one header comment joined by a space.
  const std::string ply = CodificaMalla(malla, FormatoMalla::Ply, "torus\nsecond line");
  std::istringstream texto(ply);
  std::string linea;
  std::vector<std::string> cabecera;
  while (std::getline(texto, linea) && linea != "end_header") cabecera.push_back(linea);
  ASSERT_GE(cabecera.size(), 4u);
  EXPECT_EQ(cabecera[0], "ply");
  EXPECT_EQ(cabecera[1], "format ascii 1.0");
  EXPECT_EQ(cabecera[2], "comment torus second line");
  EXPECT_NE(std::find(cabecera.begin(), cabecera.end(),
                      "element vertex " + std::to_string(malla.posiciones.size())),
            cabecera.end());
  EXPECT_NE(std::find(cabecera.begin(), cabecera.end(),
                      "element face " + std::to_string(malla.triangulos.size())),
            cabecera.end());
  for (size_t k = 0; k < malla.posiciones.size(); ++k) {
    ASSERT_TRUE(std::getline(texto, linea));
    std::istringstream partes(linea);
    const std::vector<double> x = Numeros(partes);
    // Each vertex line holds six numbers, and the first three must match the positions at float
    // precision.
    ASSERT_EQ(x.size(), 6u) << linea;
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(static_cast<float>(x[c]), static_cast<float>(malla.posiciones[k][c + 1]));
    }
  }
  for (const auto& t : malla.triangulos) {
    ASSERT_TRUE(std::getline(texto, linea));
    // PLY faces are a count of 3 followed by zero-based vertex indices.
    EXPECT_EQ(linea, "3 " + std::to_string(t.v[0]) + " " + std::to_string(t.v[1]) + " " +
                         std::to_string(t.v[2]));
  }
  // Nothing may follow the last face.
  EXPECT_FALSE(std::getline(texto, linea));
}

// STL and PLY hold 32-bit floats: a coordinate beyond their range is refused with a
// message that names it, where OBJ holds it.
TEST(MeshRange, CoordinatesBeyondThe32BitFloatsAreRefusedForStlAndPly) {
  MallaTriangulos m;
  const struct {
    extended mayor;
    bool cabe;
  } casos[] = {{1, true}, {3.4e38L, true}, {-3.5e38L, false}, {1e50L, false}};
  for (const auto& c : casos) {
    m.posiciones = {Vec3(0, 0, 0), Vec3(1, c.mayor, 0), Vec3(0, 1, -2)};
    EXPECT_EQ(RangoDeMalla(m, FormatoMalla::Obj), "");
    for (FormatoMalla f : {FormatoMalla::Stl, FormatoMalla::Ply}) {
      const std::string r = RangoDeMalla(m, f);
      EXPECT_EQ(r.empty(), c.cabe) << r;
      if (!c.cabe) {
        char numero[32];
        // The message must name the coordinate's magnitude printed with %.5Lg, for example
        // 3.5e+38.
        std::snprintf(numero, sizeof numero, "%.5Lg", std::fabs(c.mayor));
        EXPECT_NE(r.find(numero), std::string::npos) << r << " names " << numero;
      }
    }
  }
}

}  // namespace
}  // namespace ondivex
