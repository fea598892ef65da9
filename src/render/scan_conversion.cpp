#include "render/scan_conversion.h"

#include <cmath>
#include <utility>

namespace ondivex {

tresBytes gId = tresBytes{{1, 2, 3}};

bool PreparaTriangulo(const vector2& p1, const vector2& p2, const vector2& p3, TrianguloPlano& t) {
  const vector2* p[3] = {&p1, &p2, &p3};
  for (const vector2* q : p) {
    if (!EsFinito((*q)[1]) || !EsFinito((*q)[2])) return false;
  }
  // Stable sort by v: equal values never move.
  int a = gId[1] - 1, b = gId[2] - 1, c = gId[3] - 1;
  if ((*p[a])[2] > (*p[b])[2]) std::swap(a, b);
  if ((*p[c])[2] < (*p[a])[2]) {
    const int primero = c;
    c = b;
    b = a;
    a = primero;
  } else if ((*p[c])[2] < (*p[b])[2]) {
    std::swap(b, c);
  }
  t.orden = {a, b, c};
  t.Ah = (*p[a])[1];
  t.Av = (*p[a])[2];
  t.Bh = (*p[b])[1];
  t.Bv = (*p[b])[2];
  t.Ch = (*p[c])[1];
  t.Cv = (*p[c])[2];
  t.CAh = t.Ch - t.Ah;
  t.CAv = t.Cv - t.Av;
  t.BAh = t.Bh - t.Ah;
  t.BAv = t.Bv - t.Av;
  t.CBv = t.Cv - t.Bv;
  t.det = t.BAh * t.CAv - t.CAh * t.BAv;
  // A difference of huge finite positions can overflow; such a triangle is skipped.
  if (!EsFinito(t.det) || std::fabs(t.det) < 1e-9L) return false;
  if (t.CAv <= 0) return false;
  // Rows 1..351 from A down to C: none means no pixel of the drawing area is covered
  // (for rows of at least 1 the integer part is the floor), so nothing more is needed.
  t.techoA = Techo(t.Av);
  t.enteraC = Trunca(t.Cv);
  if (t.techoA > kAlturaMenos1 || t.enteraC < 1 || t.techoA > t.enteraC) return false;
  t.enteraB = Trunca(t.Bv);
  t.coefAC = t.CAh / t.CAv;
  return true;
}

}  // namespace ondivex
