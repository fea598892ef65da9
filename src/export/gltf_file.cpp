// glTF 2.0 binary through tinygltf: the mesh's arrays go into one buffer (the file's
// binary chunk) as 32-bit floats and indices, each in its own view.
#include <tiny_gltf.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <sstream>
#include <unordered_map>

#include "core/numeric.h"
#include "export/mesh_export.h"

namespace ondivex {

namespace {

// An sRGB byte as the linear value glTF's vertex colours hold.
float Lineal(uint32_t byte) {
  // The sRGB curve: a straight segment near black, a 2.4 power above it. Byte 255 gives 1.0; byte
  // 128 gives c ≈ 0.502 and about 0.216.
  const double c = byte / 255.0;
  return static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
}

// Appends the bytes of `datos` to the buffer as a new view and returns its index.
template <class T>
int AgregaVista(tinygltf::Model& modelo, const std::vector<T>& datos, int objetivo) {
  // Buffer 0 must already exist; CodificaGlb creates it before adding any view.
  std::vector<unsigned char>& bytes = modelo.buffers[0].data;
  tinygltf::BufferView vista;
  vista.buffer = 0;
  // Each view starts where the buffer ends, so views lie end to end in the order they are added.
  // All of them hold 4-byte floats or indices, so every offset stays a multiple of 4.
  vista.byteOffset = bytes.size();
  vista.byteLength = datos.size() * sizeof(T);
  vista.target = objetivo;
  const size_t antes = bytes.size();
  bytes.resize(antes + vista.byteLength);
  // An empty vector may give a null data pointer, which memcpy must not receive even for zero
  // bytes.
  if (vista.byteLength > 0) std::memcpy(bytes.data() + antes, datos.data(), vista.byteLength);
  modelo.bufferViews.push_back(vista);
  return static_cast<int>(modelo.bufferViews.size() - 1);
}

// The accessor reads its view from the start, tightly packed, `cuantos` elements of the given
// type.
int AgregaAccesor(tinygltf::Model& modelo, int vista, int componente, int tipo, size_t cuantos) {
  tinygltf::Accessor a;
  a.bufferView = vista;
  a.byteOffset = 0;
  a.componentType = componente;
  a.type = tipo;
  a.count = cuantos;
  modelo.accessors.push_back(a);
  return static_cast<int>(modelo.accessors.size() - 1);
}

}  // namespace

std::string CodificaGlb(const MallaTriangulos& malla, const std::string& titulo, const std::vector<uint32_t>& colores,
                        std::string& error) {
  // One glTF vertex per (vertex, texture entry) pair, in order of first use.
  std::unordered_map<uint64_t, uint32_t> numero;
  numero.reserve(malla.triangulos.size() * 2);
  std::vector<float> posiciones, normales, texturas, tintes;
  std::vector<uint32_t> indices;
  indices.reserve(malla.triangulos.size() * 3);
  // Colours are used only when there is exactly one per texture entry; any other count drops them
  // all.
  const bool conColor = !colores.empty() && colores.size() == malla.texturas.size();
  for (const MallaTriangulos::Triangulo& t : malla.triangulos) {
    for (int s = 0; s < 3; ++s) {
      // The vertex index goes in the high 32 bits and the texture index in the low, so each pair
      // has its own key: vertex 5 with entry 7 gives 5·2³² + 7.
      const uint64_t clave = (uint64_t{static_cast<uint32_t>(t.v[s])} << 32) | static_cast<uint32_t>(t.t[s]);
      // The value is the map's size before the insertion, so the first pair gets 0, the next new
      // pair 1, and so on. The arrays grow only for new pairs, so they stay in that numbering.
      const auto [it, nuevo] = numero.emplace(clave, static_cast<uint32_t>(numero.size()));
      indices.push_back(it->second);
      if (!nuevo) continue;
      const vector& p = malla.posiciones[t.v[s]];
      vector n = malla.normales[t.v[s]];
      // A normal must be of unit length: a vertex among degenerate triangles only
      // takes any direction.
      if (!(n[1] != 0 || n[2] != 0 || n[3] != 0)) n = Vec3(0, 0, 1);
      for (int k = 1; k <= 3; ++k) {
        posiciones.push_back(static_cast<float>(p[k]));
        normales.push_back(static_cast<float>(n[k]));
      }
      // Components 1 and 2 of the texture entry are its u and v.
      texturas.push_back(static_cast<float>(malla.texturas[t.t[s]][1]));
      texturas.push_back(static_cast<float>(malla.texturas[t.t[s]][2]));
      if (conColor) {
        const uint32_t c = colores[t.t[s]];
        // Red is taken from the lowest byte, so the channels are pushed as red, green, blue.
        for (int b = 0; b < 3; ++b) tintes.push_back(Lineal((c >> (8 * b)) & 0xFF));
      }
    }
  }
  const size_t vertices = numero.size();
  // The bounds below read the first vertex, so an empty mesh must stop here.
  if (vertices == 0) {
    error = "the mesh has no triangle";
    return "";
  }

  tinygltf::Model modelo;
  modelo.asset.version = "2.0";
  modelo.asset.generator = "Ondivex";
  modelo.buffers.emplace_back();
  tinygltf::Primitive primitiva;
  primitiva.mode = TINYGLTF_MODE_TRIANGLES;
  // Views are added as positions, normals, texture coordinates, colours if any, then indices.
  const int posicion = AgregaAccesor(modelo, AgregaVista(modelo, posiciones, TINYGLTF_TARGET_ARRAY_BUFFER),
                                     TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, vertices);
  // A position accessor must give its bounds.
  std::vector<double> menor(3, 0), mayor(3, 0);
  // The bounds come from the float values actually written, so they match the stored positions
  // exactly.
  for (int k = 0; k < 3; ++k) {
    menor[k] = mayor[k] = posiciones[k];
    for (size_t v = 1; v < vertices; ++v) {
      menor[k] = std::min(menor[k], static_cast<double>(posiciones[3 * v + k]));
      mayor[k] = std::max(mayor[k], static_cast<double>(posiciones[3 * v + k]));
    }
  }
  modelo.accessors[posicion].minValues = menor;
  modelo.accessors[posicion].maxValues = mayor;
  primitiva.attributes["POSITION"] = posicion;
  primitiva.attributes["NORMAL"] = AgregaAccesor(modelo, AgregaVista(modelo, normales, TINYGLTF_TARGET_ARRAY_BUFFER),
                                                 TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, vertices);
  primitiva.attributes["TEXCOORD_0"] = AgregaAccesor(
      modelo, AgregaVista(modelo, texturas, TINYGLTF_TARGET_ARRAY_BUFFER), TINYGLTF_COMPONENT_TYPE_FLOAT,
      TINYGLTF_TYPE_VEC2, vertices);
  if (conColor) {
    primitiva.attributes["COLOR_0"] = AgregaAccesor(modelo, AgregaVista(modelo, tintes, TINYGLTF_TARGET_ARRAY_BUFFER),
                                                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, vertices);
  }
  // Three indices per triangle, each naming a glTF vertex numbered above.
  primitiva.indices = AgregaAccesor(modelo, AgregaVista(modelo, indices, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, indices.size());

  // An open surface is seen from both sides.
  tinygltf::Material material;
  material.name = "surface";
  material.doubleSided = true;
  // glTF multiplies vertex colours by the base colour, so a white factor shows them as given.
  material.pbrMetallicRoughness.baseColorFactor = {1.0, 1.0, 1.0, 1.0};
  material.pbrMetallicRoughness.metallicFactor = 0.0;
  material.pbrMetallicRoughness.roughnessFactor = 0.8;
  modelo.materials.push_back(material);
  primitiva.material = 0;

  tinygltf::Mesh mesh;
  mesh.name = titulo;
  mesh.primitives.push_back(primitiva);
  modelo.meshes.push_back(mesh);
  tinygltf::Node nodo;
  nodo.mesh = 0;
  nodo.name = "surface";
  modelo.nodes.push_back(nodo);
  tinygltf::Scene escena;
  escena.nodes.push_back(0);
  modelo.scenes.push_back(escena);
  modelo.defaultScene = 0;

  tinygltf::TinyGLTF escritor;
  std::ostringstream salida(std::ios::binary);
  // The two flags ask for no pretty printing and for binary output, which gives the .glb layout.
  if (!escritor.WriteGltfSceneToStream(&modelo, salida, false, true)) {
    error = "tinygltf could not write the mesh";
    return "";
  }
  return std::move(salida).str();
}

}  // namespace ondivex
