/*
 * Builds the --help and --version texts from tables of OpcionAyuda, lining up every option's
 * description in one column. The version comes from ONDIVEX_VERSION, which the build must define
 * as a string literal, because it is joined to adjacent literals.
 */
#include "core/program_help.h"

#include <algorithm>
#include <cstring>

#ifndef ONDIVEX_VERSION
#error "ONDIVEX_VERSION is set by the build (the project's version in CMakeLists.txt)"
#endif

namespace ondivex {

namespace {

constexpr OpcionAyuda kComunes[] = {
    {"--help", "", "print this help and exit"},
    {"--version", "", "print the version and exit"},
};

}  // namespace

const char* Version() { return ONDIVEX_VERSION; }

// The span views a static array, so it stays valid for the whole run.
std::span<const OpcionAyuda> OpcionesComunes() { return kComunes; }

std::string TextoAyuda(const char* programa, const char* uso, const char* descripcion,
                       std::initializer_list<std::span<const OpcionAyuda>> tablas, const char* pie) {
  std::string s = std::string("Usage: ") + programa + " " + uso + "\n" + descripcion + "\n\nOptions:\n";
  // The descriptions start in one column, after the widest "--option ARGS".
  std::size_t ancho = 0;
  for (const auto& tabla : tablas) {
    // The width counts "--option ARGS" including the space. For the common options alone, "--help"
    // counts 7 and "--version" 10, so ancho is 10.
    for (const OpcionAyuda& o : tabla) ancho = std::max(ancho, std::strlen(o.opcion) + 1 + std::strlen(o.argumentos));
  }
  for (const auto& tabla : tablas) {
    for (const OpcionAyuda& o : tabla) {
      std::string izquierda = o.opcion;
      if (o.argumentos[0] != '\0') izquierda += std::string(" ") + o.argumentos;
      // The left part is padded with spaces up to ancho, and two more spaces come before the
      // description.
      izquierda.resize(ancho, ' ');
      s += "  " + izquierda + "  " + o.texto + "\n";
    }
  }
  if (pie[0] != '\0') s += std::string("\n") + pie + "\n";
  return s;
}

std::string TextoVersion(const char* programa) {
  // The tools name the program they belong to: "ondivex_probe (Ondivex) 0.9.0".
  const bool programa_principal = std::strcmp(programa, "Ondivex") == 0;
  // Only the exact name "Ondivex" leaves out the suffix.
  return std::string(programa) + (programa_principal ? "" : " (Ondivex)") + " " ONDIVEX_VERSION "\n"
         "Copyright (C) 2026 the Ondivex developers.\n"
         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace ondivex
