#include "render/drawing_pass.h"

#include <array>
#include <atomic>
#include <vector>

#include "core/bands.h"
#include "core/global.h"
#include "core/panel_size.h"
#include "core/raster_picture.h"
#include "core/resource_texts.h"
#include "core/window_link.h"
#include "render/curvature_colors.h"
#include "render/depth_buffer.h"
#include "render/lighting.h"
#include "render/sampling.h"
#include "render/triangle_fill.h"
#include "view/framing.h"

namespace ondivex {

namespace {

// The Relleno of every triangle the last eye scan reached, and where each is.
std::vector<Relleno> gRellenos;
std::array<int32_t, IdTriangulo(kMaxMalla, kMaxMalla, 1) + 1> gIndiceRellenos{};

}  // namespace

bool PintaPorDuenos(bool sinLuz) {
  const int32_t* duenos = DuenosDelOjo();
  if (duenos == nullptr) return false;
  const depositoCol& N = *gColocaciones;
  const depositoEfim& E = *gEfimeros;
  const int32_t n = MallaEnUso();
  const bool curvatura = gColoresCurvatura;
  gRellenos.clear();
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t j = 1; j <= n; ++j) {
      if (!NodoDibujable(i, j) || !NodoDibujable(i - 1, j - 1)) continue;
      for (int k = 0; k < 2; ++k) {
        const int32_t ic = k == 0 ? i - 1 : i, jc = k == 0 ? j : j - 1;
        if (!NodoDibujable(ic, jc) || !TrianguloAlcanzado(i, j, k)) continue;
        const extended tonos[3] = {curvatura ? TonoDeNodo(i, j) : 0, curvatura ? TonoDeNodo(i - 1, j - 1) : 0,
                                   curvatura ? TonoDeNodo(ic, jc) : 0};
        TrianguloPlano t;
        Gradiente gDz;
        TrianguloOjo(i, j, k, t, gDz);
        const int32_t id = IdTriangulo(i, j, k);
        gIndiceRellenos[static_cast<size_t>(id)] = static_cast<int32_t>(gRellenos.size());
        gRellenos.push_back(sinLuz ? PreparaRellenoSinLuz(id, t, N[i][j], N[i - 1][j - 1], N[ic][jc],
                                                          curvatura ? tonos : nullptr)
                                   : PreparaRelleno(id, t, N[i][j], N[i - 1][j - 1], N[ic][jc], E[i][j],
                                                    E[i - 1][j - 1], E[ic][jc], curvatura ? tonos : nullptr));
      }
    }
  }
  std::atomic<bool> todos{true};
  PorBandas(UltimoPixel(), [&](int32_t filaMin, int32_t filaMax) {
    if (!PintaDesdeDuenos(duenos, gZBuffer->Ancho(), gRellenos, gIndiceRellenos.data(), curvatura, sinLuz, filaMin,
                          filaMax)) {
      todos.store(false, std::memory_order_relaxed);
    }
  });
  return todos.load();
}

bool DibujaSuperficie() {
  if (PintaPorDuenos(false)) return true;
  const depositoCol& N = *gColocaciones;
  const depositoEfim& E = *gEfimeros;
  const int32_t n = MallaEnUso();
  const bool curvatura = gColoresCurvatura;
  // Bands of rows on the machine's cores: a pixel is painted by the same triangles in
  // the same order, with the same arithmetic, whichever band holds it, and a band
  // writes only its own rows of the picture (both depth buffers are only read).
  PorBandas(UltimoPixel(), [&](int32_t filaMin, int32_t filaMax) {
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t j = 1; j <= n; ++j) {
      if (!NodoDibujable(i, j) || !NodoDibujable(i - 1, j - 1)) continue;
      // The curvature tones of the triangles' nodes, in the same order as the nodes.
      const extended tonos0[3] = {curvatura ? TonoDeNodo(i, j) : 0, curvatura ? TonoDeNodo(i - 1, j - 1) : 0,
                                  curvatura ? TonoDeNodo(i - 1, j) : 0};
      const extended tonos1[3] = {tonos0[0], tonos0[1], curvatura ? TonoDeNodo(i, j - 1) : 0};
      // (N[i][j], N[i−1][j−1], N[i−1][j]), then (N[i][j], N[i−1][j−1], N[i][j−1]).
      // A triangle the eye buffer found behind the surface everywhere paints nothing.
      // Its sorted vertices and eye depth plane come from the eye buffer's scan.
      TrianguloPlano t;
      Gradiente gDz;
      if (NodoDibujable(i - 1, j) && TrianguloAlcanzado(i, j, 0)) {
        TrianguloOjo(i, j, 0, t, gDz);
        RellenaTrianguloPreparado(t, gDz, N[i][j], N[i - 1][j - 1], N[i - 1][j], E[i][j], E[i - 1][j - 1],
                                  E[i - 1][j], curvatura ? tonos0 : nullptr, filaMin, filaMax);
      }
      if (NodoDibujable(i, j - 1) && TrianguloAlcanzado(i, j, 1)) {
        TrianguloOjo(i, j, 1, t, gDz);
        RellenaTrianguloPreparado(t, gDz, N[i][j], N[i - 1][j - 1], N[i][j - 1], E[i][j], E[i - 1][j - 1],
                                  E[i][j - 1], curvatura ? tonos1 : nullptr, filaMin, filaMax);
      }
    }
  }
  });
  return true;
}

std::string DibujaPerspectiva(bool yaParametrosProy) {
  if (!gAlmacenesListos) return "";
  // The framing comes first so that a refused figure leaves the picture as it was.
  if (yaParametrosProy) {
    EnmarcarDesdeFoco();
    FijaEscalasDistancias();
  } else if (!CentraFigura()) {
    return MotivoDelRechazo();
  }
  FijaMarco();
  PasadaSinEncuadre();
  return "";
}

void PasadaSinEncuadre() {
  gMundoGrafico->FillRect(gRectDib);
  CalculaZBuffer(false);
  CalculaFBuffer();
  CalculaColores();
  if (gColoresCurvatura) PreparaColoresCurvatura();
  DibujaSuperficie();
}

void PreparaColoresCurvatura() {
  Aviso().Informa(TextoEscalaCurvatura(CalculaCurvaturasDeLaRed()));
}

void RepintaSuperficie() {
  if (!gAlmacenesListos) return;
  gMundoGrafico->FillRect(gRectDib);
  if (gColoresCurvatura) PreparaColoresCurvatura();
  DibujaSuperficie();
}

}  // namespace ondivex
