#include "render/lighting.h"

#include <cmath>

#include "core/global.h"
#include "core/numeric.h"
#include "formula/evaluator.h"
#include "render/sampling.h"
#include "view/vector_ops.h"

namespace ondivex {

namespace {

constexpr extended kMate = 0.5L;
constexpr extended kNivelOjo = 23.75L;   // levels of the eye term
constexpr extended kNivelFoco = 71.25L;  // levels of the light term
constexpr int32_t kNormalIndefinida = 40;

}  // namespace

void AssignCol(int32_t i, int32_t j, const vector& pos, const vector& ph, const vector& pv) {
  colocacion& nodo = (*gColocaciones)[i][j];
  efimero& efi = (*gEfimeros)[i][j];
  const vector haciaOjo = gDatos.mira - pos;
  const vector haciaFoco = gFoco - pos;
  const vector ray = haciaOjo / Length(haciaOjo);
  const vector fRay = haciaFoco / Length(haciaFoco);
  vector normal = ProdVect(ph, pv);
  const extended aux = Length(normal);
  // A pinched point (parallel differences) has no normal; neither has a node next to
  // a point the formulas could not give.
  // |ph × pv| grows with the square of the figure's size.
  if (!(aux > 1e-9L * gDatos.escala3D * gDatos.escala3D) || !EsFinito(aux)) {
    nodo.pm = kNormalIndefinida;
    efi.foc = 0;
    return;
  }
  normal = normal / aux;
  const extended sigma = ProdEsc(ray, normal);
  extended lambda = ProdEsc(fRay, normal);
  extended omega = 2 * lambda * sigma;
  if (!EsFinito(sigma) || !EsFinito(omega)) {
    nodo.pm = kNormalIndefinida;
    efi.foc = 0;
    return;
  }
  nodo.pm = Trunca(kNivelOjo * sigma);
  if (omega > 0) {
    // Cosine between the eye direction and the light's mirror image about the normal.
    omega -= ProdEsc(ray, fRay);
    omega *= omega;
    omega *= omega;
    lambda = std::fabs(lambda);
    const extended fComp = lambda * (kMate + kMate * omega * (2 * lambda * lambda - 2 * lambda + 1));
    efi.foc = Trunca(std::fabs(fComp * kNivelFoco / 0.85L));
  } else {
    efi.foc = 0;
  }
}

void CalculaColores() { CalculaColoresCon(AssignCol); }

void CalculaColoresCon(AsignaNodo AssignCol) {
  const DatosSuperficie& d = gDatos;
  const int32_t n = MallaEnUso();
  if (n < 1) return;
  const depositoCol& P = *gColocaciones;
  const extended shiftU = (d.uMax - d.uMin) / n, shiftV = (d.vMax - d.vMin) / n;
  const extended hu = shiftU / 10, hv = shiftV / 10;
  auto F = [](extended u, extended v) { return laFPar(u, v); };
  auto pos = [&](int32_t i, int32_t j) { return P[i][j].pos; };

  // Corners: two fresh evaluations each, ordered so that ph × pv follows u × v.
  {
    const vector p = pos(0, 0);
    AssignCol(0, 0, p, F(d.uMin + hu, d.vMin) - p, F(d.uMin, d.vMin + hv) - p);
  }
  {
    const vector p = pos(n, 0);
    AssignCol(n, 0, p, F(d.uMax, d.vMin + hv) - p, F(d.uMax - hu, d.vMin) - p);
  }
  {
    const vector p = pos(n, n);
    AssignCol(n, n, p, F(d.uMax - hu, d.vMax) - p, F(d.uMax, d.vMax - hv) - p);
  }
  {
    const vector p = pos(0, n);
    AssignCol(0, n, p, F(d.uMin, d.vMax - hv) - p, F(d.uMin + hu, d.vMax) - p);
  }
  for (int32_t i = 1; i <= n - 1; ++i) {
    const extended ui = d.uMin + i * shiftU;
    const extended vi = d.vMin + i * shiftV;
    // Border nodes: the neighbours along the border, a fresh evaluation across it.
    {
      const vector p = pos(i, 0);
      AssignCol(i, 0, p, pos(i + 1, 0) - pos(i - 1, 0), F(ui, d.vMin + hv) - p);
    }
    {
      const vector p = pos(n, i);
      AssignCol(n, i, p, pos(n, i + 1) - pos(n, i - 1), F(d.uMax - hu, vi) - p);
    }
    {
      const vector p = pos(i, n);
      AssignCol(i, n, p, pos(i - 1, n) - pos(i + 1, n), F(ui, d.vMax - hv) - p);
    }
    {
      const vector p = pos(0, i);
      AssignCol(0, i, p, F(d.uMin + hu, vi) - p, pos(0, i + 1) - pos(0, i - 1));
    }
    // Inner nodes: central differences.
    for (int32_t j = 1; j <= n - 1; ++j) {
      AssignCol(i, j, pos(i, j), pos(i + 1, j) - pos(i - 1, j), pos(i, j + 1) - pos(i, j - 1));
    }
  }
}

}  // namespace ondivex
