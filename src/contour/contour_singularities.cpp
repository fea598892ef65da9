#include "contour/contour_singularities.h"

#include <algorithm>
#include <cmath>

#include "contour/parabolic_lines.h"
#include "contour/zero_finder.h"
#include "core/numeric.h"
#include "contour/display.h"
#include "core/panel_size.h"
#include "geometry/eye_visibility.h"
#include "geometry/fundamental_forms.h"
#include "view/mappings.h"
#include "view/vector_ops.h"

namespace ondivex {

bool gVerSingularidades = false;

namespace {

// A refined point is taken when its function is below this (scaled to be free of the
// figure's size), or when its bracket along the contour has shrunk to nothing.
constexpr extended kCeroSingular = 1e-9L;
constexpr int kMaxIteraciones = 60;
// The symbols' half-size, in pixels of the default layout.
constexpr int32_t kRadioMarca = 3;

std::vector<PuntoSingular> puntos;

// One polyline of the contour: its nodes, consecutive repeats left out.
struct Tramo {
  std::vector<vector2> p2;
  std::vector<vector> p3;
};

// A value along the contour that changes sign where a singular point lies: the normal
// curvature along d for cusps, the scaled eg − f² for inflections. NaN where it cannot
// be had.
extended ValorCuspide(const vector2& p, const vector& d) {
  extended kn = 0;
  if (!CurvaturaNormalEnDireccion(p, d, kn)) return NAN;
  return kn * gDatos.escala3D;
}
extended ValorInflexion(const vector2& p) {
  extended medida = 0;
  return ValorParabolico(p, medida);
}

// The point at t (0..1) of the polyline through q[a..b], by the parameter-plane length.
vector2 Interpola(const std::vector<vector2>& q, size_t a, size_t b, extended t) {
  extended total = 0;
  for (size_t i = a; i < b; ++i) total += Length(q[i + 1] - q[i]);
  extended resto = t * total;
  for (size_t i = a; i < b; ++i) {
    const extended l = Length(q[i + 1] - q[i]);
    if (resto <= l && l > 0) return q[i] + (resto / l) * (q[i + 1] - q[i]);
    resto -= l;
  }
  return q[b];
}

// Refines a sign change of `valor` between nodes a and b of a polyline (fa, fb of
// opposite signs) by regula falsi with the Illinois modification, every trial point
// brought back onto the contour. True with the point in `z` when it converged.
template <class Valor>
bool Refina(const std::vector<vector2>& q, size_t a, size_t b, extended fa, extended fb, Valor valor, vector2& z) {
  const extended lejos = 3 * gDatos.maxLongitudSegmento2D;
  extended ta = 0, tb = 1;
  z = std::fabs(fa) < std::fabs(fb) ? q[a] : q[b];
  for (int it = 0; it < kMaxIteraciones; ++it) {
    extended t = (ta * fb - tb * fa) / (fb - fa);
    if (!(t > std::min(ta, tb) && t < std::max(ta, tb))) t = (ta + tb) / 2;
    const vector2 punto = Interpola(q, a, b, t);
    vector2 cero;
    extended avance = 0;
    if (!GetNearestZero2D(punto, punto, true, avance, cero) || !(Length(cero - punto) < lejos)) return false;
    const extended f = valor(cero);
    if (!EsFinito(f)) return false;
    z = cero;
    if (std::fabs(f) < kCeroSingular) return true;
    if (f * fb < 0) {
      ta = tb;
      fa = fb;
    } else {
      fa /= 2;
    }
    tb = t;
    fb = f;
    if (!(std::fabs(tb - ta) > 1e-15L)) return true;
  }
  return false;
}

// The polylines of gContParam.
std::vector<Tramo> TramosDelContorno() {
  std::vector<Tramo> tramos;
  if (!gContParam || gContParam->empty()) return tramos;
  const ContParam& n = *gContParam;
  const int32_t total = std::clamp(n[0].claveNodo, 0, static_cast<int32_t>(n.size()) - 1);
  for (int32_t i = 1; i <= total; ++i) {
    if (n[i].claveNodo == 1 || tramos.empty()) tramos.emplace_back();
    Tramo& t = tramos.back();
    if (!t.p2.empty() && t.p2.back() == n[i].lugar2) continue;
    t.p2.push_back(n[i].lugar2);
    t.p3.push_back(n[i].lugar3);
  }
  return tramos;
}

// Searches one polyline.
void BuscaEnTramo(const Tramo& t, const vector& d, const vector& eje1, const vector& eje2) {
  const size_t m = t.p2.size();
  if (m < 3) return;
  // The projected nodes and their segments.
  std::vector<vector2> P(m);
  for (size_t i = 0; i < m; ++i) P[i] = Vec2(Dot(t.p3[i], eje1), Dot(t.p3[i], eje2));
  // Values at nodes, computed once when needed.
  std::vector<extended> cusp(m, NAN), infl(m, NAN);
  std::vector<bool> tieneC(m, false), tieneI(m, false);
  auto vc = [&](size_t i) {
    if (!tieneC[i]) {
      cusp[i] = ValorCuspide(t.p2[i], d);
      tieneC[i] = true;
    }
    return cusp[i];
  };
  auto vi = [&](size_t i) {
    if (!tieneI[i]) {
      infl[i] = ValorInflexion(t.p2[i]);
      tieneI[i] = true;
    }
    return infl[i];
  };
  auto cambia = [](extended a, extended b) { return (a < 0 && b > 0) || (a > 0 && b < 0); };
  size_t ultimaC = 0, ultimaI = 0;  // the last node already searched up to, per kind

  auto intenta = [&](TipoSingular tipo, size_t centroA, size_t centroB, size_t& ultima) {
    // Brackets around the candidate, widened once.
    for (size_t ancho = 1; ancho <= 2; ++ancho) {
      const size_t a = centroA >= ancho ? centroA - ancho : 0;
      const size_t b = std::min(m - 1, centroB + ancho);
      if (a < ultima) return;
      const bool esCuspide = tipo == TipoSingular::Cuspide;
      const extended fa = esCuspide ? vc(a) : vi(a), fb = esCuspide ? vc(b) : vi(b);
      if (!cambia(fa, fb)) continue;
      vector2 z;
      const bool ok = esCuspide ? Refina(t.p2, a, b, fa, fb, [&](const vector2& p) { return ValorCuspide(p, d); }, z)
                                : Refina(t.p2, a, b, fa, fb, ValorInflexion, z);
      ultima = b;
      // A cusp needs an asymptotic direction: K < 0 there.
      if (!ok || (esCuspide && !(Curvatura(z) < 0 && Curvatura(z) != kCurvaturaIndefinida))) return;
      puntos.push_back({tipo, z, PuntoDeSuperficie(z[1], z[2])});
      return;
    }
  };

  for (size_t i = 1; i + 1 < m; ++i) {
    const vector2 s0 = P[i] - P[i - 1], s1 = P[i + 1] - P[i];
    // The projected contour turns back: a cusp near node i.
    if (Dot(s0, s1) < 0) intenta(TipoSingular::Cuspide, i, i, ultimaC);
    // Its turning changes sense between nodes i and i + 1: an inflection near them.
    if (i + 2 < m) {
      const vector2 s2 = P[i + 2] - P[i + 1];
      const extended w0 = s0[1] * s1[2] - s0[2] * s1[1], w1 = s1[1] * s2[2] - s1[2] * s2[1];
      if (cambia(w0, w1)) intenta(TipoSingular::Inflexion, i, i + 1, ultimaI);
    }
  }
}

void Simbolo(Lienzo& can, Punto c, TipoSingular tipo, const Rectangulo& r) {
  if (!r.Contiene(c)) return;
  const int32_t s = PixelesDeDisposicion(kRadioMarca);
  if (tipo == TipoSingular::Cuspide) {
    can.SetPenColor(kColorCuspide);
    can.SetBrushStyle(EstiloBrocha::Vacio);
    can.Ellipse(c.x - s, c.y - s, c.x + s + 1, c.y + s + 1);
    can.SetBrushStyle(EstiloBrocha::Solido);
  } else {
    can.SetPenColor(kColorInflexion);
    can.MoveTo(c.x - s, c.y);
    can.LineTo(c.x, c.y - s);
    can.LineTo(c.x + s, c.y);
    can.LineTo(c.x, c.y + s);
    can.LineTo(c.x - s, c.y);
  }
}

}  // namespace

bool CurvaturaNormalEnDireccion(const vector2& p, const vector& direccion, extended& kn) {
  extended E, F, G, e, f, g;
  vector x, xu, xv;
  if (!CalculaEFGefg(p, PuntoDeSuperficie, E, F, G, e, f, g, x, xu, xv)) return false;
  // d = a xu + b xv + (normal part): the normal equations of the tangent part.
  const vector n = ProdVect(xu, xv);
  const extended W = ProdEsc(n, n);
  const extended du = ProdEsc(direccion, xu), dv = ProdEsc(direccion, xv);
  const extended a = (G * du - F * dv) / W, b = (E * dv - F * du) / W;
  const extended I = E * a * a + 2 * F * a * b + G * b * b;
  const extended II = e * a * a + 2 * f * a * b + g * b * b;
  if (!(I > 0) || !EsFinito(I) || !EsFinito(II)) return false;
  kn = II / I;
  return EsFinito(kn);
}

void CalculaSingularidades() {
  puntos.clear();
  const vector d = gJoyStick.vectores[1];
  if (!EsFinito(d[1]) || !EsFinito(d[2]) || !EsFinito(d[3]) || !(Length(d) > 0)) return;
  // The tracer's zero finder, as CalculaProyecciones left it set for this vector, brings
  // trial points onto the contour.
  MemoriaDeSuperficie(true);
  const vector unidad = d / Length(d);
  for (const Tramo& t : TramosDelContorno()) BuscaEnTramo(t, unidad, gJoyStick.vectores[6], gJoyStick.vectores[7]);
  MemoriaDeSuperficie(false);
}

void OlvidaSingularidades() { puntos.clear(); }

const std::vector<PuntoSingular>& Singularidades() { return puntos; }

void DibujaSingularidadesEn2D(Lienzo& canParam, Lienzo& canProy, const vector2& desplazamiento) {
  if (!yaDibujado) return;
  const uint32_t plumaPar = canParam.PenColor(), plumaProy = canProy.PenColor();
  vector2 origen, proporc;
  MapaParametros(desplazamiento, origen, proporc);
  const vector& eje1 = gJoyStick.vectores[6];
  const vector& eje2 = gJoyStick.vectores[7];
  for (const PuntoSingular& s : puntos) {
    const Punto enPar{Redondea(proporc[1] * s.lugar2[1] + origen[1]), Redondea(proporc[2] * s.lugar2[2] + origen[2])};
    Simbolo(canParam, enPar, s.tipo, gRectDib);
    const Punto enProy{Redondea(Dot(s.lugar3, eje1) + gJoyStick.origen[1] + desplazamiento[1]),
                       Redondea(Dot(s.lugar3, eje2) + gJoyStick.origen[2] + desplazamiento[2])};
    Simbolo(canProy, enProy, s.tipo, gRectProy);
  }
  canParam.SetPenColor(plumaPar);
  canProy.SetPenColor(plumaProy);
}

void DibujaSingularidadesPersp(Lienzo& canPersp) {
  if (!yaDibujado || elModo != ModoNormal) return;
  const uint32_t pluma = canPersp.PenColor();
  for (const PuntoSingular& s : puntos) {
    if (!EsPuntoDibujable(s.lugar3)) continue;
    const Punto c = Proyeccion(s.lugar3);
    if (VisibleDesdeOjo(s.lugar3, c)) Simbolo(canPersp, c, s.tipo, gRectDib);
  }
  canPersp.SetPenColor(pluma);
}

}  // namespace ondivex
