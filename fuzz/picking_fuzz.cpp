// Picks the surface point under a pixel of the perspective panel on arbitrary surfaces,
// as a move of the pointer does. Input: one byte picks the parameter rectangle, one the
// pixel (on a 16 × 16 grid of the panel), the rest is up to three formula texts x, y, z
// separated by newlines (missing ones are u, v, 0). A point found must be a finite
// point of the domain whose image is the answer and lies in front of the drawn surface,
// and no pick may cost more than its bound of surface evaluations.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/global.h"
#include "formula/evaluator.h"
#include "geometry/eye_visibility.h"
#include "geometry/picking.h"
#include "render/depth_buffer.h"
#include "render/drawing_pass.h"
#include "fuzz_surface.h"

namespace {

using namespace ondivex;

const extended kRectangulos[][4] = {{0, 2 * pi, 0, 2 * pi}, {-1, 1, -1, 1}, {-1e-9L, 1e-9L, 0, 1e-9L},
                                    {-1e300L, 1e300L, -5, 5}, {0, 1, 1e4000L, 2e4000L}, {0, 2 * pi, -pi / 2, pi / 2}};

void Falla() { __builtin_trap(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (!CompilaFormulasDeEntrada(bytes, size)) return 0;

  FijaRectanguloDeEntrada(kRectangulos[bytes[0] % std::size(kRectangulos)]);
  DatosSuperficie& d = gDatos;
  d.nMalla = 10;
  DerivaMedidasParametricas(d);
  yaDibujado = false;
  if (!DibujaPerspectiva(false).empty()) return 0;
  yaDibujado = true;

  const Punto pixel{11 + 22 * (bytes[1] % 16), 11 + 22 * (bytes[1] / 16)};
  vector2 param;
  vector pos;
  const uint64_t antes = gEvaluacionesSuperficie;
  const bool hay = PuntoPicado(pixel, param, pos);
  if (gEvaluacionesSuperficie - antes > kEvaluacionesPorPicado + 1000) Falla();
  if (!hay) return 0;
  if (!(d.uMin <= param[1] && param[1] <= d.uMax && d.vMin <= param[2] && param[2] <= d.vMax)) Falla();
  if (!(pos == laF2Par(param))) Falla();
  if (!(ProfundidadDesdeOjo(pos) < (*gZBuffer)[pixel.x][pixel.y])) Falla();
  return 0;
}
