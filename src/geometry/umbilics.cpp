#include "geometry/umbilics.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/numeric.h"
#include "core/panel_size.h"
#include "core/resource_texts.h"
#include "formula/evaluator.h"
#include "geometry/eye_visibility.h"
#include "geometry/fundamental_forms.h"
#include "view/mappings.h"
#include "view/vector_ops.h"

namespace ondivex {

Umbilicos gUmbilicos;
bool gVerUmbilicos = false;

namespace {

// Below this quotient, as the net's differences give it, a node may be umbilical and is
// measured again closely (a cell's width leaves errors of its square in the quotient).
constexpr extended kSospecha = 1e-2L;
// Below this (k1 − k2)² / (k1² + k2²) a node is umbilical. Away from an umbilic the
// quotient is of order 1; the differences' rounding leaves it near 1e-16.
constexpr extended kNodoUmbilical = 1e-6L;
// A refined point is an umbilic when the quotient there is below this.
constexpr extended kUmbilicoRefinado = 1e-9L;
// Local minima of the net above this are not near an umbilic (the quotient is at most 2).
constexpr extended kCandidato = 1.0L;
// A local minimum of the curvature's size below this fraction of its median may be a
// flat umbilic.
constexpr extended kCandidatoPlano = 0.05L;
// Values of two nodes this close (relative) are equal: the differences' rounding makes a
// constant measure (a cylinder's) wrinkle by much less.
constexpr extended kIgualdad = 1e-8L;
// A point is flat when its curvatures, times the figure's diagonal, are below this.
constexpr extended kPlano = 1e-8L;
// Refinement steps, and the step (relative to the intervals) at which it has converged.
constexpr int32_t kPasosNewton = 40;
constexpr extended kPasoFinal = 1e-14L;
// Two umbilics closer than this (relative to the figure's or the domain's diagonal) are one.
constexpr extended kMismoUmbilico = 1e-7L;
// Half diagonal of the mark, in pixels of the default layout.
constexpr int32_t kRadioMarca = 4;

// What the net says of a node: the quotient q = (k1 − k2)² / (k1² + k2²), 0 at an
// umbilic and at a flat point, and the curvature's size m = k1² + k2², both NaN where
// the curvatures do not exist.
struct Medida {
  extended q, m;
};
Medida DeCurvaturas(const Curvaturas& c) {
  const extended m = c.k1 * c.k1 + c.k2 * c.k2;
  const extended escala = gDatos.amplitud3D;
  if (!(std::sqrt(m) * escala >= kPlano)) return {0, m};
  const extended d = c.k1 - c.k2;
  return {d * d / m, m};
}
Medida Mide(const vector2& p, extended* K = nullptr) {
  Curvaturas c;
  if (!CurvaturasPrincipales(p, c)) return {NAN, NAN};
  if (K != nullptr) *K = c.K;
  return DeCurvaturas(c);
}
extended Desvio(const vector2& p, extended* K = nullptr) { return Mide(p, K).q; }

// The measures at node (i, j) of the net's points `puntos` (lado × lado, row j = v),
// from differences one cell wide, centred on the nearest node that has neighbours on
// every side (an edge node takes its inner neighbour's).
Medida MideEnLaRed(const std::vector<vector>& puntos, int32_t lado, int32_t i, int32_t j) {
  const DatosSuperficie& d = gDatos;
  const int32_t n = lado - 1;
  if (n < 2) return {NAN, NAN};
  const int32_t ci = std::clamp(i, 1, n - 1), cj = std::clamp(j, 1, n - 1);
  auto P = [&](int32_t di, int32_t dj) -> const vector& {
    return puntos[static_cast<size_t>(cj + dj) * lado + (ci + di)];
  };
  for (int32_t dj = -1; dj <= 1; ++dj) {
    for (int32_t di = -1; di <= 1; ++di) {
      if (!EsPuntoDibujable(P(di, dj))) return {NAN, NAN};
    }
  }
  const extended su = d.lados2D[1] / n, sv = d.lados2D[2] / n;
  // The derivatives by central differences, and the forms from them.
  const vector xu = (P(1, 0) - P(-1, 0)) / (2 * su);
  const vector xv = (P(0, 1) - P(0, -1)) / (2 * sv);
  const vector xuu = (P(1, 0) + P(-1, 0) - 2 * P(0, 0)) / (su * su);
  const vector xvv = (P(0, 1) + P(0, -1) - 2 * P(0, 0)) / (sv * sv);
  const vector xuv = (P(1, 1) - P(1, -1) - P(-1, 1) + P(-1, -1)) / (4 * su * sv);
  const vector normal = ProdVect(xu, xv);
  const extended largo = Length(normal);
  if (!(largo > 0) || !EsFinito(largo)) return {NAN, NAN};
  const vector nu = normal / largo;
  Curvaturas c;
  if (!CurvaturasDeFormas(Dot(xu, xu), Dot(xu, xv), Dot(xv, xv), Dot(nu, xuu), Dot(nu, xuv), Dot(nu, xvv), xu, xv,
                          c)) {
    return {NAN, NAN};
  }
  return DeCurvaturas(c);
}

// The form of the lines of curvature at p, (A, B, C) of A du² + 2B du dv + C dv²: all
// three vanish at an umbilic, flat or not, and (generically) vanish there to first
// order, so Newton's method converges fast. False where the forms cannot be had.
bool Residuo(const vector2& p, extended r[3]) {
  extended E, F, G, e, f, g;
  vector x, xu, xv;
  if (!CalculaEFGefg(p, E, F, G, e, f, g, x, xu, xv)) return false;
  const FormaDirecciones forma = FormaDeClase(DeCurvatura, E, F, G, e, f, g);
  r[0] = forma.A;
  r[1] = forma.B;
  r[2] = forma.C;
  return EsFinito(r[0]) && EsFinito(r[1]) && EsFinito(r[2]);
}

// Gauss–Newton on the three coefficients of the form, from `p`: true, with p moved
// there, when it settles inside the domain (within a hair of its edges, and then put
// on the edge).
bool Refina(vector2& p) {
  const DatosSuperficie& d = gDatos;
  // The derivatives of the coefficients by differences four stencil steps wide; a
  // step never longer than a net cell, so the search stays near its start.
  const extended hu = 4 * d.incr[1], hv = 4 * d.incr[2];
  const extended maxU = d.lados2D[1] / d.nMalla, maxV = d.lados2D[2] / d.nMalla;
  const extended pelo = 1e-9L;
  const vector2 inicio = p;
  for (int32_t paso = 0; paso < kPasosNewton; ++paso) {
    extended r[3], ru1[3], ru2[3], rv1[3], rv2[3];
    if (!Residuo(p, r) || !Residuo(Vec2(p[1] + hu, p[2]), ru2) || !Residuo(Vec2(p[1] - hu, p[2]), ru1) ||
        !Residuo(Vec2(p[1], p[2] + hv), rv2) || !Residuo(Vec2(p[1], p[2] - hv), rv1)) {
      break;
    }
    // Normal equations of J δ = −r, J the 3 × 2 Jacobian.
    extended a11 = 0, a12 = 0, a22 = 0, b1 = 0, b2 = 0;
    for (int k = 0; k < 3; ++k) {
      const extended ju = (ru2[k] - ru1[k]) / (2 * hu), jv = (rv2[k] - rv1[k]) / (2 * hv);
      a11 += ju * ju;
      a12 += ju * jv;
      a22 += jv * jv;
      b1 -= ju * r[k];
      b2 -= jv * r[k];
    }
    const extended det = a11 * a22 - a12 * a12;
    if (!(std::fabs(det) > 0) || !EsFinito(det)) break;
    extended du = (b1 * a22 - b2 * a12) / det, dv = (a11 * b2 - a12 * b1) / det;
    if (!EsFinito(du) || !EsFinito(dv)) break;
    // A step longer than a net cell is cut back to one, along its direction.
    const extended largo = std::max(std::fabs(du) / maxU, std::fabs(dv) / maxV);
    if (largo > 1) {
      du /= largo;
      dv /= largo;
    }
    p = Vec2(p[1] + du, p[2] + dv);
    if (std::fabs(du) / d.lados2D[1] + std::fabs(dv) / d.lados2D[2] < kPasoFinal) break;
    // Gone three cells away: the umbilic this leads to, if any, is another node's.
    if (std::fabs(p[1] - inicio[1]) > 3 * maxU || std::fabs(p[2] - inicio[2]) > 3 * maxV) return false;
  }
  if (!EsFinito(p[1]) || !EsFinito(p[2])) return false;
  // Inside the domain, or on its edge within rounding: then onto the edge.
  if (p[1] < d.uMin - pelo * d.lados2D[1] || p[1] > d.uMax + pelo * d.lados2D[1] ||
      p[2] < d.vMin - pelo * d.lados2D[2] || p[2] > d.vMax + pelo * d.lados2D[2]) {
    return false;
  }
  p = Vec2(std::clamp(p[1], d.uMin, d.uMax), std::clamp(p[2], d.vMin, d.vMax));
  return true;
}

// True when u is the same umbilic as one found before: the same parameter point, or
// the same surface point (the two sides of a periodic parametrisation's seam).
bool YaEsta(const std::vector<Umbilico>& puntos, const Umbilico& u) {
  const DatosSuperficie& d = gDatos;
  for (const Umbilico& o : puntos) {
    const vector2 dp = o.lugar - u.lugar;
    if (std::fabs(dp[1]) / d.lados2D[1] + std::fabs(dp[2]) / d.lados2D[2] < kMismoUmbilico) return true;
    const vector dx = o.punto - u.punto;
    if (Length(dx) < kMismoUmbilico * d.amplitud3D) return true;
  }
  return false;
}

// The diamond mark centred on pixel c, if c lies in `dentro`.
void Rombo(Lienzo& can, Punto c, const Rectangulo& dentro) {
  if (c.x < dentro.left || c.x >= dentro.right || c.y < dentro.top || c.y >= dentro.bottom) return;
  const int32_t r = PixelesDeDisposicion(kRadioMarca);
  can.MoveTo(c.x, c.y - r);
  can.LineTo(c.x + r, c.y);
  can.LineTo(c.x, c.y + r);
  can.LineTo(c.x - r, c.y);
  can.LineTo(c.x, c.y - r);
  // The inner diamond makes the mark solid enough to see on a busy picture.
  can.MoveTo(c.x, c.y - r + 1);
  can.LineTo(c.x + r - 1, c.y);
  can.LineTo(c.x, c.y + r - 1);
  can.LineTo(c.x - r + 1, c.y);
  can.LineTo(c.x, c.y - r + 1);
}

void PreparaPluma(Lienzo& can) {
  can.SetPenMode(ModoPluma::Copia);
  can.SetPenColor((*gPaleta)[cAzulOjo]);
}

// True when the node's value a stays a minimum beside its neighbour's b: a is lower;
// of two equal values, only the first in the scan's order (`bAntes`: b comes first)
// counts, so a plateau gives one candidate at most where it starts.
bool EsMenor(extended a, extended b, bool bAntes) {
  if (std::isnan(b)) return true;
  if (std::fabs(a - b) <= kIgualdad * (std::fabs(a) + std::fabs(b))) return !bAntes;
  return a < b;
}

}  // namespace

bool BuscaUmbilicos(Umbilicos& r) {
  r = Umbilicos{};
  const DatosSuperficie& d = gDatos;
  const int32_t n = d.nMalla;
  if (n < 1 || !(d.lados2D[1] > 0) || !(d.lados2D[2] > 0)) return true;
  const int32_t lado = n + 1;
  std::vector<Medida> q;
  try {
    q.resize(static_cast<size_t>(lado) * lado);
  } catch (const std::bad_alloc&) {
    return false;
  }
  auto nodo = [&](int32_t i, int32_t j) {
    return Vec2(d.uMin + d.lados2D[1] * i / n, d.vMin + d.lados2D[2] * j / n);
  };
  auto Q = [&](int32_t i, int32_t j) -> Medida& { return q[static_cast<size_t>(j) * lado + i]; };

  // Both measures at every node, first from the differences of the net's own points
  // (one evaluation a node); where they say the node may be umbilical, or cannot say,
  // again from the fundamental forms' close stencil, so that a region is told exactly.
  std::vector<vector> puntos;
  try {
    puntos.resize(q.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int32_t j = 0; j <= n; ++j) {
    for (int32_t i = 0; i <= n; ++i) puntos[static_cast<size_t>(j) * lado + i] = laF2Par(nodo(i, j));
  }
  for (int32_t j = 0; j <= n; ++j) {
    for (int32_t i = 0; i <= n; ++i) {
      Medida& mi = Q(i, j);
      mi = MideEnLaRed(puntos, lado, i, j);
      if (!(mi.q >= kSospecha)) mi = Mide(nodo(i, j));
    }
  }
  // A flat umbilic need not be a minimum of q (round the monkey saddle's k1 = −k2, so
  // q = 2 up to it), but is one of m, far below m's usual size: its median.
  std::vector<extended> tamanos;
  tamanos.reserve(q.size());
  for (const Medida& v : q) {
    if (!std::isnan(v.m)) tamanos.push_back(v.m);
  }
  extended mediana = 0;
  if (!tamanos.empty()) {
    std::nth_element(tamanos.begin(), tamanos.begin() + tamanos.size() / 2, tamanos.end());
    mediana = tamanos[tamanos.size() / 2];
  }

  // Umbilical nodes with an umbilical neighbour lie in a region; of the others, the
  // local minima of q that are low enough and those of m far below its median are
  // candidates.
  int64_t definidos = 0, enRegion = 0;
  std::vector<std::pair<extended, vector2>> candidatos;
  for (int32_t j = 0; j <= n; ++j) {
    for (int32_t i = 0; i <= n; ++i) {
      const Medida mi = Q(i, j);
      if (std::isnan(mi.q)) continue;
      ++definidos;
      bool minimoQ = mi.q < kCandidato, minimoM = mi.m < kCandidatoPlano * mediana, vecinoUmbilical = false;
      for (int32_t dj = -1; dj <= 1; ++dj) {
        for (int32_t di = -1; di <= 1; ++di) {
          if ((di == 0 && dj == 0) || i + di < 0 || i + di > n || j + dj < 0 || j + dj > n) continue;
          const Medida mv = Q(i + di, j + dj);
          if (std::isnan(mv.q)) continue;
          if (mv.q < kNodoUmbilical) vecinoUmbilical = true;
          const bool antes = dj < 0 || (dj == 0 && di < 0);
          minimoQ = minimoQ && EsMenor(mi.q, mv.q, antes);
          minimoM = minimoM && EsMenor(mi.m, mv.m, antes);
        }
      }
      if (mi.q < kNodoUmbilical && vecinoUmbilical) {
        ++enRegion;
        continue;
      }
      if ((minimoQ || minimoM) && static_cast<int32_t>(candidatos.size()) < kMaxCandidatosUmbilicos) {
        candidatos.emplace_back(mi.q, nodo(i, j));
      }
    }
  }
  if (enRegion > 0) r.region = enRegion == definidos ? RegionUmbilical::Toda : RegionUmbilical::Parte;
  if (r.region == RegionUmbilical::Toda) return true;

  // The most promising first, so that of two candidates of one umbilic the better
  // placed one gives it.
  std::sort(candidatos.begin(), candidatos.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [qi, inicio] : candidatos) {
    Umbilico u{inicio, {}, 0};
    if (!Refina(u.lugar)) continue;
    extended K = 0;
    if (!(Desvio(u.lugar, &K) < kUmbilicoRefinado)) continue;
    u.punto = laF2Par(u.lugar);
    u.K = K;
    if (!EsPuntoDibujable(u.punto) || YaEsta(r.puntos, u)) continue;
    r.puntos.push_back(u);
  }
  // In the order of the parameter plane, u first.
  std::sort(r.puntos.begin(), r.puntos.end(), [](const Umbilico& a, const Umbilico& b) {
    return a.lugar[1] != b.lugar[1] ? a.lugar[1] < b.lugar[1] : a.lugar[2] < b.lugar[2];
  });
  return true;
}

bool CalculaUmbilicos() {
  if (BuscaUmbilicos(gUmbilicos)) return true;
  gUmbilicos = Umbilicos{};
  return false;
}

void OlvidaUmbilicos() { gUmbilicos = Umbilicos{}; }

const char* AvisoDeUmbilicos() {
  switch (gUmbilicos.region) {
    case RegionUmbilical::Toda:
      return sTodoUmbilical;
    case RegionUmbilical::Parte:
      return sParteUmbilical;
    case RegionUmbilical::Ninguna:
      break;
  }
  return "";
}

void DibujaUmbilicosEn2D(Lienzo& canParam, Lienzo& canProy, const vector2& desplazamiento) {
  if (!gPaleta || !(gDatos.lados2D[1] > 0) || !(gDatos.lados2D[2] > 0)) return;
  PreparaPluma(canParam);
  PreparaPluma(canProy);
  const int32_t tramo = UltimoPixel() - 1;
  // The shift in pixels as a shift in the parameter plane (rows grow as v falls).
  const vector2 corrimiento =
      Vec2(desplazamiento[1] * gDatos.lados2D[1] / tramo, -desplazamiento[2] * gDatos.lados2D[2] / tramo);
  for (const Umbilico& u : gUmbilicos.puntos) {
    Rombo(canParam, DeR2AVentanaParametros(u.lugar + corrimiento), gRectDib);
    Rombo(canProy,
          Punto{Redondea(Dot(u.punto, gJoyStick.vectores[6]) + gJoyStick.origen[1] + desplazamiento[1]),
                Redondea(Dot(u.punto, gJoyStick.vectores[7]) + gJoyStick.origen[2] + desplazamiento[2])},
          gRectProy);
  }
}

void DibujaUmbilicosPersp(Lienzo& canPersp) {
  if (!gPaleta || elModo != ModoNormal) return;
  PreparaPluma(canPersp);
  for (const Umbilico& u : gUmbilicos.puntos) {
    const Punto c = Proyeccion(u.punto);
    if (VisibleDesdeOjo(u.punto, c)) Rombo(canPersp, c, gRectDib);
  }
}

}  // namespace ondivex
