// The contour of surfaces whose contour neither runs along an edge of the
// parameter rectangle nor meets a line where the normal vanishes must not
// change when the tracer learns to handle those: the expected values below are
// the node lists (as a digest of their exact bits) and the surface evaluation
// counts that the tracer produced for them before it handled edges and singular
// lines. They were obtained by running that tracer, and they are fixed on
// purpose: any change to them is a change of the traced contour of an ordinary
// surface, which must be explained, not re-recorded.
//
// Explained changes: the tracing without reuse now also computes the 3,600 trial
// normals (14,400 evaluations) whenever they are not up to date, since their median
// gives the figure's scale; its node lists, and every count with reuse, are as before.
// A branch whose next zero lies just outside the rectangle now goes on to the border
// instead of stopping a step short: the figures whose contour runs out of the rectangle
// in the middle of a step (the tori across the seam u = 0 = 2 pi and across u = 5, the
// stripes of sin(40u + 5v) and of sin(1000uv) and tan(u) tan(v) seen along (1, 2, 3)
// across the edges) have their branches end on the border. What is traced after such a
// branch then sees its last flag cells marked, so the rest of those lists and their
// counts change too. The spheres, whose equator already ended on the border, and the
// other figures are as before, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "contour/tracer.h"
#include "contour/zero_finder.h"
#include "core/global.h"
#include "formula/compiler.h"

