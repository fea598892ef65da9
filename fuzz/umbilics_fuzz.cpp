// Searches arbitrary surfaces for umbilics and draws their marks in the flat panels.
// Input: one byte picks the density, one the parameter rectangle, the rest is up to
// three formula texts x, y, z separated by newlines (missing ones are u, v, 0). The
// search must end, and every umbilic it gives must lie in the domain on a point the
// formulas can give, with a finite curvature.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/global.h"
#include "core/raster_picture.h"
#include "geometry/umbilics.h"
#include "view/framing.h"
#include "view/vector_ops.h"
#include "fuzz_surface.h"

namespace {

using namespace ondivex;

const int32_t kDensidades[] = {10, 17, 30, 50};
const extended kRectangulos[][4] = {{0, 2 * pi, 0, 2 * pi}, {-1, 1, -1, 1}, {-1e-9L, 1e-9L, 0, 1e-9L},
                                    {-1e300L, 1e300L, -5, 5}, {0, 1, 1e4000L, 2e4000L}, {0, 2 * pi, -pi / 2, pi / 2}};

void Falla() { __builtin_trap(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (!CompilaFormulasDeEntrada(bytes, size)) return 0;

  FijaRectanguloDeEntrada(kRectangulos[bytes[1] % std::size(kRectangulos)]);
  DatosSuperficie& d = gDatos;
  d.nMalla = kDensidades[bytes[0] % std::size(kDensidades)];
  DerivaMedidasParametricas(d);
  // The figure's size sets the tolerances; a figure the framing refuses keeps the
  // ordinary ones, as in the probe.
  CentraFigura();

  if (!CalculaUmbilicos()) return 0;
  for (const Umbilico& u : gUmbilicos.puntos) {
    if (!(u.lugar[1] >= d.uMin && u.lugar[1] <= d.uMax && u.lugar[2] >= d.vMin && u.lugar[2] <= d.vMax)) Falla();
    if (!EsPuntoDibujable(u.punto) || !std::isfinite(u.K)) Falla();
  }
  if (gUmbilicos.region == RegionUmbilical::Toda && !gUmbilicos.puntos.empty()) Falla();

  yaDibujado = true;
  gJoyStick.vectores[6] = Vec3(30, 0, 0);
  gJoyStick.vectores[7] = Vec3(0, 30, 0);
  gJoyStick.origen = Vec2(176, 152);
  static Imagen param(kAnchura, kAltura), proy(kAnchura + 1, kAlturaMenor);
  DibujaUmbilicosEn2D(param, proy);
  return 0;
}
