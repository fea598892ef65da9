// The scan conversion shared by both depth buffers and the triangle fill, so that all
// three cover exactly the same pixels and evaluate a pixel's depth by the same
// formula. Pixel centres are the integer coordinates; a centre exactly on an edge is
// covered; a row exactly at the middle vertex belongs to the upper part.
#pragma once

#include <array>
#include <cstdint>

#include "core/extended.h"
#include "core/global.h"
#include "core/numeric.h"
#include "core/vector_types.h"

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
// area, with its covered columns clipped to 1..351 (desde <= hasta). Ranges are
// clipped before any loop, so a triangle reaching far outside costs nothing extra.
template <class Fila>
void RecorreTriangulo(const TrianguloPlano& t, Fila&& fila) {
  constexpr int32_t kPrimera = 1, kUltima = kAnchuraMenos1;
  auto columnas = [&](int32_t j, extended izquierda, extended derecha) {
    int32_t desde = Techo(izquierda), hasta = Trunca(derecha);
    if (desde < kPrimera) desde = kPrimera;
    if (hasta > kUltima) hasta = kUltima;
    if (desde <= hasta) fila(j, desde, hasta);
  };
  // Upper part: rows from ceil(A.v) to the integer part of B.v.
  if (t.BAv > 0) {
    int32_t jInf = t.techoA, jSup = t.enteraB;
    if (jInf < kPrimera) jInf = kPrimera;
    if (jSup > kUltima) jSup = kUltima;
    if (jInf <= jSup) {
      const extended coefAB = t.BAh / t.BAv;
      const bool acIzquierda = coefAB > t.coefAC;  // which edge is the left one
      for (int32_t j = jInf; j <= jSup; ++j) {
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
    if (jInf < kPrimera) jInf = kPrimera;
    if (jSup > kUltima) jSup = kUltima;
    const extended coefBC = jInf <= jSup ? (t.Ch - t.Bh) / t.CBv : 0;
    for (int32_t j = jInf; j <= jSup; ++j) {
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
