#include "render/triangle_fill.h"

#include <vector>

#include "core/numeric.h"
#include "core/raster_picture.h"
#include "render/curvature_colors.h"
#include "render/lighting.h"
#include "render/scan_conversion.h"

namespace ondivex {

namespace {

// The light buffer at the real position (fh, fv) of the light's picture: the plane
// through the element under it and its right and lower neighbours. At the last column
// or row the missing neighbour is the element itself.
// The three elements are chosen as integers (exact as reals), so that no real is
// chosen by a branch.
inline extended LejaniaFoco(const lejanias& F, extended fh, extended fv, int32_t x, int32_t y, int32_t ultimo) {
  const int32_t* fila = F.Fila(y);
  const int32_t enX = fila[x];
  const int32_t enDerecha = x < ultimo ? fila[x + 1] : enX;
  const int32_t enAbajo = y < ultimo ? F.Fila(y + 1)[x] : enX;
  const extended aqui = enX, derecha = enDerecha, abajo = enAbajo;
  return aqui + (fh - x) * (derecha - aqui) + (fv - y) * (abajo - aqui);
}

// The columns of one row of the fill and what the fill has found for each, on each
// thread its own (bands fill rows on several threads).
struct Columnas {
  std::vector<int32_t> i, x, y, distFoco;
  std::vector<uint8_t> iluminado;
};
Columnas& ColumnasDeLaFila(int32_t lado) {
  thread_local Columnas c;
  const size_t n = static_cast<size_t>(lado) + 1;
  if (c.i.size() < n) {
    c.i.resize(n);
    c.x.resize(n);
    c.y.resize(n);
    c.distFoco.resize(n);
    c.iluminado.resize(n);
  }
  return c;
}

// The three nodes of a triangle and what the light sees of them, in the triangle's
// order from its first row to its last.
struct EnOrden {
  EnOrden(const TrianguloPlano& t, const colocacion& c1, const colocacion& c2, const colocacion& c3,
          const efimero& e1, const efimero& e2, const efimero& e3)
      : A(Elige(t.orden[0], c1, c2, c3)),
        B(Elige(t.orden[1], c1, c2, c3)),
        C(Elige(t.orden[2], c1, c2, c3)),
        AE(Elige(t.orden[0], e1, e2, e3)),
        BE(Elige(t.orden[1], e1, e2, e3)),
        CE(Elige(t.orden[2], e1, e2, e3)) {}
  template <typename T>
  static const T& Elige(int k, const T& a, const T& b, const T& c) {
    return k == 0 ? a : k == 1 ? b : c;
  }
  const colocacion &A, &B, &C;
  const efimero &AE, &BE, &CE;
};

}  // namespace

void RellenaTriangulo(const triangCol& triCol, const triangEfim& triEfi) {
  RellenaTrianguloNodos(triCol[1], triCol[2], triCol[3], triEfi[1], triEfi[2], triEfi[3]);
}

void RellenaTrianguloNodos(const colocacion& c1, const colocacion& c2, const colocacion& c3,
                           const efimero& e1, const efimero& e2, const efimero& e3) {
  TrianguloPlano t;
  if (!PreparaTriangulo(c1.lugar, c2.lugar, c3.lugar, t)) return;
  const colocacion* col[3] = {&c1, &c2, &c3};
  const Gradiente gDz =
      CalculaGradiente(t, col[t.orden[0]]->dz, col[t.orden[1]]->dz, col[t.orden[2]]->dz);
  RellenaTrianguloPreparado(t, gDz, c1, c2, c3, e1, e2, e3);
}

namespace {

// The fill, with curvature colours when kCurvatura (from the tones of the three nodes).
template <bool kCurvatura>
void Rellena(const TrianguloPlano& t, const Gradiente& gDz, const colocacion& c1, const colocacion& c2,
             const colocacion& c3, const efimero& e1, const efimero& e2, const efimero& e3,
             const extended* tonos, int32_t filaMin, int32_t filaMax) {
  const EnOrden o(t, c1, c2, c3, e1, e2, e3);
  const colocacion &A = o.A, &B = o.B, &C = o.C;
  const efimero &AE = o.AE, &BE = o.BE, &CE = o.CE;

  // The eye depth decides which pixels are painted; the other five quantities are
  // only needed, and their gradients only computed, once a pixel is.
  Gradiente gPm, gFoc, gDf, gFh, gFv, gTono;
  bool gradientes = false;

  const lejanias& Z = *gZBuffer;
  const lejanias& F = *gFBuffer;
  const Paleta& paleta = *gPaleta;
  Imagen& picture = *gMundoGrafico;
  uint32_t* pixels = picture.Pixels().data();
  const int32_t ancho = picture.Width();
  const int32_t lado = gPanel.lado, ultimo = lado - 1;
  if (picture.Height() < lado || ancho < lado || Z.Ancho() < lado || Z.Alto() < lado || F.Ancho() < lado ||
      F.Alto() < lado) {
    return;
  }
  // A copy: the pixel stores could otherwise be taken to change it.
  const Rectangulo rect = gRectDib;

  // The row's work is split into short loops over its columns, each keeping few
  // extended values live (the x87 unit has eight registers; every other value is
  // stored and reloaded at each pixel). A value needed by two loops is computed again
  // from the same operands, so it is the same bit for bit.
  Columnas& cols = ColumnasDeLaFila(lado);
  RecorreTriangulo(t, [&](int32_t j, int32_t desde, int32_t hasta) {
    const extended dj = j - t.Av;
    const extended dz = A.dz + dj * gDz.porFila;
    const int32_t* zFila = Z.Fila(j);
    // The front surface: floor(depth) > stored exactly when depth >= stored + 1 (NaN is
    // skipped too); a depth equal to the stored one is painted.
    int32_t delante = 0;
    for (int32_t i = desde; i <= hasta; ++i) {
      const extended distancia = dz + (i - t.Ah) * gDz.porColumna;
      cols.i[delante] = i;
      delante += distancia < extended(zFila[i]) + 1;
    }
    if (delante == 0) return;
    if (!gradientes) {
      gPm = CalculaGradiente(t, A.pm, B.pm, C.pm);
      gFoc = CalculaGradiente(t, AE.foc, BE.foc, CE.foc);
      gDf = CalculaGradiente(t, AE.df, BE.df, CE.df);
      gFh = CalculaGradiente(t, AE.ptVirtual[1], BE.ptVirtual[1], CE.ptVirtual[1]);
      gFv = CalculaGradiente(t, AE.ptVirtual[2], BE.ptVirtual[2], CE.ptVirtual[2]);
      if constexpr (kCurvatura) {
        gTono = CalculaGradiente(t, tonos[t.orden[0]], tonos[t.orden[1]], tonos[t.orden[2]]);
      }
      gradientes = true;
    }
    const extended fh0 = AE.ptVirtual[1] + dj * gFh.porFila;
    const extended fv0 = AE.ptVirtual[2] + dj * gFv.porFila;
    // The place in the light's picture; only pixels whose place lies in it are painted.
    int32_t dentro = 0;
    for (int32_t k = 0; k < delante; ++k) {
      const int32_t i = cols.i[k];
      const extended di = i - t.Ah;
      const int32_t x = Piso(fh0 + di * gFh.porColumna), y = Piso(fv0 + di * gFv.porColumna);
      cols.i[dentro] = i;
      cols.x[dentro] = x;
      cols.y[dentro] = y;
      dentro += rect.Contiene(x, y);
    }
    // Lit when nothing stored lies more than about 1% nearer the light.
    const extended df = AE.df + dj * gDf.porFila;
    for (int32_t k = 0; k < dentro; ++k) {
      const extended di = cols.i[k] - t.Ah;
      cols.distFoco[k] = Piso(df + di * gDf.porColumna);
    }
    for (int32_t k = 0; k < dentro; ++k) {
      const extended di = cols.i[k] - t.Ah;
      const extended fh = fh0 + di * gFh.porColumna, fv = fv0 + di * gFv.porColumna;
      cols.iluminado[k] = LejaniaFoco(F, fh, fv, cols.x[k], cols.y[k], ultimo) > kReductor * cols.distFoco[k];
    }
    const extended pm = A.pm + dj * gPm.porFila;
    const extended foc = AE.foc + dj * gFoc.porFila;
    uint32_t* enFila = pixels + static_cast<size_t>(j) * static_cast<size_t>(ancho);
    if constexpr (kCurvatura) {
      const extended tono = tonos[t.orden[0]] + dj * gTono.porFila;
      for (int32_t k = 0; k < dentro; ++k) {
        const int32_t i = cols.i[k];
        const extended di = i - t.Ah;
        const bool iluminado = cols.iluminado[k];
        const uint8_t indice =
            IndiceColor(pm + di * gPm.porColumna, iluminado ? foc + di * gFoc.porColumna : 0, iluminado);
        enFila[i] = ColorCurvatura(indice, tono + di * gTono.porColumna);
      }
    } else {
      for (int32_t k = 0; k < dentro; ++k) {
        const int32_t i = cols.i[k];
        const extended di = i - t.Ah;
        const bool iluminado = cols.iluminado[k];
        // The light level counts only where the pixel is lit.
        enFila[i] =
            paleta[IndiceColor(pm + di * gPm.porColumna, iluminado ? foc + di * gFoc.porColumna : 0, iluminado)];
      }
    }
  }, filaMin, filaMax);
}

}  // namespace

void RellenaTrianguloPreparado(const TrianguloPlano& t, const Gradiente& gDz, const colocacion& c1,
                               const colocacion& c2, const colocacion& c3, const efimero& e1,
                               const efimero& e2, const efimero& e3, const extended* tonos,
                               int32_t filaMin, int32_t filaMax) {
  if (tonos != nullptr) {
    Rellena<true>(t, gDz, c1, c2, c3, e1, e2, e3, tonos, filaMin, filaMax);
  } else {
    Rellena<false>(t, gDz, c1, c2, c3, e1, e2, e3, nullptr, filaMin, filaMax);
  }
}

Relleno PreparaRelleno(int32_t id, const TrianguloPlano& t, const colocacion& c1, const colocacion& c2,
                       const colocacion& c3, const efimero& e1, const efimero& e2, const efimero& e3,
                       const extended* tonos) {
  const EnOrden o(t, c1, c2, c3, e1, e2, e3);
  const colocacion &A = o.A, &B = o.B, &C = o.C;
  const efimero &AE = o.AE, &BE = o.BE, &CE = o.CE;
  Relleno r;
  r.id = id;
  r.Ah = t.Ah;
  r.Av = t.Av;
  r.pm = A.pm;
  r.foc = AE.foc;
  r.df = AE.df;
  r.fh = AE.ptVirtual[1];
  r.fv = AE.ptVirtual[2];
  r.gPm = CalculaGradiente(t, A.pm, B.pm, C.pm);
  r.gFoc = CalculaGradiente(t, AE.foc, BE.foc, CE.foc);
  r.gDf = CalculaGradiente(t, AE.df, BE.df, CE.df);
  r.gFh = CalculaGradiente(t, AE.ptVirtual[1], BE.ptVirtual[1], CE.ptVirtual[1]);
  r.gFv = CalculaGradiente(t, AE.ptVirtual[2], BE.ptVirtual[2], CE.ptVirtual[2]);
  if (tonos != nullptr) {
    r.tono = tonos[t.orden[0]];
    r.gTono = CalculaGradiente(t, tonos[t.orden[0]], tonos[t.orden[1]], tonos[t.orden[2]]);
  }
  const int32_t ultimo = UltimoPixel();
  r.enDoblePm = PreparaPlanoDoble(r.pm, r.Ah, r.Av, r.gPm.porColumna, r.gPm.porFila, ultimo);
  r.enDobleFoc = PreparaPlanoDoble(r.foc, r.Ah, r.Av, r.gFoc.porColumna, r.gFoc.porFila, ultimo);
  r.enDobleDf = PreparaPlanoDoble(r.df, r.Ah, r.Av, r.gDf.porColumna, r.gDf.porFila, ultimo);
  r.enDobleFh = PreparaPlanoDoble(r.fh, r.Ah, r.Av, r.gFh.porColumna, r.gFh.porFila, ultimo);
  r.enDobleFv = PreparaPlanoDoble(r.fv, r.Ah, r.Av, r.gFv.porColumna, r.gFv.porFila, ultimo);
  return r;
}

Relleno PreparaRellenoSinLuz(int32_t id, const TrianguloPlano& t, const colocacion& c1, const colocacion& c2,
                             const colocacion& c3, const extended* tonos) {
  const colocacion* col[3] = {&c1, &c2, &c3};
  const colocacion &A = *col[t.orden[0]], &B = *col[t.orden[1]], &C = *col[t.orden[2]];
  Relleno r;
  r.id = id;
  r.Ah = t.Ah;
  r.Av = t.Av;
  r.pm = A.pm;
  r.gPm = CalculaGradiente(t, A.pm, B.pm, C.pm);
  if (tonos != nullptr) {
    r.tono = tonos[t.orden[0]];
    r.gTono = CalculaGradiente(t, tonos[t.orden[0]], tonos[t.orden[1]], tonos[t.orden[2]]);
  }
  r.enDoblePm = PreparaPlanoDoble(r.pm, r.Ah, r.Av, r.gPm.porColumna, r.gPm.porFila, UltimoPixel());
  return r;
}

namespace {

// The owner's row values in doubles, for the decisions of PixelEnDoble.
struct FilaDuenoDoble {
  FilaDoble pm, foc, df, fh, fv;
  bool valida = false;
};
inline FilaDuenoDoble FilaDuenoEnDoble(const Relleno& r, int32_t j) {
  FilaDuenoDoble f;
  f.pm = FilaDelPlano(r.enDoblePm, j);
  f.foc = FilaDelPlano(r.enDobleFoc, j);
  f.df = FilaDelPlano(r.enDobleDf, j);
  f.fh = FilaDelPlano(r.enDobleFh, j);
  f.fv = FilaDelPlano(r.enDobleFv, j);
  f.valida = f.pm.valida && f.foc.valida && f.df.valida && f.fh.valida && f.fv.valida;
  return f;
}

// The decisions of the owner's fill at column i, as in extended arithmetic, in doubles:
// the place (x, y) in the light's picture, then, when it lies in `rect`, whether the
// pixel is lit and its palette index. False when double leaves any of them open.
inline bool PixelEnDoble(const FilaDuenoDoble& f, const lejanias& F, const Rectangulo& rect, int32_t ultimo,
                         int32_t i, int32_t& x, int32_t& y, bool& iluminado, uint8_t& indice) {
  const double fh = ValorEnDoble(f.fh, i), fv = ValorEnDoble(f.fv, i);
  if (!PisoEnDoble(f.fh, fh, x) || !PisoEnDoble(f.fv, fv, y)) return false;
  if (!rect.Contiene(x, y)) return true;
  int32_t distFoco;
  if (!PisoEnDoble(f.df, ValorEnDoble(f.df, i), distFoco)) return false;
  // LejaniaFoco and the 1% tolerance. The elements and their differences are exact in
  // double; fh − x and fv − y lie within the places' bounds plus 2^−52 of the extended
  // ones (both in [0, 1)), so the plane lies within (cota_h + 2^−49)·|derecha| +
  // (cota_v + 2^−49)·|abajo| + 2^−49·|aqui| of the extended one, and 0.99·distFoco within
  // 2^−51·|distFoco|. The margin doubles the constant terms, which also covers the
  // rounding of the difference (|lejania| and |reducida| are within those sums) and of
  // the margin itself.
  const int32_t* fila = F.Fila(y);
  const int32_t enX = fila[x];
  const int32_t enDerecha = x < ultimo ? fila[x + 1] : enX;
  const int32_t enAbajo = y < ultimo ? F.Fila(y + 1)[x] : enX;
  const double aqui = enX, derecha = static_cast<double>(enDerecha) - aqui, abajo = static_cast<double>(enAbajo) - aqui;
  const double lejania = aqui + (fh - x) * derecha + (fv - y) * abajo;
  const double reducida = static_cast<double>(kReductor) * distFoco;
  const double margen = (f.fh.cota + 0x1p-48) * std::fabs(derecha) + (f.fv.cota + 0x1p-48) * std::fabs(abajo) +
                        0x1p-48 * std::fabs(aqui) + 0x1p-49 * std::fabs(static_cast<double>(distFoco));
  const double diferencia = lejania - reducida;
  if (diferencia > margen) {
    iluminado = true;
  } else if (diferencia < -margen) {
    iluminado = false;
  } else {
    return false;
  }
  // IndiceColor.
  int32_t b;
  if (!EnteraEnDoble(f.pm, ValorEnDoble(f.pm, i), b)) return false;
  int32_t luz = 0;
  if (iluminado && !EnteraEnDoble(f.foc, ValorEnDoble(f.foc, i), luz)) return false;
  indice = IndiceDeNiveles(b, luz);
  return true;
}

template <bool kCurvatura, bool kSinLuz>
bool PintaDuenos(const int32_t* duenos, int32_t ancho, const std::vector<Relleno>& rellenos, const int32_t* indice,
                 int32_t filaMin, int32_t filaMax) {
  const lejanias& F = *gFBuffer;
  const Paleta& paleta = *gPaleta;
  Imagen& picture = *gMundoGrafico;
  uint32_t* pixels = picture.Pixels().data();
  const int32_t anchoPicture = picture.Width();
  const int32_t lado = gPanel.lado, ultimo = lado - 1;
  // Where the fill of a triangle paints nothing, neither does this.
  const lejanias& Z = *gZBuffer;
  if (picture.Height() < lado || anchoPicture < lado || Z.Ancho() < lado || Z.Alto() < lado || ancho != Z.Ancho() ||
      (!kSinLuz && (F.Ancho() < lado || F.Alto() < lado))) {
    return true;
  }
  const Rectangulo rect = gRectDib;
  bool todos = true;
  const int32_t hasta = filaMax < ultimo ? filaMax : ultimo;
  for (int32_t j = filaMin < 1 ? 1 : filaMin; j <= hasta; ++j) {
    const int32_t* dFila = duenos + static_cast<size_t>(j) * static_cast<size_t>(ancho);
    uint32_t* enFila = pixels + static_cast<size_t>(j) * static_cast<size_t>(anchoPicture);
    // The row values of the owner of the run of pixels in hand, as its fill finds them:
    // in doubles at once, in extended arithmetic when a pixel first needs them.
    int32_t actual = kSinDueno;
    const Relleno* r = nullptr;
    FilaDuenoDoble enDoble;
    bool extendidosListos = false;
    extended pm = 0, foc = 0, df = 0, fh0 = 0, fv0 = 0, tono = 0;
    for (int32_t i = 1; i <= ultimo; ++i) {
      const int32_t id = dFila[i];
      if (id == kSinDueno) continue;
      if (id != actual) {
        r = &rellenos[static_cast<size_t>(indice[id])];
        actual = id;
        if constexpr (kSinLuz) {
          enDoble.pm = FilaDelPlano(r->enDoblePm, j);
        } else {
          enDoble = FilaDuenoEnDoble(*r, j);
        }
        extendidosListos = false;
        if constexpr (kCurvatura) tono = r->tono + (j - r->Av) * r->gTono.porFila;
      }
      uint8_t indiceColor;
      if constexpr (kSinLuz) {
        // The eye level alone, unlit.
        int32_t b;
        if (enDoble.pm.valida && EnteraEnDoble(enDoble.pm, ValorEnDoble(enDoble.pm, i), b)) {
          indiceColor = IndiceDeNiveles(b, 0);
        } else {
          if (!extendidosListos) {
            pm = r->pm + (j - r->Av) * r->gPm.porFila;
            extendidosListos = true;
          }
          indiceColor = IndiceColor(pm + (i - r->Ah) * r->gPm.porColumna, 0, false);
        }
      } else {
        int32_t x, y;
        bool iluminado;
        if (enDoble.valida && PixelEnDoble(enDoble, F, rect, ultimo, i, x, y, iluminado, indiceColor)) {
          if (!rect.Contiene(x, y)) {
            todos = false;
            continue;
          }
        } else {
          if (!extendidosListos) {
            const extended dj = j - r->Av;
            pm = r->pm + dj * r->gPm.porFila;
            foc = r->foc + dj * r->gFoc.porFila;
            df = r->df + dj * r->gDf.porFila;
            fh0 = r->fh + dj * r->gFh.porFila;
            fv0 = r->fv + dj * r->gFv.porFila;
            extendidosListos = true;
          }
          const extended di = i - r->Ah;
          const extended fh = fh0 + di * r->gFh.porColumna;
          const extended fv = fv0 + di * r->gFv.porColumna;
          x = Piso(fh);
          y = Piso(fv);
          if (!rect.Contiene(x, y)) {
            todos = false;
            continue;
          }
          const int32_t distFoco = Piso(df + di * r->gDf.porColumna);
          // Lit when nothing stored lies more than about 1% nearer the light.
          iluminado = LejaniaFoco(F, fh, fv, x, y, ultimo) > kReductor * distFoco;
          indiceColor =
              IndiceColor(pm + di * r->gPm.porColumna, iluminado ? foc + di * r->gFoc.porColumna : 0, iluminado);
        }
      }
      if constexpr (kCurvatura) {
        enFila[i] = ColorCurvatura(indiceColor, tono + (i - r->Ah) * r->gTono.porColumna);
      } else {
        enFila[i] = paleta[indiceColor];
      }
    }
  }
  return todos;
}

}  // namespace

bool PintaDesdeDuenos(const int32_t* duenos, int32_t ancho, const std::vector<Relleno>& rellenos,
                      const int32_t* indice, bool curvatura, bool sinLuz, int32_t filaMin, int32_t filaMax) {
  if (sinLuz) {
    return curvatura ? PintaDuenos<true, true>(duenos, ancho, rellenos, indice, filaMin, filaMax)
                     : PintaDuenos<false, true>(duenos, ancho, rellenos, indice, filaMin, filaMax);
  }
  return curvatura ? PintaDuenos<true, false>(duenos, ancho, rellenos, indice, filaMin, filaMax)
                   : PintaDuenos<false, false>(duenos, ancho, rellenos, indice, filaMin, filaMax);
}

}  // namespace ondivex
