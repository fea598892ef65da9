// The fixed mappings between space, the parameter plane and the pixels of the
// perspective, parameter and projection panels. Pixels saturate (numeric.h) when a
// value cannot be a pixel, so a bad point lands far outside every panel.
#pragma once

#include <cstdint>

#include "core/vector_types.h"

namespace ondivex {

// Pixel of space point x in the perspective panel (the eye frame of gDatos, rounded).
// x must lie in front of the eye plane for the result to mean anything.
Punto Proyeccion(const vector& x);
// The same position before rounding, in pixels.
vector2 ProyeccionExacta(const vector& x);
// Pixel of (u, v) in the parameter panel: u over columns 1..351, v over rows 351..1.
// Needs non-zero gDatos.lados2D.
Punto DeR2AVentanaParametros(const vector2& x);
// The parameter point (u, v) under parameter-panel pixel (X, Y), not rounded.
vector2 DeVentanaParametrosAR2(int32_t X, int32_t Y);
// Pixel in the projection panel of the surface point at parameter point x, through
// the scaled axes gJoyStick.vectores[6], [7] and gJoyStick.origen.
Punto DeR2AVentanaProyeccion(const vector2& x);

}  // namespace ondivex
