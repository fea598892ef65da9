#include "contour/parabolic_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "contour/display.h"
#include "contour/tracer.h"
#include "core/numeric.h"
#include "core/panel_size.h"
#include "core/resource_texts.h"
#include "view/vector_ops.h"

namespace ondivex {

bool gVerParabolicas = false;

namespace {

// |scaled eg − f²| below this is a zero: on a torus of ordinary size the line is then
// found to better than 1e-9 in the parameters, far above the rounding of the
// differences (about 1e-11 at the forms' steps).
constexpr extended kCeroParabolico = 1e-9L;

ContParam lineas;
int32_t numLineas = 0;
bool trazadas = false;
// Search cells where K vanishes throughout, of the 400, at the last tracing.
int32_t celdasPlanas = 0;

bool CeroParabolico(extended f, extended) { return std::fabs(f) < kCeroParabolico; }
bool SingularParabolico(extended medida) { return !(medida > 0); }
extended EscalaGradienteParabolica() { return 1; }

// e, f, g grow with the figure's size and shrink with the squares of the intervals'
// widths: eg − f² is multiplied twice by this to be free of both.
extended RazonParabolica() {
  const DatosSuperficie& d = gDatos;
  return d.escalaU * d.escalaV / d.escala3D;
}

// The scaled eg − f² from the seven stencil points taken with the steps h1, h2, NaN
// (with `medida` 0) where the forms cannot be had.
extended ValorDeEstencil(const EstencilDeFormas& s, extended h1, extended h2, extended& medida) {
  extended E, F, G, e, f, g;
  vector xu, xv, xuu, xuv, xvv;
  medida = 0;
  if (!CalculaEFGefgDeEstencil(s, h1, h2, E, F, G, e, f, g, xu, xv, xuu, xuv, xvv)) return NAN;
  const extended razon = RazonParabolica();
  const extended valor = (e * g - f * f) * razon * razon;
  if (!EsFinito(valor)) return NAN;
  medida = 1;
  return valor;
}

// The seven stencil points at p with the forms' steps.
void LeeEstencil(const vector2& p, EstencilDeFormas& s) { LeeEstencilDeFormas(p, PuntoDeSuperficie, s); }

// While the lines are traced, the values of the points last asked for, with their
// stencils, by the exact bits of (u, v): the tracer asks again for the start of each
// search, and the zero finder for the gradient where it has just had the value. Small
// enough to stay in the processor's cache.
struct Recuerdo {
  unsigned char clave[20];
  extended valor, medida;
  EstencilDeFormas estencil;
  bool lleno;
};
constexpr size_t kRecuerdos = 256;
std::array<Recuerdo, kRecuerdos> recuerdos;
bool recordando = false;

// The entry of p, filled (stencil and value) when it was not there.
const Recuerdo& Recuerda(const vector2& p) {
  unsigned char clave[20];
  std::memcpy(clave, &p[1], 10);
  std::memcpy(clave + 10, &p[2], 10);
  uint64_t a = 0, b = 0;
  std::memcpy(&a, clave, 8);
  std::memcpy(&b, clave + 10, 8);
  uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full);
  h ^= h >> 29;
  Recuerdo& r = recuerdos[h % kRecuerdos];
  if (r.lleno && std::memcmp(r.clave, clave, sizeof clave) == 0) return r;
  std::memcpy(r.clave, clave, sizeof clave);
  LeeEstencil(p, r.estencil);
  r.valor = ValorDeEstencil(r.estencil, gDatos.incr[1], gDatos.incr[2], r.medida);
  r.lleno = true;
  return r;
}

// f of the tracing: ValorParabolico, from the memory while the lines are traced.
extended ValorDeTrazado(const vector2& p, extended& medida) {
  if (!recordando) {
    EstencilDeFormas s;
    LeeEstencil(p, s);
    return ValorDeEstencil(s, gDatos.incr[1], gDatos.incr[2], medida);
  }
  const Recuerdo& r = Recuerda(p);
  medida = r.medida;
  return r.valor;
}

// Its gradient, from the stencil of the value kept while the lines are traced.
bool GradienteDeTrazado(const vector2& p, vector2& gradiente) {
  if (recordando) return GradienteParabolico(p, Recuerda(p).estencil, gradiente);
  EstencilDeFormas s;
  LeeEstencil(p, s);
  return GradienteParabolico(p, s, gradiente);
}

// Writes the scaled eg − f² on the lattice (us[i], vs[j]) from differences one lattice
// step wide: (n + 2)² surface points where the values themselves would take 7 n².
void ValoresParabolicosEnRejilla(const extended* us, const extended* vs, int32_t n, extended* valores) {
  const size_t total = static_cast<size_t>(std::max(n, 0)) * static_cast<size_t>(std::max(n, 0));
  std::fill(valores, valores + total, extended(NAN));
  if (n < 2) return;
  const extended hu = (us[n - 1] - us[0]) / extended(n - 1), hv = (vs[n - 1] - vs[0]) / extended(n - 1);
  const size_t lado = static_cast<size_t>(n) + 2;
  std::vector<vector> puntos;
  try {
    puntos.resize(lado * lado);
  } catch (const std::bad_alloc&) {
    return;  // no values: each search starts at its cell's first trial point
  }
  // Lattice index k, −1 and n being one step outside.
  auto coordenada = [&](const extended* c, extended h, int32_t k) {
    return k < 0 ? c[0] - h : k >= n ? c[n - 1] + h : c[k];
  };
  auto indice = [&](int32_t i, int32_t j) { return static_cast<size_t>(j + 1) * lado + static_cast<size_t>(i + 1); };
  for (int32_t j = -1; j <= n; ++j) {
    const extended v = coordenada(vs, hv, j);
    for (int32_t i = -1; i <= n; ++i) puntos[indice(i, j)] = PuntoDeSuperficie(coordenada(us, hu, i), v);
  }
  for (int32_t j = 0; j < n; ++j) {
    for (int32_t i = 0; i < n; ++i) {
      const EstencilDeFormas s = {puntos[indice(i, j)],         puntos[indice(i - 1, j)],
                                  puntos[indice(i + 1, j)],     puntos[indice(i, j - 1)],
                                  puntos[indice(i, j + 1)],     puntos[indice(i - 1, j - 1)],
                                  puntos[indice(i + 1, j + 1)]};
      extended medida = 0;
      valores[static_cast<size_t>(j) * static_cast<size_t>(n) + static_cast<size_t>(i)] =
          ValorDeEstencil(s, hu, hv, medida);
    }
  }
}

}  // namespace

