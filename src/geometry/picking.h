// Which surface point lies under a pixel of the perspective panel, and where else in
// the parameter domain a space point is reached. Both scan a 20 × 20 grid of search
// cells over the domain, refine promising cells with a finite-difference Newton
// descent (at most 11 steps of 7 evaluations) and take the first refined point that
// passes their test.
#pragma once

#include <cstdint>
#include <functional>

#include "core/global.h"

namespace ondivex {

// |(p − finRayo) × rayo|²: the squared distance from p to the line through finRayo
// along the unit vector rayo.
extended Dist2ToRay(const vector& p, const vector& rayo, const vector& finRayo);

// The inside margins below are MargenInterior's (contour/zero_finder.h).

// Refines `parametros` towards the parameter point whose image lies on the line
// (finRayo, rayo). True, with theZero, when the descent hits the line inside the closed
// domain rectangle (or the start is already on it); false on a degenerate or stalled
// descent, or a hit outside the rectangle.
bool GetNearestZero2D(const vector& rayo, const vector& finRayo, const vector2& parametros,
                      vector2& theZero);
// Refines `param` (in and out) towards the parameter point whose image is objetivo;
// partiendoDe is the image of the starting param. Returns the inside margin of the
// point reached, or −1 (param unchanged) on a degenerate or stalled descent.
extended HallaObjetivo(const vector& objetivo, const vector& partiendoDe, vector2& param);

// Surface evaluations after which a pick carries no more points across the domain's
// edge. Each carry searches the whole domain (up to some 30000 evaluations where a
// pole's substitute values let every cell in), once for every refined point that left
// the domain: seconds at one move of the pointer. An ordinary pick takes a few hundred.
inline constexpr uint64_t kEvaluacionesPorPicado = 50000;

// The visible surface point under pixel `raton` of the perspective panel: true, with
// its parameter point and its space point, when a surface is drawn, the pixel lies in
// gRectDib, the eye buffer holds a surface there and a refined cell is strictly
// nearer than the buffer. Once the pick has cost kEvaluacionesPorPicado evaluations
// the point found by then stands (or none). The outputs mean nothing when the result
// is false.
bool PuntoPicado(Punto raton, vector2& paramPunto, vector& pos);

// Another parameter point, strictly inside the domain and more than 2·radio2D away from
// `parametros`, whose image is objetivo. On success `parametros` becomes that point,
// velAparente (when the metric there is not degenerate) the parameter velocity whose
// image best matches objetivo − ultimoPuntoLegal, and the result is the point's inside
// margin (> 0). −1 when no surface is drawn or no such point is found. `interrumpe`,
// when given, is asked after each cell refined (the search may refine all 400); when it
// answers true the search ends there with −1.
extended PuntoMasCercano(const vector& ultimoPuntoLegal, const vector& objetivo,
                         vector2& parametros, vector2& velAparente,
                         const std::function<bool()>& interrumpe = {});

// The surface points of the 400 search-cell centres are kept between searches while the
// formulas and the intervals stay the same. This drops them, so that the next search
// samples them again (for measurements).
void OlvidaCentrosDeCeldas();

}  // namespace ondivex
