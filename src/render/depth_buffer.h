// The two integer depth buffers: gZBuffer, the nearest surface depth seen from the
// eye at each pixel of the perspective panel, and gFBuffer, the nearest seen from
// the light at each pixel of the light's picture. Indexed [column][row]; 32767 where
// nothing is stored; only columns and rows 1..351 are ever written.
#pragma once

#include <cstdint>

#include "core/global.h"
#include "core/vector_types.h"
#include "render/scan_conversion.h"

namespace ondivex {

inline constexpr int32_t kLejaniaMaxima = 32767;

// Three net nodes, eye side and light side, in the same vertex order.
using triangCol = Arreglo1<colocacion, 3>;
using triangEfim = Arreglo1<efimero, 3>;

// Every element of gZBuffer (resp. gFBuffer) := 32767.
void InicializaZBufferAMaxInt();
void InicializaFBufferAMaxInt();
// Resets gId and expansorZ, resets gZBuffer, samples the net (CalculaLugaryDistancias
// with `yaDib`) and scan-converts its triangles into gZBuffer. Needs the framing.
void CalculaZBuffer(bool yaDib);
// Scan-converts both triangles of every cell of the net as it stands (positions
// `lugar`, depths `dz` of gColocaciones, drawable nodes only) into gZBuffer, without
// resetting it, and records which triangles it reached for TrianguloAlcanzado and
// TrianguloOjo. CalculaZBuffer ends with it; it needs gId set.
void EscribeRedOjo();
// Scan-converts one triangle (positions `lugar`, depths `dz`) into gZBuffer, keeping
// the smaller depth (an equal one leaves the earlier value).
void CalculaZBufferTriangulo(const triangCol& puntos);
// Whether triangle k (0: with N[i−1][j], 1: with N[i][j−1]) of cell (i, j) met, during
// the last CalculaZBuffer, a pixel where its depth was not above the stored one. A
// triangle that did not lies behind the finished eye buffer everywhere (stored depths
// only decrease) and has no pixel to paint.
bool TrianguloAlcanzado(int32_t i, int32_t j, int k);
// The sorted triangle and eye depth plane of triangle k of cell (i, j) exactly as the
// last CalculaZBuffer prepared them, without their divisions. Only for a triangle for
// which TrianguloAlcanzado holds, before the net or gId change.
void TrianguloOjo(int32_t i, int32_t j, int k, TrianguloPlano& t, Gradiente& dz);
// The triangles of the net as EscribeRedOjo names them: k = 0 for the one with
// N[i−1][j], 1 for the one with N[i][j−1].
inline constexpr int32_t kSinDueno = -1;
inline constexpr int32_t IdTriangulo(int32_t i, int32_t j, int k) { return (i * (kMaxMalla + 1) + j) * 2 + k; }
// The owners the last EscribeRedOjo found, gZBuffer's size, row-major: at each pixel of
// the drawing area the last triangle in net order whose depth there was below the
// stored one plus 1 (kSinDueno: none). Its floor is the final stored depth, and no later
// triangle's is, so it is the last triangle the fill paints there (unless its place in
// the light's picture falls outside it). Null when gZBuffer has been written otherwise
// since (or replaced).
const int32_t* DuenosDelOjo();
// Marks the owners stale: anything else that writes gZBuffer calls it.
void OlvidaDuenos();
// Resets gFBuffer and fills it from the light-side data of the last sampling.
void CalculaFBuffer();
// Scan-converts one triangle (positions `ptVirtual`, depths `df`) into gFBuffer.
void CalculaFBufferTriangulo(const triangEfim& puntos);

}  // namespace ondivex
