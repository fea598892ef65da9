// The shared state of the program: value types, the records of the large stores,
// constants, the global records, stores and flags, and start-up and shut-down.
// Every store is allocated once by PreparaGrandesAlmacenes and released by
// Liquidacion; Inicializa may run again to reset everything.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <memory>
#include <string>
#include <vector>

#include "core/extended.h"
#include "core/vector_types.h"
#include "formula/function_array.h"

namespace ondivex {

class Imagen;

// ---- enumerations -------------------------------------------------------------

// The family of curves a click traces.
// The curve family a click traces (Geodesicas: the geodesics, the fourth family).
enum Opciones : uint8_t { Asintoticas = 0, DeCurvatura = 1, Coordenadas = 2, NadaEspecial = 3, Geodesicas = 4 };
// The display mode of the perspective panel.
enum Modos : uint8_t { ModoNormal = 0, ModoAlambreMono = 1, ModoAlambreEstereo = 2, ModoImprimir = 3 };

// A small set of enumeration values.
template <class E>
struct Conjunto {
  uint32_t bits = 0;
  constexpr Conjunto() = default;
  constexpr Conjunto(std::initializer_list<E> items) {
    for (E e : items) bits |= 1u << static_cast<unsigned>(e);
  }
  constexpr bool Tiene(E e) const { return (bits >> static_cast<unsigned>(e)) & 1u; }
};

// ---- constants ------------------------------------------------------------------

// The default layout: square panels of 352 pixels, the projection panel 304 high. The
// panels' present device size is gPanel (core/panel_size.h); only it says how large a
// picture or a buffer is.
inline constexpr int32_t kAnchura = 352, kAltura = 352;
inline constexpr int32_t kAnchuraMenos1 = 351, kAlturaMenos1 = 351;
inline constexpr int32_t kAlturaMenor = 304;
inline constexpr int32_t kMaxMalla = 127;
inline constexpr int32_t kMaxNodos = 5000;
inline constexpr int32_t kMaxCubo = 1000;
inline constexpr int32_t kNumFlags = 150;
inline constexpr int32_t kLadoPanEsf = 100;
inline constexpr int32_t kRadioEsferita = 40, kRadioEsferita2 = 1600;
inline constexpr int32_t kqh = 50, kqv = 50;
inline constexpr extended kExpansor = 1.01L, kReductor = 0.99L;
inline constexpr int32_t kNumeroRayas = 15;     // wireframe: 16 lines in each family
inline constexpr int32_t kNumSegmPorRaya = 40;  // wireframe: segments per line

// Palette layout.
inline constexpr int32_t cBlanco = 0;
inline constexpr int32_t cRojoOscuro = 1, anchuraRojo = 15;
inline constexpr int32_t cGrisOscuro = 16, anchuraGris = 14, cGrisMedio = 21, cGrisClaro = 24,
                         cGrisMuyClaro = 29;
inline constexpr int32_t cRojoOjo = 30, cAzulOjo = 31;
inline constexpr int32_t cAzulOscuro = 224, cAzulMedio = 232, cAzulClaro = 239, anchuraAzul = 16;
inline constexpr int32_t cMoradoOscuro = 240, cMoradoMedio = 247, cMoradoClaro = 254,
                         anchuraMorado = 15;
inline constexpr int32_t cNegro = 255;

// ---- records of the stores ------------------------------------------------------

// One net node, eye side.
struct colocacion {
  vector pos;      // the surface point of the node
  vector2 lugar;   // its perspective pixel position, unrounded
  int32_t dz = 0;  // its depth from the eye in buffer units
  int32_t pm = 0;  // its eye light level
};

// One net node, light side.
struct efimero {
  vector2 ptVirtual;  // its position in the light's picture, unrounded
  int32_t df = 0;     // its depth from the light in buffer units
  int32_t foc = 0;    // its light level
};

// A wireframe node: claveNodo 1 starts a line, 0 continues it.
struct nodo {
  int32_t claveNodo = 0;
  vector lugar;
};

// A contour node: claveNodo 1 starts a polyline, 0 continues it.
struct nodoContParam {
  int32_t claveNodo = 0;
  vector2 lugar2;  // parameter point
  vector lugar3;   // surface point
};

// A contour segment in the perspective panel.
struct segmentoColor {
  Punto inicio;
  Punto fin;
  uint8_t color = 0;  // palette index
};

struct RGBColor {
  uint16_t red = 0;
  uint16_t Green = 0;
  uint16_t Blue = 0;
};

using depositoCol = std::array<std::array<colocacion, kMaxMalla + 1>, kMaxMalla + 1>;
using depositoEfim = std::array<std::array<efimero, kMaxMalla + 1>, kMaxMalla + 1>;
// A depth buffer the size of a panel, indexed [column][row]. It is stored row by row,
// so a row of the scan is contiguous; a column is a strided view.
class lejanias {
 public:
  // One column: element y is the depth at row y.
  template <class T>
  class ColumnaDe {
   public:
    class Iterador {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = std::remove_const_t<T>;
      using difference_type = std::ptrdiff_t;
      using pointer = T*;
      using reference = T&;
      Iterador() = default;
      Iterador(T* p, size_t paso) : p_(p), paso_(paso) {}
      Iterador operator++(int) {
        Iterador antes = *this;
        p_ += paso_;
        return antes;
      }
      T& operator*() const { return *p_; }
      Iterador& operator++() {
        p_ += paso_;
        return *this;
      }
      bool operator!=(const Iterador& o) const { return p_ != o.p_; }
      bool operator==(const Iterador& o) const { return p_ == o.p_; }

