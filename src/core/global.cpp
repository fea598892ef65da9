/*
 * Holds the definitions of the program's globals and the sequence that starts and resets them.
 * Inicializa releases any stores, zeroes the state, sets the defaults, then allocates every large
 * store in a fixed order through PreparaGrandesAlmacenes, and builds the palettes only when all of
 * them were obtained. gAlmacenesListos records that outcome for the rest of the program.
 * DerivaMedidasParametricas and EscalaDeMedida turn the four interval bounds of gDatos into the
 * parameter-plane sizes and scales.
 */
#include "core/global.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/numeric.h"
#include "core/palette.h"
#include "core/panel_size.h"
#include "core/raster_picture.h"
#include "core/window_link.h"
#include "formula/parameters.h"

namespace ondivex {

Opciones gOpcion = Coordenadas;
Conjunto<Modos> gModosAlambre;
Conjunto<Opciones> gOpcionesAspa;
Rectangulo gRectDib;
Rectangulo gRectProy;
Rectangulo gRectPanEsf;
Rectangulo gCuadrado;
bool gCalculando = false;
std::unique_ptr<Paleta> gPaleta;
std::unique_ptr<depositoCol> gColocaciones;
std::unique_ptr<depositoEfim> gEfimeros;
std::unique_ptr<lejanias> gZBuffer;
std::unique_ptr<lejanias> gFBuffer;
vector gFoco;
std::unique_ptr<Alambre> gAlambre;
std::unique_ptr<Imagen> gOffScreenAlambre;
std::string textoF1, textoF2, textoF3;
std::unique_ptr<Imagen> gMundoGrafico;
std::unique_ptr<Cubo> gCubo;
std::unique_ptr<ContParam> gContParam;
ContPersp gContPersp;
bool yaDibujado = false;
bool yaAlambre = false;
bool movible = false;
bool parar = false;
bool sucia = false;
bool hayAspa = false, hayCruces = false, hayCruzPersp = false;
bool ponerCubo = false;
bool tipoDeColor = false;
bool gColoresCurvatura = false;
Punto lugarAnterior;
vector2 paramAspa, paramCruces, paramCruzPersp;
Modos elModo = ModoNormal;
FunctionAsArray gOperador1, gOperador2, gOperador3;
DatosJoyStick gJoyStick;
DatosSuperficie gDatos;
std::string gNombreArchivo;
std::unique_ptr<std::vector<std::string>> gAGuardar;
bool gAlmacenesListos = false;

namespace {

// Every global that the start-up of the program finds zeroed, zeroed again, so that
// a second Inicializa starts from the same world as the first.
void ZeroState() {
  textoF1.clear();
  textoF2.clear();
  textoF3.clear();
  gFoco = vector{};
  movible = false;
  parar = false;
  sucia = false;
  hayAspa = hayCruces = hayCruzPersp = false;
  ponerCubo = false;
  tipoDeColor = false;
  gColoresCurvatura = false;
  lugarAnterior = Punto{};
  paramAspa = paramCruces = paramCruzPersp = vector2{};
  gOperador1 = gOperador2 = gOperador3 = FunctionAsArray{};
  gJoyStick = DatosJoyStick{};
  gDatos = DatosSuperficie{};
  gPanel = TamanoPanel{};
  // Only the count is reset here; the segment store in datos is released by Liquidacion.
  gContPersp.numero = 0;
}

// Allocates one store, built from `args` (none: zero-filled); false when memory cannot
// be had.
template <class T, class... Args>
bool Obtain(std::unique_ptr<T>& store, Args... args) {
  try {
    store = std::make_unique<T>(args...);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// A depth buffer of the panel's size, zero-filled.
bool ObtainBuffer(std::unique_ptr<lejanias>& store) { return Obtain(store, gPanel.lado, gPanel.lado); }

// A contour store of CapacidadNodos() nodes after element 0.
template <class T>
bool ObtainNodes(std::unique_ptr<T>& store) {
  // The +1 holds the unused element 0, so indices 1..CapacidadNodos() are the nodes.
  return Obtain(store, static_cast<size_t>(CapacidadNodos()) + 1);
}

bool ObtainPicture(std::unique_ptr<Imagen>& picture) { return Obtain(picture, gPanel.lado, gPanel.lado); }

}  // namespace

// A typed 3 gives 10 and a typed 200 gives 126, so the density always indexes inside the
// kMaxMalla+1 rows of the net stores.
int32_t DensidadUsada(extended valor) { return std::clamp(Trunca(valor), 10, kMaxMalla - 1); }

void DerivaMedidasParametricas(DatosSuperficie& d) {
  const extended du = d.uMax - d.uMin, dv = d.vMax - d.vMin;
  d.lados2D = Vec2(du, dv);
  // Fixed fractions of each interval width: for u in [0, 2], step2D is 0.1, flagStep2D about
  // 0.0133 and incr 0.000125.
  d.step2D = Vec2(du / 20, dv / 20);
  d.flagStep2D = Vec2(du / 150, dv / 150);
  d.incr = Vec2(du / 16000, dv / 16000);
  d.amplitud2D = std::hypot(du, dv);
  d.semilados2D = d.lados2D / 2;
  d.centro2D = Vec2((d.uMax + d.uMin) / 2, (d.vMax + d.vMin) / 2);
  // Half a device pixel of the parameter panel.
  d.radio2D = d.amplitud2D / DivisorRadio();
  d.maxLongitudSegmento2D = 5 * d.radio2D;
  // These difference constants are built from incr, so they must follow its assignment.
  d.dosin12 = 2 * d.incr[1] * d.incr[1];
  d.dosin22 = 2 * d.incr[2] * d.incr[2];
  d.cuatroin1in2 = 4 * d.incr[1] * d.incr[2];
  d.cuatroIn1 = 4 * d.incr[1];
  d.cuatroin2 = 4 * d.incr[2];
  d.escalaU = EscalaDeMedida(du);
  d.escalaV = EscalaDeMedida(dv);
  d.escala2D = EscalaDeMedida(d.amplitud2D);
}

extended EscalaDeMedida(extended medida) {
  constexpr int kExponenteMinimo = 0, kExponenteMaximo = 4;
  const extended m = std::fabs(medida);
  // !(m > 0) also catches NaN, which fails every comparison.
  if (!(m > 0) || !EsFinito(m)) return 1;
  const int exponente = std::ilogb(m);
  // ilogb gives the binary exponent: 0.25 has exponent -2 and gets scale 0.25, 100 has exponent 6
  // and gets scale 4, and anything from 1 to below 32 (exponents 0 to 4) gets 1.
  if (exponente < kExponenteMinimo) return std::scalbn(1.0L, exponente - kExponenteMinimo);
  if (exponente > kExponenteMaximo) return std::scalbn(1.0L, exponente - kExponenteMaximo);
  return 1;
}

void InicializaJoyStick() {
  // The four vectors v[2..5] share the height a and put x and y at plus or minus b, one in each
  // quadrant around the axis.
  const extended a = kRadioEsferita * std::cos(0.2L);
  const extended b = kRadioEsferita * std::sin(0.2L);
  auto& v = gJoyStick.vectores;
  v[1] = Vec3(0, 0, 1);
  v[2] = Vec3(b, b, a);
  v[3] = Vec3(-b, b, a);
  v[4] = Vec3(-b, -b, a);
  v[5] = Vec3(b, -b, a);
  // v[6] and v[7] are the projection plane's default axes for the projection vector (0, 0, 1).
  v[6] = Vec3(1, 0, 0);
  v[7] = Vec3(0, 1, 0);
}

void InicializaVariablesGlobales() {
  ReiniciaParametros();
  gOpcion = Coordenadas;
  gModosAlambre = {ModoAlambreMono, ModoAlambreEstereo};
  gOpcionesAspa = {Asintoticas, DeCurvatura};
  // The rectangles are built from gPanel, which ZeroState has already reset.
  gRectDib = {1, 1, gPanel.lado, gPanel.lado};
  gRectProy = {0, 0, gPanel.lado, gPanel.altoProy};
  gRectPanEsf = {0, 0, 100, 100};
  gCuadrado = {10, 10, 90, 90};
  InicializaJoyStick();
  yaDibujado = false;
  yaAlambre = false;
  elModo = ModoNormal;
  gCalculando = false;
  gNombreArchivo.clear();
}

bool PreparaGrandesAlmacenes(int fallaEnPaso) {
  int paso = 0;
  // Each step obtains one store unless a test asked that very step to fail.
  auto step = [&](auto&& obtain) {
    ++paso;
    return paso != fallaEnPaso && obtain();
  };
  return step([] { return Obtain(gColocaciones); }) &&
         step([] {
           if (!ObtainPicture(gOffScreenAlambre)) return false;
           // The picture gets its black brush as soon as it exists.
           gOffScreenAlambre->SetBrushColor(kColorNegro);
           return true;
         }) &&
         step([] { return ObtainPicture(gMundoGrafico); }) &&
         step([] { return Obtain(gAGuardar); }) &&
         step([] { return Obtain(gEfimeros); }) &&
         step([] { return ObtainBuffer(gZBuffer) && ObtainBuffer(gFBuffer); }) &&
         step([] { return Obtain(gAlambre); }) &&
         step([] { return Obtain(gPaleta); }) &&
         step([] { return Obtain(gCubo); }) &&
         step([] { return ObtainNodes(gContParam); }) &&
         step([] { return ObtainNodes(gContPersp.datos); });
}

void Liquidacion() {
  gColocaciones.reset();
  gEfimeros.reset();
  gZBuffer.reset();
  gFBuffer.reset();
  gAlambre.reset();
  gMundoGrafico.reset();
  gOffScreenAlambre.reset();
  gPaleta.reset();
  gCubo.reset();
  gContPersp.datos.reset();
  gContParam.reset();
  gAGuardar.reset();
  gAlmacenesListos = false;
}

bool Inicializa() {
  // Releasing first lets a second call start without the old stores. ZeroState must come before
  // the defaults and the allocation, because both read the gPanel it resets.
  Liquidacion();
  ZeroState();
  InicializaVariablesGlobales();
  gAlmacenesListos = PreparaGrandesAlmacenes();
  if (gAlmacenesListos) {
    PreparaPaletas();
  } else {
    // The palettes are not built on this path.
    Aviso().Beep(400, 100);
  }
  return gAlmacenesListos;
}

}  // namespace ondivex
