// The cusps and inflections of the apparent contour. Along the traced contour, a cusp is
// where the projection direction d, tangent to the surface there, is an asymptotic
// direction (II(d, d) changes sign); an inflection is where the contour crosses a
// parabolic line (K changes sign). Both are found between contour nodes and refined
// onto the contour, and drawn as small symbols in the three panels.
#pragma once

#include <cstdint>
#include <vector>

#include "core/canvas.h"
#include "core/global.h"

namespace ondivex {

// Whether the cusps and inflections are shown (Geometry › Contour Cusps and Inflections).
extern bool gVerSingularidades;

enum class TipoSingular { Cuspide, Inflexion };
struct PuntoSingular {
  TipoSingular tipo = TipoSingular::Cuspide;
  vector2 lugar2;  // parameter point
  vector lugar3;   // surface point
};

// II(d, d)/I(d, d) at p, d the part of `direccion` in the tangent plane: the normal
// curvature of the surface along the projection direction, signed with the unit normal
// xu × xv (7 evaluations, from the tracer's memory while it is on). False where the
// forms cannot be had, d has no part in the tangent plane or a value is not finite.
bool CurvaturaNormalEnDireccion(const vector2& p, const vector& direccion, extended& kn);

// Finds the cusps and inflections of the contour gContParam holds, for the projection
// vector it was traced for (gJoyStick.vectores[1]), replacing the ones found before.
// Each point found lies on the contour: a cusp where |II(d, d)|/I(d, d) times the
// figure's size is below 1e-9 and K < 0, an inflection where the scaled eg − f² is
// below 1e-9. Call after CalculaProyecciones.
void CalculaSingularidades();
// Forgets the points found (a new surface).
void OlvidaSingularidades();
// The points found by the last CalculaSingularidades.
const std::vector<PuntoSingular>& Singularidades();

// Draws the symbols of the points found in the parameter and projection panels (moved by
// `desplazamiento` of a pixel as the contour is): a cusp as a small ring, an inflection
// as a small diamond, each in its colour (red and black). Points outside a panel are left out.
void DibujaSingularidadesEn2D(Lienzo& canParam, Lienzo& canProy, const vector2& desplazamiento = vector2{});
// The same over the perspective panel, for the points that are seen (the shaded mode).
void DibujaSingularidadesPersp(Lienzo& canPersp);

// The colours of the symbols, red in the lowest byte.
inline constexpr uint32_t kColorCuspide = 0x000000D8;
inline constexpr uint32_t kColorInflexion = 0x00000000;

}  // namespace ondivex
