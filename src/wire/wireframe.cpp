#include "wire/wireframe.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/numeric.h"
#include "core/panel_size.h"
#include "core/raster_picture.h"
#include "formula/evaluator.h"
#include "view/trackball.h"

namespace ondivex {

int32_t qhInt = 0, qvInt = 0;
extended dCuad = 0, d = 0;
extended radioEsfVirtual2 = 0;
extended c0abs = 0, c0cuad = 0;
extended coefRadio = 0;
extended senOjos = 0, cosOjos = 1;
vector nZur, hZur, vZur;
int32_t uNumVerticesAlambre = 0;

namespace {

constexpr int32_t kGrisAlambre = 18;  // dark grey of the sphere outline and the box
constexpr int32_t kAzulAlambre = 238;  // light blue of the net

void GuardaNodo(int32_t clave, const vector& p) {
  if (uNumVerticesAlambre >= kMaxNodos) return;
  ++uNumVerticesAlambre;
  (*gAlambre)[uNumVerticesAlambre] = nodo{clave, p};
}

// The second stereo camera, turned by the eye angle about the screen's vertical.
void CalculaCamaraZur() {
  const DatosSuperficie& g = gDatos;
  vZur = g.vPant;
  nZur = cosOjos * g.nPant + senOjos * g.hPant;
  hZur = -senOjos * g.nPant + cosOjos * g.hPant;
}

// The perspective mapping with the frame (n, h, v); offsets subtracted after rounding.
Punto ProyectaCon(const vector& x, const vector& n, const vector& h, const vector& v) {
  const DatosSuperficie& g = gDatos;
  const extended lambda = g.c0 / (Dot(x, n) - g.c1);
  // Both terms may be saturated with opposite signs: the difference is taken wide.
  auto menos = [](int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} - b, -kSaturado, kSaturado));
  };
  return Punto{menos(Redondea(lambda * (Dot(x, h) - g.c2)), qhInt), menos(Redondea(lambda * (Dot(x, v) - g.c3)), qvInt)};
}

using Esquinas = std::array<Punto, 8>;  // corner (i, j, k) at index 4i + 2j + k

template <class Proyector>
Esquinas ProyectaCaja(Proyector proyecta) {
  const DatosSuperficie& g = gDatos;
  Esquinas esquinas;
  for (int i = 0; i <= 1; ++i) {
    for (int j = 0; j <= 1; ++j) {
      for (int k = 0; k <= 1; ++k) {
        const vector corner = Vec3(g.cabo[1] + i * (g.rabo[1] - g.cabo[1]), g.cabo[2] + j * (g.rabo[2] - g.cabo[2]),
                                   g.cabo[3] + k * (g.rabo[3] - g.cabo[3]));
        esquinas[4 * i + 2 * j + k] = proyecta(corner);
      }
    }
  }
  return esquinas;
}

// The twelve edges: pairs of corners whose indices differ in one bit.
void DibujaCaja(Lienzo& can, const Esquinas& esquinas) {
  for (int a = 0; a < 8; ++a) {
    for (int bit = 1; bit <= 4; bit <<= 1) {
      if ((a & bit) != 0) continue;
      can.MoveTo(esquinas[a].x, esquinas[a].y);
      can.LineTo(esquinas[a | bit].x, esquinas[a | bit].y);
    }
  }
}

int32_t NumeroDeNodos() { return std::clamp((*gAlambre)[0].claveNodo, 0, kMaxNodos); }

// The polylines of the net: a node with claveNodo 1 moves the pen, 0 draws to it.
template <class Proyector>
void DibujaRed(Lienzo& can, int32_t numVert, Proyector proyecta) {
  const Alambre& red = *gAlambre;
  int32_t i = 0;
  while (i < numVert) {
    ++i;
    while (i <= numVert && red[i].claveNodo == 1) {
      const Punto p = proyecta(red[i].lugar);
      can.MoveTo(p.x, p.y);
      ++i;
    }
    if (i > numVert) break;
    const Punto p = proyecta(red[i].lugar);
    can.LineTo(p.x, p.y);
  }
}

bool HayAlmacenes() { return gAlambre && gOffScreenAlambre && gPaleta; }

void PreparaFondoNegro(Imagen& can) {
  can.SetPenMode(ModoPluma::Copia);
  can.SetBrushStyle(EstiloBrocha::Solido);
  can.SetBrushColor(kColorNegro);
  can.FillRect(PanelEntero());
}

}  // namespace

bool CalculaAlambre() {
  if (!gAlambre) return false;
  const DatosSuperficie& g = gDatos;
  (*gAlambre)[0].claveNodo = 0;
  uNumVerticesAlambre = 0;
  // One family: kNumeroRayas + 1 lines a = const across [aMin, aMax], each of
  // kNumSegmPorRaya segments along b; `punto` gives the surface point of (a, b).
  const auto Rayas = [](extended aMin, extended aMax, extended bMin, extended bMax, auto punto) {
    const extended saltoA = (aMax - aMin) / kNumeroRayas;
    const extended saltoB = (bMax - bMin) / kNumSegmPorRaya;
    for (int32_t i = 0; i <= kNumeroRayas; ++i) {
      const extended a = aMin + i * saltoA;
      extended b = bMin;
      GuardaNodo(1, punto(a, b));
      for (int32_t k = 0; k < kNumSegmPorRaya; ++k) {
        b = b + saltoB;
        GuardaNodo(0, punto(a, b));
      }
    }
  };
  Rayas(g.uMin, g.uMax, g.vMin, g.vMax, [](extended u, extended v) { return laFPar(u, v); });  // u constant
  Rayas(g.vMin, g.vMax, g.uMin, g.uMax, [](extended v, extended u) { return laFPar(u, v); });  // v constant
  (*gAlambre)[0].claveNodo = uNumVerticesAlambre;
  CalculaCamaras();
  return true;
}

