// Mesh files: Wavefront OBJ (positions, normals, (u, v) as texture coordinates),
// binary STL and ASCII PLY (positions and normals), chosen by the file's extension.
// Numbers are written with "." whatever the locale. glTF binary (.glb) and 3MF are
// named here and written by src/export through their libraries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/net_mesh.h"

namespace ondivex {

enum class FormatoMalla { Desconocido, Obj, Stl, Ply, Glb, Tmf };

// The format of a file name by its extension (.obj, .stl, .ply, .glb, .3mf, in any
// case); Desconocido for any other.
FormatoMalla FormatoMallaDeNombre(const std::string& nombre);

// The bytes of the mesh in the format. `titulo` goes into the file's header comment
// (OBJ, PLY) or its 80-byte header (STL, cut to fit). Desconocido, Glb and Tmf give "".
std::string CodificaMalla(const MallaTriangulos& malla, FormatoMalla formato, const std::string& titulo);

// "" when every coordinate of the mesh fits the format's numbers; otherwise why it is
// not written, naming the largest coordinate: STL, PLY and glTF hold 32-bit floats,
// whose range (about 3.4e38) a figure such as 10^50 u leaves, OBJ (written as doubles)
// holds up to about 1.8e308 and 3MF (millimetres) up to 1e9.
std::string RangoDeMalla(const MallaTriangulos& malla, FormatoMalla formato);

// A one-line description of the current surface for a mesh file's header: the three
// formulas as given, the intervals and the density of gDatos.
std::string TituloDeMalla(const std::string& x, const std::string& y, const std::string& z);

// The colour of each texture entry of a mesh of the net: a light grey tinted with the
// curvature tone of its node (TonoDeNodo) from the last drawing in curvature colours.
std::vector<uint32_t> ColoresDeCurvaturaDeMalla(const MallaTriangulos& malla);

}  // namespace ondivex
