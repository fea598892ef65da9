#include "orient/drag_preview.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/numeric.h"
#include "core/panel_size.h"
#include "core/raster_picture.h"
#include "render/curvature_colors.h"
#include "render/depth_buffer.h"
#include "render/drawing_pass.h"
#include "render/lighting.h"
#include "render/sampling.h"
#include "render/scan_conversion.h"
#include "view/framing.h"
#include "view/trackball.h"
#include "view/vector_ops.h"

namespace ondivex {

namespace {

constexpr extended kRadioEsfera = 0.175L;   // squared sphere radius per squared box diagonal
constexpr extended kPasoZoom = 500;         // pixels of vertical travel per unit of scale
constexpr extended kZoomMinimo = 1, kZoomMaximo = 10000;
constexpr extended kNivelPrevia = 80;       // eye levels −80..80 stay inside both ramps
constexpr int32_t kNormalIndefinida = 40;
constexpr int32_t kLejaniaPrevia = std::numeric_limits<int32_t>::max();

// The distances from `p` to the box [cabo, rabo] (0 inside) and to its farthest corner.
void DistanciasACaja(const vector& p, extended& minima, extended& maxima) {
  const DatosSuperficie& g = gDatos;
  extended sumaMin = 0, sumaMax = 0;
  for (int k = 1; k <= 3; ++k) {
    if (g.cabo[k] > p[k]) {
      sumaMin += (p[k] - g.cabo[k]) * (p[k] - g.cabo[k]);
    } else if (g.rabo[k] < p[k]) {
      sumaMin += (p[k] - g.rabo[k]) * (p[k] - g.rabo[k]);
    }
    const extended aCabo = std::fabs(p[k] - g.cabo[k]);
    const extended aRabo = std::fabs(p[k] - g.rabo[k]);
    const extended mayor = aCabo > aRabo ? aCabo : aRabo;
    sumaMax += mayor * mayor;
  }
  minima = std::sqrt(sumaMin);
  maxima = std::sqrt(sumaMax);
}

// The colours of the pixels of one sorted triangle A, B, C: the planes of the eye level
// (and of the curvature tone, when `tonos` gives the tones of the input nodes) are found
// at the triangle's first painted pixel, and each row's start at its first painted pixel,
// so that hidden triangles and rows cost nothing.
class ColoresDeTriangulo {
 public:
  ColoresDeTriangulo(const TrianguloPlano& t, const colocacion& A, const colocacion& B, const colocacion& C,
                     const extended* tonos)
      : t_(t), A_(A), B_(B), C_(C), tonos_(tonos), paleta_(*gPaleta) {}

  // Starts row j.
  void Fila(extended dj) {
    dj_ = dj;
    fila_ = false;
  }
  // The colour at column offset di (column − A.h) of the current row.
  uint32_t Color(extended di) {
    if (!plano_) {
      gPm_ = CalculaGradiente(t_, A_.pm, B_.pm, C_.pm);
      if (tonos_ != nullptr) {
        gTono_ = CalculaGradiente(t_, tonos_[t_.orden[0]], tonos_[t_.orden[1]], tonos_[t_.orden[2]]);
      }
      plano_ = true;
    }
    if (!fila_) {
      pm_ = A_.pm + dj_ * gPm_.porFila;
      if (tonos_ != nullptr) tono_ = tonos_[t_.orden[0]] + dj_ * gTono_.porFila;
      fila_ = true;
    }
    const uint8_t indice = IndiceColor(pm_ + di * gPm_.porColumna, 0, false);
    return tonos_ != nullptr ? ColorCurvatura(indice, tono_ + di * gTono_.porColumna) : paleta_[indice];
  }

