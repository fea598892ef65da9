/*
 * Computes which parts of the twelve edges of the bounding box (from gDatos.cabo to gDatos.rabo)
 * can be seen, and stores them in gCubo as screen strokes; DibujaCubo then draws them.
 * CalculaSegmentoLargo cuts each edge into short pieces, and PiezaVisible projects both ends of
 * each piece and keeps it only when both ends are visible from the eye. The shared state is
 * contador (the last written index), interrumpido (whether the next piece starts a new stroke) and
 * lleno. CalculaCubo resets this state, so it must run before DibujaCubo.
 */
#include "geometry/cube.h"

#include <algorithm>
#include <cstdlib>

#include "core/numeric.h"
#include "geometry/eye_visibility.h"
#include "view/mappings.h"

namespace ondivex {

int32_t contador = -1;
bool interrumpido = true;

namespace {

constexpr int32_t kProfundidadMaxima = 64;
constexpr int32_t kMaxTrozos = 1000;
// Once the list has been closed for lack of room nothing more is stored in this run.
bool lleno = false;

bool Finito(const vector& v) { return EsFinito(v[1]) && EsFinito(v[2]) && EsFinito(v[3]); }

// Ends the list after the last written entry.
void CierraLista() {
  if (!gCubo || contador + 1 > kMaxCubo) return;
  (*gCubo)[contador + 1] = Punto{0, kMarcaCubo};
}

void Anota(Punto p) { (*gCubo)[++contador] = p; }

void PiezaVisible(const vector& v1, const vector& v2, int32_t nivel) {
  const Punto pixel1 = Proyeccion(v1);
  const Punto pixel2 = Proyeccion(v2);
  const bool vis1 = VisibleDesdeOjo(v1, pixel1);
  const bool vis2 = VisibleDesdeOjo(v2, pixel2);
  if (vis1 && vis2) {
    // A new stroke adds at most three entries, so closing with ten entries still free always
    // leaves room for the end marker.
    if (!lleno && contador + 10 > kMaxCubo) {
      CierraLista();
      lleno = true;
    }
    if (!lleno) {
      // A new stroke is a marker entry followed by both end pixels. A continued stroke needs only
      // the far end, because its start is the previous end.
      if (interrumpido) {
        Anota(Punto{kMarcaCubo, 0});
        Anota(pixel1);
        Anota(pixel2);
        interrumpido = false;
      } else {
        Anota(pixel2);
      }
    }
  } else if (vis1 != vis2) {
    // Manhattan length in pixels, in 64 bits so the differences cannot overflow. For example,
    // (0,0) to (3,1) gives 4, which is more than 3, so the piece is halved.
    const int64_t largo = std::llabs(int64_t{pixel2.x} - pixel1.x) + std::llabs(int64_t{pixel2.y} - pixel1.y);
    if (largo > 3 && nivel < kProfundidadMaxima && Finito(v1) && Finito(v2)) {
      const vector m = (v1 + v2) * 0.5L;
      PiezaVisible(v1, m, nivel + 1);
      PiezaVisible(m, v2, nivel + 1);
    }
  }
  // After a hidden end, the next visible piece must start a fresh stroke so no line is drawn
  // across the hidden gap.
  if (!vis2) interrumpido = true;
}

}  // namespace

void CalculaSegmento(const vector& v1, const vector& v2) { PiezaVisible(v1, v2, 0); }

void CalculaSegmentoLargo(const vector& v1, const vector& v2) {
  const extended largo = std::fabs(v2[1] - v1[1]) + std::fabs(v2[2] - v1[2]) + std::fabs(v2[3] - v1[3]);
  // For example, largo 0.5 with amplitud3D 1 gives round(61), so 61 pieces.
  const int32_t num = std::clamp(Redondea(largo * 120 / gDatos.amplitud3D + 1), 1, kMaxTrozos);
  const vector paso = (v2 - v1) / extended(num);
  vector desde = v1;
  for (int32_t i = 1; i <= num; ++i) {
    // The last piece ends exactly at v2, so summed rounding error cannot leave a gap.
    const vector hasta = i == num ? v2 : v1 + extended(i) * paso;
    CalculaSegmento(desde, hasta);
    desde = hasta;
  }
}

void CalculaCubo() {
  if (!gCubo) return;
  contador = -1;
  lleno = false;
  const vector& cabo = gDatos.cabo;
  const vector& rabo = gDatos.rabo;
  // The four edges along the third axis.
  const extended esquinas[4][2] = {{cabo[1], cabo[2]}, {cabo[1], rabo[2]}, {rabo[1], cabo[2]}, {rabo[1], rabo[2]}};
  for (const auto& e : esquinas) {
    interrumpido = true;
    CalculaSegmentoLargo(Vec3(e[0], e[1], cabo[3]), Vec3(e[0], e[1], rabo[3]));
  }
  // The bottom and the top rectangles.
  for (const extended z : {cabo[3], rabo[3]}) {
    const vector vuelta[5] = {Vec3(cabo[1], cabo[2], z), Vec3(rabo[1], cabo[2], z), Vec3(rabo[1], rabo[2], z),
                              Vec3(cabo[1], rabo[2], z), Vec3(cabo[1], cabo[2], z)};
    for (int k = 0; k < 4; ++k) {
      interrumpido = true;
      CalculaSegmentoLargo(vuelta[k], vuelta[k + 1]);
    }
  }
  CierraLista();
}

void DibujaCubo(Lienzo& can) {
  if (!gCubo || !gPaleta) return;
  const Cubo& lista = *gCubo;
  can.SetPenColor((*gPaleta)[cGrisMedio]);
  int32_t i = 0;
  // The loop stops at the entry whose y is the end marker. A marker in x is followed by the point
  // the pen moves to.
  while (i <= kMaxCubo && lista[i].y != kMarcaCubo) {
    if (lista[i].x == kMarcaCubo) {
      if (i + 2 > kMaxCubo) break;
      can.MoveTo(lista[i + 1].x, lista[i + 1].y);
      i += 2;
      if (lista[i].y == kMarcaCubo) break;
    }
    can.LineTo(lista[i].x, lista[i].y);
    ++i;
  }
}

}  // namespace ondivex
