// The scan conversion shared by both depth buffers and the triangle fill, so that all
// three cover exactly the same pixels and evaluate a pixel's depth by the same
// formula. Pixel centres are the integer coordinates; a centre exactly on an edge is
// covered; a row exactly at the middle vertex belongs to the upper part.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/extended.h"
#include "core/global.h"
#include "core/numeric.h"
#include "core/panel_size.h"
#include "core/vector_types.h"
#include "render/double_rows.h"

namespace ondivex {

// The order from which every triangle's vertex sort starts: (1, 2, 3).
using tresBytes = Arreglo1<uint8_t, 3>;
extern tresBytes gId;

// A triangle in picture coordinates, its vertices sorted by row (A on top).
struct TrianguloPlano {
  std::array<int, 3> orden{};   // the input positions (0..2) of A, B, C
  extended Ah = 0, Av = 0, Bh = 0, Bv = 0, Ch = 0, Cv = 0;
  extended CAh = 0, CAv = 0, BAh = 0, BAv = 0, CBv = 0;
  extended det = 0;
  extended coefAC = 0;
  int32_t techoA = 0;    // ceil(A.v): the first row of the upper part
  int32_t enteraB = 0;   // integer part of B.v: its last row
  int32_t enteraC = 0;   // integer part of C.v: the last row of the lower part
};

// Sets the vertices A, B, C (in this order) and the edge terms and determinant that
// follow from them.
inline void ColocaVertices(TrianguloPlano& t, const vector2& a, const vector2& b, const vector2& c) {
  t.Ah = a[1];
  t.Av = a[2];
  t.Bh = b[1];
  t.Bv = b[2];
  t.Ch = c[1];
  t.Cv = c[2];
  t.CAh = t.Ch - t.Ah;
  t.CAv = t.Cv - t.Av;
  t.BAh = t.Bh - t.Ah;
  t.BAv = t.Bv - t.Av;
  t.CBv = t.Cv - t.Bv;
  t.det = t.BAh * t.CAv - t.CAh * t.BAv;
}

// The row bounds of a vertex at row v: ceil(v) and the integer part of v. The net
// scans compute them once per node instead of once per triangle.
struct FilasVertice {
  int32_t techo = 0;
  int32_t entera = 0;
};
inline FilasVertice FilasDe(extended v) { return FilasVertice{Techo(v), Trunca(v)}; }

// PreparaTriangulo for three vertices already known to be finite, with their row
// bounds `f1`..`f3`. A triangle with no row in the drawing area is refused before
// any real arithmetic.
inline bool PreparaTrianguloFinito(const vector2& p1, const vector2& p2, const vector2& p3,
                                   const FilasVertice& f1, const FilasVertice& f2,
                                   const FilasVertice& f3, TrianguloPlano& t) {
  const vector2* p[3] = {&p1, &p2, &p3};
  const FilasVertice* f[3] = {&f1, &f2, &f3};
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
  // Rows 1..lado−1 from A down to C: none means no pixel of the drawing area is covered
  // (for rows of at least 1 the integer part is the floor), so nothing more is needed.
  const int32_t techoA = f[a]->techo, enteraC = f[c]->entera;
  if (techoA > UltimoPixel() || enteraC < 1 || techoA > enteraC) return false;
  t.orden = {a, b, c};
  ColocaVertices(t, *p[a], *p[b], *p[c]);
  // A difference of huge finite positions can overflow; such a triangle is skipped.
  if (!EsFinito(t.det) || std::fabs(t.det) < 1e-9L) return false;
  if (t.CAv <= 0) return false;
  t.techoA = techoA;
  t.enteraC = enteraC;
  t.enteraB = f[b]->entera;
  t.coefAC = t.CAh / t.CAv;
  return true;
}

// Sorts the three positions (h, v) stably by v starting from gId, and derives the
// edge terms. False (nothing to scan) for a degenerate triangle (|det| < 1e-9, or
// no row extent) or a vertex that is not finite.
bool PreparaTriangulo(const vector2& p1, const vector2& p2, const vector2& p3, TrianguloPlano& t);

// The change per column and per row of a quantity with values qA, qB, qC at the
// sorted vertices.
struct Gradiente {
  extended porColumna = 0;
  extended porFila = 0;
};
inline Gradiente CalculaGradiente(const TrianguloPlano& t, extended qA, extended qB, extended qC) {
  return Gradiente{((qB - qA) * t.CAv - (qC - qA) * t.BAv) / t.det,
                   ((qC - qA) * t.BAh - (qB - qA) * t.CAh) / t.det};
}

// Calls fila(j, desde, hasta) for every row j of the triangle that meets the drawing
// area 1..lado−1, with its covered columns clipped to it (desde <= hasta). Ranges are
// clipped before any loop, so a triangle reaching far outside costs nothing extra.
// Only rows filaMin..filaMax are visited (all of the area by default): bands of rows
// may be scanned apart, each pixel as in the whole scan.
template <class Fila>
void RecorreTriangulo(const TrianguloPlano& t, Fila&& fila, int32_t filaMin = 1, int32_t filaMax = 0x7fffffff) {
  constexpr int32_t kPrimera = 1;
  const int32_t kUltima = UltimoPixel();
  const int32_t primeraFila = filaMin > kPrimera ? filaMin : kPrimera;
  const int32_t ultimaFila = filaMax < kUltima ? filaMax : kUltima;
  // Columns ceil(izquierda)..trunc(derecha) within the area. The edges are compared
  // with the area first, so that only values inside it are converted: a left edge
  // beyond the last column (or NaN) leaves no column, a right edge before 1 leaves
  // none, and one beyond the last (or NaN, whose saturated integer part is far right)
  // ends at the last.
  // Always inline: a call would pass both edges through memory at every row.
  auto columnas = [&](int32_t j, extended izquierda, extended derecha) __attribute__((always_inline)) {
    using numeric_detail::Cercano;
    using numeric_detail::EnteroCercano;
    if (!(izquierda <= kUltima) || derecha < kPrimera) return;
    const int32_t desde =
        izquierda <= kPrimera ? kPrimera : static_cast<int32_t>(EnteroCercano(izquierda) + (Cercano(izquierda) < izquierda));
    const int32_t hasta =
        derecha < kUltima ? static_cast<int32_t>(EnteroCercano(derecha) - (Cercano(derecha) > derecha)) : kUltima;
    if (desde <= hasta) fila(j, desde, hasta);
  };
  // The same columns from the edges settled in double arithmetic: ceil(left) is its
  // floor, or its floor + 1 when it is not an integer.
  auto columnasDeLosPisos = [&](int32_t j, int32_t techoIzquierda, int32_t pisoDerecha)
                                __attribute__((always_inline)) {
    const int32_t desde = techoIzquierda < kPrimera ? kPrimera : techoIzquierda;
    const int32_t hasta = pisoDerecha < kUltima ? pisoDerecha : kUltima;
    if (desde <= hasta) fila(j, desde, hasta);
  };
  const FilaDoble ac = PreparaFilaDoble(t.Ah, t.Av, t.coefAC, kUltima);
  // Upper part: rows from ceil(A.v) to the integer part of B.v.
  if (t.BAv > 0) {
    int32_t jInf = t.techoA, jSup = t.enteraB;
    if (jInf < primeraFila) jInf = primeraFila;
    if (jSup > ultimaFila) jSup = ultimaFila;
    if (jInf <= jSup) {
      const extended coefAB = t.BAh / t.BAv;
      const bool acIzquierda = coefAB > t.coefAC;  // which edge is the left one
      const FilaDoble ab = PreparaFilaDoble(t.Ah, t.Av, coefAB, kUltima);
      for (int32_t j = jInf; j <= jSup; ++j) {
        int32_t pisoAC, pisoAB;
        bool enteroAC, enteroAB;
        if (ac.valida && ab.valida && PisoEnDoble(ac, ValorEnDoble(ac, j), pisoAC, enteroAC) &&
            PisoEnDoble(ab, ValorEnDoble(ab, j), pisoAB, enteroAB)) {
          if (acIzquierda) {
            columnasDeLosPisos(j, pisoAC + !enteroAC, pisoAB);
          } else {
            columnasDeLosPisos(j, pisoAB + !enteroAB, pisoAC);
          }
          continue;
        }
        const extended dif = j - t.Av;
        const extended enAC = t.Ah + dif * t.coefAC;
        const extended enAB = t.Ah + dif * coefAB;
        if (acIzquierda) {
          columnas(j, enAC, enAB);
        } else {
          columnas(j, enAB, enAC);
        }
      }
    }
  }
  // Lower part: the rows after the integer part of B.v down to that of C.v.
  if (t.CBv > 0) {
    int32_t jInf = t.enteraB + 1, jSup = t.enteraC;
    if (jInf < primeraFila) jInf = primeraFila;
    if (jSup > ultimaFila) jSup = ultimaFila;
    const extended coefBC = jInf <= jSup ? (t.Ch - t.Bh) / t.CBv : 0;
    const FilaDoble bc = PreparaFilaDoble(t.Bh, t.Bv, coefBC, kUltima);
    for (int32_t j = jInf; j <= jSup; ++j) {
      int32_t pisoAC, pisoBC;
      bool enteroAC, enteroBC;
      if (ac.valida && bc.valida && PisoEnDoble(ac, ValorEnDoble(ac, j), pisoAC, enteroAC) &&
          PisoEnDoble(bc, ValorEnDoble(bc, j), pisoBC, enteroBC)) {
        // The columns from ceil of the lesser edge to the floor of the greater. With the
        // same floor p they are p alone when either edge is p itself, else none.
        if (pisoBC > pisoAC) {
          columnasDeLosPisos(j, pisoAC + !enteroAC, pisoBC);
        } else if (pisoAC > pisoBC) {
          columnasDeLosPisos(j, pisoBC + !enteroBC, pisoAC);
        } else {
          columnasDeLosPisos(j, pisoAC + !(enteroAC || enteroBC), pisoAC);
        }
        continue;
      }
      const extended aux = t.Ah + (j - t.Av) * t.coefAC;
      const extended auxb = t.Bh + (j - t.Bv) * coefBC;
      if (auxb > aux) {
        columnas(j, aux, auxb);
      } else {
        columnas(j, auxb, aux);
      }
    }
  }
}

}  // namespace ondivex