 private:
  const TrianguloPlano& t_;
  const colocacion &A_, &B_, &C_;
  const extended* tonos_;
  const Paleta& paleta_;
  Gradiente gPm_, gTono_;
  bool plano_ = false, fila_ = false;
  extended dj_ = 0, pm_ = 0, tono_ = 0;
};

// Paints the pixels of the sorted triangle `t` (eye depth plane gDz) that the eye
// buffer shows as front surface, from the eye levels of its nodes c1..c3 (input order),
// in curvature colours when their tones are given.
void PintaPreparado(const TrianguloPlano& t, const Gradiente& gDz, const colocacion& c1,
                    const colocacion& c2, const colocacion& c3, const extended* tonos = nullptr) {
  const colocacion* col[3] = {&c1, &c2, &c3};
  const colocacion& A = *col[t.orden[0]];
  const colocacion& B = *col[t.orden[1]];
  const colocacion& C = *col[t.orden[2]];
  ColoresDeTriangulo colores(t, A, B, C, tonos);

  const lejanias& Z = *gZBuffer;
  Imagen& picture = *gMundoGrafico;
  if (picture.Height() < gPanel.lado || picture.Width() < gPanel.lado || Z.Ancho() < gPanel.lado ||
      Z.Alto() < gPanel.lado) {
    return;
  }
  uint32_t* pixels = picture.Pixels().data();
  const size_t ancho = static_cast<size_t>(picture.Width());

  RecorreTriangulo(t, [&](int32_t j, int32_t desde, int32_t hasta) {
    const extended dj = j - t.Av;
    const extended dz = A.dz + dj * gDz.porFila;
    colores.Fila(dj);
    uint32_t* enFila = pixels + static_cast<size_t>(j) * ancho;
    const int32_t* zFila = Z.Fila(j);
    for (int32_t i = desde; i <= hasta; ++i) {
      const extended di = i - t.Ah;
      // floor(depth) <= stored exactly when depth < stored + 1; NaN is skipped.
      const extended distancia = dz + di * gDz.porColumna;
      if (!(distancia < extended(zFila[i]) + 1)) continue;
      enFila[i] = colores.Color(di);
    }
  });
}

// The normal ph × pv of every node and its length, kept from the sampling they were
// computed for (gMuestreos), since they do not change with the camera.
struct Normal {
  vector normal;
  extended aux = 0;
};
std::array<std::array<Normal, kMaxMalla + 1>, kMaxMalla + 1> gNormales{};
uint64_t gMuestreoNormales = ~uint64_t{0};
int32_t gMallaNormales = -1;

// The eye level of a node at `pos` with normal `n`: the integer part of 80·cos(normal,
// eye direction), 40 where there is no normal.
int32_t NivelOjo(const vector& pos, const Normal& n) {
  // A pinched point, or a node next to one the formulas could not give, has no normal.
  // |ph × pv| grows with the square of the figure's size.
  if (!(n.aux > 1e-9L * gDatos.escala3D * gDatos.escala3D) || !EsFinito(n.aux)) return kNormalIndefinida;
  const vector haciaOjo = gDatos.mira - pos;
  const vector ray = haciaOjo / Length(haciaOjo);
  const extended luz = kNivelPrevia * (ProdEsc(ray, n.normal) / n.aux);
  return EsFinito(luz) ? Trunca(luz) : kNormalIndefinida;
}

}  // namespace

namespace previa {

bool VectorUnitarioSenalado(Punto sitio, vector& elVector) {
  const DatosSuperficie& g = gDatos;
  const vector alCentro = g.mira - g.centro;
  EsferaVirtual esfera;
  esfera.dCuad = Dot(alCentro, alCentro);
  esfera.d = std::sqrt(esfera.dCuad);
  const vector diagonal = g.rabo - g.cabo;
  esfera.radio2 = kRadioEsfera * Dot(diagonal, diagonal);
  esfera.c0abs = std::fabs(g.c0);
  esfera.c0cuad = esfera.c0abs * esfera.c0abs;
  return PuntoDeLaEsfera(esfera, sitio, elVector);
}

void FijaEscalasDistancias() {
  DatosSuperficie& g = gDatos;
  extended maxDistanciaZ = 0;
  DistanciasACaja(g.mira, g.minDistanciaZ, maxDistanciaZ);
  g.minDistanciaZ *= 0.9L;
  g.escaladorZ = 25000 / (maxDistanciaZ - g.minDistanciaZ);
  expansorZ = kExpansor * g.escaladorZ;
}

void InicializaZBufferAMaxInt() {
  OlvidaDuenos();
  gZBuffer->Llena(kLejaniaPrevia);
}

void ColocaNodos(bool remuestrea) {
  if (remuestrea) {
    CalculaLugaryDistancias(true);
    return;
  }
  // The same mapping and depth, in the same operations, as the sampling.
  const DatosSuperficie& g = gDatos;
  const int32_t n = MallaEnUso();
  depositoCol& nodos = *gColocaciones;
  const vector mira = g.mira, nPant = g.nPant, hPant = g.hPant, vPant = g.vPant;
  const extended c0 = g.c0, c1 = g.c1, c2 = g.c2, c3 = g.c3, qh = g.qh, qv = g.qv;
  const extended minDistanciaZ = g.minDistanciaZ, escalaZ = expansorZ;
  for (int32_t i = 0; i <= n; ++i) {
    for (int32_t j = 0; j <= n; ++j) {
      colocacion& nodo = nodos[i][j];
      const vector& p = nodo.pos;
      nodo.lugar = ProyeccionDesde(p, nPant, hPant, vPant, c0, c1, c2, c3, qh, qv);
      nodo.dz = Piso((Length(mira - p) - minDistanciaZ) * escalaZ);
    }
  }
}

void CalculaZBufferLocal(bool remuestrea) {
  gId = tresBytes{{1, 2, 3}};
  expansorZ = kExpansor * gDatos.escaladorZ;
  InicializaZBufferAMaxInt();
  ColocaNodos(remuestrea);
  EscribeRedOjo();
}

void AssignCol(int32_t i, int32_t j, const vector& pos, const vector& ph, const vector& pv) {
  Normal& guardada = gNormales[i][j];
  guardada.normal = ProdVect(ph, pv);
  guardada.aux = Length(guardada.normal);
  (*gColocaciones)[i][j].pm = NivelOjo(pos, guardada);
}

void CalculaColores() {
  const int32_t n = MallaEnUso();
  if (gMuestreoNormales == gMuestreos && gMallaNormales == n) {
    // The differences, hence the normals, do not depend on the camera.
    depositoCol& N = *gColocaciones;
    for (int32_t i = 0; i <= n; ++i) {
      for (int32_t j = 0; j <= n; ++j) N[i][j].pm = NivelOjo(N[i][j].pos, gNormales[i][j]);
    }
    return;
  }
  CalculaColoresCon(AssignCol);
  gMuestreoNormales = gMuestreos;
  gMallaNormales = n;
}

void RellenaTriangulo(const triangCol& triCol) {
  TrianguloPlano t;
  if (!PreparaTriangulo(triCol[1].lugar, triCol[2].lugar, triCol[3].lugar, t)) return;
  const colocacion* col[3] = {&triCol[1], &triCol[2], &triCol[3]};
  const Gradiente gDz = CalculaGradiente(t, col[t.orden[0]]->dz, col[t.orden[1]]->dz, col[t.orden[2]]->dz);
  PintaPreparado(t, gDz, triCol[1], triCol[2], triCol[3]);
}

void DibujaSuperficieSinSombras() {
  const depositoCol& N = *gColocaciones;
  const int32_t n = MallaEnUso();
  const bool curvatura = gColoresCurvatura;
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t j = 1; j <= n; ++j) {
      // In curvature colours, the tones the last full pass gave the nodes.
      const extended tonos0[3] = {curvatura ? TonoDeNodo(i, j) : 0, curvatura ? TonoDeNodo(i - 1, j - 1) : 0,
                                  curvatura ? TonoDeNodo(i - 1, j) : 0};
      const extended tonos1[3] = {tonos0[0], tonos0[1], curvatura ? TonoDeNodo(i, j - 1) : 0};
      // (N[i][j], N[i−1][j−1], N[i−1][j]), then (N[i][j], N[i−1][j−1], N[i][j−1]);
      // a triangle the eye buffer's scan found hidden everywhere paints nothing, and
      // one it reached is taken sorted, with its depth plane, from that scan.
      TrianguloPlano t;
      Gradiente gDz;
      if (TrianguloAlcanzado(i, j, 0)) {
        TrianguloOjo(i, j, 0, t, gDz);
        PintaPreparado(t, gDz, N[i][j], N[i - 1][j - 1], N[i - 1][j], curvatura ? tonos0 : nullptr);
      }
      if (TrianguloAlcanzado(i, j, 1)) {
        TrianguloOjo(i, j, 1, t, gDz);
        PintaPreparado(t, gDz, N[i][j], N[i - 1][j - 1], N[i][j - 1], curvatura ? tonos1 : nullptr);
      }
    }
  }
}

