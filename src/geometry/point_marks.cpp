#include "geometry/point_marks.h"

#include <cmath>

#include "core/numeric.h"
#include "core/panel_size.h"
#include "core/raster_picture.h"
#include "formula/evaluator.h"
#include "geometry/eye_visibility.h"
#include "geometry/fundamental_forms.h"
#include "view/mappings.h"
#include "view/vector_ops.h"

namespace ondivex {

Opciones opcionAspa = Asintoticas;

namespace {

constexpr int32_t kBrazoCruz = 5;  // arm of the panel crosses, in pixels of the default layout

void Cruz(Lienzo& can, Punto centro) {
  const int32_t brazo = PixelesDeDisposicion(kBrazoCruz);
  can.SetPenMode(ModoPluma::Xor);
  can.MoveTo(centro.x - brazo, centro.y);
  can.LineTo(centro.x + brazo, centro.y);
  can.MoveTo(centro.x, centro.y - brazo);
  can.LineTo(centro.x, centro.y + brazo);
  can.SetPenMode(ModoPluma::Copia);
}

// v scaled to length `largo`; false when v has no direction.
bool Escala(vector& v, extended largo) {
  const extended n = Length(v);
  if (!(n > 0) || !EsFinito(n)) return false;
  v = v * (largo / n);
  return EsPuntoDibujable(v);
}

void Trazo(Lienzo& can, Punto a, Punto b) {
  can.MoveTo(a.x, a.y);
  can.LineTo(b.x, b.y);
}

}  // namespace

void PintaCruces(Lienzo& canPar, Lienzo& canProy, const vector2& lugar) {
  if (!EsFinito(lugar[1]) || !EsFinito(lugar[2])) return;
  Cruz(canPar, DeR2AVentanaParametros(lugar));
  if (EsPuntoDibujable(laF2Par(lugar))) Cruz(canProy, DeR2AVentanaProyeccion(lugar));
}

bool PintaCruzPersp(Lienzo& can, const vector2& lugar) {
  can.SetPenColor(kColorBlanco);
  can.SetPenMode(ModoPluma::Xor);
  bool dibujada = false;
  const vector x = laF2Par(lugar);
  if (EsPuntoDibujable(x)) {
    const Punto centro = Proyeccion(x);
    // Only a point of the visible surface gets the cross.
    if (VisibleDesdeOjo(x, centro)) {
      vector xu, xv;
      CalculaParciales(lugar, xu, xv);
      // The arms keep their length in the default layout's pixels at any panel size.
      const extended largo = LargoDeDisposicion(2 * gDatos.maxLongitudSegmento3D);
      // An arm without a direction (a vanishing derivative) is left out.
      if (Escala(xu, largo)) Trazo(can, Proyeccion(x - xu), Proyeccion(x + xu));
      if (Escala(xv, largo)) Trazo(can, Proyeccion(x - xv), Proyeccion(x + xv));
      dibujada = true;
    }
  }
  can.SetPenMode(ModoPluma::Copia);
  return dibujada;
}

bool PintaAspa(Lienzo& can, const vector2& lugar, Opciones clase) {
  FormaDirecciones forma;
  extended D;
  vector x, xu, xv;
  if (!FormaConDosRaices(lugar, clase, forma, D, x, xu, xv)) return false;

  // The tangents in space of the two roots, +√D first.
  vector t[2];
  for (int k = 0; k < 2; ++k) {
    const vector2 dir = DireccionDeRaiz(forma, k == 0 ? std::sqrt(D) : -std::sqrt(D));
    t[k] = dir[1] * xu + dir[2] * xv;
    if (!Escala(t[k], LargoDeDisposicion(4 * gDatos.maxLongitudSegmento3D))) return false;
  }
  can.SetPenColor(kColorBlanco);
  can.SetPenMode(ModoPluma::Xor);
  Trazo(can, Proyeccion(x - t[0]), Proyeccion(x + t[0]));
  Trazo(can, Proyeccion(x - t[1]), Proyeccion(x + t[1]));
  can.SetPenMode(ModoPluma::Copia);
  return true;
}

bool PintaAspa(Lienzo& can, const vector2& lugar) { return PintaAspa(can, lugar, gOpcion); }

void BorraMarcas(Lienzo& canPar, Lienzo& canPersp, Lienzo& canProy) {
  if (hayCruces) {
    PintaCruces(canPar, canProy, paramCruces);
    hayCruces = false;
  }
  if (hayCruzPersp) hayCruzPersp = !PintaCruzPersp(canPersp, paramCruzPersp);
  if (hayAspa) hayAspa = !PintaAspa(canPersp, paramAspa, opcionAspa);
}

void BorraMarcasPersp(Lienzo& canPersp) {
  if (hayAspa) hayAspa = !PintaAspa(canPersp, paramAspa, opcionAspa);
  if (hayCruzPersp) hayCruzPersp = !PintaCruzPersp(canPersp, paramCruzPersp);
}

void MarcaAspa(Lienzo& canPersp, const vector2& lugar) {
  if (PintaAspa(canPersp, lugar, gOpcion)) {
    hayAspa = true;
    paramAspa = lugar;
    opcionAspa = gOpcion;
  }
}

}  // namespace ondivex
