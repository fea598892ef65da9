#include "view/framing.h"

#include <cmath>

#include "core/global.h"
#include "core/numeric.h"
#include "core/panel_size.h"
#include "core/resource_texts.h"
#include "formula/evaluator.h"
#include "view/vector_ops.h"

namespace ondivex {

vector nPantF, hPantF, vPantF;
extended c0F = 0, c1F = 0, c2F = 0, c3F = 0, qhF = 0, qvF = 0;
extended minDistanciaF = 0, escaladorF = 0;
extended expansorZ = 0;

namespace {

constexpr extended kFactorLejania = 3.5L;
// The eye azimuth is replaced by π/4 + 0.15 whenever the candidate lies within this
// margin of π/4; every candidate does, so every figure is seen from the same side.
constexpr extended kMargenAzimut = 15;

// The running extent of the provisional projections of the box corners.
vector2 gMaxProv, gMinProv;

// Why CentraFigura last refused a figure.
const char* motivoDelRechazo = sFiguraPuntual;

void Widen(const vector2& z) {
  for (int k = 1; k <= 2; ++k) {
    if (z[k] > gMaxProv[k]) gMaxProv[k] = z[k];
    if (z[k] < gMinProv[k]) gMinProv[k] = z[k];
  }
}

// The picture frame seen from `ojo` towards the box centre: unit axes n (towards the
// viewer), h (screen right, horizontal), v = h × n (screen down), and the constants
// c0..c3, qh, qv that fit the box corners into 95% of a square panel.
void EnmarcarDesde(const vector& ojo, vector& n, vector& h, vector& v, extended& c0,
                   extended& c1, extended& c2, extended& c3, extended& qh, extended& qv,
                   void (*criba)(const vector&)) {
  const DatosSuperficie& d = gDatos;
  const vector haciaOjo = ojo - d.centro;
  const extended qn = Length(haciaOjo);
  n = haciaOjo / qn;
  const extended qn2 = std::sqrt(n[1] * n[1] + n[2] * n[2]);
  if (qn2 > 1e-6L) {
    h = Vec3(-n[2] / qn2, n[1] / qn2, 0);
    v = Vec3(h[2] * n[3], -h[1] * n[3], h[1] * n[2] - h[2] * n[1]);
  } else {
    h = Vec3(1, 0, 0);
    v = Vec3(0, 1, 0);
  }
  c1 = ProdEsc(ojo, n);
  c0 = ProdEsc(d.centro, n) - c1;
  c2 = ProdEsc(ojo, h);
  c3 = ProdEsc(ojo, v);

  // Extent of the eight corners' provisional projections.
  gMaxProv = Vec2(-2147483647.0L, -2147483647.0L);
  gMinProv = Vec2(2147483647.0L, 2147483647.0L);
  for (int i = 0; i <= 1; ++i) {
    for (int j = 0; j <= 1; ++j) {
      for (int k = 0; k <= 1; ++k) {
        criba(d.cabo + Vec3(i * d.lados[1], j * d.lados[2], k * d.lados[3]));
      }
    }
  }
  // The larger extent fills 95% of the picture; the aspect ratio is kept.
  const extended util = PantallaUtil();
  const extended lado = gPanel.lado;
  extended escala = util / (gMaxProv[1] - gMinProv[1]);
  const extended escalaV = util / (gMaxProv[2] - gMinProv[2]);
  if (escalaV < escala) escala = escalaV;
  c0 = c0 * escala;
  qh = ((gMaxProv[1] + gMinProv[1]) * escala - lado) * 0.5L;
  qv = ((gMaxProv[2] + gMinProv[2]) * escala - lado) * 0.5L;
}

// Distance from `p` to the box (0 inside) and to its farthest corner.
void DistanciasACaja(const vector& p, extended& minima, extended& maxima) {
  const DatosSuperficie& d = gDatos;
  extended sumaMin = 0, sumaMax = 0;
  for (int k = 1; k <= 3; ++k) {
    if (d.cabo[k] > p[k]) {
      sumaMin += (p[k] - d.cabo[k]) * (p[k] - d.cabo[k]);
    } else if (d.rabo[k] < p[k]) {
      sumaMin += (p[k] - d.rabo[k]) * (p[k] - d.rabo[k]);
    }
    const extended aCabo = std::fabs(p[k] - d.cabo[k]);
    const extended aRabo = std::fabs(p[k] - d.rabo[k]);
    const extended mayor = aCabo > aRabo ? aCabo : aRabo;
    sumaMax += mayor * mayor;
  }
  minima = std::sqrt(sumaMin);
  maxima = std::sqrt(sumaMax);
}

// The power of two of the largest component of a projection axis, 1 when it lies from
// 1/2 to below 1024 (a unit axis, or one fitted to a figure of ordinary size).
extended EscalaDeEje(const vector& eje) {
  const extended m = std::fmax(std::fabs(eje[1]), std::fmax(std::fabs(eje[2]), std::fabs(eje[3])));
  if (!(m > 0) || !EsFinito(m)) return 1;
  const int exponente = std::ilogb(m);
  return exponente >= -1 && exponente <= 9 ? 1 : std::scalbn(1.0L, exponente);
}

vector2 Provisional(const vector& x, const vector& n, const vector& h, const vector& v,
                    extended c0, extended c1, extended c2, extended c3) {
  const extended lambda = c0 / (ProdEsc(n, x) - c1);
  return Vec2(lambda * (ProdEsc(h, x) - c2), lambda * (ProdEsc(v, x) - c3));
}

}  // namespace

vector2 ProyProv(const vector& x) {
  const DatosSuperficie& d = gDatos;
  return Provisional(x, d.nPant, d.hPant, d.vPant, d.c0, d.c1, d.c2, d.c3);
}

vector2 ProyProvFoco(const vector& x) {
  return Provisional(x, nPantF, hPantF, vPantF, c0F, c1F, c2F, c3F);
}

vector2 ProyeccionMira(const vector& x) {
  const DatosSuperficie& d = gDatos;
  return ProyeccionDesde(x, d.nPant, d.hPant, d.vPant, d.c0, d.c1, d.c2, d.c3, d.qh, d.qv);
}

vector2 ProyeccionFoco(const vector& x) {
  return ProyeccionDesde(x, nPantF, hPantF, vPantF, c0F, c1F, c2F, c3F, qhF, qvF);
}

void Criba(const vector& u) { Widen(ProyProv(u)); }

void CribaDesdeFoco(const vector& u) { Widen(ProyProvFoco(u)); }

void FijaMira() {
  DatosSuperficie& d = gDatos;
  const extended distancia = d.amplitud3D * kFactorLejania;
  const extended hy = std::sqrt(d.lados[1] * d.lados[1] + d.lados[2] * d.lados[2]);
  extended alfa = hy < 1e-9L * d.escala3D ? 0 : std::asin(d.lados[2] / hy);
  alfa = (alfa + pi / 4) * 0.5L;
  if (std::fabs(alfa - pi / 4) < kMargenAzimut) alfa = pi / 4 + 0.15L;
  d.mira = Vec3(d.cabo[1] + distancia * std::cos(alfa), d.cabo[2] + distancia * std::sin(alfa),
                d.rabo[3] + 0.4L * distancia);
}

void EnmarcarDesdeMira() {
  FijaMira();
  DatosSuperficie& d = gDatos;
  EnmarcarDesde(d.mira, d.nPant, d.hPant, d.vPant, d.c0, d.c1, d.c2, d.c3, d.qh, d.qv, Criba);
}

void EnmarcarDesdeFoco() {
  DatosSuperficie& d = gDatos;
  for (int k = 1; k <= 3; ++k) {
    gFoco[k] = d.centro[k] + 2 * d.amplitud3D * (d.nPant[k] - d.vPant[k] - 0.8L * d.hPant[k]);
    d.lados[k] = d.rabo[k] - d.cabo[k];
  }
  EnmarcarDesde(gFoco, nPantF, hPantF, vPantF, c0F, c1F, c2F, c3F, qhF, qvF, CribaDesdeFoco);
}

void FijaEscalasDistancias() {
  DatosSuperficie& d = gDatos;
  extended maxDistanciaZ = 0, maxDistanciaF = 0;
  DistanciasACaja(d.mira, d.minDistanciaZ, maxDistanciaZ);
  DistanciasACaja(gFoco, minDistanciaF, maxDistanciaF);
  d.minDistanciaZ *= 0.9L;
  minDistanciaF *= 0.9L;
  d.escaladorZ = 25000 / (maxDistanciaZ - d.minDistanciaZ);
  expansorZ = kExpansor * d.escaladorZ;
  escaladorF = 25000 / (maxDistanciaF - minDistanciaF);
}

void FijaMarco() {
  const DatosSuperficie& d = gDatos;
  vector& eje1 = gJoyStick.vectores[6];
  vector& eje2 = gJoyStick.vectores[7];
  // The extent starts from the first corner, so a figure of any size and place is
  // fitted.
  vector2 lo, hi;
  for (int i = 0; i <= 1; ++i) {
    for (int j = 0; j <= 1; ++j) {
      for (int k = 0; k <= 1; ++k) {
        const vector pos = d.centro + Vec3((1 - 2 * i) * d.semilados3D[1], (1 - 2 * j) * d.semilados3D[2],
                                           (1 - 2 * k) * d.semilados3D[3]);
        const vector2 plano = Vec2(ProdEsc(pos, eje1), ProdEsc(pos, eje2));
        if (i + j + k == 0) lo = hi = plano;
        for (int c = 1; c <= 2; ++c) {
          if (plano[c] < lo[c]) lo[c] = plano[c];
          if (plano[c] > hi[c]) hi[c] = plano[c];
        }
      }
    }
  }
  const vector2 lad = hi - lo;
  const vector2 mid = (hi + lo) / 2;
  // The box fills 92 % of the projection panel, centred. The added extent keeps a flat
  // projection finite; it is a fixed part of the figure's size, measured along the axes
  // as they stand (they keep the scale of the last fit).
  extended a = 323.84L * gPanel.escala / (lad[1] + 1e-12L * d.escala3D * EscalaDeEje(eje1));
  eje1 = a * eje1;
  gJoyStick.origen[1] = 176 * gPanel.escala - a * mid[1];
  a = 279.68L * gPanel.escalaProy / (lad[2] + 1e-12L * d.escala3D * EscalaDeEje(eje2));
  eje2 = a * eje2;
  gJoyStick.origen[2] = 152 * gPanel.escalaProy - a * mid[2];
}

const char* MotivoDelRechazo() { return motivoDelRechazo; }

namespace {

// The box of the drawable samples of an 11 x 11 grid, its sides and their length; false
// (motivoDelRechazo set) where the figure cannot be framed.
bool MideCaja(vector& cabo, vector& rabo, vector& lados, extended& amplitud) {
  const DatosSuperficie& d = gDatos;
  // It starts from the first drawable sample, so a figure anywhere in the drawable
  // range is framed.
  const vector2 paso = Vec2((d.uMax - d.uMin) / 10, (d.vMax - d.vMin) / 10);
  bool alguno = false;
  for (int i = 0; i <= 10; ++i) {
    for (int j = 0; j <= 10; ++j) {
      const vector p = laFPar(d.uMin + i * paso[1], d.vMin + j * paso[2]);
      if (!EsPuntoDibujable(p)) continue;
      if (!alguno) cabo = rabo = p;
      alguno = true;
      for (int k = 1; k <= 3; ++k) {
        if (p[k] < cabo[k]) cabo[k] = p[k];
        if (p[k] > rabo[k]) rabo[k] = p[k];
      }
    }
  }
  motivoDelRechazo = sFiguraPuntual;
  if (!alguno) return false;
  lados = rabo - cabo;
  amplitud = Length(lados);
  // Far from the origin the coordinates' own rounding grows with their size: a figure
  // smaller than 2^-40 of its distance spans fewer than about 2^23 steps of the
  // arithmetic, too coarse for the depth buffers and the picture. (Beyond 2^40 from the
  // origin, samples that all coincide are taken for such a figure too: a surface there
  // smaller than the rounding of its coordinates comes out as one point.)
  extended lejania = 0;
  for (int k = 1; k <= 3; ++k) lejania = std::fmax(lejania, std::fmax(std::fabs(cabo[k]), std::fabs(rabo[k])));
  if (!EsFinito(amplitud)) return false;
  if (amplitud < std::ldexp(lejania, -40) && (amplitud > 0 || lejania >= 0x1p40L)) {
    motivoDelRechazo = sFiguraLejana;
    return false;
  }
  return amplitud > 0;
}

void FijaCaja(const vector& cabo, const vector& rabo, const vector& lados, extended amplitud) {
  DatosSuperficie& d = gDatos;
  d.cabo = cabo;
  d.rabo = rabo;
  d.lados = lados;
  d.semilados3D = lados / 2;
  d.centro = (rabo + cabo) / 2;
  d.amplitud3D = amplitud;
  d.escala3D = EscalaDeMedida(amplitud);
  for (int k = 1; k <= 3; ++k) d.escalaEjes[k] = EscalaDeMedida(lados[k]);
}

// The tolerances of the geometry, relative to the figure's extent, and the
// parameter-plane sizes, as the data reading derives them.
void FijaTolerancias() {
  DatosSuperficie& d = gDatos;
  d.radio3D = d.amplitud3D / DivisorRadio();
  d.maxLongitudSegmento3D = 8 * d.radio3D;
  d.dTolerada = 2 * (d.amplitud3D / 20) * (d.amplitud3D / 20);
  d.pasoMuyChico = d.radio3D * d.radio3D / 8;
  DerivaMedidasParametricas(d);
}

}  // namespace

bool CentraFigura() {
  // The box is gathered into locals first: a figure with no drawable sample, or whose
  // drawable samples all coincide, is refused before anything changes.
  vector cabo, rabo, lados;
  extended amplitud = 0;
  if (!MideCaja(cabo, rabo, lados, amplitud)) return false;
  FijaCaja(cabo, rabo, lados, amplitud);
  EnmarcarDesdeMira();
  EnmarcarDesdeFoco();
  FijaEscalasDistancias();
  FijaTolerancias();
  return true;
}

bool RenuevaCaja() {
  vector cabo, rabo, lados;
  extended amplitud = 0;
  if (!MideCaja(cabo, rabo, lados, amplitud)) return false;
  FijaCaja(cabo, rabo, lados, amplitud);
  FijaTolerancias();
  return true;
}

}  // namespace ondivex
