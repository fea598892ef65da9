#include "orient/joystick.h"

#include <cmath>

#include "core/numeric.h"
#include "view/framing.h"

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
  vector pr = gJoyStick.vectores[1];
  extended a = Modulo(pr);
  if (!EsFinitoVector(pr) || !EsFinito(a)) {
    pr = Vec3(0, 0, 1);
    a = 1;
    result = cBadStick;
  } else if (a < 1e-12L) {
    a = 1;
    pr[3] = 1;
    result = cBadStick;
  }
  const vector e1 = Vec3(0, 0, 1);
  const vector e2 = pr / a;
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
  return result;
}

void PintaJoyStick(Lienzo& elCanvas) {
  if (!gPaleta) return;
  const auto& v = gJoyStick.vectores;
  const Paleta& paleta = *gPaleta;
  elCanvas.SetPenMode(ModoPluma::Copia);
  elCanvas.FillRect(gRectPanEsf);

  elCanvas.SetPenColor(paleta[cGrisMedio]);
  elCanvas.Ellipse(gCuadrado.left, gCuadrado.top, gCuadrado.right, gCuadrado.bottom);

  elCanvas.SetPenColor(paleta[cAzulMedio]);
  const extended n = Modulo(v[1]);
  if (n > 0 && EsFinito(n)) {
    elCanvas.MoveTo(kqh, kqv);
    elCanvas.LineTo(Redondea(v[1][2] * kRadioEsferita / n + kqh),
                    Redondea(kqv - v[1][3] * kRadioEsferita / n));
  }

  elCanvas.SetPenColor(v[1][1] > 0 ? paleta[cRojoOjo] : paleta[cMoradoMedio]);
  auto esquina = [&](int k) { return Punto{Redondea(v[k][2] + kqh), Redondea(kqv - v[k][3])}; };
  const Punto inicio = esquina(2);
  elCanvas.MoveTo(inicio.x, inicio.y);
  for (int k : {3, 4, 5, 2}) {
    const Punto p = esquina(k);
    elCanvas.LineTo(p.x, p.y);
  }
}

}  // namespace ondivex