void DibujaVistaPrevia(bool remuestrea) {
  FijaEscalasDistancias();
  gId = tresBytes{{1, 2, 3}};
  expansorZ = kExpansor * gDatos.escaladorZ;
  InicializaZBufferAMaxInt();
  ColocaNodos(remuestrea);
  CalculaColores();
  gMundoGrafico->FillRect(gRectDib);
  // The eye buffer's scan finds each pixel's last painter; each pixel is then painted
  // once, by it, which is the picture of painting every triangle in net order.
  EscribeRedOjo();
  if (!PintaPorDuenos(true)) DibujaSuperficieSinSombras();
}

}  // namespace previa

void MueveSuperficie(Punto elPuntoAnterior, Punto elActual, EstadoTeclas Shift) {
  if (!gAlmacenesListos) return;
  DatosSuperficie& g = gDatos;
  sucia = true;
  if (Shift.ctrl) {
    // Pan: the picture moves exactly with the pointer.
    g.qh += elPuntoAnterior.x - elActual.x;
    g.qv += elPuntoAnterior.y - elActual.y;
  } else if (Shift.shift) {
    // Zoom: moving up enlarges. A step of kPasoZoom pixels or more downwards would
    // give a scale of zero or below and collapse or flip the picture: it is ignored.
    const extended c0abs = std::fabs(g.c0);
    const extended escala = extended(elPuntoAnterior.y - elActual.y) / LargoDeDisposicion(kPasoZoom) + 1;
    if (escala > 0 && (c0abs > LargoDeDisposicion(kZoomMinimo) || escala > 1) &&
        (c0abs < LargoDeDisposicion(kZoomMaximo) || escala < 1)) {
      g.c0 = g.c0 * escala;
    }
  } else {
    vector e1, e2;
    if (previa::VectorUnitarioSenalado(elPuntoAnterior, e1) && previa::VectorUnitarioSenalado(elActual, e2)) {
      // Opposite sphere points leave the bisector undefined: the step does not turn.
      const vector alCentro = g.mira - g.centro;
      GiraMarcoEntre(e1, e2, std::sqrt(Dot(alCentro, alCentro)));
    }
  }
  previa::DibujaVistaPrevia(false);
}

}  // namespace ondivex