void CalculaCamaras() {
  const DatosSuperficie& g = gDatos;
  qhInt = Redondea(g.qh);
  qvInt = Redondea(g.qv);
  const vector alCentro = g.mira - g.centro;
  dCuad = Dot(alCentro, alCentro);
  d = std::sqrt(dCuad);
  const vector diagonal = g.rabo - g.cabo;
  radioEsfVirtual2 = 0.175L * Dot(diagonal, diagonal);
  c0abs = std::fabs(g.c0);
  c0cuad = c0abs * c0abs;
  coefRadio = std::sqrt(radioEsfVirtual2 / (dCuad - radioEsfVirtual2));
  vZur = g.vPant;
  senOjos = d > g.amplitud3D ? g.amplitud3D / (7 * d) : 1.0L / 7;
  cosOjos = std::sqrt(1 - senOjos * senOjos);
  CalculaCamaraZur();
}

Punto proyLocal(const vector& x) { return ProyectaCon(x, gDatos.nPant, gDatos.hPant, gDatos.vPant); }

Punto proyLocalZur(const vector& x) { return ProyectaCon(x, nZur, hZur, vZur); }

void PintaEsferaVirtual(Lienzo& can) {
  const int32_t amp = Redondea(coefRadio * c0abs);
  // Saturated values stay far outside the panel without overflowing the corners.
  const int64_t cx = -int64_t{qhInt}, cy = -int64_t{qvInt};
  auto fit = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -kSaturado, kSaturado)); };
  can.Ellipse(fit(cx - amp), fit(cy - amp), fit(cx + amp), fit(cy + amp));
}

void PintaAlambre() {
  if (!HayAlmacenes()) return;
  Imagen& can = *gOffScreenAlambre;
  const Esquinas esquinas = ProyectaCaja(proyLocal);
  const int32_t numVert = NumeroDeNodos();
  PreparaFondoNegro(can);
  can.SetPenColor((*gPaleta)[kGrisAlambre]);
  PintaEsferaVirtual(can);
  DibujaCaja(can, esquinas);
  can.SetPenColor((*gPaleta)[kAzulAlambre]);
  DibujaRed(can, numVert, proyLocal);
}

void PintaAlambreEstereo() {
  if (!HayAlmacenes()) return;
  Imagen& can = *gOffScreenAlambre;
  const Esquinas esquinas = ProyectaCaja(proyLocal);
  const Esquinas esquinasZur = ProyectaCaja(proyLocalZur);
  const int32_t numVert = NumeroDeNodos();
  can.SetPenColor((*gPaleta)[cAzulOjo]);
  PreparaFondoNegro(can);
  // Right eye in cyan, from the second camera.
  DibujaCaja(can, esquinasZur);
  DibujaRed(can, numVert, proyLocalZur);
  // Left eye in red, or-ed in so that crossings of the two keep both colours.
  can.SetPenColor((*gPaleta)[cRojoOjo]);
  can.SetPenMode(ModoPluma::Mezcla);
  DibujaCaja(can, esquinas);
  DibujaRed(can, numVert, proyLocal);
  can.SetPenMode(ModoPluma::Copia);
}

bool VectorUnitarioSenalado(Punto sitio, vector& elVector) {
  return PuntoDeLaEsfera(EsferaVirtual{d, dCuad, radioEsfVirtual2, c0abs, c0cuad}, sitio, elVector);
}

void MueveAlambre(Punto puntoAnterior, Punto puntoActual, EstadoTeclas shift) {
  DatosSuperficie& g = gDatos;
  if (shift.ctrl) {
    // Pan: the picture follows the pointer.
    const int32_t dx = puntoAnterior.x - puntoActual.x, dy = puntoAnterior.y - puntoActual.y;
    qhInt += dx;
    g.qh += dx;
    qvInt += dy;
    g.qv += dy;
  } else if (shift.shift) {
    // Zoom: moving up enlarges, within about [1, 10000] for |c0|. A single move of
    // 500 pixels or more downwards would make the scale zero or negative and turn
    // the picture inside out; such a move is not applied.
    const extended escala = extended(puntoAnterior.y - puntoActual.y) / LargoDeDisposicion(500) + 1;
    if (escala > 0 && (c0abs > LargoDeDisposicion(1) || escala > 1) && (c0abs < LargoDeDisposicion(10000) || escala < 1)) {
      g.c0 = g.c0 * escala;
    }
    c0abs = std::fabs(g.c0);
    c0cuad = c0abs * c0abs;
  } else {
    vector e1, e2;
    if (VectorUnitarioSenalado(puntoAnterior, e1) && VectorUnitarioSenalado(puntoActual, e2)) {
      // Opposite sphere points leave the bisector undefined: the move is ignored.
      if (GiraMarcoEntre(e1, e2, d)) CalculaCamaraZur();
    }
  }
  PintaAlambreDelModo();
}

void PintaAlambreDelModo() {
  if (elModo == ModoAlambreMono) {
    PintaAlambre();
  } else if (elModo == ModoAlambreEstereo) {
    PintaAlambreEstereo();
  }
}

}  // namespace ondivex