extended ValorParabolico(const vector2& p, extended& medida) {
  extended E, F, G, e, f, g;
  vector x, xu, xv;
  medida = 0;
  if (!CalculaEFGefg(p, PuntoDeSuperficie, E, F, G, e, f, g, x, xu, xv)) return NAN;
  const extended razon = RazonParabolica();
  const extended valor = (e * g - f * f) * razon * razon;
  if (!EsFinito(valor)) return NAN;
  medida = 1;
  return valor;
}

bool GradienteParabolico(const vector2& p, const EstencilDeFormas& s, vector2& gradiente) {
  const extended h1 = gDatos.incr[1], h2 = gDatos.incr[2];
  extended E, F, G, e, f, g;
  vector xu, xv, xuu, xuv, xvv;
  if (!CalculaEFGefgDeEstencil(s, h1, h2, E, F, G, e, f, g, xu, xv, xuu, xuv, xvv)) return false;
  const extended u = p[1], v = p[2];
  const vector masUmenosV = PuntoDeSuperficie(u + h1, v - h2), menosUmasV = PuntoDeSuperficie(u - h1, v + h2);
  const vector dosU = PuntoDeSuperficie(u + 2 * h1, v), menosDosU = PuntoDeSuperficie(u - 2 * h1, v);
  const vector dosV = PuntoDeSuperficie(u, v + 2 * h2), menosDosV = PuntoDeSuperficie(u, v - 2 * h2);
  for (const vector* q : {&masUmenosV, &menosUmasV, &dosU, &menosDosU, &dosV, &menosDosV})
    if (!EsPuntoDibujable(*q)) return false;
  // The third derivatives by central differences on the 3 × 3 points and the four two
  // steps out.
  const vector &menosU = s[1], &masU = s[2], &menosV = s[3], &masV = s[4], &menosUV = s[5], &masUV = s[6];
  const vector xuuu = (dosU - 2 * masU + 2 * menosU - menosDosU) / (2 * h1 * h1 * h1);
  const vector xvvv = (dosV - 2 * masV + 2 * menosV - menosDosV) / (2 * h2 * h2 * h2);
  const vector xuuv = ((masUV - 2 * masV + menosUmasV) - (masUmenosV - 2 * menosV + menosUV)) / (2 * h1 * h1 * h2);
  const vector xuvv = ((masUV - 2 * masU + masUmenosV) - (menosUmasV - 2 * menosU + menosUV)) / (2 * h1 * h2 * h2);
  // eg − f² = (a c − b²)/Q with N = xu × xv, a = N·xuu, b = N·xuv, c = N·xvv, Q = N·N;
  // its derivatives by the product rule, N's from Nu = xuu × xv + xu × xuv and
  // Nv = xuv × xv + xu × xvv.
  const vector N = ProdVect(xu, xv);
  const vector Nu = ProdVect(xuu, xv) + ProdVect(xu, xuv);
  const vector Nv = ProdVect(xuv, xv) + ProdVect(xu, xvv);
  const extended a = ProdEsc(N, xuu), b = ProdEsc(N, xuv), c = ProdEsc(N, xvv), Q = ProdEsc(N, N);
  const extended au = ProdEsc(Nu, xuu) + ProdEsc(N, xuuu), av = ProdEsc(Nv, xuu) + ProdEsc(N, xuuv);
  const extended bu = ProdEsc(Nu, xuv) + ProdEsc(N, xuuv), bv = ProdEsc(Nv, xuv) + ProdEsc(N, xuvv);
  const extended cu = ProdEsc(Nu, xvv) + ProdEsc(N, xuvv), cv = ProdEsc(Nv, xvv) + ProdEsc(N, xvvv);
  const extended fi = (a * c - b * b) / Q;
  const extended razon = RazonParabolica();
  gradiente[1] = (au * c + a * cu - 2 * b * bu - 2 * fi * ProdEsc(N, Nu)) / Q * razon * razon;
  gradiente[2] = (av * c + a * cv - 2 * b * bv - 2 * fi * ProdEsc(N, Nv)) / Q * razon * razon;
  return EsFinito(gradiente[1]) && EsFinito(gradiente[2]);
}

