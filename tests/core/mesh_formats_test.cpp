// glTF and 3MF files read back through the libraries that wrote them.
#include "export/mesh_export.h"

#include <Model/COM/NMR_DLLInterfaces.h>
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/global.h"
#include "drawn_surface.h"
#include "mesh_checks.h"
#include "render/curvature_colors.h"
#include "render/mesh_solid.h"
#include "surface_setup.h"

namespace ondivex {
namespace {

// Each test gets a fresh setup: SetUp asserts that Inicializa succeeds and TearDown calls
// Liquidacion. The tests below depend on that state when they call PonToro, PonSuperficie and
// MallaDeLaRed.
class MeshFormats : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }
};

// A glTF accessor's floats.
std::vector<float> Flotantes(const tinygltf::Model& m, int accesor) {
  // This copies count × components floats from the buffer view's offset plus the accessor's
  // offset. It reads them as one packed run, so the accessor must hold tightly packed floats. For
  // example, a VEC3 accessor of 961 vertices yields 2883 floats.
  const tinygltf::Accessor& a = m.accessors[accesor];
  const tinygltf::BufferView& v = m.bufferViews[a.bufferView];
  const size_t n = a.count * static_cast<size_t>(tinygltf::GetNumComponentsInType(a.type));
  std::vector<float> datos(n);
  std::memcpy(datos.data(), m.buffers[v.buffer].data.data() + v.byteOffset + a.byteOffset, n * sizeof(float));
  return datos;
}

