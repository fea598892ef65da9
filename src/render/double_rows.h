// The per-pixel decisions of the depth scans and the fills in double arithmetic, with
// extended arithmetic wherever double could decide otherwise.
//
// Along a row of a triangle every per-pixel quantity is q(i) = base + (i − h)·paso in
// extended arithmetic, and the pixel only keeps an integer of it (its floor or integer
// part) or the outcome of a comparison. FilaDoble holds the same plane in doubles and a
// bound on how far its value can lie from the extended one at any column of the row;
// where no integer lies within the bound the double's integer is the extended one's,
// and elsewhere the caller evaluates the extended value itself. The decisions are
// therefore those of extended arithmetic, bit for bit, at a fraction of the cost (the
// x87 unit keeps eight registers and converts to integers through memory).
//
// The bound: with S = |base| + |paso|·(|h| + m + 1) for columns i in 0..m, extended
// arithmetic lies within 2^−62·S of the exact plane and double within 5·2^−53·S (three
// conversions and three operations, each relative to a term of S); 2^−46·S holds both
// with room to spare for the rounding of the bound itself. Rows with S ≥ 2^28 (or not
// finite) are left to extended arithmetic, so every value decided here lies within
// ±2^29 and no conversion saturates. The absolute 2^−1000 covers subnormal inputs.
// A plane whose steps are both zero has its vertex value exactly, at a bound of zero.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/extended.h"
#include "core/numeric.h"

namespace ondivex {

// When false, every pixel is decided in extended arithmetic (the tests compare both).
extern bool gDecisionesEnDoble;

// Whether a plane with value q at a finite vertex (h, v) and steps porColumna and
// porFila has the value q exactly everywhere in both arithmetics: both steps zero
// (each product is then a zero and each sum q) and q a double. Its bound is zero.
inline bool Exacta(extended q, extended porColumna, extended porFila, extended h, extended v) {
  return porColumna == 0 && porFila == 0 && static_cast<extended>(static_cast<double>(q)) == q && h - h == 0 &&
         v - v == 0;
}

struct FilaDoble {
  double base = 0, h = 0, paso = 0, cota = 0;
  bool valida = false;
};

// The row of base + (i − h)·paso for columns 0..ultimaColumna.
inline FilaDoble PreparaFilaDoble(extended base, extended h, extended paso, int32_t ultimaColumna) {
  FilaDoble f;
  f.base = static_cast<double>(base);
  f.h = static_cast<double>(h);
  f.paso = static_cast<double>(paso);
  const double s = std::fabs(f.base) + std::fabs(f.paso) * (std::fabs(f.h) + ultimaColumna + 1);
  f.valida = gDecisionesEnDoble && s < 268435456.0;  // 2^28; false for NaN and infinities
  f.cota = Exacta(base, paso, 0, h, 0) ? 0 : s * 0x1p-46 + 0x1p-1000;
  return f;
}

// A quantity over the whole triangle, q(i, j) = (qA + (j − v)·porFila) + (i − h)·porColumna
// in extended arithmetic, in doubles. The same bound holds with S = |qA| + |porFila|·(|v| +
// m + 1) + |porColumna|·(|h| + m + 1) for rows and columns 0..m: extended arithmetic lies
// within 2^−61·S of it, double within 11·2^−53·S (five conversions, six operations).
struct PlanoDoble {
  double q = 0, h = 0, v = 0, porColumna = 0, porFila = 0, cota = 0;
  bool valido = false;
};

inline PlanoDoble PreparaPlanoDoble(extended qA, extended h, extended v, extended porColumna, extended porFila,
                                    int32_t ultimo) {
  PlanoDoble p;
  p.q = static_cast<double>(qA);
  p.h = static_cast<double>(h);
  p.v = static_cast<double>(v);
  p.porColumna = static_cast<double>(porColumna);
  p.porFila = static_cast<double>(porFila);
  const double s = std::fabs(p.q) + std::fabs(p.porFila) * (std::fabs(p.v) + ultimo + 1) +
                   std::fabs(p.porColumna) * (std::fabs(p.h) + ultimo + 1);
  p.valido = gDecisionesEnDoble && s < 268435456.0;
  p.cota = Exacta(qA, porColumna, porFila, h, v) ? 0 : s * 0x1p-46 + 0x1p-1000;
  return p;
}

// Row j of the plane, with the plane's bound.
inline FilaDoble FilaDelPlano(const PlanoDoble& p, int32_t j) {
  FilaDoble f;
  f.base = p.q + (static_cast<double>(j) - p.v) * p.porFila;
  f.h = p.h;
  f.paso = p.porColumna;
  f.cota = p.cota;
  f.valida = p.valido;
  return f;
}

// The double value of the row at column i.
inline double ValorEnDoble(const FilaDoble& f, int32_t i) { return f.base + (static_cast<double>(i) - f.h) * f.paso; }

// The floor of the extended value at column i when the double settles it (no integer
// within the bound of q = ValorEnDoble, or an exact value): true with the floor in
// `piso`, and `entero` when the value is that integer.
inline bool PisoEnDoble(const FilaDoble& f, double q, int32_t& piso, bool& entero) {
  // The nearest integer n of q (|q| < 2^29 here): adding and taking away 1.5·2^52 leaves
  // no fraction bits. q − n is exact (the two lie within a factor of two of each other,
  // or n is 0), so the interval [q − cota, q + cota] holds no integer exactly when
  // |q − n| > cota, and then the floor is n or n − 1.
  constexpr double kRedondeo = 6755399441055744.0;
  const double n = (q + kRedondeo) - kRedondeo;
  const double resto = q - n;
  piso = EnteroDeDoble(n) - (resto < 0);
  if (std::fabs(resto) > f.cota) {
    entero = false;
    return true;
  }
  entero = f.cota == 0 && resto == 0;
  return entero;
}
inline bool PisoEnDoble(const FilaDoble& f, double q, int32_t& piso) {
  bool entero;
  return PisoEnDoble(f, q, piso, entero);
}

// The integer part (toward zero) of the extended value, under the same condition.
inline bool EnteraEnDoble(const FilaDoble& f, double q, int32_t& entera) {
  int32_t piso;
  bool entero;
  if (!PisoEnDoble(f, q, piso, entero)) return false;
  // Strictly between piso and piso + 1 below zero, the integer part is piso + 1.
  entera = piso + (!entero && piso < 0);
  return true;
}

}  // namespace ondivex