     private:
      T* p_ = nullptr;
      size_t paso_ = 0;
    };
    ColumnaDe(T* p, size_t paso, int32_t alto) : p_(p), paso_(paso), alto_(alto) {}
    T& operator[](int32_t y) const { return p_[static_cast<size_t>(y) * paso_]; }
    void fill(int32_t valor) const {
      for (int32_t y = 0; y < alto_; ++y) (*this)[y] = valor;
    }
    Iterador begin() const { return Iterador(p_, paso_); }
    Iterador end() const { return Iterador(p_ + static_cast<size_t>(alto_) * paso_, paso_); }
    size_t size() const { return static_cast<size_t>(alto_); }

   private:
    T* p_;
    size_t paso_;
    int32_t alto_;
  };
  using Columna = ColumnaDe<int32_t>;
  using ColumnaConst = ColumnaDe<const int32_t>;

  // Iterates the columns; *it is a reference to a column view held by the iterator.
  template <class Buffer, class C>
  class IteradorColumnas {
   public:
    IteradorColumnas(Buffer* b, int32_t x) : b_(b), x_(x), c_((*b)[x]) {}
    C& operator*() {
      c_ = (*b_)[x_];
      return c_;
    }
    IteradorColumnas& operator++() {
      ++x_;
      return *this;
    }
    bool operator!=(const IteradorColumnas& o) const { return x_ != o.x_; }

   private:
    Buffer* b_;
    int32_t x_;
    C c_;
  };

  // The default panel's size.
  lejanias() : lejanias(kAnchura, kAltura) {}
  // `ancho` columns of `alto` rows, filled with 0; throws std::bad_alloc.
  lejanias(int32_t ancho, int32_t alto)
      : ancho_(ancho), alto_(alto), datos_(static_cast<size_t>(ancho) * static_cast<size_t>(alto), 0) {}

  int32_t Ancho() const { return ancho_; }
  int32_t Alto() const { return alto_; }
  Columna operator[](int32_t x) { return Columna(datos_.data() + x, static_cast<size_t>(ancho_), alto_); }
  ColumnaConst operator[](int32_t x) const {
    return ColumnaConst(datos_.data() + x, static_cast<size_t>(ancho_), alto_);
  }
  // Row y, ancho elements from column 0.
  int32_t* Fila(int32_t y) { return datos_.data() + static_cast<size_t>(y) * static_cast<size_t>(ancho_); }
  const int32_t* Fila(int32_t y) const {
    return datos_.data() + static_cast<size_t>(y) * static_cast<size_t>(ancho_);
  }
  void Llena(int32_t valor) { std::fill(datos_.begin(), datos_.end(), valor); }

  IteradorColumnas<lejanias, Columna> begin() { return {this, 0}; }
  IteradorColumnas<lejanias, Columna> end() { return {this, ancho_}; }
  IteradorColumnas<const lejanias, ColumnaConst> begin() const { return {this, 0}; }
  IteradorColumnas<const lejanias, ColumnaConst> end() const { return {this, ancho_}; }

  friend bool operator==(const lejanias& a, const lejanias& b) {
    return a.ancho_ == b.ancho_ && a.alto_ == b.alto_ && a.datos_ == b.datos_;
  }

