// Following one branch of the apparent contour from a start point: the two leaders
// beside it, the predictor-corrector step, the flag grid of cells already passed and
// the store of the nodes into gContParam.
#pragma once

#include <array>
#include <cstdint>

#include "core/global.h"

namespace ondivex {

// The 151 x 151 flag grid over the parameter rectangle, [i][j] by flag cell: true
// where a traced line has passed.
extern std::array<std::array<bool, kNumFlags + 1>, kNumFlags + 1> alreadyUsed2D;

// The flag cell of p: floor((p - (uMin, vMin)) / flagStep2D), saturated (far or
// non-finite points give cells outside 0..150).
void CeldaDeMarca(const vector2& p, int32_t& i, int32_t& j);

// Marks the cells of the digital line from (iIni, jIni) to (iFini, jFini) and returns
// true when a cell after the first was already marked. Ends outside the grid are first
// moved onto its edge, so the walk never leaves the grid nor runs longer than 151 cells.
bool MarkAsUsed(int32_t iIni, int32_t jIni, int32_t iFini, int32_t jFini);

// Up to two contour points on either side of `starter`, about radio2D away, found on
// the circle of that radius. Returns how many (0, 1 or 2); they are in leaders[1..].
int32_t GetFirstPair2D(const vector2& starter, Segmento2& leaders);

// The next point of the line through alpha0, alpha1, alpha2 (oldest first): predicted on
// their parabola with a step that lets the tangent turn by at most atan 0.08, then
// corrected onto the contour. False (alpha3 then means nothing) when the last step is
// degenerate, the turn is too sharp or five halvings of the step all fail. Where the
// branch leaves the rectangle alpha3 may lie just outside it.
bool GetNextPoint2D(const vector2& alpha0, const vector2& alpha1, const vector2& alpha2,
                    vector2& alpha3);

// Sends the nodes the follower stores to `nodos` (numNodos counting them) instead of
// gContParam; null goes back to gContParam.
void FijaDestinoDelTrazo(ContParam* nodos);

// Forgets the edge runs traced so far; CalculaProyecciones calls it before its scan.
void OlvidaBordes();

// A contour that runs along an edge of the rectangle is found by the start search only
// as zeros a hair's breadth inside or outside that edge, and the ordinary tracing,
// which ends a branch where it leaves the rectangle, turns it into dots and dashes.
// Given such a zero `p` (within one differencing step gDatos.incr of an edge, inside
// or outside), checks whether the edge itself is a contour there: points spaced at most
// maxLongitudSegmento2D along the edge, from the one nearest p both ways, as long as
// they pass EsCeroDelContorno. A run of two points or more is stored as one polyline
// on the edge and its flag cells (the row or column along the edge, on both sides of a
// far edge) are marked, so the scan traces it no further. Returns whether it stored a
// run. A zero near no edge, or a contour that only crosses the edge, costs nothing
// resp. one or two values of f.
bool SigueBorde(const vector2& p);

// Stores the segment desde-hasta of the parameter plane as one polyline, in steps of at
// most maxLongitudSegmento2D. False when the store filled up.
bool GuardaSegmento(const vector2& desde, const vector2& hasta);

// Traces the branches through the contour point `ini` (flag cell (u1, u2)) and appends
// them to gContParam. Stops at once when the store holds kMaxNodos nodes.
void FollowLine2D(const vector2& ini, int32_t u1, int32_t u2);

}  // namespace ondivex
