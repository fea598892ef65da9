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
#include "formula/compiler.h"
#include "geometry/umbilics.h"
#include "view/framing.h"
#include "view/vector_ops.h"

namespace {

using namespace ondivex;

const int32_t kDensidades[] = {10, 17, 30, 50};
const extended kRectangulos[][4] = {{0, 2 * pi, 0, 2 * pi}, {-1, 1, -1, 1}, {-1e-9L, 1e-9L, 0, 1e-9L},
                                    {-1e300L, 1e300L, -5, 5}, {0, 1, 1e4000L, 2e4000L}, {0, 2 * pi, -pi / 2, pi / 2}};

void Falla() { __builtin_trap(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 2 || size > 1024) return 0;
  static const bool listo = Inicializa();
  if (!listo) return 0;
  std::string textos[3] = {"u", "v", "0"};
  const std::string resto(reinterpret_cast<const char*>(bytes) + 2, size - 2);
  size_t desde = 0;
  for (int k = 0; k < 3 && desde <= resto.size(); ++k) {
    const size_t hasta = std::min(resto.find('\n', desde), resto.size());
    if (hasta > desde) textos[k] = resto.substr(desde, hasta - desde);
    desde = hasta + 1;
  }
  FunctionAsArray* formulas[3] = {&gOperador1, &gOperador2, &gOperador3};
  for (int k = 0; k < 3; ++k)
    if (!BuildFunctionAsArray(textos[k], "uv", *formulas[k]).empty()) return 0;

  const extended* r = kRectangulos[bytes[1] % std::size(kRectangulos)];
  DatosSuperficie& d = gDatos;
  d.uMin = r[0];
  d.uMax = r[1];
  d.vMin = r[2];
  d.vMax = r[3];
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