 private:
  int32_t ancho_;
  int32_t alto_;
  std::vector<int32_t> datos_;
};
using Alambre = std::array<nodo, kMaxNodos + 1>;
// The contour stores hold CapacidadNodos() nodes after element 0 (core/panel_size.h):
// the contour's steps are about half a device pixel, so a larger panel needs more.
using curvaColor = std::vector<segmentoColor>;
using ContParam = std::vector<nodoContParam>;
using Paleta = std::array<uint32_t, 256>;
using Cubo = std::array<Punto, kMaxCubo + 1>;

struct ContPersp {
  int32_t numero = 0;
  std::unique_ptr<curvaColor> datos;
};

// The surface and view data.
struct DatosSuperficie {
  int32_t nMalla = 0;
  vector2 step2D;
  vector2 flagStep2D;
  vector2 lados2D;
  vector2 semilados2D;
  vector2 centro2D;
  vector2 incr;
  extended amplitud2D = 0;
  extended amplitud3D = 0;
  extended radio3D = 0;
  extended c0 = 0, c1 = 0, c2 = 0, c3 = 0;
  extended qh = 0, qv = 0;
  extended dTolerada = 0;
  extended pasoMuyChico = 0;
  extended minDistanciaZ = 0;
  extended escaladorZ = 0;
  extended uMin = 0, uMax = 0, vMin = 0, vMax = 0;
  extended radio2D = 0;
  extended maxLongitudSegmento2D = 0;
  extended maxLongitudSegmento3D = 0;
  extended dosin22 = 0, dosin12 = 0, cuatroin1in2 = 0, cuatroIn1 = 0, cuatroin2 = 0;
  // The sizes of the figure (escala3D, from amplitud3D) and of the parameter intervals
  // (escalaU, escalaV from their widths, escala2D from amplitud2D) as EscalaDeMedida
  // gives them: 1 for ordinary figures. The geometry's tolerances are multiplied by the
  // powers of them that their quantities scale with, so that a tiny or a huge figure,
  // or a stretched parametrisation, behaves as the same figure at an ordinary size.
  extended escala3D = 1;
  extended escalaU = 1, escalaV = 1, escala2D = 1;
  // The scales of the box's sides along x, y, z ([1..3]), for figures whose sizes
  // differ along the axes.
  std::array<extended, 4> escalaEjes{1, 1, 1, 1};
  vector cabo;
  vector rabo;
  vector lados;
  vector semilados3D;
  vector centro;
  vector mira;
  vector hPant, vPant, nPant;
};

// The projection direction and the projection frame.
struct DatosJoyStick {
  std::array<vector, 8> vectores{};  // used 1..7; element 0 is unused
  vector2 origen;
};

// ---- globals ----------------------------------------------------------------------

extern Opciones gOpcion;
extern Conjunto<Modos> gModosAlambre;
extern Conjunto<Opciones> gOpcionesAspa;
extern Rectangulo gRectDib;
extern Rectangulo gRectProy;
extern Rectangulo gRectPanEsf;
extern Rectangulo gCuadrado;
extern bool gCalculando;
extern std::unique_ptr<Paleta> gPaleta;
extern std::unique_ptr<depositoCol> gColocaciones;
extern std::unique_ptr<depositoEfim> gEfimeros;
extern std::unique_ptr<lejanias> gZBuffer;
extern std::unique_ptr<lejanias> gFBuffer;
extern vector gFoco;
extern std::unique_ptr<Alambre> gAlambre;
extern std::unique_ptr<Imagen> gOffScreenAlambre;
extern std::string textoF1, textoF2, textoF3;
extern std::unique_ptr<Imagen> gMundoGrafico;
extern std::unique_ptr<Cubo> gCubo;
extern std::unique_ptr<ContParam> gContParam;
extern ContPersp gContPersp;
extern bool yaDibujado;
extern bool yaAlambre;
extern bool movible;
extern bool parar;
extern bool sucia;
extern bool hayAspa, hayCruces, hayCruzPersp;
extern bool ponerCubo;
extern bool tipoDeColor;
// The shaded view shows curvature colours instead of the normal ones (elModo stays
// ModoNormal, so everything the shaded view offers works alike).
extern bool gColoresCurvatura;
extern Punto lugarAnterior;
extern vector2 paramAspa, paramCruces, paramCruzPersp;
extern Modos elModo;
extern FunctionAsArray gOperador1, gOperador2, gOperador3;
extern DatosJoyStick gJoyStick;
extern DatosSuperficie gDatos;
extern std::string gNombreArchivo;
extern std::unique_ptr<std::vector<std::string>> gAGuardar;

// True when every store was obtained at the last start; nothing may draw otherwise.
extern bool gAlmacenesListos;

// Derives every parameter-plane size of `d` (lados2D, step2D, flagStep2D, incr,
// amplitud2D, semilados2D, centro2D, radio2D, maxLongitudSegmento2D and the
// difference constants) from its four interval bounds. Both the data reading and the
// framing use it, so either leaves the sizes consistent with the intervals.
void DerivaMedidasParametricas(DatosSuperficie& d);

// The net density drawn for a finite typed value: its integer part, brought into
// 10..126. The window and the tools read the density through it.
int32_t DensidadUsada(extended valor);

// The scale of a length `medida`: 1 from 1 to below 32, where the figures and the
// parameter intervals of ordinary use lie, else the power of two that brings the length
// to that band's nearer end (1 for zero or a non-finite length). Being powers of two,
// the scales change the tolerances they multiply exactly, and ordinary figures not at all.
extended EscalaDeMedida(extended medida);

// ---- start-up and shut-down -------------------------------------------------------

// Resets every global to its start value, allocates the stores and builds the
// palette; beeps when a store cannot be had. Returns gAlmacenesListos. May run again.
bool Inicializa();
// The defaults of the global flags, rectangles and the joystick.
void InicializaVariablesGlobales();
// Resets gJoyStick.vectores to the frame around (0, 0, 1); origen is kept.
void InicializaJoyStick();
// Allocates every store in order; false at the first one that cannot be had (the
// ones obtained stay for Liquidacion). `fallaEnPaso` (1..11) pretends that step
// fails, for tests; 0 in the program.
bool PreparaGrandesAlmacenes(int fallaEnPaso = 0);
// Releases every store that exists.
void Liquidacion();

}  // namespace ondivex
