#include "geometry/fundamental_forms.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/numeric.h"
#include "formula/evaluator.h"
#include "view/vector_ops.h"

namespace ondivex {

void CalculaParciales(const vector2& p, vector& xu, vector& xv) {
  const extended h1 = gDatos.incr[1], h2 = gDatos.incr[2];
  const vector xMenosU = laFPar(p[1] - h1, p[2]);
  const vector xMasU = laFPar(p[1] + h1, p[2]);
  const vector xMenosV = laFPar(p[1], p[2] - h2);
  const vector xMasV = laFPar(p[1], p[2] + h2);
  for (int k = 1; k <= 3; ++k) {
    xu[k] = (xMasU[k] - xMenosU[k]) / (2 * h1);
    xv[k] = (xMasV[k] - xMenosV[k]) / (2 * h2);
  }
}

void CalculaEFGYParc(const vector2& p, extended& E, extended& F, extended& G, vector& xu,
                     vector& xv) {
  CalculaParciales(p, xu, xv);
  E = ProdEsc(xu, xu);
  F = ProdEsc(xu, xv);
  G = ProdEsc(xv, xv);
}

void LeeEstencilDeFormas(const vector2& p, FuenteDePuntos punto, EstencilDeFormas& s) {
  const extended h1 = gDatos.incr[1], h2 = gDatos.incr[2];
  const extended u = p[1], v = p[2];
  s[0] = punto(u, v);
  s[1] = punto(u - h1, v);
  s[2] = punto(u + h1, v);
  s[3] = punto(u, v - h2);
  s[4] = punto(u, v + h2);
  s[5] = punto(u - h1, v - h2);
  s[6] = punto(u + h1, v + h2);
}

namespace {

// The first and second derivatives by central differences with the steps h1, h2 from
// the seven stencil points of EstencilDeFormas. False when a stencil point is one the
// formulas could not give (an overflow substitute, NaN, an infinity): the differences
// then mean nothing.
bool DerivadasDeEstencil(const EstencilDeFormas& s, extended h1, extended h2, vector& xu, vector& xv, vector& xuu,
                         vector& xuv, vector& xvv) {
  const vector& x = s[0];
  const vector &xMenosU = s[1], &xMasU = s[2], &xMenosV = s[3], &xMasV = s[4], &xMenosUV = s[5], &xMasUV = s[6];
  const extended cuatroh1h2 = 4 * h1 * h2;
  for (int k = 1; k <= 3; ++k) {
    xu[k] = (xMasU[k] - xMenosU[k]) / (2 * h1);
    xuu[k] = (xMasU[k] + xMenosU[k] - 2 * x[k]) / (h1 * h1);
    xv[k] = (xMasV[k] - xMenosV[k]) / (2 * h2);
    xvv[k] = (xMasV[k] + xMenosV[k] - 2 * x[k]) / (h2 * h2);
    xuv[k] = 2 * (xMasUV[k] + xMenosUV[k] - xMenosU[k] - xMasU[k] - xMenosV[k] - xMasV[k] + 2 * x[k]) / cuatroh1h2;
  }
  for (const vector& punto : s) {
    if (!EsPuntoDibujable(punto)) return false;
  }
  return true;
}

// The point and its first and second derivatives on the seven stencil points, taken
// from `punto` in the order of EstencilDeFormas.
bool Derivadas(const vector2& p, FuenteDePuntos punto, vector& x, vector& xu, vector& xv, vector& xuu, vector& xuv,
               vector& xvv) {
  EstencilDeFormas s;
  LeeEstencilDeFormas(p, punto, s);
  x = s[0];
  return DerivadasDeEstencil(s, gDatos.incr[1], gDatos.incr[2], xu, xv, xuu, xuv, xvv);
}

// xu × xv when it can be measured: each component grows with the sizes of the figure
// along the other two axes and shrinks with the widths of the intervals, so it is
// measured against those; false when it is shorter than 1e-10/(escalaU escalaV) so
// measured, or not finite. `q` is its length.
bool NormalMedible(const vector& xu, const vector& xv, vector& normal, extended& q) {
  const DatosSuperficie& d = gDatos;
  normal = ProdVect(xu, xv);
  const auto& s = d.escalaEjes;
  const vector medido = Vec3(normal[1] / (s[2] * s[3]), normal[2] / (s[3] * s[1]), normal[3] / (s[1] * s[2]));
  const extended medida = std::sqrt(std::fabs(ProdEsc(medido, medido)));
  if (!(medida >= 1e-10L / (d.escalaU * d.escalaV)) || !EsFinito(medida)) return false;
  q = std::sqrt(std::fabs(ProdEsc(normal, normal)));
  return q > 0 && EsFinito(q);
}

namespace {

// The metric E, F, G of the partials xu, xv and its determinant EG − F², taken as
// |xu × xv|², which keeps its digits where xu and xv are nearly parallel. A metric needs
// a tangent plane: false where the normal cannot be measured or the determinant is not
// a positive number.
bool MetricaDeParciales(const vector& xu, const vector& xv, extended& E, extended& F, extended& G, extended& det) {
  vector normal;
  extended q;
  if (!NormalMedible(xu, xv, normal, q)) return false;
  E = ProdEsc(xu, xu);
  F = ProdEsc(xu, xv);
  G = ProdEsc(xv, xv);
  det = q * q;
  return det > 0 && EsFinito(det);
}

}  // namespace

// The fundamental forms from the derivatives, with the unit normal xu × xv / |xu × xv|;
// false when that normal cannot be measured (NormalMedible).
bool FormasDeDerivadas(const vector& xu, const vector& xv, const vector& xuu, const vector& xuv, const vector& xvv,
                       extended& E, extended& F, extended& G, extended& eII, extended& fII, extended& gII) {
  // Unit normal; a vanishing or non-finite one fails.
  vector normal;
  extended q;
  if (!NormalMedible(xu, xv, normal, q)) return false;
  normal = normal / q;

  // The two fundamental forms.
  E = ProdEsc(xu, xu);
  F = ProdEsc(xu, xv);
  G = ProdEsc(xv, xv);
  eII = ProdEsc(normal, xuu);
  fII = ProdEsc(normal, xuv);
  gII = ProdEsc(normal, xvv);
  return true;
}

}  // namespace

bool CalculaEFGefg(const vector2& p, extended& E, extended& F, extended& G, extended& eII,
                   extended& fII, extended& gII, vector& x, vector& xu, vector& xv) {
  return CalculaEFGefg(p, laFPar, E, F, G, eII, fII, gII, x, xu, xv);
}

bool CalculaEFGefg(const vector2& p, FuenteDePuntos punto, extended& E, extended& F, extended& G,
                   extended& eII, extended& fII, extended& gII, vector& x, vector& xu, vector& xv) {
  vector xuu, xuv, xvv;
  if (!Derivadas(p, punto, x, xu, xv, xuu, xuv, xvv)) return false;
  return FormasDeDerivadas(xu, xv, xuu, xuv, xvv, E, F, G, eII, fII, gII);
}

bool CalculaEFGefgDeEstencil(const EstencilDeFormas& s, extended h1, extended h2, extended& E, extended& F,
                             extended& G, extended& eII, extended& fII, extended& gII, vector& xu, vector& xv,
                             vector& xuu, vector& xuv, vector& xvv) {
  if (!DerivadasDeEstencil(s, h1, h2, xu, xv, xuu, xuv, xvv)) return false;
  return FormasDeDerivadas(xu, xv, xuu, xuv, xvv, E, F, G, eII, fII, gII);
}

bool CalculaChristoffel(const vector2& p, Christoffel& c) {
  vector x, xu, xv, xuu, xuv, xvv;
  if (!Derivadas(p, laFPar, x, xu, xv, xuu, xuv, xvv)) return false;
  extended det;
  if (!MetricaDeParciales(xu, xv, c.E, c.F, c.G, det)) return false;

  // Symbols of the first kind, Γ_ij,l = x_ij · x_l, then raised with the inverse metric
  // (G, −F; −F, E)/det.
  const vector* segundas[3] = {&xuu, &xuv, &xvv};
  for (int ij = 0; ij < 3; ++ij) {
    const extended au = ProdEsc(*segundas[ij], xu), av = ProdEsc(*segundas[ij], xv);
    c.u[ij] = (c.G * au - c.F * av) / det;
    c.v[ij] = (c.E * av - c.F * au) / det;
  }
  c.x = x;
  c.xu = xu;
  c.xv = xv;
  for (int ij = 0; ij < 3; ++ij) {
    if (!EsFinito(c.u[ij]) || !EsFinito(c.v[ij])) return false;
  }
  return true;
}

bool AceleracionGeodesica(const vector2& p, const vector2& w, Metrica& m, vector2& aceleracion,
                          bool parcialesDeEjes) {
  const extended h1 = gDatos.incr[1], h2 = gDatos.incr[2];
  // w = lambda a, a of unit length measured in the steps.
  const extended lambda = std::sqrt((w[1] / h1) * (w[1] / h1) + (w[2] / h2) * (w[2] / h2));
  if (!(lambda > 0) || !EsFinito(lambda)) return false;
  const extended a1 = w[1] / lambda, a2 = w[2] / lambda;
  const extended u = p[1], v = p[2];
  // The points are taken so that consecutive ones share u or v where they can: the
  // surface's formulas then redo only the work that reads the coordinate that changed.
  vector x{}, xMasA{}, xMenosA{}, xu{}, xv{};
  // The partial derivatives from the differences along a and along b, with
  // (xa, xb) = (xu, xv) (a b), whose inverse is (b2, −b1; −a2, a1)/(a1 b2 − a2 b1).
  const auto deAyB = [&](const vector& xMasB, const vector& xMenosB, extended b1, extended b2) {
    const extended det = a1 * b2 - a2 * b1;
    for (int k = 1; k <= 3; ++k) {
      const extended xa = (xMasA[k] - xMenosA[k]) / 2, xb = (xMasB[k] - xMenosB[k]) / 2;
      xu[k] = (xa * b2 - xb * a2) / det;
      xv[k] = (xb * a1 - xa * b1) / det;
    }
  };
  const extended medidaA1 = std::fabs(a1) / h1, medidaA2 = std::fabs(a2) / h2;
  if (parcialesDeEjes || !(std::min(medidaA1, medidaA2) >= 0.3L)) {
    // Along an axis too: b = (0, h2) when a runs mostly along u, else (h1, 0); with
    // parcialesDeEjes both, and xu, xv as CalculaParciales takes them.
    const bool alongV = parcialesDeEjes || medidaA1 >= medidaA2;
    const bool alongU = parcialesDeEjes || !alongV;
    vector xMenosV{}, xMasV{}, xMenosU{}, xMasU{};
    if (alongV) {
      xMenosV = laFPar(u, v - h2);
      xMasV = laFPar(u, v + h2);
    }
    x = laFPar(u, v);
    if (alongU) {
      xMenosU = laFPar(u - h1, v);
      xMasU = laFPar(u + h1, v);
    }
    xMasA = laFPar(u + a1, v + a2);
    xMenosA = laFPar(u - a1, v - a2);
    for (const vector* punto : {&xMenosV, &xMasV, &xMenosU, &xMasU}) {
      if (!EsPuntoDibujable(*punto)) return false;
    }
    if (parcialesDeEjes) {
      for (int k = 1; k <= 3; ++k) {
        xu[k] = (xMasU[k] - xMenosU[k]) / (2 * h1);
        xv[k] = (xMasV[k] - xMenosV[k]) / (2 * h2);
      }
    } else if (alongV) {
      deAyB(xMasV, xMenosV, 0, h2);
    } else {
      deAyB(xMasU, xMenosU, h1, 0);
    }
  } else {
    // b = (a1, −a2): the five points lie on the three values u, u ± a1 and the three
    // v, v ± a2, and each shares a coordinate with the one before but the first two.
    x = laFPar(u, v);
    xMasA = laFPar(u + a1, v + a2);
    const vector xMasB = laFPar(u + a1, v - a2);
    xMenosA = laFPar(u - a1, v - a2);
    const vector xMenosB = laFPar(u - a1, v + a2);
    if (!EsPuntoDibujable(xMasB) || !EsPuntoDibujable(xMenosB)) return false;
    deAyB(xMasB, xMenosB, a1, -a2);
  }
  for (const vector* punto : {&x, &xMasA, &xMenosA}) {
    if (!EsPuntoDibujable(*punto)) return false;
  }
  vector xaa;
  for (int k = 1; k <= 3; ++k) xaa[k] = xMasA[k] + xMenosA[k] - 2 * x[k];
  extended detMetrica;
  if (!MetricaDeParciales(xu, xv, m.E, m.F, m.G, detMetrica)) return false;
  m.x = x;
  m.xu = xu;
  m.xv = xv;
  // x_ww = lambda² x_aa; its tangential coordinates by the inverse metric.
  const extended l2 = lambda * lambda;
  const extended au = l2 * ProdEsc(xaa, xu), av = l2 * ProdEsc(xaa, xv);
  const vector2 r = Vec2(-(m.G * au - m.F * av) / detMetrica, -(m.E * av - m.F * au) / detMetrica);
  if (!EsFinito(r[1]) || !EsFinito(r[2])) return false;
  aceleracion = r;
  return true;
}

extended Curvatura(const vector2& p) {
  extended E, F, G, e, f, g;
  vector x, xu, xv;
  if (!CalculaEFGefg(p, E, F, G, e, f, g, x, xu, xv)) return kCurvaturaIndefinida;
  // E·G − F² = |xu × xv|², taken from the cross product: where xu and xv are nearly
  // parallel, or of very different lengths, E·G and F² cancel to few correct digits.
  const vector n = ProdVect(xu, xv);
  return (e * g - f * f) / ProdEsc(n, n);
}

bool CurvaturasDeFormas(extended E, extended F, extended G, extended eII, extended fII, extended gII,
                        const vector& xu, const vector& xv, Curvaturas& c) {
  const vector n = ProdVect(xu, xv);
  const extended W = ProdEsc(n, n);  // EG − F², without its cancellation
  if (!(W > 0) || !EsFinito(W)) return false;
  const extended K = (eII * gII - fII * fII) / W;
  const extended H = (eII * G - 2 * fII * F + gII * E) / (2 * W);
  // H² − K is never negative in exact arithmetic; rounding can make it so at an umbilic.
  const extended s = std::sqrt(std::fmax(H * H - K, extended(0)));
  if (!EsFinito(K) || !EsFinito(H) || !EsFinito(s)) return false;
  // The root of larger magnitude directly, the other from the product k1 k2 = K, which
  // does not cancel where one curvature is much smaller than the other.
  extended k1 = H + s, k2 = H - s;
  if (H >= 0 && k1 != 0) {
    k2 = K / k1;
  } else if (H < 0 && k2 != 0) {
    k1 = K / k2;
  }
  if (k2 > k1) k2 = k1;  // the quotient may round past its partner at an umbilic
  c = {K, H, k1, k2};
  return true;
}

bool CurvaturasPrincipales(const vector2& p, Curvaturas& c) {
  extended E, F, G, e, f, g;
  vector x, xu, xv;
  if (!CalculaEFGefg(p, E, F, G, e, f, g, x, xu, xv)) return false;
  return CurvaturasDeFormas(E, F, G, e, f, g, xu, xv, c);
}

FormaDirecciones FormaDeClase(Opciones clase, extended E, extended F, extended G, extended eII,
                              extended fII, extended gII) {
  if (clase == DeCurvatura) {
    return {fII * E - eII * F, (gII * E - eII * G) / 2, gII * F - fII * G};
  }
  return {eII, fII, gII};
}

vector2 DireccionDeRaiz(const FormaDirecciones& f, extended a) {
  // (a − B, A) and (C, −(B + a)) are proportional; divide the longer one.
  const extended l1 = (a - f.B) * (a - f.B) + f.A * f.A;
  const extended l2 = (f.B + a) * (f.B + a) + f.C * f.C;
  if (l2 > l1) {
    const extended n = std::sqrt(l2);
    return Vec2(f.C / n, -(f.B + a) / n);
  }
  const extended n = std::sqrt(l1);
  return Vec2((a - f.B) / n, f.A / n);
}

bool FormaConDosRaices(const vector2& lugar, Opciones clase, FormaDirecciones& forma, extended& D, vector& x,
                       vector& xu, vector& xv) {
  extended E, F, G, e, f, g;
  if (!CalculaEFGefg(lugar, E, F, G, e, f, g, x, xu, xv)) return false;
  forma = FormaDeClase(clase, E, F, G, e, f, g);
  // Real, distinct directions need a discriminant clearly above zero. D grows with the
  // sixth power of the figure's size for the lines of curvature, the square for the
  // asymptotic lines, and shrinks with the fourth (second) power of the intervals'
  // widths: the threshold follows. NaN fails too.
  const DatosSuperficie& d = gDatos;
  const extended medida = d.escala3D / (d.escalaU * d.escalaV);
  const extended porForma = clase == DeCurvatura ? d.escala3D * d.escala3D * medida * medida : 1;
  D = forma.B * forma.B - forma.A * forma.C;
  return D >= 1e-7L * (medida * medida * porForma) && EsFinito(D);
}

bool Direcciones(vector2& laTangente, const vector2& tangAnterior, const vector2& lugar,
                 int32_t eje, Opciones clase) {
  FormaDirecciones forma;
  extended D;
  vector x, xu, xv;
  if (!FormaConDosRaices(lugar, clase, forma, D, x, xu, xv)) return false;
  const extended a = std::sqrt(D) * (1 - 2 * eje);

  vector2 t = DireccionDeRaiz(forma, a);
  if (!EsFinito(t[1]) || !EsFinito(t[2])) return false;
  // The side of the previous direction.
  if (t[1] * tangAnterior[1] + t[2] * tangAnterior[2] < 0) t = -t;
  laTangente = t;
  return true;
}

}  // namespace ondivex