namespace ondivex {
namespace {

struct Caso {
  const char *x;
  const char *y;
  const char *z;
  extended uMin, uMax, vMin, vMax;
  vector dir;
  // Expected: node count, digest of the list, surface evaluations without and
  // with the reuse of surface values (a first tracing of the figure).
  int32_t nodos;
  uint64_t resumen;
  int64_t evaluaciones, evaluacionesConMemoria;
};

// FNV-1a over the bits that carry the values of the list: each node's key and
// the ten significant bytes of each coordinate of its parameter and surface
// points.
uint64_t Resumen() {
  uint64_t h = 14695981039346656037ull;
  auto mezcla = [&](const void *p, size_t n) {
    const auto *b = static_cast<const unsigned char *>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  const ContParam &nodos = *gContParam;
  for (int32_t i = 0; i <= nodos[0].claveNodo; ++i) {
    mezcla(&nodos[i].claveNodo, sizeof nodos[i].claveNodo);
    if (i == 0) continue;
    for (int k = 1; k <= 2; ++k) mezcla(&nodos[i].lugar2[k], 10);
    for (int k = 1; k <= 3; ++k) mezcla(&nodos[i].lugar3[k], 10);
  }
  return h;
}

// The direction (1, 1, 1) turned by 0.075 rad about (1, -1, 0) / sqrt 2, and
// (0, 0, 1) turned by 0.075 about (1, 0, 0): steps of the benchmark's joystick
// drag.
vector Girado(const vector &n, const vector &eje, extended a) {
  return std::cos(a) * n + std::sin(a) * Vec3(eje[2] * n[3] - eje[3] * n[2], eje[3] * n[1] - eje[1] * n[3],
                                              eje[1] * n[2] - eje[2] * n[1]);
}

const char* kTx = "cos(u)(2+sin(v))";
const char* kTy = "sin(u)(2-sin(v))";

TEST(ContourUnchangedTest, OrdinaryContoursKeepTheirNodesAndCosts) {
  ASSERT_TRUE(Inicializa());
  // The counts are those of a fresh start: no trial normals or surface values kept from
  // a figure traced before (each case after the first reuses what the one before left).
  OlvidaValoresDelContorno();
  const extended dosPi = 2 * pi;
  const vector d111 = Vec3(1, 1, 1) / std::sqrt(3.0L);
  const Caso casos[] = {
      // The default torus of the contour benchmark, and its drag.
      {kTx, kTy, "cos(v)", 0, dosPi, 0, dosPi, Vec3(0, 0, 1), 581, 0x9e275da3eb7ba2e6ull, 54445, 32970},
      {kTx, kTy, "cos(v)", 0, dosPi, 0, dosPi, Vec3(1, 1, 1), 515, 0xaf8b6a92a8bc555aull, 39923, 32825},
      {kTx, kTy, "cos(v)", 0, dosPi, 0, dosPi, Girado(Vec3(0, 0, 1), Vec3(1, 0, 0), 0.05L), 704, 0xbf96f70c623d2756ull,
       45048, 36439},
      {kTx, kTy, "cos(v)", 0, dosPi, 0, dosPi, Girado(d111, Vec3(1, -1, 0) / std::sqrt(2.0L), 0.05L), 499,
       0x0f70a1f9b287cdb4ull, 38679, 31948},
      {kTx, kTy, "cos(v)", 0, dosPi, 0, dosPi, Vec3(0.3L, -0.2L, 0.9L), 591, 0x201f160caf936d8aull, 41659, 34054},
      {kTx, kTy, "2cos(v)", 0, dosPi, 0, dosPi, Vec3(0, 0, 1), 581, 0x1ec212501fb805f3ull, 54445, 32970},
      {kTx, kTy, "cos(v)", 0, 5, 0, dosPi, Vec3(0, 0, 1), 514, 0xe0a0f3aa5d73cf99ull, 51650, 31037},
      {kTx, kTy, "cos(v)", 0, 5, 0, dosPi, Vec3(1, 1, 1), 352, 0x614911c045810092ull, 34480, 28836},
      // Spheres whose equator crosses the rectangle from edge to edge.
      {"cos(u)*cos(v)", "sin(u)*cos(v)", "sin(v)", 0, dosPi, -1.2L, 1.0L, Vec3(0, 0, 1), 94, 0x50b57fe9f4ce404cull,
       39326, 21978},
      {"cos(v)*cos(u)", "sin(v)*cos(u)", "sin(u)", -1.2L, 1.0L, 0, dosPi, Vec3(0, 0, 1), 94, 0xd899f7c4beceb7d2ull,
       39326, 21978},
      {"cos(u)*cos(v)", "sin(u)*cos(v)", "sin(v)", 0, dosPi, -1.5L, 1.4L, Vec3(0, 0, 1), 96, 0x5172546cbb888383ull,
       39792, 22296},
      // An isolated contour point; eighty lines that fill the store.
      {"u", "v", "-1000*(u^3/3+u*v^2)", -1, 1.05L, -1.1L, 0.9L, Vec3(1, 0, 0), 8, 0x2eeb9b25f2f5f73dull, 39452,
       21967},
      {"u", "v", "sin(40*u+5*v)", 0, dosPi, 0, dosPi, Vec3(1, 0, 0), 5000, 0x94ca28a6e2dca076ull, 134056, 94319},
      // Surfaces with poles and oscillation. (Those with lines or regions where the
      // normal vanishes, u^v, asin(u), and u*u*u seen along (1, 2, 3), are meant to change.)
      {"u", "v", "tan(u)*tan(v)", -3, 3, -3, 3, Vec3(0, 0, 1), 0, 0x4d25767f9dce13f5ull, 36800, 19604},
      {"u", "v", "1/(u-v)", -1, 1, -1, 1, Vec3(0, 0, 1), 0, 0x4d25767f9dce13f5ull, 36800, 19640},
      {"u", "v", "sin(1000*u*v)", 0, 1, 0, 1, Vec3(0, 0, 1), 0, 0x4d25767f9dce13f5ull, 36800, 19600},
      {"u", "v", "tan(u)*tan(v)", -3, 3, -3, 3, Vec3(1, 2, 3), 611, 0xf01c24bc36451351ull, 62851, 38507},
      {"u", "v", "1/(u-v)", -1, 1, -1, 1, Vec3(1, 2, 3), 220, 0x66d70f75ac8e8550ull, 42516, 24582},
      {"u", "v", "sin(1000*u*v)", 0, 1, 0, 1, Vec3(1, 2, 3), 5000, 0xf9f80bc1bbfc5954ull, 351068, 236615},
      {"u*u*u", "v*v", "u*v", -1, 1, -1, 1, Vec3(0, 0, 1), 364, 0x0c358d5b8d0a895full, 53360, 32123},
  };
  bool todosIguales = true;
  std::string actuales;
  for (const Caso &c : casos) {
    ASSERT_EQ(BuildFunctionAsArray(c.x, "uv", gOperador1), "");
    ASSERT_EQ(BuildFunctionAsArray(c.y, "uv", gOperador2), "");
    ASSERT_EQ(BuildFunctionAsArray(c.z, "uv", gOperador3), "");
    gDatos.uMin = c.uMin;
    gDatos.uMax = c.uMax;
    gDatos.vMin = c.vMin;
    gDatos.vMax = c.vMax;
    DerivaMedidasParametricas(gDatos);
    gJoyStick.vectores[1] = c.dir;

    gContornoConMemoria = false;
    CalculaProyecciones();
    const int32_t n = (*gContParam)[0].claveNodo;
    const uint64_t resumen = Resumen();
    const int64_t evaluaciones = evaluacionesSuperficie;
    gContornoConMemoria = true;
    OlvidaValoresDelContorno();
    CalculaProyecciones();
    EXPECT_EQ(Resumen(), resumen) << c.z;  // the reuse of values changes nothing
    const int64_t conMemoria = evaluacionesSuperficie;

    const bool igual = n == c.nodos && resumen == c.resumen && evaluaciones == c.evaluaciones &&
                       conMemoria == c.evaluacionesConMemoria;
    todosIguales = todosIguales && igual;
    char linea[240];
    std::snprintf(linea, sizeof linea, "%s %s %s: %d, 0x%016llxull, %lld, %lld\n", igual ? "  " : "!!", c.x, c.z,
                  int(n), static_cast<unsigned long long>(resumen), static_cast<long long>(evaluaciones),
                  static_cast<long long>(conMemoria));
    actuales += linea;
  }
  EXPECT_TRUE(todosIguales) << actuales;
  OlvidaValoresDelContorno();
  Liquidacion();
}

}  // namespace
}  // namespace ondivex
