// What the headless tools share: the surface options (--x --y --z --umin --umax --vmin
// --vmax --density --px --py --pz) and the set-up "Draw It" makes from them.
#pragma once

#include <string>

namespace ondivex {

// The texts of the surface options, with the window's defaults.
struct OpcionesSuperficie {
  std::string x = "cos(u)(2+sin(v))";
  std::string y = "sin(u)(2-sin(v))";
  std::string z = "cos(v)";
  std::string uMin = "0", uMax = "2 pi", vMin = "0", vMax = "2 pi";
  std::string density = "50";
  std::string px = "0", py = "0", pz = "1";

  // The field of option `name` ("--x", ...), or nullptr when it is not a surface option.
  std::string* Campo(const std::string& name);
  // The usage text of the surface options, one line.
  static const char* Uso();
};

// Reads `texto` as a constant formula ("pi/2", "-1.5"): "" or "what: message".
std::string LeeConstante(const std::string& texto, const char* what, long double& valor);

// Compiles the formulas, reads the intervals and the density and derives the
// parameter-plane sizes, as the data reading commits them. "" or the reason.
std::string CargaSuperficie(const OpcionesSuperficie& o);
// CargaSuperficie, then the whole drawing: framing, both depth buffers, the shaded
// picture, the projection frame for the projection vector, the contour and the cube,
// with yaDibujado set. "" or the reason.
std::string DibujaSuperficieDeOpciones(const OpcionesSuperficie& o);

}  // namespace ondivex
