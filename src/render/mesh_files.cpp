/*
 * Turns a triangle mesh into the bytes of a Wavefront OBJ, ASCII PLY or binary STL file, each
 * built by appending to one string reserved ahead from the vertex and triangle counts.
 * CodificaMalla picks the encoder by FormatoMalla. FormatoMallaDeNombre picks the format from a
 * file extension. RangoDeMalla checks beforehand, as text, whether any coordinate exceeds the
 * format's number range, without touching the mesh. Numbers go through std::to_chars, so the
 * output does not depend on the locale. TituloDeMalla builds the one-line header text from gDatos,
 * and ColoresDeCurvaturaDeMalla gives each texture entry a curvature tint.
 */
#include "render/mesh_files.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <filesystem>
#include <system_error>

#include "core/global.h"
#include "render/curvature_colors.h"
#include "render/sampling.h"
#include "view/vector_ops.h"

namespace ondivex {

namespace {

// The shortest text that reads back as the same double (or float), with ".".
template <class T>
void Numero(std::string& out, T x) {
  // std::to_chars with no format writes the shortest form that reads back exactly, and 64 bytes
  // hold any double in that form.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  out.append(buf, r.ptr);
}

// An int64_t takes at most 20 characters with its sign, so 32 bytes suffice.
void Entero(std::string& out, int64_t x) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  out.append(buf, r.ptr);
}

// A header line: the title without line breaks.
std::string UnaLinea(const std::string& titulo) {
  std::string s = titulo;
  // Line breaks would end a comment line and start one a reader parses as data, so "a\nb" becomes
  // "a b".
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return s;
}

void Terna(std::string& out, const char* prefijo, const vector& p) {
  out += prefijo;
  // Coordinates of vector are indexed 1 to 3.
  for (int k = 1; k <= 3; ++k) {
    out += ' ';
    Numero(out, static_cast<double>(p[k]));
  }
  out += '\n';
}

std::string CodificaObj(const MallaTriangulos& m, const std::string& titulo) {
  std::string out;
  // Roughly 110 characters per vertex (its v, vt and vn lines) and 40 per face; this only sets the
  // capacity.
  out.reserve(m.posiciones.size() * 110 + m.triangulos.size() * 40);
  out += "# " + UnaLinea(titulo) + "\n";
  out += "# ";
  Entero(out, static_cast<int64_t>(m.posiciones.size()));
  out += " vertices, ";
  Entero(out, static_cast<int64_t>(m.triangulos.size()));
  out += " triangles; texture coordinates are (u, v) scaled to 0..1 over the parameter rectangle\n";
  for (const vector& p : m.posiciones) Terna(out, "v", p);
  for (const vector2& t : m.texturas) {
    out += "vt ";
    Numero(out, static_cast<double>(t[1]));
    out += ' ';
    Numero(out, static_cast<double>(t[2]));
    out += '\n';
  }
  for (const vector& n : m.normales) Terna(out, "vn", n);
  for (const MallaTriangulos::Triangulo& t : m.triangulos) {
    out += 'f';
    for (int s = 0; s < 3; ++s) {
      out += ' ';
      // OBJ indices start at 1. Normals run parallel to positions, so the normal index repeats the
      // vertex index: t.v = {0,1,2}, t.t = {4,5,6} gives "f 1/5/1 2/6/2 3/7/3".
      Entero(out, t.v[s] + 1);
      out += '/';
      Entero(out, t.t[s] + 1);
      out += '/';
      Entero(out, t.v[s] + 1);
    }
    out += '\n';
  }
  return out;
}

std::string CodificaPly(const MallaTriangulos& m, const std::string& titulo) {
  std::string out;
  out.reserve(m.posiciones.size() * 80 + m.triangulos.size() * 24);
  out += "ply\nformat ascii 1.0\ncomment " + UnaLinea(titulo) + "\nelement vertex ";
  Entero(out, static_cast<int64_t>(m.posiciones.size()));
  out += "\nproperty float x\nproperty float y\nproperty float z\n"
         "property float nx\nproperty float ny\nproperty float nz\nelement face ";
  Entero(out, static_cast<int64_t>(m.triangulos.size()));
  out += "\nproperty list uchar int vertex_indices\nend_header\n";
  for (size_t k = 0; k < m.posiciones.size(); ++k) {
    // Index k reads both arrays, so normales must be at least as long as posiciones.
    const vector* dos[2] = {&m.posiciones[k], &m.normales[k]};
    for (int q = 0; q < 2; ++q) {
      for (int c = 1; c <= 3; ++c) {
        // The test q + c > 1 fails only for the first value, so spaces go only between numbers.
        if (q + c > 1) out += ' ';
        // Narrowed to float to match the "property float" header.
        Numero(out, static_cast<float>((*dos[q])[c]));
      }
    }
    out += '\n';
  }
  for (const MallaTriangulos::Triangulo& t : m.triangulos) {
    out += '3';
    for (int32_t v : t.v) {
      out += ' ';
      // PLY face indices start at 0, unlike OBJ's.
      Entero(out, v);
    }
    out += '\n';
  }
  return out;
}

void Uint32Le(std::string& out, uint32_t x) {
  // Least significant byte first, as binary STL stores its integers.
  for (int b = 0; b < 4; ++b) out += static_cast<char>((x >> (8 * b)) & 0xFF);
}

void FloatLe(std::string& out, extended x) { Uint32Le(out, std::bit_cast<uint32_t>(static_cast<float>(x))); }

std::string CodificaStl(const MallaTriangulos& m, const std::string& titulo) {
  std::string out;
  // 84 is the 80-byte header plus the 4-byte count; each facet takes 50 bytes: 12 floats plus a
  // 2-byte attribute.
  out.reserve(84 + m.triangulos.size() * 50);
  // 80 bytes of header that must not begin with "solid", which marks the text form.
  std::string cabecera = "Ondivex mesh: " + UnaLinea(titulo);
  // Cuts a longer title and pads a shorter one with zero bytes.
  cabecera.resize(80, '\0');
  out += cabecera;
  Uint32Le(out, static_cast<uint32_t>(m.triangulos.size()));
  for (const MallaTriangulos::Triangulo& t : m.triangulos) {
    const vector& a = m.posiciones[t.v[0]];
    const vector& b = m.posiciones[t.v[1]];
    const vector& c = m.posiciones[t.v[2]];
    // The facet normal comes from the cross product of two edges; a degenerate triangle has length
    // 0 and gets (0, 0, 0).
    vector normal = ProdVect(b - a, c - a);
    const extended largo = Length(normal);
    normal = largo > 0 ? normal / largo : Vec3(0, 0, 0);
    const vector* cuatro[4] = {&normal, &a, &b, &c};
    for (const vector* p : cuatro) {
      for (int k = 1; k <= 3; ++k) FloatLe(out, (*p)[k]);
    }
    // The two attribute bytes, written as zero.
    out += '\0';
    out += '\0';
  }
  return out;
}

}  // namespace

