#include "contour/tracer.h"

#include <cmath>

#include "contour/line_follower.h"
#include "contour/zero_finder.h"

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

namespace {

// The 21 grid lines of the search cells in u ([1]) and v ([2]).
std::array<std::array<extended, 21>, 3> coordCorners2D{};

}  // namespace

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
  vector2 winner = Vec2(coordCorners2D[1][ci] + gDatos.step2D[1] * coordRatios[1],
                        coordCorners2D[2][cj] + gDatos.step2D[2] * coordRatios[1]);
  extended leastBadness = k1e100;
  for (int ku = 1; ku <= 3; ++ku) {
    for (int kv = 1; kv <= 3; ++kv) {
      const vector2 trial = Vec2(coordCorners2D[1][ci] + gDatos.step2D[1] * coordRatios[ku],
                                 coordCorners2D[2][cj] + gDatos.step2D[2] * coordRatios[kv]);
      const extended badness = std::fabs(CosProy(trial));
      if (badness < leastBadness) {
        leastBadness = badness;
        winner = trial;
      }
    }
  }
  extended advance = 0;
  vector2 zero;
  if (!GetNearestZero2D(winner, winner, true, advance, zero)) return false;
  startingPoint = zero;
  return MargenInterior(zero) > 0;
}

void CalculaProyecciones() {
  if (!gContParam) return;
  ContParam& nodos = *gContParam;
  gContPersp.numero = 0;
  numNodos = 0;
  nodos[0].claveNodo = 0;
  evaluacionesSuperficie = 0;

  minCos = Length(gJoyStick.vectores[1]) / 20000;
  for (int k = 1; k <= 2; ++k) {
    coordCorners2D[k][0] = k == 1 ? gDatos.uMin : gDatos.vMin;
    for (int n = 1; n <= 20; ++n) coordCorners2D[k][n] = coordCorners2D[k][n - 1] + gDatos.step2D[k];
  }
  theInitialStep = 0.2L * (gDatos.step2D[1] + gDatos.step2D[2]);
  for (auto& fila : alreadyUsed2D) fila.fill(false);

  for (int32_t ci = 0; ci <= 19; ++ci) {
    for (int32_t cj = 0; cj <= 19; ++cj) {
      vector2 pInitial;
      if (!InitialPointInRectangle2D(ci, cj, pInitial)) continue;
      int32_t u1 = 0, u2 = 0;
      CeldaDeMarca(pInitial, u1, u2);
      const bool inDomain = u1 >= 0 && u1 < kNumFlags && u2 >= 0 && u2 < kNumFlags;
      if (inDomain && !alreadyUsed2D[u1][u2]) FollowLine2D(pInitial, u1, u2);
    }
  }

  // Close the list: drop the last point and end on a continuing node.
  const int32_t n = numNodos;
  nodos[0].claveNodo = n;
  if (n > 0) {
    nodos[n] = nodos[n - 1];
    nodos[n].claveNodo = 0;
    numNodos = n - 1;
  }
}

}  // namespace ondivex