// This reads count 32-bit indices from the same combined offset, copying 4 bytes per index.
std::vector<uint32_t> Indices(const tinygltf::Model& m, int accesor) {
  const tinygltf::Accessor& a = m.accessors[accesor];
  EXPECT_EQ(a.componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
  const tinygltf::BufferView& v = m.bufferViews[a.bufferView];
  std::vector<uint32_t> datos(a.count);
  std::memcpy(datos.data(), m.buffers[v.buffer].data.data() + v.byteOffset + a.byteOffset, a.count * 4);
  return datos;
}

TEST_F(MeshFormats, GlbReadsBackWithTheSameCountsAndAttributes) {
  // The whole check runs twice, once with no tints and once with one tint per texture entry. The
  // presence of COLOR_0 must follow whether the tint vector is empty.
  for (const bool colores : {false, true}) {
    SCOPED_TRACE(colores ? "with colours" : "without colours");
    PonToro(30);
    const MallaTriangulos malla = MallaDeLaRed();
    std::vector<uint32_t> tintes;
    if (colores) {
      // The two colours alternate by texture entry index. The test only needs the vector to be
      // nonempty and as long as malla.texturas.
      for (size_t k = 0; k < malla.texturas.size(); ++k) tintes.push_back(k % 2 ? 0x0080FFu : 0xFF8000u);
    }
    std::string error;
    // The mesh name holds quotes and angle brackets, which must come back unchanged through the
    // glTF JSON.
    const std::string bytes = CodificaMallaEnFormato(malla, FormatoMalla::Glb, "x = \"a\" <b>", tintes, error);
    ASSERT_EQ(error, "");
    // A binary glTF file begins with the four-byte magic "glTF".
    ASSERT_EQ(bytes.compare(0, 4, "glTF"), 0);

    tinygltf::TinyGLTF lector;
    tinygltf::Model m;
    std::string err, warn;
    ASSERT_TRUE(lector.LoadBinaryFromMemory(&m, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<unsigned>(bytes.size())))
        << err;
    ASSERT_EQ(m.meshes.size(), 1u);
    ASSERT_EQ(m.meshes[0].primitives.size(), 1u);
    const tinygltf::Primitive& p = m.meshes[0].primitives[0];
    EXPECT_EQ(m.meshes[0].name, "x = \"a\" <b>");
    // A torus net of 30 × 30 cells: its seams split the vertices by texture entry, so
    // the glTF file has one vertex per node of the net, 31 × 31.
    const std::vector<float> pos = Flotantes(m, p.attributes.at("POSITION"));
    const std::vector<float> nor = Flotantes(m, p.attributes.at("NORMAL"));
    const std::vector<float> tex = Flotantes(m, p.attributes.at("TEXCOORD_0"));
    const std::vector<uint32_t> ind = Indices(m, p.indices);
    // 31 × 31 nodes times three coordinates gives 2883 floats.
    EXPECT_EQ(pos.size(), 31u * 31u * 3);
    EXPECT_EQ(ind.size(), malla.triangulos.size() * 3);
    // Each vertex carries two texture coordinates.
    EXPECT_EQ(tex.size(), pos.size() / 3 * 2);
    EXPECT_EQ(p.attributes.count("COLOR_0"), colores ? 1u : 0u);
    for (size_t k = 0; k < pos.size() / 3; ++k) {
      // Every normal must have unit length within 1e-6.
      EXPECT_NEAR(std::hypot(nor[3 * k], nor[3 * k + 1], nor[3 * k + 2]), 1, 1e-6);
      EXPECT_GE(tex[2 * k], 0);
      EXPECT_LE(tex[2 * k + 1], 1);
    }
    // Triangle by triangle, the same corners as the mesh.
    for (size_t t = 0; t < malla.triangulos.size(); ++t) {
      for (int s = 0; s < 3; ++s) {
        const vector& q = malla.posiciones[malla.triangulos[t].v[s]];
        const uint32_t i = ind[3 * t + s];
        // Components of vector are indexed from 1, hence q[c + 1]. Each corner's glTF index must
        // point to the mesh position, rounded to float.
        for (int c = 0; c < 3; ++c) ASSERT_EQ(pos[3 * i + c], static_cast<float>(q[c + 1]));
      }
    }
    // glTF requires min and max on a POSITION accessor, one value per axis.
    const tinygltf::Accessor& a = m.accessors[p.attributes.at("POSITION")];
    EXPECT_EQ(a.minValues.size(), 3u);
    EXPECT_EQ(a.maxValues.size(), 3u);
  }
}

// The round torus in curvature colours: its outer half (K > 0) is tinted warm, its inner
// half (K < 0) cool, each vertex as its node in the picture.
TEST_F(MeshFormats, CurvatureColoursFollowTheNodesTone) {
  // This global flag turns on curvature colouring. It is set back to false at the end so that
  // later tests see it off.
  gColoresCurvatura = true;
  // With 40 cells there are 41 nodes per side, numbered by rows of 41. So nodo / 41 and nodo % 41
  // are the node's two net indices.
  DibujaSuperficieDePrueba("cos(u)(2+cos(v))", "sin(u)(2+cos(v))", "sin(v)", 0, 2 * pi, 0, 2 * pi, 40);
  const MallaTriangulos malla = MallaDeLaRed();
  const std::vector<uint32_t> colores = ColoresDeCurvaturaDeMalla(malla);
  ASSERT_EQ(colores.size(), malla.texturas.size());
  int calidos = 0, frios = 0;
  for (size_t k = 0; k < colores.size(); ++k) {
    const int32_t nodo = malla.nodoDeTextura[k];
    // v is derived from the second index. For example, index 10 gives v = 10 / 40 · 2π = π/2,
    // where cos v = 0.
    const extended v = extended(nodo % 41) / 40 * 2 * pi;
    // Red is the low byte and blue is bits 16 to 23.
    const int rojo = colores[k] & 0xFF, azul = (colores[k] >> 16) & 0xFF;
    // Each entry's colour is the grey 0xD0D0D0 tinted by its node's tone.
    EXPECT_EQ(colores[k], TintaColor(0xD0D0D0, TonoDeNodo(nodo / 41, nodo % 41)));
    // Away from the two circles where K = 0 (cos v = 0).
    if (std::cos(v) > 0.3L) calidos += rojo > azul;
    if (std::cos(v) < -0.3L) frios += azul > rojo;
    if (std::fabs(std::cos(v)) > 0.3L) {
      EXPECT_NE(rojo, azul) << "node " << nodo;
    }
  }
  // The counts only need to be nonzero: some vertex is warm and some is cool.
  EXPECT_GT(calidos, 0);
  EXPECT_GT(frios, 0);
  gColoresCurvatura = false;
}

// A 3MF file's unit and mesh, read back by lib3mf.
struct Leido3mf {
  // This starts at 99, which the millimetre check rejects if lib3mf_model_getunit writes nothing.
  DWORD unidad = 99;
  std::vector<NMR::MODELMESHVERTEX> vertices;
  std::vector<NMR::MODELMESHTRIANGLE> triangulos;
  BOOL variedadOrientada = false;
};

// This creates a model, reads the bytes through its 3mf reader, then walks the mesh objects. The
// bytes are copied because the reader takes a non-const BYTE pointer. Each object overwrites
// vertices and triangles, so only the last one would remain; hence the test expects exactly one.
// Handles are released in the reverse order of their creation.
Leido3mf Lee3mf(const std::string& bytes) {
  Leido3mf r;
  NMR::PLib3MFBase* modelo = nullptr;
  EXPECT_EQ(NMR::lib3mf_createmodel(&modelo), LIB3MF_OK);
  NMR::PLib3MFBase* lector = nullptr;
  EXPECT_EQ(NMR::lib3mf_model_queryreader(modelo, "3mf", &lector), LIB3MF_OK);
  std::string copia = bytes;
  EXPECT_EQ(NMR::lib3mf_reader_readfrombuffer(lector, reinterpret_cast<BYTE*>(copia.data()), copia.size()), LIB3MF_OK);
  NMR::lib3mf_model_getunit(modelo, &r.unidad);
  NMR::PLib3MFBase* iterador = nullptr;
  EXPECT_EQ(NMR::lib3mf_model_getmeshobjects(modelo, &iterador), LIB3MF_OK);
  BOOL hay = false;
  int objetos = 0;
  // The loop ends on a failed step as well as when no object is left.
  while (NMR::lib3mf_resourceiterator_movenext(iterador, &hay) == LIB3MF_OK && hay) {
    ++objetos;
    NMR::PLib3MFBase* objeto = nullptr;
    EXPECT_EQ(NMR::lib3mf_resourceiterator_getcurrent(iterador, &objeto), LIB3MF_OK);
    DWORD nv = 0, nt = 0;
    NMR::lib3mf_meshobject_getvertexcount(objeto, &nv);
    NMR::lib3mf_meshobject_gettrianglecount(objeto, &nt);
    r.vertices.resize(nv);
    r.triangulos.resize(nt);
    NMR::lib3mf_meshobject_getvertices(objeto, r.vertices.data(), nv, nullptr);
    NMR::lib3mf_meshobject_gettriangleindices(objeto, r.triangulos.data(), nt, nullptr);
    NMR::lib3mf_meshobject_ismanifoldandoriented(objeto, &r.variedadOrientada);
    NMR::lib3mf_release(objeto);
  }
  EXPECT_EQ(objetos, 1);
  NMR::lib3mf_release(iterador);
  NMR::lib3mf_release(lector);
  NMR::lib3mf_release(modelo);
  return r;
}

// This turns lib3mf's DWORD index triples into the int64 triples that TopologiaDe takes.
Topologia TopologiaDe3mf(const Leido3mf& l) {
  std::vector<std::array<int64_t, 3>> tri;
  for (const auto& t : l.triangulos) tri.push_back({t.m_nIndices[0], t.m_nIndices[1], t.m_nIndices[2]});
  return TopologiaDe(tri);
}

// This gives the longest side of the axis-aligned box. With no vertices, the ±1e30 starting bounds
// give -2e30.
float LadoMayor3mf(const Leido3mf& l) {
  float menor[3] = {1e30f, 1e30f, 1e30f}, mayor[3] = {-1e30f, -1e30f, -1e30f};
  for (const auto& v : l.vertices) {
    for (int c = 0; c < 3; ++c) {
      menor[c] = std::min(menor[c], v.m_fPosition[c]);
      mayor[c] = std::max(mayor[c], v.m_fPosition[c]);
    }
  }
  return std::max({mayor[0] - menor[0], mayor[1] - menor[1], mayor[2] - menor[2]});
}

// The torus in millimetres, as it is and with a thickness (two shells), and a Möbius
// band with a thickness (one shell): each a closed oriented 2-manifold of the size asked for.
TEST_F(MeshFormats, ThreeMfReadsBackAsAnOrientedManifoldOfTheSize) {
  // Each solid's boundary has Euler characteristic 0. The torus is one shell. The thick torus is
  // two toroidal shells, 0 + 0 = 0. The thick Möbius band is one toroidal shell. Sizes are 80, 120
  // and 50 mm, and thicknesses are 0, 3 and 1.
  const struct {
    const char* nombre;
    const char* x;
    const char* y;
    const char* z;
    extended vMin, vMax, tamano, grosor;
    int64_t euler;
    int32_t componentes;
  } tabla[] = {
      {"torus", kToroX, kToroY, kToroZ, 0, 2 * pi, 80, 0, 0, 1},
      {"thick round torus", "cos(u)(2+cos(v))", "sin(u)(2+cos(v))", "sin(v)", 0, 2 * pi, 120, 3, 0, 2},
      {"thick moebius", "(1+v/2*cos(u/2))cos(u)", "(1+v/2*cos(u/2))sin(u)", "v/2*sin(u/2)", -1, 1, 50, 1, 0, 1},
  };
  for (const auto& c : tabla) {
    SCOPED_TRACE(c.nombre);
    // u always runs over [0, 2π] with 40 cells; only the range of v comes from the table.
    PonSuperficie(c.x, c.y, c.z, 0, 2 * pi, c.vMin, c.vMax, 40);
    PedidoDeMalla pedido;
    pedido.tamano = c.tamano;
    pedido.grosor = c.grosor;
    const MallaPreparada r = PreparaMalla(pedido);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.aviso, "");
    std::string error;
    const std::string bytes = CodificaMallaEnFormato(r.malla, FormatoMalla::Tmf, "torus", {}, error);
    ASSERT_EQ(error, "");
    const Leido3mf l = Lee3mf(bytes);
    EXPECT_EQ(l.unidad, static_cast<DWORD>(NMR::MODELUNIT_MILLIMETER));
    // The 3MF file keeps vertices and triangles one to one with the prepared mesh.
    EXPECT_EQ(l.vertices.size(), r.malla.posiciones.size());
    EXPECT_EQ(l.triangulos.size(), r.malla.triangulos.size());
    const Topologia t = TopologiaDe3mf(l);
    EXPECT_TRUE(t.cerrada);
    EXPECT_TRUE(t.orientada);
    EXPECT_TRUE(l.variedadOrientada);
    EXPECT_EQ(t.euler, c.euler);
    EXPECT_EQ(t.componentes, c.componentes);
    // The tolerance of 0.001 mm allows for positions stored as float.
    EXPECT_NEAR(LadoMayor3mf(l), c.tamano, 0.001);
  }
}

