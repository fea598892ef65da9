// Traces geodesics on arbitrary surfaces, as a drag and a click with the geodesics chosen
// do. Input: one byte picks the parameter rectangle and when Stop is pressed, one the
// start point and direction, the rest is up to three formula texts x, y, z separated by
// newlines (missing ones are u, v, 0). The surface is drawn as "Draw It" draws it; the
// tracing, in the perspective and the parameter panels, must end, give a finite length
// or −1, and draw nothing where it has no metric.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/global.h"
#include "core/raster_picture.h"
#include "core/window_link.h"
#include "geometry/geodesics.h"
#include "render/drawing_pass.h"
#include "fuzz_surface.h"

namespace {

using namespace ondivex;

const extended kRectangulos[][4] = {{0, 2 * pi, 0, 2 * pi}, {-1, 1, -1, 1}, {-1e-9L, 1e-9L, 0, 1e-9L},
                                    {-1e300L, 1e300L, -5, 5}, {0, 1, 1e4000L, 2e4000L}, {0, 2 * pi, -pi / 2, pi / 2}};
// Start points as fractions of the rectangle, and directions in the parameter plane.
const extended kInicios[][4] = {{0.5L, 0.5L, 1, 0}, {0.1L, 0.9L, 1, 1}, {0, 0, -1, 2}, {1, 0.5L, 0, 1},
                                {0.3L, 1, 1e-300L, 1}, {0.7L, 0.2L, 1e300L, -1e300L}, {0.5L, 0.5L, 0, 0}};

void Falla() { __builtin_trap(); }

// Presses Stop when the events run for the n-th time (0: never), and at every run after
// it when asked: a stop can come between steps or inside one (a long search).
class Parador : public WindowLink {
 public:
  void MiraAVer() override {
    ++veces;
    if (en != 0 && (veces == en || (siempre && veces > en))) parar = true;
  }
  int veces = 0;
  int en = 0;
  bool siempre = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (!CompilaFormulasDeEntrada(bytes, size)) return 0;

  FijaRectanguloDeEntrada(kRectangulos[bytes[0] % std::size(kRectangulos)]);
  static Parador parador;
  const int modoParada = bytes[0] / std::size(kRectangulos) % 4;
  parador = Parador();
  parador.en = modoParada == 3 ? 1 : modoParada;
  parador.siempre = modoParada == 3;
  SetWindowLink(&parador);
  DatosSuperficie& d = gDatos;
  d.nMalla = 10;
  DerivaMedidasParametricas(d);
  yaDibujado = false;
  if (!DibujaPerspectiva(false).empty()) return 0;
  yaDibujado = true;
  movible = false;
  elModo = ModoNormal;

  const extended* i = kInicios[bytes[1] % std::size(kInicios)];
  const vector2 p = Vec2(d.uMin + i[0] * (d.uMax - d.uMin), d.vMin + i[1] * (d.vMax - d.vMin));
  // Short branches and a low step limit keep each run brief; the paths are the same.
  gMaxPasosGeodesica = 400;
  static Imagen panel(kAnchura, kAltura), parametros(kAnchura, kAltura);
  panel.Draw(0, 0, *gMundoGrafico);
  parametros.Draw(0, 0, *gMundoGrafico);
  const extended largo = PintaGeodesica(panel, p, Vec2(i[2], i[3]), 0, nullptr, &parametros);
  if (!(largo == -1 || (largo >= 0 && std::isfinite(largo)))) Falla();
  if (largo == -1 && (panel.Pixels() != gMundoGrafico->Pixels() || parametros.Pixels() != gMundoGrafico->Pixels())) {
    Falla();
  }
  if (bytes[1] & 0x80) PintaAbanicoGeodesicas(panel, p, d.amplitud3D / 4, nullptr, &parametros);
  if (gCalculando || parar) Falla();
  return 0;
}
