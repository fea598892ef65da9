#include "contour/tracer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "contour/line_follower.h"
#include "contour/zero_finder.h"
#include "core/numeric.h"
#include "core/resource_texts.h"
#include "view/vector_ops.h"

namespace ondivex {

int32_t numNodos = 0;
int32_t numSegmentos = 0;
std::array<std::array<extended, 16>, 3> cosAndSin = [] {
  std::array<std::array<extended, 16>, 3> t{};
  for (int i = 0; i <= 15; ++i) {
    const extended z = i * pi / 8;
    t[1][i] = std::cos(z);
    t[2][i] = std::sin(z);
  }
  return t;
}();
std::array<extended, 4> coordRatios = {0, 1.0L / 6, 1.0L / 2, 5.0L / 6};
ProyeccionEnContorno proyeccionEnContorno = ProyeccionEnContorno::Ninguna;

namespace {

// The 21 grid lines of the search cells in u ([1]) and v ([2]).
std::array<std::array<extended, 21>, 3> coordCorners2D{};

// The normals at the nine trial points of the 400 search cells do not depend on the
// projection vector: they are kept from one tracing to the next (a joystick drag) while
// the formulas and the rectangle stay the same.
struct NormalesDePrueba {
  bool validas = false;
  std::array<FunctionAsArray, 3> formulas;  // with the u and v slots cleared
  vector2 step2D, incr;
  std::array<std::array<extended, 21>, 3> corners;
  std::array<extended, 4> ratios;
  std::array<vector, 400 * 9> normales;
  extended escala = 1;  // EscalaDeNormales of their median length
};
NormalesDePrueba pruebas;

bool MismosBits(extended a, extended b) { return std::memcmp(&a, &b, 10) == 0; }

template <size_t N>
bool MismosBits(const std::array<extended, N>& a, const std::array<extended, N>& b) {
  for (size_t i = 0; i < N; ++i)
    if (!MismosBits(a[i], b[i])) return false;
  return true;
}

bool MismosBits(const vector2& a, const vector2& b) { return MismosBits(a.e, b.e); }

int IndicePrueba(int32_t ci, int32_t cj, int ku, int kv) { return ((ci * 20 + cj) * 3 + (ku - 1)) * 3 + (kv - 1); }

vector2 PuntoDePrueba(int32_t ci, int32_t cj, int ku, int kv) {
  return Vec2(coordCorners2D[1][ci] + gDatos.step2D[1] * coordRatios[ku],
              coordCorners2D[2][cj] + gDatos.step2D[2] * coordRatios[kv]);
}

// Brings the kept trial normals up to date with the formulas and the search grid.
void ActualizaPruebas() {
  const std::array<FunctionAsArray, 3> formulas = FormulasSinVariables();
  bool iguales = pruebas.validas && MismosBits(pruebas.step2D, gDatos.step2D) &&
                 MismosBits(pruebas.incr, gDatos.incr) && MismosBits(pruebas.ratios, coordRatios);
  for (int k = 1; k <= 2 && iguales; ++k) iguales = MismosBits(pruebas.corners[k], coordCorners2D[k]);
  for (int k = 0; k < 3 && iguales; ++k)
    iguales = formulas[k].theActors == pruebas.formulas[k].theActors &&
              MismosBits(formulas[k].data, pruebas.formulas[k].data);
  if (iguales) return;
  for (int32_t ci = 0; ci <= 19; ++ci)
    for (int32_t cj = 0; cj <= 19; ++cj)
      for (int ku = 1; ku <= 3; ++ku)
        for (int kv = 1; kv <= 3; ++kv)
          pruebas.normales[IndicePrueba(ci, cj, ku, kv)] = NormalContorno(PuntoDePrueba(ci, cj, ku, kv));
  // The median length of the finite, non-zero normals gives the figure's scale.
  std::vector<extended> largos;
  largos.reserve(pruebas.normales.size());
  for (const vector& n : pruebas.normales) {
    const extended largo = Length(n);
    if (largo > 0 && EsFinito(largo)) largos.push_back(largo);
  }
  extended mediana = 0;
  if (!largos.empty()) {
    const auto medio = largos.begin() + static_cast<std::ptrdiff_t>(largos.size() / 2);
    std::nth_element(largos.begin(), medio, largos.end());
    mediana = *medio;
  }
  pruebas.escala = EscalaDeNormales(mediana);
  pruebas.formulas = formulas;
  pruebas.step2D = gDatos.step2D;
  pruebas.incr = gDatos.incr;
  pruebas.ratios = coordRatios;
  pruebas.corners = coordCorners2D;
  pruebas.validas = true;
}

// The trial point of search cell (ci, cj) where |f| is least (the first of those on a
// tie, the first trial point when no value is below 1e100), f at (ku, kv) given by
// `valor`.
template <class Valor>
vector2 MejorPrueba(int32_t ci, int32_t cj, Valor valor) {
  vector2 winner = PuntoDePrueba(ci, cj, 1, 1);
  extended leastBadness = k1e100;
  for (int ku = 1; ku <= 3; ++ku) {
    for (int kv = 1; kv <= 3; ++kv) {
      const extended badness = std::fabs(valor(ku, kv));
      if (badness < leastBadness) {
        leastBadness = badness;
        winner = PuntoDePrueba(ci, cj, ku, kv);
      }
    }
  }
  return winner;
}

// The best trial points of the 400 search cells, [ci][cj], when chosen beforehand.
using Ganadores = std::array<std::array<vector2, 20>, 20>;

// InitialPointInRectangle2D, with the trial values from the kept normals when
// `conPruebas` (they must be up to date), or from the trial point `ganador` when given.
// `cero`, when given, gets the zero found even when it lies outside the rectangle (NaN
// when none was found).
bool PuntoInicial(int32_t ci, int32_t cj, vector2& startingPoint, bool conPruebas, vector2* cero = nullptr,
                  const vector2* ganador = nullptr) {
  const vector2 winner = ganador != nullptr ? *ganador : MejorPrueba(ci, cj, [&](int ku, int kv) {
    return conPruebas ? ProdEsc(direccionContorno, pruebas.normales[IndicePrueba(ci, cj, ku, kv)])
                      : ValorDeCero(PuntoDePrueba(ci, cj, ku, kv));
  });
  extended advance = 0;
  vector2 zero = Vec2(NAN, NAN);
  const bool dentro = GetNearestZero2D(winner, winner, true, advance, zero);
  if (cero) *cero = zero;
  if (!dentro) return false;
  startingPoint = zero;
  return MargenInterior(zero) > 0;
}

// The search cells where the contour function vanishes: all nine trial points are
// zeros (EsCeroDelContorno, whose tolerance follows the figure's size). Over such a
// cell the surface projects onto its contour, and every point of it is a zero. Needs
// the trial normals up to date. Returns how many cells are so; `conNormal` gets how
// many have a normal at one trial point at least (the others cannot tell).
using Celdas = std::array<std::array<bool, 20>, 20>;
int32_t CeldasEnContorno(Celdas& plana, int32_t& conNormal) {
  int32_t planas = 0;
  conNormal = 0;
  for (int32_t ci = 0; ci <= 19; ++ci) {
    for (int32_t cj = 0; cj <= 19; ++cj) {
      bool todas = true, alguna = false;
      for (int ku = 1; ku <= 3; ++ku) {
        for (int kv = 1; kv <= 3; ++kv) {
          const vector& n = pruebas.normales[IndicePrueba(ci, cj, ku, kv)];
          const extended largo = Length(n);
          alguna = alguna || (largo > 0 && EsFinito(largo));
          todas = todas && EsCeroDelContorno(ProdEsc(direccionContorno, n), n);
        }
      }
      plana[ci][cj] = todas;
      planas += todas;
      conNormal += alguna;
    }
  }
  return planas;
}

// The corner k (0..20) of the search cells along coordinate `eje`, the last one exactly
// on the far edge.
extended Esquina(int eje, int32_t k) {
  if (k == 20) return eje == 1 ? gDatos.uMax : gDatos.vMax;
  return coordCorners2D[eje][k];
}

// Marks the flag cells whose centres lie in a cell of `plana` (no branch is traced
// there, and one coming from outside ends at its edge) and stores the outline of those
// cells: the sides between a cell of `plana` and one not, or the rectangle's edge, each
// run of sides along a grid line as one polyline.
void ContornoDeCeldas(const Celdas& plana) {
  for (int32_t i = 0; i <= kNumFlags; ++i) {
    for (int32_t j = 0; j <= kNumFlags; ++j) {
      const int32_t ci = std::clamp(Piso((extended(i) + 0.5L) * gDatos.flagStep2D[1] / gDatos.step2D[1]), 0, 19);
      const int32_t cj = std::clamp(Piso((extended(j) + 0.5L) * gDatos.flagStep2D[2] / gDatos.step2D[2]), 0, 19);
      if (plana[ci][cj]) alreadyUsed2D[i][j] = true;
    }
  }
  auto en = [&](int32_t ci, int32_t cj) { return ci >= 0 && ci <= 19 && cj >= 0 && cj <= 19 && plana[ci][cj]; };
  // Grid lines v = corner k (sides below cells (ci, k - 1) and above (ci, k)), then u.
  for (int eje = 2; eje >= 1; --eje) {
    for (int32_t k = 0; k <= 20; ++k) {
      int32_t desde = -1;
      for (int32_t c = 0; c <= 20; ++c) {
        const bool lado = c <= 19 && (eje == 2 ? en(c, k - 1) != en(c, k) : en(k - 1, c) != en(k, c));
        if (lado && desde < 0) desde = c;
        if (!lado && desde >= 0) {
          const int corre = 3 - eje;
          vector2 a, b;
          a[eje] = b[eje] = Esquina(eje, k);
          a[corre] = Esquina(corre, desde);
          b[corre] = Esquina(corre, c);
          if (!GuardaSegmento(a, b)) return;
          desde = -1;
        }
      }
    }
  }
}

// Sets up the search grid, the reference step, the flags and the edge runs for a tracing.
void PreparaRejilla() {
  for (int k = 1; k <= 2; ++k) {
    coordCorners2D[k][0] = k == 1 ? gDatos.uMin : gDatos.vMin;
    for (int n = 1; n <= 20; ++n) coordCorners2D[k][n] = coordCorners2D[k][n - 1] + gDatos.step2D[k];
  }
  // Newton steps are measured in the follower's coordinates.
  const vector2 paso = PlanoDeContorno().Escala(gDatos.step2D);
  theInitialStep = 0.2L * (paso[1] + paso[2]);
  for (auto& fila : alreadyUsed2D) fila.fill(false);
  OlvidaBordes();
}

// Seeds a line from every search cell not in `plana` and follows it, from the trial
// points `ganadores` when given.
void RecorreCeldas(const Celdas& plana, bool conPruebas, const Ganadores* ganadores = nullptr) {
  for (int32_t ci = 0; ci <= 19; ++ci) {
    for (int32_t cj = 0; cj <= 19; ++cj) {
      if (plana[ci][cj]) continue;
      vector2 pInitial, cero;
      const bool dentro =
          PuntoInicial(ci, cj, pInitial, conPruebas, &cero, ganadores != nullptr ? &(*ganadores)[ci][cj] : nullptr);
      // A zero at an edge may belong to a line of zeros running along that edge.
      if (std::isfinite(cero[1]) && std::isfinite(cero[2])) SigueBorde(cero);
      if (!dentro) continue;
      int32_t u1 = 0, u2 = 0;
      CeldaDeMarca(pInitial, u1, u2);
      const bool inDomain = u1 >= 0 && u1 < kNumFlags && u2 >= 0 && u2 < kNumFlags;
      if (inDomain && !alreadyUsed2D[u1][u2]) FollowLine2D(pInitial, u1, u2);
    }
  }
}

// Closes the list of the numNodos nodes stored: node 0 keeps the count N and node N is a
// continuing copy of node N − 1, which is dropped from the count.
void CierraLista(ContParam& nodos) {
  const int32_t n = numNodos;
  nodos[0].claveNodo = n;
  if (n > 0) {
    nodos[n] = nodos[n - 1];
    nodos[n].claveNodo = 0;
    numNodos = n - 1;
  }
}

}  // namespace

int32_t TrazaConjuntoCero(const ConjuntoCero& conjunto, ContParam& nodos, int32_t& cuenta) {
  cuenta = 0;
  if (nodos.size() < 2) return 0;
  nodos[0].claveNodo = 0;
  // The contour's state is put back afterwards: its count, its store, its zero set.
  const int32_t nodosDelContorno = numNodos;
  const ConjuntoCero* anterior = conjuntoCero;
  conjuntoCero = &conjunto;
  FijaDestinoDelTrazo(&nodos);
  numNodos = 0;
  PreparaRejilla();

  // The start of each cell's search: chosen from the zero set's approximate values on
  // the lattice of the trial points when it has them.
  std::unique_ptr<Ganadores> ganadores;
  constexpr int32_t n = 60;
  std::unique_ptr<extended[]> valores;
  if (conjunto.valoresEnRejilla != nullptr) {
    // Without the memory for them the nine trial points are evaluated as the contour's.
    ganadores.reset(new (std::nothrow) Ganadores);
    valores.reset(new (std::nothrow) extended[n * n]);
    if (!ganadores || !valores) ganadores.reset();
  }
  if (ganadores) {
    std::array<extended, n> us{}, vs{};
    for (int32_t c = 0; c <= 19; ++c) {
      for (int k = 1; k <= 3; ++k) {
        const vector2 q = PuntoDePrueba(c, c, k, k);
        us[3 * c + k - 1] = q[1];
        vs[3 * c + k - 1] = q[2];
      }
    }
    conjunto.valoresEnRejilla(us.data(), vs.data(), n, valores.get());
    for (int32_t ci = 0; ci <= 19; ++ci) {
      for (int32_t cj = 0; cj <= 19; ++cj) {
        (*ganadores)[ci][cj] = MejorPrueba(ci, cj, [&](int ku, int kv) {
          return valores[static_cast<size_t>(3 * cj + kv - 1) * n + static_cast<size_t>(3 * ci + ku - 1)];
        });
      }
    }
  }

  // Cells whose nine trial points are all zeros lie in a region where f vanishes: no
  // line is traced there. The cell's start is tried first: where it is no zero, the
  // cell is not such.
  Celdas plana{};
  int32_t planas = 0;
  for (int32_t ci = 0; ci <= 19; ++ci) {
    for (int32_t cj = 0; cj <= 19; ++cj) {
      bool todas = ganadores == nullptr || EsCeroEn((*ganadores)[ci][cj]);
      for (int ku = 1; ku <= 3 && todas; ++ku)
        for (int kv = 1; kv <= 3 && todas; ++kv) todas = EsCeroEn(PuntoDePrueba(ci, cj, ku, kv));
      plana[ci][cj] = todas;
      planas += todas;
    }
  }
  RecorreCeldas(plana, false, ganadores.get());

  CierraLista(nodos);
  cuenta = numNodos;
  numNodos = nodosDelContorno;
  FijaDestinoDelTrazo(nullptr);
  conjuntoCero = anterior;
  // The contour's search grid and flags are its own again at its next tracing.
  return planas;
}

const char* AvisoDeProyeccionEnContorno() {
  switch (proyeccionEnContorno) {
    case ProyeccionEnContorno::Toda: return sTodaEnContorno;
    case ProyeccionEnContorno::Parte: return sParteEnContorno;
    case ProyeccionEnContorno::Ninguna: break;
  }
  return "";
}

void InicializaSenCosProp() {
  coordRatios = {0, 1.0L / 6, 1.0L / 2, 5.0L / 6};
  for (int i = 0; i <= 15; ++i) {
    const extended z = i * pi / 8;
    cosAndSin[1][i] = std::cos(z);
    cosAndSin[2][i] = std::sin(z);
  }
}

bool InitialPointInRectangle2D(int32_t ci, int32_t cj, vector2& startingPoint) {
  if (ci < 0 || ci > 19 || cj < 0 || cj > 19) return false;
  if (gContornoConMemoria) ActualizaPruebas();
  return PuntoInicial(ci, cj, startingPoint, gContornoConMemoria);
}

void OlvidaValoresDelContorno() {
  pruebas.validas = false;
  OlvidaMemoriaDeSuperficie();
}

void CalculaProyecciones() {
  if (!gContParam) return;
  ContParam& nodos = *gContParam;
  gContPersp.numero = 0;
  numNodos = 0;
  nodos[0].claveNodo = 0;
  evaluacionesSuperficie = 0;
  proyeccionEnContorno = ProyeccionEnContorno::Ninguna;

  // A vector with no direction has no contour.
  if (!FijaDireccionContorno(gJoyStick.vectores[1])) return;
  PreparaRejilla();
  // The trial normals also give the figure's scale, so they are brought up to date even
  // when the trial values are computed afresh.
  ActualizaPruebas();
  FijaEscalaDelContorno(pruebas.escala);
  MemoriaDeSuperficie(true);

  // Where the contour function vanishes over whole cells the lines of zeros would fill
  // them with stripes: those cells are drawn by their outline instead.
  Celdas plana{};
  int32_t conNormal = 0;
  const int32_t planas = CeldasEnContorno(plana, conNormal);
  if (planas > 0) {
    proyeccionEnContorno = planas == conNormal ? ProyeccionEnContorno::Toda : ProyeccionEnContorno::Parte;
    ContornoDeCeldas(plana);
  }

  RecorreCeldas(plana, gContornoConMemoria);

  MemoriaDeSuperficie(false);
  // Close the list: drop the last point and end on a continuing node.
  CierraLista(nodos);
}

}  // namespace ondivex
