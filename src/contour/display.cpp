/*
 * Draws the apparent contour held in gContParam: as polylines in the parameter and projection
 * panels, and over the perspective panel as the visible pieces of each segment. Node lists keep
 * their count N in node 0's claveNodo and the nodes in 1..N, where a claveNodo of 1 starts a
 * polyline; RecorreNodos turns that into move and draw calls for every drawer.
 * CalculaContornoPersp fills the segment store, counted by numSegmentos, and DibujaContorno draws
 * its entries 1..n, so the store must be filled before it is drawn. Umbilics, parabolic lines and
 * singularities are drawn over the contour when their flags are set.
 */
#include "contour/display.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "contour/contour_singularities.h"
#include "contour/parabolic_lines.h"
#include "contour/tracer.h"
#include "core/numeric.h"
#include "core/panel_size.h"
#include "core/palette.h"
#include "core/raster_picture.h"
#include "geometry/eye_visibility.h"
#include "geometry/umbilics.h"
#include "view/mappings.h"

namespace ondivex {

namespace {

// Bounds the bisection in PiezasVisibles: a segment is halved at most 64 times.
constexpr int32_t kProfundidadMaxima = 64;

// N, the count kept in node 0, within the store.
int32_t NumeroDeNodos(const ContParam& nodos) {
  if (nodos.empty()) return 0;
  // Keeps N within both the capacity and the list: with 10 nodes and a stored count of 50, N
  // becomes 9 (if the capacity allows it); a negative count gives 0.
  return std::clamp(nodos[0].claveNodo, 0, std::min(CapacidadNodos(), static_cast<int32_t>(nodos.size()) - 1));
}

// Walks the polylines of a node list: `mueve` for each starting node, `traza` for each
// continuing one.
template <class Mueve, class Traza>
void RecorreNodos(const ContParam& nodos, Mueve mueve, Traza traza) {
  const int32_t n = NumeroDeNodos(nodos);
  // Trace with keys 1, 0, 0, 1 in nodes 1..4: node 1 goes to mueve, nodes 2 and 3 to traza, and
  // node 4 only to mueve, because i then passes N. Of several start nodes in a row, only the last
  // one begins the polyline.
  int32_t i = 0;
  while (i < n) {
    ++i;
    while (i <= n && nodos[i].claveNodo == 1) {
      mueve(nodos[i]);
      ++i;
    }
    if (i > n) break;
    traza(nodos[i]);
  }
}

// An affine map with rounding: the scale comes from proporc and the offset from origen, separately
// per axis.
Punto APixel(extended x, extended y, const vector2& origen, const vector2& proporc) {
  return Punto{Redondea(proporc[1] * x + origen[1]), Redondea(proporc[2] * y + origen[2])};
}

bool Finito(const vector& v) { return EsFinito(v[1]) && EsFinito(v[2]) && EsFinito(v[3]); }

}  // namespace

// Calls `pieza` only for parts whose two ends are both seen. When exactly one end is seen, the
// segment is halved in space until its projected length is at most 3 pixels, the depth limit is
// reached or an end is not finite; those last parts are dropped. A segment hidden at both ends
// gives nothing.
void PiezasVisibles(const vector& vec1, const vector& vec2, const std::function<void(Punto, Punto)>& pieza,
                    int32_t nivel) {
  const Punto pixel1 = Proyeccion(vec1);
  const Punto pixel2 = Proyeccion(vec2);
  const bool vis1 = VisibleDesdeOjo(vec1, pixel1);
  const bool vis2 = VisibleDesdeOjo(vec2, pixel2);
  if (vis1 && vis2) {
    pieza(pixel1, pixel2);
  } else if (vis1 != vis2) {
    // Computed in 64 bits so that widely separated pixels cannot overflow the sum.
    const int64_t largo = std::llabs(int64_t{pixel2.x} - pixel1.x) + std::llabs(int64_t{pixel2.y} - pixel1.y);
    if (largo <= 3 || nivel >= kProfundidadMaxima || !Finito(vec1) || !Finito(vec2)) return;
    const vector medio = (vec1 + vec2) * 0.5L;
    PiezasVisibles(vec1, medio, pieza, nivel + 1);
    PiezasVisibles(medio, vec2, pieza, nivel + 1);
  }
}

namespace {

// The visible pieces of the contour segment vec1-vec2 into the segment list, each
// coloured by the brightness of the picture under its middle.
void SegmentoContorno(Lienzo& canPersp, const vector& vec1, const vector& vec2) {
  PiezasVisibles(vec1, vec2, [&](Punto pixel1, Punto pixel2) {
    // Pieces beyond the capacity are dropped without notice. The count is raised before the write,
    // so the entries run from 1 to numSegmentos.
    if (numSegmentos >= CapacidadNodos()) return;  // the store is full
    const Punto cent{(pixel1.x + pixel2.x) / 2, (pixel1.y + pixel2.y) / 2};
    const extended luz = Claridad(canPersp.Pixel(cent.x, cent.y));
    ++numSegmentos;
    segmentoColor& s = (*gContPersp.datos)[numSegmentos];
    s.inicio = pixel1;
    s.fin = pixel2;
    // The palette index is cMoradoOscuro shifted by 14 per unit of brightness, clamped to 0..255.
    s.color = static_cast<uint8_t>(std::clamp(Redondea(luz * 14 + cMoradoOscuro), 0, 255));
  });
}

}  // namespace

void DibujaParametrosContorno(Lienzo& canParam, const vector2& origen, const vector2& proporc) {
  if (gContParam) DibujaParametrosNodos(canParam, *gContParam, origen, proporc);
}

void DibujaParametrosNodos(Lienzo& canParam, const ContParam& nodos, const vector2& origen, const vector2& proporc) {
  RecorreNodos(nodos,
      [&](const nodoContParam& n) {
        const Punto p = APixel(n.lugar2[1], n.lugar2[2], origen, proporc);
        canParam.MoveTo(p.x, p.y);
      },
      [&](const nodoContParam& n) {
        const Punto p = APixel(n.lugar2[1], n.lugar2[2], origen, proporc);
        canParam.LineTo(p.x, p.y);
      });
}

void DibujaProyeccionesContorno(Lienzo& can, const vector2& origen, const vector2& proporc) {
  if (gContParam) DibujaProyeccionesNodos(can, *gContParam, origen, proporc);
}

void DibujaProyeccionesNodos(Lienzo& can, const ContParam& nodos, const vector2& origen, const vector2& proporc) {
  const vector& eje1 = gJoyStick.vectores[6];
  const vector& eje2 = gJoyStick.vectores[7];
  auto pixel = [&](const nodoContParam& n) {
    return APixel(Dot(n.lugar3, eje1), Dot(n.lugar3, eje2), origen, proporc);
  };
  RecorreNodos(nodos,
      [&](const nodoContParam& n) {
        const Punto p = pixel(n);
        can.MoveTo(p.x, p.y);
      },
      [&](const nodoContParam& n) {
        const Punto p = pixel(n);
        can.LineTo(p.x, p.y);
      });
}

void ProyectaContornoEn2D(Lienzo& canParam, Lienzo& canProy, bool borraAnterior,
                          const vector2& desplazamiento) {
  if (!yaDibujado || !gContParam || !gPaleta) return;
  const uint32_t morado = (*gPaleta)[cMoradoMedio];

  canParam.SetPenColor(morado);
  if (borraAnterior) canParam.FillRect(PanelEntero());
  vector2 origenParam, proporcParam;
  MapaParametros(desplazamiento, origenParam, proporcParam);
  DibujaParametrosContorno(canParam, origenParam, proporcParam);

  canProy.SetPenColor(morado);
  if (borraAnterior) canProy.FillRect(ProyeccionEntera());
  // The projection panel uses a scale of 1, with the origin at the joystick origin moved by the
  // same offset.
  DibujaProyeccionesContorno(canProy, gJoyStick.origen + desplazamiento, Vec2(1, 1));

  // The geometry shown with the contour, over it.
  if (gVerUmbilicos) DibujaUmbilicosEn2D(canParam, canProy, desplazamiento);
  if (gVerParabolicas) DibujaParabolicasEn2D(canParam, canProy, desplazamiento);
  if (gVerSingularidades) DibujaSingularidadesEn2D(canParam, canProy, desplazamiento);
  // Leaves both pens purple, whatever the overlays set.
  canParam.SetPenColor(morado);
  canProy.SetPenColor(morado);
}

void MapaParametros(const vector2& desplazamiento, vector2& origen, vector2& proporc) {
  // The intervals span columns 1..lado−1 and rows lado−1..1, as DeR2AVentanaParametros.
  const int32_t ultimo = UltimoPixel(), tramo = ultimo - 1;
  // Example with UltimoPixel 101, uMin −1 and lados2D[1] 2: tramo is 100, the origin is 51 and the
  // scale 50, so u = −1 lands on column 1 and u = 1 on column 101. In v the sign is reversed, so
  // vMin lands on the last row.
  origen = Vec2(1 - tramo * gDatos.uMin / gDatos.lados2D[1] + desplazamiento[1],
                ultimo + tramo * gDatos.vMin / gDatos.lados2D[2] + desplazamiento[2]);
  proporc = Vec2(tramo / gDatos.lados2D[1], -tramo / gDatos.lados2D[2]);
}

// Always true.
bool CalculaSegmentoContorno(Lienzo& canPersp, const vector& vec1, const vector& vec2) {
  SegmentoContorno(canPersp, vec1, vec2);
  return true;
}

void CalculaContornoPersp(Lienzo& canPersp) {
  // Both counts are reset first, so a missing contour or store leaves nothing to draw.
  gContPersp.numero = 0;
  numSegmentos = 0;
  if (!gContParam || !gContPersp.datos) return;
  vector pos1{}, pos2{};
  RecorreNodos(*gContParam, [&](const nodoContParam& n) { pos1 = n.lugar3; },
               [&](const nodoContParam& n) {
                 pos2 = n.lugar3;
                 CalculaSegmentoContorno(canPersp, pos1, pos2);
                 // Each end becomes the start of the next segment, so a polyline's pieces join up.
                 pos1 = pos2;
               });
}

void DibujaContorno(Lienzo& canPersp, bool negro, int32_t numTrozos) {
  if (!gContPersp.datos || !gPaleta) return;
  canPersp.SetPenColor((*gPaleta)[cNegro]);
  const int32_t n = std::clamp(numTrozos, 0, CapacidadNodos());
  for (int32_t i = 1; i <= n; ++i) {
    const segmentoColor& s = (*gContPersp.datos)[i];
    canPersp.MoveTo(s.inicio.x, s.inicio.y);
    // In colour mode the pen is set for each segment after the move, so each line gets its own
    // stored colour; with `negro` every line stays black.
    if (!negro) canPersp.SetPenColor((*gPaleta)[s.color]);
    canPersp.LineTo(s.fin.x, s.fin.y);
  }
}

void CalculaYProyectaContornoPersp(Lienzo& canPersp, bool borraAnterior) {
  gContPersp.numero = 0;
  numSegmentos = 0;
  // Outside ModoNormal nothing is computed, and with the counts reset no contour is drawn; only
  // the overlays are drawn.
  if (elModo == ModoNormal) {
    if (borraAnterior && gMundoGrafico) canPersp.Draw(0, 0, *gMundoGrafico);
    CalculaContornoPersp(canPersp);
  }
  DibujaContorno(canPersp, false, numSegmentos);
  if (gVerUmbilicos) DibujaUmbilicosPersp(canPersp);
  if (gVerParabolicas) DibujaParabolicasPersp(canPersp);
  if (gVerSingularidades) DibujaSingularidadesPersp(canPersp);
}

}  // namespace ondivex
