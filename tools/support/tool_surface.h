// What the headless tools share: the surface options (--x --y --z --umin --umax --vmin
// --vmax --density --px --py --pz) and the set-up "Draw It" makes from them.
#pragma once

#include <cstdint>
#include <array>
#include <set>
#include <utility>
#include <vector>
#include <string>

#include "core/global.h"
#include "formula/parameters.h"
#include "core/program_help.h"

namespace ondivex {

// The texts of the surface options, with the window's defaults.
struct OpcionesSuperficie {
  std::string x = "cos(u)(2+sin(v))";
  std::string y = "sin(u)(2-sin(v))";
  std::string z = "cos(v)";
  std::string uMin = "0", uMax = "2 pi", vMin = "0", vMax = "2 pi";
  std::string density = "50";
  std::string px = "0", py = "0", pz = "1";

  // --set NAME=VALUE, in the order given (a later one wins); they apply over the
  // document's parameters.
  std::vector<std::string> asignaciones;
  // A value that wins over both (the first of a sequence of frames); index -1: none.
  std::pair<int, extended> fijado{-1, 0};
  // The parameters a document gave (values and ranges) and their bits.
  std::array<Parametro, kNumParametros> parametros{};
  uint32_t parametrosDocumento = 0;

  // The projection plane's axes from a document whose frame a drag had turned; used
  // only with that document's vector.
  bool hayEjes = false;
  vector eje1, eje2;

  // The field of option `name` ("--x", ...), or nullptr when it is not a surface option.
  std::string* Campo(const std::string& name);
  // Takes the surface, the vector and the frame from the document at `ruta` for every
  // surface option not named in `dadas` (options given on the command line win; a
  // vector component given drops the document's frame). "" or why the file is not a
  // document.
  std::string LeeDocumento(const std::string& ruta, const std::set<std::string>& dadas);
  // The usage text of the surface options, one line.
  static const char* Uso();
  // The --help lines of the surface options.
  static std::span<const OpcionAyuda> Ayuda();
};

// Reads `texto` as a constant formula ("pi/2", "-1.5"): "" or "what: message". A value
// that is not finite (an overflow) is refused, as the window refuses it.
std::string LeeConstante(const std::string& texto, const char* what, long double& valor);

// Reads `texto` as a whole decimal number from `menor` to `mayor`, nothing else ("3abc",
// "", "2.5" and "1e3" are not): false when it is not one.
bool LeeEntero(const std::string& texto, int64_t menor, int64_t mayor, int64_t& valor);

// Takes "--set" and its argument at argv[a] into o.asignaciones (the option may be
// repeated) and moves `a` past them. False when argv[a] is not "--set"; a missing or
// malformed argument gives `error`.
bool TomaAsignacion(OpcionesSuperficie& o, int argc, char** argv, int& a, std::string& error);

// Sets the parameters (the document's, then --set), compiles the formulas, reads the
// intervals (which may read parameters) and the density and derives the
// parameter-plane sizes, as the data reading commits them. "" or the reason.
std::string CargaSuperficie(const OpcionesSuperficie& o);
// CargaSuperficie, then the whole drawing: framing, both depth buffers, the shaded
// picture, the projection frame for the projection vector (turned as a document kept
// it), the contour and the cube, with yaDibujado set. "" or the reason.
std::string DibujaSuperficieDeOpciones(const OpcionesSuperficie& o);

}  // namespace ondivex
