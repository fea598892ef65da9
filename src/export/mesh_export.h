// Mesh files in every format the program writes: OBJ, STL and PLY by the core's own
// encoders, glTF 2.0 binary (.glb) through tinygltf and 3MF through lib3mf.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/mesh_files.h"
#include "render/net_mesh.h"

namespace ondivex {

// The bytes of the mesh in the format. `colores` (empty, or one colour per texture
// entry, red in the lowest byte) become the glTF file's vertex colours; the other
// formats have none. `titulo` names the surface in the file. "" with a reason in
// `error` when the library refuses the mesh.
std::string CodificaMallaEnFormato(const MallaTriangulos& malla, FormatoMalla formato, const std::string& titulo,
                                   const std::vector<uint32_t>& colores, std::string& error);

// glTF 2.0 binary: one mesh of positions, unit normals, texture coordinates (u, v)
// scaled to 0..1, 32-bit indices and, with colours, COLOR_0; a double-sided material.
// Each pair of a vertex and a texture entry is one glTF vertex, so a seam's vertices
// appear once per side of the seam.
std::string CodificaGlb(const MallaTriangulos& malla, const std::string& titulo, const std::vector<uint32_t>& colores,
                        std::string& error);

// 3MF: one mesh object in millimetres, one build item, the title as metadata.
std::string Codifica3mf(const MallaTriangulos& malla, const std::string& titulo, std::string& error);

}  // namespace ondivex
