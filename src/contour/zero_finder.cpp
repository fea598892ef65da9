#include "contour/zero_finder.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/numeric.h"
#include "core/panel_size.h"
#include "formula/evaluator.h"
#include "view/vector_ops.h"

namespace ondivex {

bool gContornoConMemoria = true;
extended minCos = 0;
vector direccionContorno = Vec3(0, 0, 1);
extended theInitialStep = 0;
int64_t evaluacionesSuperficie = 0;

namespace {

constexpr extended kMinDenom = 1e-12L;
// A zero's direction must be within asin(1/20), about 3 degrees, of the tangent plane.
constexpr extended kCosenoMaximo = 20;
// Below this |normal| (four times |xu x xv|) the surface has no normal.
constexpr extended kNormalMinima = 4e-10L;
// |direccionContorno|: minCos times 20000.
extended longitudDireccion = 1;
// The power of two the tolerances on f, its gradient and the normal are scaled by.
extended escalaNormal = 1;
// The band of median normal lengths (as binary exponents) taken as they are.
constexpr int kEscalaMinima = 1, kEscalaMaxima = 11;
// Newton steps shrink at least by 0.9 each; a regular zero, even a triple one, is
// reached in a few dozen. Where f is huge or noisy the steps can go on shrinking
// towards the resolution of the coordinates for hundreds of steps: give up earlier.
constexpr int kMaxPasosNewton = 100;

// The bits of an extended real that carry its value: 64 of significand, 16 of sign and
// exponent.
struct Bits80 {
  uint64_t significand;
  uint16_t exponent;
  friend bool operator==(const Bits80&, const Bits80&) = default;
};
Bits80 BitsDe(extended x) {
  Bits80 b;
  std::memcpy(&b.significand, &x, sizeof b.significand);
  std::memcpy(&b.exponent, reinterpret_cast<const char*>(&x) + sizeof b.significand, sizeof b.exponent);
  return b;
}

// Surface points remembered by the tracer, direct-mapped by the bits of (u, v). They do
// not depend on the projection vector, so they are kept from one tracing to the next
// (a joystick drag) while the formulas stay the same. Within a tracing, neighbouring
// values of f share points (the gradient's four values share four corners; a search
// restarts from a point whose value was just computed); from one tracing to the next,
// the searches from the same trial points repeat.
struct Recuerdo {
  Bits80 u, v;
  vector x;
  bool lleno = false;
};
constexpr size_t kRecuerdos = size_t{1} << 16;
std::vector<Recuerdo> memoria;
std::array<FunctionAsArray, 3> formulasRecordadas;
bool memoriaActiva = false;

bool MismasFormulas(const std::array<FunctionAsArray, 3>& a, const std::array<FunctionAsArray, 3>& b) {
  for (int k = 0; k < 3; ++k) {
    if (a[k].theActors != b[k].theActors) return false;
    for (size_t i = 0; i < a[k].data.size(); ++i)
      if (!(BitsDe(a[k].data[i]) == BitsDe(b[k].data[i]))) return false;
  }
  return true;
}

vector Superficie(extended u, extended v) {
  if (!memoriaActiva) {
    ++evaluacionesSuperficie;
    return laFPar(u, v);
  }
  const Bits80 bu = BitsDe(u), bv = BitsDe(v);
  uint64_t h = (bu.significand * 0x9E3779B97F4A7C15ull) ^ (bv.significand * 0xC2B2AE3D27D4EB4Full) ^
               (uint64_t{bu.exponent} << 20) ^ bv.exponent;
  h ^= h >> 29;
  Recuerdo& r = memoria[h % kRecuerdos];
  if (r.lleno && r.u == bu && r.v == bv) return r.x;
  ++evaluacionesSuperficie;
  r.x = laFPar(u, v);
  r.u = bu;
  r.v = bv;
  r.lleno = true;
  return r.x;
}

}  // namespace

vector PuntoDeSuperficie(extended u, extended v) { return Superficie(u, v); }

namespace {

extended ValorContorno(const vector2& p, extended& medida) {
  const vector normal = NormalContorno(p);
  medida = Length(normal);
  return ProdEsc(direccionContorno, normal);
}

bool CeroContorno(extended f, extended medida) {
  const extended a = std::fabs(f);
  return a < minCos && kCosenoMaximo * a < longitudDireccion * medida;
}

// Where |xu x xv| (a quarter of |normal|) is below 1e-10 the normal cannot be formed.
bool SingularContorno(extended medida) { return !(medida >= kNormalMinima * escalaNormal); }

extended EscalaGradienteContorno() { return escalaNormal; }

}  // namespace

const ConjuntoCero kConjuntoContorno = {ValorContorno, CeroContorno, SingularContorno, EscalaGradienteContorno};
const ConjuntoCero* conjuntoCero = &kConjuntoContorno;

extended ValorDeCero(const vector2& p) {
  extended medida = 0;
  return conjuntoCero->valor(p, medida);
}

bool EsCeroEn(const vector2& p) {
  extended medida = 0;
  const extended f = conjuntoCero->valor(p, medida);
  return conjuntoCero->esCero(f, medida);
}

std::array<FunctionAsArray, 3> FormulasSinVariables() {
  std::array<FunctionAsArray, 3> f = {gOperador1, gOperador2, gOperador3};
  for (FunctionAsArray& g : f) g.data[5] = g.data[6] = 0;
  return f;
}

void OlvidaMemoriaDeSuperficie() { memoria.clear(); }

void MemoriaDeSuperficie(bool activa) {
  memoriaActiva = activa && gContornoConMemoria;
  if (!memoriaActiva) return;
  const std::array<FunctionAsArray, 3> formulas = FormulasSinVariables();
  if (memoria.empty() || !MismasFormulas(formulas, formulasRecordadas)) {
    memoria.assign(kRecuerdos, Recuerdo{});
    formulasRecordadas = formulas;
  }
}

vector NormalContorno(const vector2& p) {
  const vector2& d = gDatos.incr;
  const vector xu = (Superficie(p[1] + d[1], p[2]) - Superficie(p[1] - d[1], p[2])) / d[1];
  const vector xv = (Superficie(p[1], p[2] + d[2]) - Superficie(p[1], p[2] - d[2])) / d[2];
  vector n = ProdVect(xu, xv);
  // A figure whose sizes differ along the axes is traced as the same figure brought to
  // one size: each component of the normal grows with the sizes along the other two.
  const auto& s = gDatos.escalaEjes;
  if (s[1] != 1 || s[2] != 1 || s[3] != 1) n = Vec3(n[1] / (s[2] * s[3]), n[2] / (s[3] * s[1]), n[3] / (s[1] * s[2]));
  return n;
}

extended CosProy(const vector2& p) { return ProdEsc(direccionContorno, NormalContorno(p)); }

bool FijaDireccionContorno(const vector& v) {
  extended mayor = 0;
  for (int k = 1; k <= 3; ++k) {
    if (!EsFinito(v[k])) mayor = INFINITY;
    mayor = std::fmax(mayor, std::fabs(v[k]));
  }
  minCos = 0;
  if (!(mayor > 0) || !EsFinito(mayor)) return false;
  // With the normal brought to one size (NormalContorno), the direction is brought there
  // too: f keeps its sign, and so its zeros.
  const auto& s = gDatos.escalaEjes;
  direccionContorno = Vec3(v[1] / s[1], v[2] / s[2], v[3] / s[3]);
  mayor = 0;
  for (int k = 1; k <= 3; ++k) mayor = std::fmax(mayor, std::fabs(direccionContorno[k]));
  if (!(mayor > 0) || !EsFinito(mayor)) return false;
  // Far from 1 the squares of the components could overflow or underflow, and a tiny
  // vector's products with the normals fall below the tracer's thresholds: scale by a
  // power of two, exactly (the direction is all that counts).
  if (mayor > 0x1p16L || mayor < 0x1p-16L) {
    const int exponente = std::ilogb(mayor);
    for (int k = 1; k <= 3; ++k) direccionContorno[k] = std::scalbn(direccionContorno[k], -exponente);
  }
  longitudDireccion = Length(direccionContorno);
  escalaNormal = 1;
  minCos = longitudDireccion / 20000;
  return true;
}

void FijaEscalaDelContorno(extended escala) {
  escalaNormal = escala;
  minCos = longitudDireccion / 20000 * escala;
}

extended EscalaDeNormales(extended mediana) {
  if (!(mediana > 0) || !EsFinito(mediana)) return 1;
  const int exponente = std::ilogb(mediana);
  if (exponente < kEscalaMinima) return std::scalbn(1.0L, exponente - kEscalaMinima);
  if (exponente > kEscalaMaxima) return std::scalbn(1.0L, exponente - kEscalaMaxima);
  return 1;
}

bool EsCeroDelContorno(extended f, const vector& normal) { return CeroContorno(f, Length(normal)); }

extended MargenInterior(const vector2& p) {
  const extended mu = gDatos.semilados2D[1] - std::fabs(p[1] - gDatos.centro2D[1]);
  const extended mv = gDatos.semilados2D[2] - std::fabs(p[2] - gDatos.centro2D[2]);
  return mu < mv ? mu : mv;
}

PlanoDelContorno PlanoDeContorno() {
  const DatosSuperficie& d = gDatos;
  PlanoDelContorno plano;
  plano.radio = d.radio2D;
  plano.maxLongitud = d.maxLongitudSegmento2D;
  plano.escala = d.escala2D;
  const extended du = std::fabs(d.lados2D[1]), dv = std::fabs(d.lados2D[2]);
  if (!(du > 0) || !(dv > 0) || !EsFinito(du) || !EsFinito(dv)) return plano;
  constexpr int kDiferenciaMaxima = 5;
  const int diferencia = std::ilogb(du) - std::ilogb(dv);
  if (diferencia >= -kDiferenciaMaxima && diferencia <= kDiferenciaMaxima) return plano;
  // The narrower interval is stretched by the power of two that brings it to about the
  // other's width; the radius follows from the stretched rectangle's diagonal as it
  // does from the plain one.
  if (diferencia < 0) {
    plano.g[1] = std::scalbn(1.0L, diferencia);
  } else {
    plano.g[2] = std::scalbn(1.0L, -diferencia);
  }
  plano.estirado = true;
  const extended amplitud = std::hypot(du / plano.g[1], dv / plano.g[2]);
  plano.radio = amplitud / DivisorRadio();
  plano.maxLongitud = 5 * plano.radio;
  plano.escala = EscalaDeMedida(amplitud);
  return plano;
}

extended MargenEscalado(const PlanoDelContorno& plano, const vector2& p) {
  if (!plano.estirado) return MargenInterior(p);
  const extended mu = (gDatos.semilados2D[1] - std::fabs(p[1] - gDatos.centro2D[1])) / plano.g[1];
  const extended mv = (gDatos.semilados2D[2] - std::fabs(p[2] - gDatos.centro2D[2])) / plano.g[2];
  return mu < mv ? mu : mv;
}

bool GetNearestZero2D(const vector2& thePoint, const vector2& dirSignaller, bool natural,
                      extended& advance, vector2& theZero, bool fueraVale) {
  // The search line is perpendicular to d in the follower's coordinates, where lengths
  // are also measured against the intervals' scale.
  const PlanoDelContorno plano = PlanoDeContorno();
  const vector2 d = plano.Escala(dirSignaller - thePoint);
  const vector2 directorEscalado = Vec2(-d[2], d[1]);
  const vector2 director = plano.Desescala(directorEscalado);
  const extended escala2D = plano.escala;
  if (!natural && !(Length(directorEscalado) >= kMinDenom * escala2D)) return false;
  // The gradient of f grows like the normals and shrinks with the intervals' widths, its
  // square in the natural search; along the director the widths cancel.
  const ConjuntoCero& c = *conjuntoCero;
  const extended escalaF = c.escalaGradiente();
  const extended minDenom = kMinDenom * (natural ? escalaF * escalaF / (escala2D * escala2D) : escalaF);

  const vector2& incr = gDatos.incr;
  vector2 moving = thePoint;
  advance = 0;
  extended medida = 0;
  extended f0 = c.valor(moving, medida);
  if (c.esCero(f0, medida)) {
    theZero = moving;
    return true;
  }

  extended theStep = theInitialStep;
  bool muyCerca = false;
  bool badPoint = false;
  int pasos = 0;
  do {
    const extended previousStep = theStep;
    vector2 gradient;
    if (c.gradiente != nullptr) {
      if (!c.gradiente(moving, gradient)) return false;
    } else {
      gradient[1] = (ValorDeCero(moving + Vec2(incr[1], 0)) - ValorDeCero(moving - Vec2(incr[1], 0))) / (2 * incr[1]);
      gradient[2] = (ValorDeCero(moving + Vec2(0, incr[2])) - ValorDeCero(moving - Vec2(0, incr[2]))) / (2 * incr[2]);
    }
    // The natural search goes along the gradient in the follower's coordinates.
    if (natural) gradient = plano.Desescala(gradient);
    const extended denominator = natural ? Dot(gradient, gradient) : Dot(gradient, director);
    if (!(std::fabs(denominator) >= minDenom)) return false;  // also a non-finite gradient
    const extended aux = -f0 / denominator;
    const vector2 shift = natural ? plano.Desescala(aux * gradient) : aux * director;
    moving = moving + shift;
    const vector2 paso = plano.Escala(shift);
    theStep = std::fabs(paso[1]) + std::fabs(paso[2]);
    f0 = c.valor(moving, medida);
    // A step that is not finite, or not shorter than 0.9 of the one before, is bad; so
    // is a step that moves nothing (the search would repeat itself to the end).
    badPoint = !(theStep <= 0.9L * previousStep) || !(theStep > 0) || ++pasos >= kMaxPasosNewton;
    advance = advance + aux;
    muyCerca = c.esCero(f0, medida);
    // The search has run into a point where f means nothing (for the contour, where
    // the normal cannot be formed) and gives up.
    if (!muyCerca && c.singular(medida)) badPoint = true;
  } while (!muyCerca && !badPoint);

  if (!muyCerca) return false;
  theZero = moving;
  return fueraVale || MargenInterior(moving) > 0;
}

}  // namespace ondivex
