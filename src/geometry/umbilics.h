// The umbilical points of the surface drawn, where both principal curvatures are equal
// (flat points, where both vanish, included): found on the net as the local minima of
// (k1 − k2)² / (k1² + k2²), refined where the form of the lines of curvature vanishes,
// and marked in the parameter, perspective and projection panels.
#pragma once

#include <cstdint>
#include <vector>

#include "core/canvas.h"
#include "core/global.h"

namespace ondivex {

struct Umbilico {
  vector2 lugar;  // (u, v), inside the domain
  vector punto;   // its surface point
  extended K;     // the Gaussian curvature there
};

// Whether whole regions of the net are umbilical (a sphere, a plane, a flat piece):
// such points are reported, not marked.
enum class RegionUmbilical {
  Ninguna,  // no two neighbouring nodes are umbilical
  Parte,    // some are
  Toda      // every node where the curvatures exist
};

struct Umbilicos {
  std::vector<Umbilico> puntos;  // the isolated umbilics, each once
  RegionUmbilical region = RegionUmbilical::Ninguna;
};

// At most this many local minima of the net are refined: a surface that wrinkles at
// every node cannot make the search slow.
inline constexpr int32_t kMaxCandidatosUmbilicos = 4096;

// Searches the domain of the surface drawn (gDatos, the formulas) at the net's nodes
// (nMalla + 1 per side). Tolerances are relative to the figure's size and the
// intervals' widths. False, with `r` empty, only when the memory for the net's values
// cannot be had.
bool BuscaUmbilicos(Umbilicos& r);

// The umbilics the window and the pictures show, found by CalculaUmbilicos for the
// surface drawn; gVerUmbilicos says whether they are shown.
extern Umbilicos gUmbilicos;
extern bool gVerUmbilicos;
// Finds gUmbilicos for the surface drawn (false as BuscaUmbilicos, leaving none).
bool CalculaUmbilicos();
// Forgets them (a new surface).
void OlvidaUmbilicos();
// The message for Information about umbilical regions of gUmbilicos, or "".
const char* AvisoDeUmbilicos();

// The marks of gUmbilicos: a small diamond in the parameter and projection panels
// (moved by `desplazamiento` pixels, as the contour) and at the visible ones in the
// shaded perspective panel; none whose centre falls outside a panel's drawing
// rectangle. Leaves the pens in copy mode.
void DibujaUmbilicosEn2D(Lienzo& canParam, Lienzo& canProy, const vector2& desplazamiento = vector2{});
void DibujaUmbilicosPersp(Lienzo& canPersp);

}  // namespace ondivex
