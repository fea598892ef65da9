#include "contour/parabolic_lines.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "contour/display.h"
#include "contour/tracer.h"
#include "core/numeric.h"
#include "core/panel_size.h"
#include "core/resource_texts.h"
#include "geometry/fundamental_forms.h"

namespace ondivex {

bool gVerParabolicas = false;

namespace {

// |scaled eg − f²| below this is a zero: on a torus of ordinary size the line is then
// found to better than 1e-9 in the parameters, far above the rounding of the
// differences (about 1e-11 at the forms' steps).
constexpr extended kCeroParabolico = 1e-9L;

ContParam lineas;
int32_t numLineas = 0;
bool trazadas = false;
// Search cells where K vanishes throughout, of the 400, at the last tracing.
int32_t celdasPlanas = 0;

bool CeroParabolico(extended f, extended) { return std::fabs(f) < kCeroParabolico; }
bool SingularParabolico(extended medida) { return !(medida > 0); }
extended EscalaGradienteParabolica() { return 1; }

}  // namespace

extended ValorParabolico(const vector2& p, extended& medida) {
  extended E, F, G, e, f, g;
  vector x, xu, xv;
  medida = 0;
  if (!CalculaEFGefg(p, PuntoDeSuperficie, E, F, G, e, f, g, x, xu, xv)) return NAN;
  // e, f, g grow with the figure's size and shrink with the squares of the intervals'
  // widths: the product is measured against those.
  const DatosSuperficie& d = gDatos;
  const extended escalaUV = d.escalaU * d.escalaV;
  const extended valor = (e * g - f * f) * (escalaUV / d.escala3D) * (escalaUV / d.escala3D);
  if (!EsFinito(valor)) return NAN;
  medida = 1;
  return valor;
}

const ConjuntoCero kConjuntoParabolico = {ValorParabolico, CeroParabolico, SingularParabolico,
                                          EscalaGradienteParabolica};

bool TrazaLineasParabolicas() {
  OlvidaLineasParabolicas();
  try {
    lineas.resize(static_cast<size_t>(CapacidadNodos()) + 1);
  } catch (const std::bad_alloc&) {
    lineas = ContParam();
    return false;
  }
  celdasPlanas = TrazaConjuntoCero(kConjuntoParabolico, lineas, numLineas);
  trazadas = true;
  return true;
}

void OlvidaLineasParabolicas() {
  numLineas = 0;
  celdasPlanas = 0;
  trazadas = false;
  if (!lineas.empty()) lineas[0].claveNodo = 0;
}

bool HayLineasParabolicas() { return trazadas; }
const ContParam& LineasParabolicas() { return lineas; }
int32_t NumeroDeNodosParabolicos() { return numLineas; }

const char* AvisoDeParabolicas() {
  if (!trazadas || celdasPlanas == 0) return "";
  return celdasPlanas == 400 ? sTodaParabolica : sParteParabolica;
}

void DibujaParabolicasEn2D(Lienzo& canParam, Lienzo& canProy, const vector2& desplazamiento) {
  if (!yaDibujado || !trazadas || lineas.empty()) return;
  vector2 origen, proporc;
  MapaParametros(desplazamiento, origen, proporc);
  canParam.SetPenColor(kColorParabolicas);
  DibujaParametrosNodos(canParam, lineas, origen, proporc);
  canProy.SetPenColor(kColorParabolicas);
  DibujaProyeccionesNodos(canProy, lineas, gJoyStick.origen + desplazamiento, Vec2(1, 1));
}

void DibujaParabolicasPersp(Lienzo& canPersp) {
  if (!yaDibujado || !trazadas || lineas.empty() || elModo != ModoNormal) return;
  canPersp.SetPenColor(kColorParabolicas);
  const int32_t n = std::clamp(lineas[0].claveNodo, 0, static_cast<int32_t>(lineas.size()) - 1);
  vector anterior{};
  for (int32_t i = 1; i <= n; ++i) {
    const nodoContParam& nodo = lineas[i];
    if (nodo.claveNodo == 0 && i > 1) {
      PiezasVisibles(anterior, nodo.lugar3, [&](Punto a, Punto b) {
        canPersp.MoveTo(a.x, a.y);
        canPersp.LineTo(b.x, b.y);
      });
    }
    anterior = nodo.lugar3;
  }
}

}  // namespace ondivex
