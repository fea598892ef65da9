#include "core/panel_size.h"

#include <memory>
#include <new>

#include "core/numeric.h"
#include "core/raster_picture.h"
#include "render/depth_buffer.h"

namespace ondivex {

TamanoPanel gPanel;

TamanoPanel TamanoDeLado(int32_t lado) {
  TamanoPanel t;
  t.lado = lado;
  t.anchoProy = lado + 1;
  // The projection panel keeps the default proportion: 304 rows for 352 columns.
  t.altoProy = Redondea(extended(lado) * kAlturaMenor / kAnchura);
  t.escala = extended(lado) / kAnchura;
  t.escalaProy = extended(t.altoProy) / kAlturaMenor;
  return t;
}

namespace {

int32_t CapacidadNodosDe(const TamanoPanel& t) {
  return t.escala <= 1 ? kMaxNodos : Techo(kMaxNodos * t.escala);
}

}  // namespace

int32_t CapacidadNodos() { return CapacidadNodosDe(gPanel); }

int32_t PixelesDeDisposicion(int32_t pixeles) { return Redondea(pixeles * gPanel.escala); }

void DerivaRadios(DatosSuperficie& d) {
  d.radio2D = d.amplitud2D / DivisorRadio();
  d.maxLongitudSegmento2D = 5 * d.radio2D;
  d.radio3D = d.amplitud3D / DivisorRadio();
  d.maxLongitudSegmento3D = 8 * d.radio3D;
  d.pasoMuyChico = d.radio3D * d.radio3D / 8;
}

bool FijaTamanoPanel(int32_t lado) {
  if (lado < kLadoMinimo || lado > kLadoMaximo) return false;
  const TamanoPanel nuevo = TamanoDeLado(lado);
  // The contour stores only grow: counts already kept stay within them. They grow first,
  // so that a failure here leaves the buffers and pictures at the old size.
  if (gAlmacenesListos) {
    const size_t nodos = static_cast<size_t>(CapacidadNodosDe(nuevo)) + 1;
    try {
      if (gContParam->size() < nodos) gContParam->resize(nodos);
      if (gContPersp.datos->size() < nodos) gContPersp.datos->resize(nodos);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  if (lado != gPanel.lado && gAlmacenesListos) {
    // Everything new is had before anything is replaced, so that a failure leaves the
    // old size whole.
    std::unique_ptr<lejanias> z, f;
    std::unique_ptr<Imagen> mundo, alambre;
    try {
      z = std::make_unique<lejanias>(lado, lado);
      f = std::make_unique<lejanias>(lado, lado);
      mundo = std::make_unique<Imagen>(lado, lado);
      alambre = std::make_unique<Imagen>(lado, lado);
    } catch (const std::bad_alloc&) {
      return false;
    }
    // Nothing is drawn at the new size yet: no pixel may be taken for the surface.
    z->Llena(kLejaniaMaxima);
    f->Llena(kLejaniaMaxima);
    alambre->SetBrushColor(kColorNegro);
    gZBuffer = std::move(z);
    gFBuffer = std::move(f);
    gMundoGrafico = std::move(mundo);
    gOffScreenAlambre = std::move(alambre);
  }
  // The same view at the new size: every panel coordinate of the eye's frame grows by
  // the ratio of the sides.
  const extended r = extended(lado) / gPanel.lado;
  DatosSuperficie& d = gDatos;
  if (r != 1 && d.amplitud3D > 0) {
    d.c0 *= r;
    d.qh *= r;
    d.qv *= r;
  }
  gPanel = nuevo;
  gRectDib = {1, 1, lado, lado};
  gRectProy = {0, 0, lado, nuevo.altoProy};
  DerivaRadios(d);
  return true;
}

}  // namespace ondivex