// A coordinate beyond what the format holds is refused before any encoding.
TEST_F(MeshFormats, RangeOfEachFormat) {
  MallaTriangulos m;
  // 2e9 is beyond what RangoDeMalla allows for 3MF but within glTF's float. 1e39 exceeds the
  // largest float, about 3.4e38, so glTF refuses it and names the format, while OBJ still accepts
  // it.
  m.posiciones = {Vec3(0, 0, 0), Vec3(2e9L, 0, 0), Vec3(0, 1, 0)};
  EXPECT_NE(RangoDeMalla(m, FormatoMalla::Tmf), "");
  EXPECT_EQ(RangoDeMalla(m, FormatoMalla::Glb), "");
  m.posiciones[1] = Vec3(1e39L, 0, 0);
  EXPECT_NE(RangoDeMalla(m, FormatoMalla::Glb).find("glTF"), std::string::npos);
  EXPECT_EQ(RangoDeMalla(m, FormatoMalla::Obj), "");
}

TEST(MeshFormatNames, ByExtension) {
  const struct {
    const char* nombre;
    FormatoMalla formato;
  } tabla[] = {{"a.glb", FormatoMalla::Glb}, {"A.GLB", FormatoMalla::Glb}, {"b.3mf", FormatoMalla::Tmf},
               {"b.3MF", FormatoMalla::Tmf}, {"c.gltf", FormatoMalla::Desconocido}, {"d.obj", FormatoMalla::Obj}};
  // Extensions match regardless of case, and ".gltf" maps to Desconocido.
  for (const auto& c : tabla) EXPECT_EQ(FormatoMallaDeNombre(c.nombre), c.formato) << c.nombre;
}

}  // namespace
}  // namespace ondivex
