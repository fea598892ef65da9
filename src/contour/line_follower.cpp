#include "contour/line_follower.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "contour/tracer.h"
#include "contour/zero_finder.h"
#include "core/numeric.h"
#include "core/panel_size.h"
#include "formula/evaluator.h"
#include "view/vector_ops.h"

namespace ondivex {

std::array<std::array<bool, kNumFlags + 1>, kNumFlags + 1> alreadyUsed2D{};

namespace {

constexpr extended kTanA = 0.08L;
constexpr int32_t kMaxVecesEnElMismo = 10;
constexpr extended kAllowForRoundingErrors = 1e-8L;

bool EnRejilla(int32_t i, int32_t j) { return i >= 0 && i <= kNumFlags && j >= 0 && j <= kNumFlags; }

// The store the traced nodes go to; null for gContParam.
ContParam* destino = nullptr;

ContParam& Destino() { return destino != nullptr ? *destino : *gContParam; }

// The nodes the store takes: CapacidadNodos, or fewer in a smaller store.
int32_t Capacidad() {
  const ContParam& d = Destino();
  return std::min<int32_t>(CapacidadNodos(), static_cast<int32_t>(std::max<size_t>(d.size(), 1) - 1));
}

// Appends node (clave, p, x) to the store; false when it is full.
bool GuardaNodo(int32_t clave, const vector2& p, const vector& x) {
  if (numNodos >= Capacidad()) return false;
  ++numNodos;
  nodoContParam& n = Destino()[numNodos];
  n.claveNodo = clave;
  n.lugar2 = p;
  n.lugar3 = x;
  return true;
}

bool GuardaNodo(int32_t clave, const vector2& p) {
  if (numNodos >= Capacidad()) return false;
  ++evaluacionesSuperficie;
  return GuardaNodo(clave, p, laF2Par(p));
}

// The runs of lattice points already stored on each edge: 0 u = uMin, 1 u = uMax,
// 2 v = vMin, 3 v = vMax.
struct Tramo {
  int32_t desde, hasta;
};
std::array<std::vector<Tramo>, 4> tramosDeBorde;

bool EnTramo(int b, int32_t k) {
  for (const Tramo& t : tramosDeBorde[b])
    if (k >= t.desde && k <= t.hasta) return true;
  return false;
}

}  // namespace

void FijaDestinoDelTrazo(ContParam* nodos) { destino = nodos; }

void OlvidaBordes() {
  for (auto& t : tramosDeBorde) t.clear();
}

bool SigueBorde(const vector2& p) {
  const DatosSuperficie& d = gDatos;
  // The nearest edge, in differencing steps (negative outside).
  const extended distancias[4] = {(p[1] - d.uMin) / d.incr[1], (d.uMax - p[1]) / d.incr[1],
                                  (p[2] - d.vMin) / d.incr[2], (d.vMax - p[2]) / d.incr[2]};
  int b = 0;
  for (int k = 1; k < 4; ++k)
    if (std::fabs(distancias[k]) < std::fabs(distancias[b])) b = k;
  if (!(std::fabs(distancias[b]) <= 1)) return false;

  // The edge: coordinate `fija` held at `valor`, coordinate `corre` running over the
  // side from `desde`, through n + 1 lattice points (the corners included).
  const int fija = b < 2 ? 1 : 2, corre = 3 - fija;
  const extended valor = b == 0 ? d.uMin : b == 1 ? d.uMax : b == 2 ? d.vMin : d.vMax;
  const extended desde = corre == 1 ? d.uMin : d.vMin;
  const extended hasta = corre == 1 ? d.uMax : d.vMax;
  const extended lado = d.lados2D[corre];
  const PlanoDelContorno plano = PlanoDeContorno();
  const int32_t n = std::clamp(Techo(lado / plano.g[corre] / plano.maxLongitud), 1, 4 * CapacidadNodos());
  auto punto = [&](int32_t k) {
    vector2 q;
    q[fija] = valor;
    q[corre] = k == n ? hasta : desde + lado * extended(k) / extended(n);
    return q;
  };
  auto esCero = [&](int32_t k) { return EsCeroEn(punto(k)); };
  const int32_t k0 = std::clamp(Redondea((p[corre] - desde) / lado * extended(n)), 0, n);
  if (EnTramo(b, k0) || !esCero(k0)) return false;
  int32_t a = k0, c = k0;
  while (a > 0 && !EnTramo(b, a - 1) && esCero(a - 1)) --a;
  while (c < n && !EnTramo(b, c + 1) && esCero(c + 1)) ++c;
  if (a == c) return false;  // the contour only crosses the edge here
  tramosDeBorde[b].push_back({a, c});

  // The flag cells along the run: the first row or column, or for the far edges the
  // last two (a point on the far edge itself falls in cell 150).
  auto celdas = [&](int32_t k, int32_t capa, int32_t& i, int32_t& j) {
    CeldaDeMarca(punto(k), i, j);
    int32_t& fijo = fija == 1 ? i : j;
    fijo = b % 2 == 0 ? 0 : kNumFlags - capa;
  };
  for (int32_t capa = 0; capa <= (b % 2 == 0 ? 0 : 1); ++capa) {
    int32_t i1 = 0, j1 = 0, i2 = 0, j2 = 0;
    celdas(a, capa, i1, j1);
    celdas(c, capa, i2, j2);
    MarkAsUsed(i1, j1, i2, j2);
  }
  for (int32_t k = a; k <= c; ++k)
    if (!GuardaNodo(k == a ? 1 : 0, punto(k))) break;
  return true;
}

bool GuardaSegmento(const vector2& desde, const vector2& hasta) {
  const PlanoDelContorno plano = PlanoDeContorno();
  const int32_t n = std::clamp(Techo(Length(plano.Escala(hasta - desde)) / plano.maxLongitud), 1, kMaxNodos);
  for (int32_t k = 0; k <= n; ++k) {
    const vector2 q = k == n ? hasta : desde + (extended(k) / extended(n)) * (hasta - desde);
    if (!GuardaNodo(k == 0 ? 1 : 0, q)) return false;
  }
  return true;
}

void CeldaDeMarca(const vector2& p, int32_t& i, int32_t& j) {
  i = Piso((p[1] - gDatos.uMin) / gDatos.flagStep2D[1]);
  j = Piso((p[2] - gDatos.vMin) / gDatos.flagStep2D[2]);
}

bool MarkAsUsed(int32_t iIni, int32_t jIni, int32_t iFini, int32_t jFini) {
  iIni = std::clamp(iIni, 0, kNumFlags);
  jIni = std::clamp(jIni, 0, kNumFlags);
  iFini = std::clamp(iFini, 0, kNumFlags);
  jFini = std::clamp(jFini, 0, kNumFlags);
  alreadyUsed2D[iIni][jIni] = true;
  bool result = false;
  if (iIni == iFini && jIni == jFini) return result;

  // One cell of the walk; the rounded cross coordinate always lies between the ends.
  auto visita = [&](int32_t i, int32_t j) {
    if (!EnRejilla(i, j)) return;
    if (alreadyUsed2D[i][j]) {
      result = true;
    } else {
      alreadyUsed2D[i][j] = true;
    }
  };
  if (std::abs(iFini - iIni) >= std::abs(jFini - jIni)) {
    const int32_t increment = iFini > iIni ? 1 : -1;
    const extended pitch = extended(jFini - jIni) / extended(iFini - iIni);
    for (int32_t k = increment;; k += increment) {
      visita(iIni + k, Redondea(k * pitch + jIni));
      if (iIni + k == iFini) break;
    }
  } else {
    const int32_t increment = jFini > jIni ? 1 : -1;
    const extended pitch = extended(iFini - iIni) / extended(jFini - jIni);
    for (int32_t k = increment;; k += increment) {
      visita(Redondea(k * pitch + iIni), jIni + k);
      if (jIni + k == jFini) break;
    }
  }
  return result;
}

int32_t GetFirstPair2D(const vector2& starter, Segmento2& leaders) {
  // A circle of radius `radio` around the starter in the follower's coordinates.
  const PlanoDelContorno plano = PlanoDeContorno();
  const extended radio = plano.radio;
  std::array<vector2, 16> positions;
  int32_t theBest = 0;
  extended badness = k1e100;
  for (int32_t i = 0; i <= 15; ++i) {
    positions[i] = starter + plano.Desescala(Vec2(radio * cosAndSin[1][i], radio * cosAndSin[2][i]));
    const extended value = std::fabs(ValorDeCero(positions[i]));
    if (value < badness) {
      badness = value;
      theBest = i;
    }
  }

  int32_t numOfLeaders = 1;
  extended advance = 0;
  if (GetNearestZero2D(positions[theBest], starter, false, advance, leaders[numOfLeaders]) &&
      Length(plano.Escala(leaders[numOfLeaders] - starter)) < 2 * radio) {
    numOfLeaders = 2;
  }
  if (!(GetNearestZero2D(positions[(theBest + 8) % 16], starter, false, advance, leaders[numOfLeaders]) &&
        Length(plano.Escala(leaders[numOfLeaders] - starter)) < 3 * radio)) {
    --numOfLeaders;
  }
  return numOfLeaders;
}

bool GetNextPoint2D(const vector2& alpha0, const vector2& alpha1, const vector2& alpha2,
                    vector2& alpha3) {
  // The step is planned in the follower's coordinates, where lengths in the parameter
  // plane are measured against the intervals' scale.
  const PlanoDelContorno plano = PlanoDeContorno();
  const extended maxLongitud = plano.maxLongitud;
  const extended s = plano.escala;
  const vector2 paso = plano.Escala(alpha2 - alpha1);
  const extended b = Length(paso);
  if (!(b >= 1e-8L * s)) return false;
  const vector2 y = paso / b;  // unit direction of the last step
  const vector2 hacia0 = plano.Escala(alpha0 - alpha2);
  const extended r = Dot(hacia0, y);
  extended c = Dot(hacia0, hacia0) - r * r;  // squared distance of alpha0 from that line

  extended a = 0;
  vector2 Jy = Vec2(0, 0);
  extended t = 1.5L * maxLongitud;
  if (!(c <= 1e-7L * s * s)) {
    // The parabola n(s) = a s (s + b) in the frame (y, Jy) at alpha2 through the three points.
    const extended rPlusB = r + b;
    if (!(rPlusB <= -1e-6L * s)) return false;  // alpha0 is not behind alpha1
    c = std::sqrt(c);
    Jy = (hacia0 - r * y) / c;
    a = Dot(hacia0, Jy) / (r * rPlusB);
    const extended aTanA = std::fabs(a * kTanA);
    const extended denom = 2 * (1 - b * aTanA);
    if (aTanA < 1e-8L / s || denom < 1e-8L) {
      t = 1.5L * maxLongitud;
    } else {
      // Where the tangent has turned by atan 0.08 from its direction at alpha2.
      t = std::min(((1 / a) * (1 / a) + b * b) * aTanA / denom, maxLongitud);
    }
  }
  if (t < 0.1L * maxLongitud) t = maxLongitud / 8;

  for (int count = 1; count <= 5; ++count) {
    const extended coef = a * t * (t + b);
    const vector2 z = plano.estirado ? alpha2 + plano.Desescala(t * y + coef * Jy) : alpha2 + t * y + coef * Jy;
    // A zero just outside the rectangle is taken: the follower cuts the step at the border.
    if (GetNearestZero2D(z, alpha2, false, c, alpha3, true) && c < kTanA) return true;
    t = t / 2;
  }
  return false;
}

void FollowLine2D(const vector2& ini, int32_t u1, int32_t u2) {
  Segmento2 leaders;
  const int32_t numStarters = GetFirstPair2D(ini, leaders);
  if (numStarters == 0) {
    // An isolated point: a polyline of two equal nodes.
    if (numNodos >= Capacidad()) return;
    ++evaluacionesSuperficie;
    const vector x = laF2Par(ini);
    if (!GuardaNodo(1, ini, x)) return;
    GuardaNodo(0, ini, x);
    return;
  }

  // Margins to the border in the follower's coordinates.
  const PlanoDelContorno plano = PlanoDeContorno();
  const extended initialDepth = MargenEscalado(plano, ini);
  for (int32_t i = 1; i <= numStarters; ++i) {
    int32_t vecesEnElMismo = 0;
    bool repeated = false;
    bool continuar = true;
    extended depth = MargenEscalado(plano, leaders[i]);
    int32_t iCurrent = 0, jCurrent = 0;
    vector2 alpha0, alpha1, alpha2, alpha3;

    if (depth < 1e-9L * plano.escala) {
      // The leader is on or outside the border: put it on the border.
      leaders[i] = ini + (initialDepth / (std::fabs(initialDepth) + std::fabs(depth))) * (leaders[i] - ini);
      if (!GuardaNodo(1, ini) || !GuardaNodo(0, leaders[i])) return;
      continuar = false;
    } else {
      CeldaDeMarca(leaders[i], iCurrent, jCurrent);
      if (!GuardaNodo(1, ini) || !GuardaNodo(0, leaders[i])) return;
      if (iCurrent != u1 || jCurrent != u2) {
        repeated = MarkAsUsed(u1, u2, iCurrent, jCurrent);
        continuar = !repeated;
      }
      if (continuar) {
        if (numStarters == 2) {
          alpha0 = leaders[3 - i];
          alpha1 = ini;
          alpha2 = leaders[i];
          continuar = GetNextPoint2D(alpha0, alpha1, alpha2, alpha3);
        } else {
          alpha1 = ini;
          alpha2 = leaders[1];
          alpha0 = 2 * alpha2 - alpha1;  // one step further on the straight line
          extended value = 0;
          continuar = GetNearestZero2D(alpha0, alpha2, false, value, alpha3) && std::fabs(value) < 0.1L;
        }
      }
    }
    if (!continuar) return;

    bool goesOut = false;
    do {
      goesOut = false;
      const extended formerDepth = depth;
      depth = MargenEscalado(plano, alpha3);
      if (depth < 0) {
        // Cut the step where it crosses the border, just inside it.
        const extended value = (formerDepth - kAllowForRoundingErrors * plano.escala) / (formerDepth - depth);
        alpha3 = alpha2 + value * (alpha3 - alpha2);
        if (!GuardaNodo(0, alpha3)) return;
        goesOut = true;
      } else {
        const int32_t iFormer = iCurrent, jFormer = jCurrent;
        CeldaDeMarca(alpha3, iCurrent, jCurrent);
        if (iCurrent != iFormer || jCurrent != jFormer) {
          vecesEnElMismo = 0;
          repeated = MarkAsUsed(iFormer, jFormer, iCurrent, jCurrent);
          continuar = !repeated;
        } else {
          ++vecesEnElMismo;
        }
        if (!GuardaNodo(0, alpha3)) return;
        if (continuar) {
          alpha0 = alpha1;
          alpha1 = alpha2;
          alpha2 = alpha3;
          continuar = GetNextPoint2D(alpha0, alpha1, alpha2, alpha3);
        }
      }
    } while (continuar && !repeated && !goesOut && vecesEnElMismo <= kMaxVecesEnElMismo);

    if (i == 1 && numStarters == 2 && EnRejilla(u1, u2)) alreadyUsed2D[u1][u2] = false;
  }
}

}  // namespace ondivex