FormatoMalla FormatoMallaDeNombre(const std::string& nombre) {
  std::string ext = std::filesystem::path(nombre).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  if (ext == ".obj") return FormatoMalla::Obj;
  if (ext == ".stl") return FormatoMalla::Stl;
  if (ext == ".ply") return FormatoMalla::Ply;
  if (ext == ".glb") return FormatoMalla::Glb;
  if (ext == ".3mf") return FormatoMalla::Tmf;
  return FormatoMalla::Desconocido;
}

std::string CodificaMalla(const MallaTriangulos& malla, FormatoMalla formato, const std::string& titulo) {
  switch (formato) {
    case FormatoMalla::Obj:
      return CodificaObj(malla, titulo);
    case FormatoMalla::Stl:
      return CodificaStl(malla, titulo);
    case FormatoMalla::Ply:
      return CodificaPly(malla, titulo);
    case FormatoMalla::Glb:
    case FormatoMalla::Tmf:
    case FormatoMalla::Desconocido:
      break;
  }
  // Glb, Tmf and Desconocido all reach this empty result.
  return "";
}

std::string RangoDeMalla(const MallaTriangulos& malla, FormatoMalla formato) {
  // 3MF's library refuses coordinates beyond a billion millimetres.
  const extended limite = formato == FormatoMalla::Obj   ? extended(std::numeric_limits<double>::max())
                          : formato == FormatoMalla::Tmf ? extended(1e9L)
                                                         : extended(std::numeric_limits<float>::max());
  // Starting at 0 lets an empty mesh pass with "". A NaN coordinate never replaces mayor, because
  // std::max keeps its first argument when the comparison is false.
  extended mayor = 0;
  for (const vector& p : malla.posiciones) {
    for (int k = 1; k <= 3; ++k) mayor = std::max(mayor, std::fabs(p[k]));
  }
  if (mayor <= limite) return "";
  std::string texto = "The mesh was not written: its largest coordinate, ";
  char numero[64];
  // The coordinate is shown with five significant digits.
  const auto fin = std::to_chars(numero, numero + sizeof numero, mayor, std::chars_format::general, 5).ptr;
  texto.append(numero, fin);
  texto += formato == FormatoMalla::Obj   ? ", is beyond the numbers an OBJ file holds (about 1.8e308)"
            : formato == FormatoMalla::Tmf ? ", is beyond the billion millimetres a 3MF file holds; give a size"
                                           : ", is beyond the 32-bit floats of an STL, PLY or glTF file (about 3.4e38); "
                                             "an OBJ file holds it";
  return texto;
}

std::string TituloDeMalla(const std::string& x, const std::string& y, const std::string& z) {
  const DatosSuperficie& d = gDatos;
  std::string t = "x = " + x + ", y = " + y + ", z = " + z + ", u from ";
  Numero(t, static_cast<double>(d.uMin));
  t += " to ";
  Numero(t, static_cast<double>(d.uMax));
  t += ", v from ";
  Numero(t, static_cast<double>(d.vMin));
  t += " to ";
  Numero(t, static_cast<double>(d.vMax));
  t += ", density ";
  Entero(t, MallaEnUso());
  // The formulas are inserted as given; this final pass removes any line breaks in them too.
  return UnaLinea(t);
}

std::vector<uint32_t> ColoresDeCurvaturaDeMalla(const MallaTriangulos& malla) {
  // A light grey keeps the tint visible under a viewer's own lighting.
  constexpr uint32_t kGrisClaro = 0xD0D0D0;
  // One colour per texture entry. Entries past the end of nodoDeTextura keep the plain grey.
  std::vector<uint32_t> colores(malla.texturas.size(), kGrisClaro);
  // A node index is i·lado + j, so n = 10 gives lado = 11, and node 25 is (2, 3).
  const int32_t lado = malla.red.n + 1;
  for (size_t k = 0; k < colores.size() && k < malla.nodoDeTextura.size(); ++k) {
    const int32_t nodo = malla.nodoDeTextura[k];
    colores[k] = TintaColor(kGrisClaro, TonoDeNodo(nodo / lado, nodo % lado));
  }
  return colores;
}

}  // namespace ondivex
