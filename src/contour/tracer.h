// The apparent contour of the surface for the projection vector gJoyStick.vectores[1]:
// the zero set of CosProy on the parameter rectangle, found from a 20 x 20 grid of
// search cells and traced as polylines into gContParam.
#pragma once

#include <array>
#include <cstdint>

#include "contour/zero_finder.h"
#include "core/global.h"

namespace ondivex {

// Nodes stored in gContParam by the last tracing (after the closing fix-up: one less
// than the count kept in node 0).
extern int32_t numNodos;
// Segments stored in gContPersp by the last perspective contour.
extern int32_t numSegmentos;

// cosAndSin[1][i] = cos(i pi/8), cosAndSin[2][i] = sin(i pi/8), i = 0..15, indexed
// [1..2][0..15]: sixteen directions 22.5 degrees apart. Filled before main runs.
extern std::array<std::array<extended, 16>, 3> cosAndSin;
// The trial fractions 1/6, 1/2, 5/6 inside a search cell, indexed 1..3.
extern std::array<extended, 4> coordRatios;

// Fills cosAndSin and coordRatios again (they are already filled at load time).
void InicializaSenCosProp();

// A contour point found from search cell (ci, cj), 0..19 each: the zero found from the
// best of nine trial points by the gradient search. True, with startingPoint written,
// when the zero lies strictly inside the rectangle; false (startingPoint untouched) when
// no zero was found; false with startingPoint written when it lies on or outside the
// border.
bool InitialPointInRectangle2D(int32_t ci, int32_t cj, vector2& startingPoint);

// Forgets the surface values kept from earlier tracings (they are kept while the
// formulas and the rectangle stay the same); the next tracing starts afresh.
void OlvidaValoresDelContorno();

// Whether the contour function vanishes over a region of the surface: none, part of it
// or all of it. Such a region projects onto its contour; the last tracing drew it by its
// outline instead of tracing the lines of zeros that fill it.
enum class ProyeccionEnContorno { Ninguna, Parte, Toda };
extern ProyeccionEnContorno proyeccionEnContorno;
// The message for the user about it, empty when there is no such region.
const char* AvisoDeProyeccionEnContorno();

// Traces the zero set of `conjunto` over the parameter rectangle as the contour is
// traced (the same search cells, following, edges and tolerances) into `nodos`, closed
// as gContParam is (node 0 holding the count); `cuenta` gets the nodes stored, at most
// nodos.size() − 1 and CapacidadNodos(). Where the zero set gives values on the lattice
// of the trial points, each cell's search starts at its trial point of least value
// there. The contour's node list and count, and the surface values it keeps, are left
// as they were (the zero set keeps what it reuses). Returns how many of the 400 search
// cells lie where f vanishes throughout (no line is traced there).
int32_t TrazaConjuntoCero(const ConjuntoCero& conjunto, ContParam& nodos, int32_t& cuenta);

// Recomputes the whole node list gContParam for the current surface, rectangle and
// projection vector (compiled formulas, a read rectangle and a non-zero vector needed).
// Node 0's claveNodo holds the count N; node N is a continuing copy of node N - 1.
void CalculaProyecciones();

}  // namespace ondivex
