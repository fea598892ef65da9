// The fill of one net triangle into gMundoGrafico: the pixels that the eye buffer
// shows as front surface, coloured from the interpolated light levels, with the light
// term dropped where the light buffer shows something nearer the light (a shadow).
#pragma once

#include <cstdint>
#include <vector>

#include "render/depth_buffer.h"
#include "render/double_rows.h"
#include "render/scan_conversion.h"

namespace ondivex {

// Paints the visible pixels of the triangle (eye side triCol, light side triEfi, same
// vertex order) over exactly the pixels its eye-buffer scan covers. A pixel is painted
// when its depth is not above gZBuffer's and its place in the light's picture lies in
// the drawing area.
void RellenaTriangulo(const triangCol& triCol, const triangEfim& triEfi);
// The same for the triangle of net nodes (c1, e1), (c2, e2), (c3, e3), without copies.
void RellenaTrianguloNodos(const colocacion& c1, const colocacion& c2, const colocacion& c3,
                           const efimero& e1, const efimero& e2, const efimero& e3);

// The same for a triangle already sorted into `t`, with its eye depth plane `gDz`
// (as TrianguloOjo gives them), so that no division is repeated. With `tonos` (the
// three nodes' curvature tones, in input order) the pixels take curvature colours.
// Only rows filaMin..filaMax are painted, each pixel as in the whole fill.
void RellenaTrianguloPreparado(const TrianguloPlano& t, const Gradiente& gDz, const colocacion& c1,
                               const colocacion& c2, const colocacion& c3, const efimero& e1,
                               const efimero& e2, const efimero& e3, const extended* tonos = nullptr,
                               int32_t filaMin = 1, int32_t filaMax = 0x7fffffff);

// What the fill needs of one triangle to colour any pixel of it: its vertex A's
// column and row and five (six with curvature tones) quantities there, with their
// planes, computed exactly as the fill of the triangle computes them.
struct Relleno {
  int32_t id = kSinDueno;  // IdTriangulo of the triangle
  extended Ah = 0, Av = 0;
  int32_t pm = 0, foc = 0, df = 0;
  extended fh = 0, fv = 0, tono = 0;
  Gradiente gPm, gFoc, gDf, gFh, gFv, gTono;
  // The same planes of pm, foc, df and the place in the light's picture, in doubles.
  PlanoDoble enDoblePm, enDobleFoc, enDobleDf, enDobleFh, enDobleFv;
};
// The Relleno of triangle `id`, sorted into `t` (as TrianguloOjo gives it), with nodes
// (c1, e1)..(c3, e3) in input order and, for curvature colours, their tones.
Relleno PreparaRelleno(int32_t id, const TrianguloPlano& t, const colocacion& c1, const colocacion& c2,
                       const colocacion& c3, const efimero& e1, const efimero& e2, const efimero& e3,
                       const extended* tonos);
// The part of the Relleno the drag preview needs: the eye level pm (and the tone) alone.
Relleno PreparaRellenoSinLuz(int32_t id, const TrianguloPlano& t, const colocacion& c1, const colocacion& c2,
                             const colocacion& c3, const extended* tonos);
// Paints rows filaMin..filaMax of the drawing area from the eye buffer's owners
// (DuenosDelOjo, `ancho` per row): a pixel with an owner takes the colour the owner's
// fill gives it, which is the colour the fills of all the triangles in net order leave
// there, since the owner is the last of them to paint it. `rellenos[indice[id]]` is the
// Relleno of triangle id. False when some owner's place in the light's picture lies
// outside it (an earlier triangle may then paint that pixel): filling every triangle
// over the result then gives the picture of those fills alone.
// With `sinLuz` (Rellenos of PreparaRellenoSinLuz) a pixel takes the drag preview's
// colour instead: the palette index of its eye level alone, as if it were never lit,
// and the light's picture is not read (always true).
bool PintaDesdeDuenos(const int32_t* duenos, int32_t ancho, const std::vector<Relleno>& rellenos,
                      const int32_t* indice, bool curvatura, bool sinLuz, int32_t filaMin, int32_t filaMax);

}  // namespace ondivex
