// Geodesics, the fourth family of traced curves: the straightest curves of the surface,
// integrated by arc length in the parameter plane as the first-order system
// (u, v, u′, v′)′ = (u′, v′, −Γ¹ᵢⱼ u′ⁱ u′ʲ, −Γ²ᵢⱼ u′ⁱ u′ʲ) with the adaptive step of the
// other families, drawn over the shaded perspective picture with hidden parts removed,
// and carried across the periodic edges of the domain as the other families are.
#pragma once

#include <cstdint>

#include "core/canvas.h"
#include "core/global.h"
#include "geometry/curve_tracer.h"

namespace ondivex {

// The state of a geodesic: u, v and their derivatives by arc length.
using EstadoGeodesica = Arreglo1<extended, 4>;

// The length of each branch of one geodesic, in figure diagonals (amplitud3D), when
// none is asked for. A closed geodesic of a convex figure (a great circle) is at most
// about π diagonals long, so a branch goes round it some six times; a geodesic that
// winds round a torus or a cylinder crosses it several times over, enough to show how
// it behaves, while a branch that never ends by itself takes a fraction of a second.
inline constexpr extended kLongitudGeodesica = 20;
// The length in force, in diagonals: kLongitudGeodesica, lowered by tests.
extern extended gLongitudGeodesica;
// The geodesics of a spray, at equal angles in the surface's metric.
inline constexpr int32_t kRayosAbanico = 12;
// The length of each geodesic of a spray, in figure diagonals, when none is asked for:
// enough to cross the figure once (on a sphere the rays meet again at the opposite
// point, 0.9 diagonals away), short enough that the twelve rays are seen leaving the
// point rather than winding over the whole surface in a tangle.
inline constexpr extended kLongitudAbanico = 1;
// The error a step may have: the distance of its fifth-order solution from the embedded
// fourth-order one in space, plus the step's length times their distance in the unit
// tangent, relative to the figure's diagonal. The other families allow 1e-4 of the
// parameter domain's diagonal; a geodesic must keep what it conserves (Clairaut's
// quantity on a surface of revolution) to 1e-6 over some 50 units of length, which holds
// with a margin of three at 1e-9 and with none at 1e-8.
inline constexpr extended kToleranciaGeodesica = 1e-9L;
// Steps one branch may take, the last resort against steps that stay tiny (a geodesic
// crawling along a nearly degenerate line of the parametrisation).
inline constexpr int32_t kMaxPasosGeodesica = 200000;
// The limit in force: kMaxPasosGeodesica, lowered by tests.
extern int32_t gMaxPasosGeodesica;

// The velocity (du/ds, dv/ds) of unit speed in the metric at `p` along the parameter
// direction `direccion`. False where the metric degenerates or the direction is zero
// or not finite.
bool VelocidadUnitaria(const vector2& p, const vector2& direccion, vector2& velocidad);

// The parameter direction at `p` whose image in the perspective panel runs along the
// pixel vector (dx, dy) (x to the right, y downwards): the panel's linear map of the
// tangent plane, taken back. False where the metric degenerates, the drag is zero or
// the surface is seen edge-on there.
bool DireccionDePantalla(const vector2& p, extended dx, extended dy, vector2& direccion);
// The parameter direction of a drag of (dx, dy) pixels in the parameter panel.
vector2 DireccionEnParametros(extended dx, extended dy);

// The geodesic through `deAqui` along the parameter direction `direccion`, both ways
// (branch 0 along it, 1 against it), each branch `longitud` long (0: gLongitudGeodesica
// diagonals), drawn on `can` in the gold ramp and, when given, in the parameter panel
// `canParam` in one shade of it. A branch ends at that length, at the
// domain's edge where no other part of the domain continues it, where the metric
// degenerates, when it closes on itself (the second branch is then not traced), on
// Stop (parar, tested whenever the window's events run, as AntesDelPaso and
// MiraAVerDentroDelPaso run them), or after gMaxPasosGeodesica steps. Writes the length
// drawn into the information box, or "The surface has no metric at that point" and
// draws nothing. Returns that length, or −1.
extended PintaGeodesica(Lienzo& can, const vector2& deAqui, const vector2& direccion, extended longitud = 0,
                        ObservadorTrazo* observador = nullptr, Lienzo* canParam = nullptr);

// The kRayosAbanico geodesics from `deAqui` at equal angles in the metric, branch k
// leaving at the angle 2πk/12 from the direction of u, each `longitud` long (0:
// kLongitudAbanico diagonals), drawn and ending as the branches of PintaGeodesica.
// Clears the information box, or writes the no-metric message.
void PintaAbanicoGeodesicas(Lienzo& can, const vector2& deAqui, extended longitud = 0,
                            ObservadorTrazo* observador = nullptr, Lienzo* canParam = nullptr);

}  // namespace ondivex
