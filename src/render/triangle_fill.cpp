#include "render/triangle_fill.h"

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
extended LejaniaFoco(const lejanias& F, extended fh, extended fv, int32_t x, int32_t y, int32_t ultimo) {
  const int32_t* fila = F.Fila(y);
  const extended aqui = fila[x];
  const extended derecha = x < ultimo ? fila[x + 1] : fila[x];
  const extended abajo = y < ultimo ? F.Fila(y + 1)[x] : fila[x];
  return aqui + (fh - x) * (derecha - aqui) + (fv - y) * (abajo - aqui);
}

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
  const colocacion* col[3] = {&c1, &c2, &c3};
  const efimero* efi[3] = {&e1, &e2, &e3};
  const colocacion& A = *col[t.orden[0]];
  const colocacion& B = *col[t.orden[1]];
  const colocacion& C = *col[t.orden[2]];
  const efimero& AE = *efi[t.orden[0]];
  const efimero& BE = *efi[t.orden[1]];
  const efimero& CE = *efi[t.orden[2]];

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

  RecorreTriangulo(t, [&](int32_t j, int32_t desde, int32_t hasta) {
    const extended dj = j - t.Av;
    const extended dz = A.dz + dj * gDz.porFila;
    extended pm = 0, foc = 0, df = 0, fh0 = 0, fv0 = 0, tono = 0;
    bool fila = false;  // the row values of the five are ready
    uint32_t* enFila = pixels + static_cast<size_t>(j) * static_cast<size_t>(ancho);
    const int32_t* zFila = Z.Fila(j);
    for (int32_t i = desde; i <= hasta; ++i) {
      const extended di = i - t.Ah;
      // Only the front surface: floor(depth) > stored exactly when depth >= stored + 1
      // (NaN is skipped too); a depth equal to the stored one is painted.
      const extended distancia = dz + di * gDz.porColumna;
      if (!(distancia < extended(zFila[i]) + 1)) continue;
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
      if (!fila) {
        pm = A.pm + dj * gPm.porFila;
        foc = AE.foc + dj * gFoc.porFila;
        df = AE.df + dj * gDf.porFila;
        fh0 = AE.ptVirtual[1] + dj * gFh.porFila;
        fv0 = AE.ptVirtual[2] + dj * gFv.porFila;
        if constexpr (kCurvatura) tono = tonos[t.orden[0]] + dj * gTono.porFila;
        fila = true;
      }
      const extended fh = fh0 + di * gFh.porColumna;
      const extended fv = fv0 + di * gFv.porColumna;
      const int32_t x = Piso(fh), y = Piso(fv);
      if (!rect.Contiene(x, y)) continue;
      const int32_t distFoco = Piso(df + di * gDf.porColumna);
      // Lit when nothing stored lies more than about 1% nearer the light.
      const bool iluminado = LejaniaFoco(F, fh, fv, x, y, ultimo) > kReductor * distFoco;
      const uint8_t indice = IndiceColor(pm + di * gPm.porColumna, foc + di * gFoc.porColumna, iluminado);
      if constexpr (kCurvatura) {
        enFila[i] = ColorCurvatura(indice, tono + di * gTono.porColumna);
      } else {
        enFila[i] = paleta[indice];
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

}  // namespace ondivex