const ConjuntoCero kConjuntoParabolico = {ValorDeTrazado,     CeroParabolico,     SingularParabolico,
                                          EscalaGradienteParabolica, GradienteDeTrazado, ValoresParabolicosEnRejilla};

bool TrazaLineasParabolicas() {
  OlvidaLineasParabolicas();
  try {
    lineas.resize(static_cast<size_t>(CapacidadNodos()) + 1);
  } catch (const std::bad_alloc&) {
    lineas = ContParam();
    return false;
  }
  for (Recuerdo& r : recuerdos) r.lleno = false;
  recordando = true;
  celdasPlanas = TrazaConjuntoCero(kConjuntoParabolico, lineas, numLineas);
  recordando = false;
  trazadas = true;
  return true;
}

void OlvidaLineasParabolicas() {
  numLineas = 0;
  celdasPlanas = 0;
  trazadas = false;
  if (!lineas.empty()) lineas[0].claveNodo = 0;
}

bool HayLineasParabolicas() { return trazadas; }
const ContParam& LineasParabolicas() { return lineas; }
int32_t NumeroDeNodosParabolicos() { return numLineas; }

const char* AvisoDeParabolicas() {
  if (!trazadas || celdasPlanas == 0) return "";
  return celdasPlanas == 400 ? sTodaParabolica : sParteParabolica;
}

void DibujaParabolicasEn2D(Lienzo& canParam, Lienzo& canProy, const vector2& desplazamiento) {
  if (!yaDibujado || !trazadas || lineas.empty()) return;
  vector2 origen, proporc;
  MapaParametros(desplazamiento, origen, proporc);
  canParam.SetPenColor(kColorParabolicas);
  DibujaParametrosNodos(canParam, lineas, origen, proporc);
  canProy.SetPenColor(kColorParabolicas);
  DibujaProyeccionesNodos(canProy, lineas, gJoyStick.origen + desplazamiento, Vec2(1, 1));
}

void DibujaParabolicasPersp(Lienzo& canPersp) {
  if (!yaDibujado || !trazadas || lineas.empty() || elModo != ModoNormal) return;
  canPersp.SetPenColor(kColorParabolicas);
  const int32_t n = std::clamp(lineas[0].claveNodo, 0, static_cast<int32_t>(lineas.size()) - 1);
  vector anterior{};
  for (int32_t i = 1; i <= n; ++i) {
    const nodoContParam& nodo = lineas[i];
    if (nodo.claveNodo == 0 && i > 1) {
      PiezasVisibles(anterior, nodo.lugar3, [&](Punto a, Punto b) {
        canPersp.MoveTo(a.x, a.y);
        canPersp.LineTo(b.x, b.y);
      });
    }
    anterior = nodo.lugar3;
  }
}

}  // namespace ondivex
