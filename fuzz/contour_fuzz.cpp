// Traces the apparent contour of arbitrary surfaces, their parabolic lines and the
// contour's cusps and inflections, and draws them in the flat panels.
// Input: one byte picks the projection vector, one the parameter rectangle, the rest is
// up to three formula texts x, y, z separated by newlines (missing ones are u, v, 0).
// The tracings must end, stay inside their stores and leave well-formed lists of finite
// points in the rectangle (cut steps may end a hair outside); the singular points must be
// finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "contour/contour_singularities.h"
#include "contour/display.h"
#include "contour/parabolic_lines.h"
#include "contour/tracer.h"
#include "core/global.h"
#include "core/raster_picture.h"
#include "fuzz_surface.h"

namespace {

using namespace ondivex;

const vector kDirecciones[] = {Vec3(0, 0, 1), Vec3(1, 1, 1),    Vec3(0, 0, -1),   Vec3(1, 0, 0),
                               Vec3(1e-300L, 0, 1e300L), Vec3(3, -2, 0.5L), Vec3(1e4000L, 1, 0)};
const extended kRectangulos[][4] = {{0, 2 * pi, 0, 2 * pi}, {-1, 1, -1, 1}, {-1e-9L, 1e-9L, 0, 1e-9L},
                                    {-1e300L, 1e300L, -5, 5}, {0, 1, 1e4000L, 2e4000L},
                                    {0, 2 * pi * 1e-7L, 0, 2 * pi}, {-3, 3, 0, 2e-5L}};

void Falla() { __builtin_trap(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (!CompilaFormulasDeEntrada(bytes, size)) return 0;

  FijaRectanguloDeEntrada(kRectangulos[bytes[1] % std::size(kRectangulos)]);
  DatosSuperficie& d = gDatos;
  DerivaMedidasParametricas(d);
  gJoyStick.vectores[1] = kDirecciones[bytes[0] % std::size(kDirecciones)];

  CalculaProyecciones();
  const ContParam& nodos = *gContParam;
  const int32_t n = nodos[0].claveNodo;
  if (n < 0 || n > kMaxNodos || n == 1) Falla();
  if (n > 0 && (numNodos != n - 1 || nodos[1].claveNodo != 1 || nodos[n].claveNodo != 0)) Falla();
  for (int32_t i = 1; i <= n; ++i)
    if (nodos[i].claveNodo != 0 && nodos[i].claveNodo != 1) Falla();

  yaDibujado = true;
  gJoyStick.vectores[6] = Vec3(30, 0, 0);
  gJoyStick.vectores[7] = Vec3(0, 30, 0);
  gJoyStick.origen = Vec2(176, 152);

  CalculaSingularidades();
  for (const PuntoSingular& s : Singularidades())
    if (!std::isfinite(s.lugar2[1]) || !std::isfinite(s.lugar2[2])) Falla();
  if (!TrazaLineasParabolicas()) return 0;
  const ContParam& lineas = LineasParabolicas();
  const int32_t m = lineas[0].claveNodo;
  if (m < 0 || m == 1 || m >= static_cast<int32_t>(lineas.size())) Falla();
  if (m > 0 && (NumeroDeNodosParabolicos() != m - 1 || lineas[1].claveNodo != 1)) Falla();
  for (int32_t i = 1; i <= m; ++i)
    if (!std::isfinite(lineas[i].lugar2[1]) || !std::isfinite(lineas[i].lugar2[2])) Falla();
  if (numNodos != (n > 0 ? n - 1 : 0)) Falla();  // the contour's list is left as it was

  gVerParabolicas = gVerSingularidades = true;
  static Imagen param(kAnchura, kAltura), proy(kAnchura + 1, kAlturaMenor);
  ProyectaContornoEn2D(param, proy, true);
  gVerParabolicas = gVerSingularidades = false;
  return 0;
}
