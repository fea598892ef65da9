#include "orient/joystick.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "view/framing.h"
#include "view/vector_ops.h"

namespace ondivex {

namespace {

// Below this |e1 + e2| / |e1| the bisector of e1 and e2 is lost in rounding: the two
// directions are taken as opposite.
constexpr extended kOpuestos = 1e-9L;

// Length of a vector; hypot only where the plain sum of squares overflows.
extended Modulo(const vector& v) {
  const extended l = Length(v);
  return EsFinito(l) ? l : std::hypot(v[1], v[2], v[3]);
}

bool EsFinitoVector(const vector& v) { return EsFinito(v[1]) && EsFinito(v[2]) && EsFinito(v[3]); }

// The unit vector along v and v's length, for any non-zero finite v however small or
// large. Where the squares of the components would underflow (or the length overflow)
// v is scaled by its largest component first. False (and nothing set) for a zero or
// non-finite v.
bool Direccion(const vector& v, vector& unidad, extended& largo) {
  if (!EsFinitoVector(v)) return false;
  // Squares of numbers above this stay normal.
  constexpr extended kSinSubdesborde = 1e-2400L;
  const extended l = Modulo(v);
  if (EsFinito(l) && l > kSinSubdesborde) {
    unidad = v / l;
    largo = l;
    return true;
  }
  const extended m = std::max({std::fabs(v[1]), std::fabs(v[2]), std::fabs(v[3])});
  if (!(m > 0)) return false;
  const vector w = v / m;
  const extended lw = Length(w);
  unidad = w / lw;
  largo = m * lw;
  return true;
}

// The half-turn about the x axis, applied to the whole frame.
void MediaVueltaEnX() {
  for (int k = 1; k <= 7; ++k) {
    vector& v = gJoyStick.vectores[k];
    v[2] = -v[2];
    v[3] = -v[3];
  }
}

}  // namespace

vector VectorUnitarioSennalado(Punto sitio) {
  const extended y = extended(sitio.x) - kqh;
  const extended z = kqv - extended(sitio.y);
  const extended discr = kRadioEsferita2 - z * z - y * y;
  if (discr >= 0) {
    return Vec3(std::sqrt(discr) / kRadioEsferita, y / kRadioEsferita, z / kRadioEsferita);
  }
  const extended t = std::hypot(y, z);
  return Vec3(0, y / t, z / t);
}

void TrasladaJoyStick(const vector& e1, const vector& e2) {
  const vector suma = e1 + e2;
  const extended c = Modulo(suma);
  const extended di = Modulo(e1);
  // A zero or non-finite e1 gives no direction; opposite directions give no bisector.
  if (!(di > 0) || !EsFinito(di) || !EsFinitoVector(e2) || !(c > kOpuestos * di)) return;

  const vector b = suma / c;  // unit bisector
  const vector ei = e1 / di;  // unit e1
  const extended eib = 4 * Dot(ei, b);
  const vector e = eib * b - 2 * ei;
  // Reflection in the plane normal to ei, then in the plane normal to b.
  for (int k = 1; k <= 7; ++k) {
    vector& v = gJoyStick.vectores[k];
    const extended vb = 2 * Dot(v, b);
    const extended ve = Dot(v, ei);
    v = v + ve * e - vb * b;
  }
  if (yaDibujado) FijaMarco();
}

bool AjustaCamaraAJoyStick() {
  bool result = cGoodStick;
  const vector tecleado = gJoyStick.vectores[1];
  vector e2;
  extended a = 0;
  if (!Direccion(gJoyStick.vectores[1], e2, a) || !EsFinito(a)) {
    e2 = Vec3(0, 0, 1);
    a = 1;
    result = cBadStick;
  }
  const vector e1 = Vec3(0, 0, 1);
  InicializaJoyStick();
  gJoyStick.vectores[1][3] = a;
  if (Modulo(e1 + e2) > kOpuestos) {
    TrasladaJoyStick(e1, e2);
  } else {
    // Straight down: the rotation has no bisector, any half-turn through an axis
    // perpendicular to (0, 0, 1) does; the one about x keeps the panel's left and right.
    MediaVueltaEnX();
    if (yaDibujado) FijaMarco();
  }
  // The turn gives the typed vector back only to its last bits: the vector itself is
  // kept as typed, so that reading it again finds it unchanged and a document keeps it.
  if (result == cGoodStick) gJoyStick.vectores[1] = tecleado;
  return result;
}

void EjesReconstruidos(const vector& v, vector& eje1, vector& eje2) {
  const DatosJoyStick antes = gJoyStick;
  const bool dibujado = yaDibujado;
  yaDibujado = false;  // no framing: only the directions are wanted
  gJoyStick.vectores[1] = v;
  AjustaCamaraAJoyStick();
  eje1 = gJoyStick.vectores[6];
  eje2 = gJoyStick.vectores[7];
  gJoyStick = antes;
  yaDibujado = dibujado;
}

bool RestauraEjes(const vector& eje1, const vector& eje2) {
  vector n, e1, e2;
  extended largo = 0, l1 = 0, l2 = 0;
  if (!Direccion(gJoyStick.vectores[1], n, largo) || !Direccion(eje1, e1, l1) || !Direccion(eje2, e2, l2)) {
    return false;
  }
  // A right-handed frame around the projection direction, as a turn of the reset one.
  constexpr extended kHolgura = 1e-6L;
  if (std::fabs(Dot(e1, e2)) > kHolgura || std::fabs(Dot(e1, n)) > kHolgura || std::fabs(Dot(e2, n)) > kHolgura ||
      Dot(ProdVect(e1, e2), n) < 1 - kHolgura) {
    return false;
  }
  // Made exactly perpendicular to the direction, which is kept as it is.
  e1 = e1 - Dot(e1, n) * n;
  e1 = e1 / Length(e1);
  e2 = ProdVect(n, e1);
  const extended a = kRadioEsferita * std::cos(0.2L);
  const extended b = kRadioEsferita * std::sin(0.2L);
  auto& v = gJoyStick.vectores;
  v[2] = b * e1 + b * e2 + a * n;
  v[3] = -b * e1 + b * e2 + a * n;
  v[4] = -b * e1 - b * e2 + a * n;
  v[5] = b * e1 - b * e2 + a * n;
  v[6] = e1;
  v[7] = e2;
  if (yaDibujado) FijaMarco();
  return true;
}

void PintaJoyStick(Lienzo& elCanvas, extended escala) {
  if (!gPaleta) return;
  const auto& v = gJoyStick.vectores;
  const Paleta& paleta = *gPaleta;
  // A position of the 100-pixel panel in the canvas's pixels.
  auto a = [&](extended x) { return Redondea(x * escala); };
  elCanvas.SetPenMode(ModoPluma::Copia);
  elCanvas.FillRect(Rectangulo{a(gRectPanEsf.left), a(gRectPanEsf.top), a(gRectPanEsf.right), a(gRectPanEsf.bottom)});

  elCanvas.SetPenColor(paleta[cGrisMedio]);
  elCanvas.Ellipse(a(gCuadrado.left), a(gCuadrado.top), a(gCuadrado.right), a(gCuadrado.bottom));

  elCanvas.SetPenColor(paleta[cAzulMedio]);
  const extended n = Modulo(v[1]);
  if (n > 0 && EsFinito(n)) {
    elCanvas.MoveTo(a(kqh), a(kqv));
    elCanvas.LineTo(a(v[1][2] * kRadioEsferita / n + kqh), a(kqv - v[1][3] * kRadioEsferita / n));
  }

  elCanvas.SetPenColor(v[1][1] > 0 ? paleta[cRojoOjo] : paleta[cMoradoMedio]);
  auto esquina = [&](int k) { return Punto{a(v[k][2] + kqh), a(kqv - v[k][3])}; };
  const Punto inicio = esquina(2);
  elCanvas.MoveTo(inicio.x, inicio.y);
  for (int k : {3, 4, 5, 2}) {
    const Punto p = esquina(k);
    elCanvas.LineTo(p.x, p.y);
  }
}

}  // namespace ondivex
