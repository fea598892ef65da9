// The --help and --version texts of the program and its tools, in the form help2man
// reads to make their manual pages: a usage line, a description, one line per option.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

namespace ondivex {

// One option of a program's --help: "--size N  the panels at N pixels ...".
struct OpcionAyuda {
  const char* opcion;      // "--size"
  const char* argumentos;  // "N", or "" for a flag
  const char* texto;       // what it does, one line
};

// The --help text: "Usage: PROGRAM USO", the description, then "Options:" and one
// line per option of each table in order, then `pie` (may be empty).
std::string TextoAyuda(const char* programa, const char* uso, const char* descripcion,
                       std::initializer_list<std::span<const OpcionAyuda>> tablas, const char* pie);

// The --version text: "PROGRAM (Ondivex) VERSION", the copyright and the licence.
std::string TextoVersion(const char* programa);

// The program's version, "0.9.0": set once, in the project's CMakeLists.txt.
const char* Version();

// The options --help and --version that every program takes.
std::span<const OpcionAyuda> OpcionesComunes();

}  // namespace ondivex
