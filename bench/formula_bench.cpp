// Evaluation speed of surface points over a 127 x 127 net, for the default surface and a
// table of others: the surface point as the program takes it (laFPar, the three
// formulas with their work shared), the three compiled formulas one by one through
// BlindEval, the same formulas written natively in long double, and muparser on double
// when it is installed. The counter time_per_point is the time of one surface point
// (three formulas), printed in seconds with an SI prefix (n = nanoseconds).
//
// The net is walked as the renderers walk it, u outer and v inner, so that u keeps its
// bits for a whole row and every row takes the v values of the one before; the
// "scattered" runs change both parameters at every point, as contour tracing and picking
// do, and are what one surface point costs when nothing is kept from the points before.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "core/extended.h"
#include "core/global.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"

#ifdef ONDIVEX_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

using ondivex::extended;

constexpr int kNet = 127;

struct Superficie {
  const char* nombre;
  const char* formulas[3];   // as typed in the program
  const char* muparser[3];   // the same for muparser
  extended uMin, uMax, vMin, vMax;
  extended (*nativa[3])(extended, extended);
};

// Natively in long double, each coordinate a separate call, as a renderer would make them.
#define NATIVA(cuerpo) [](extended u, extended v) -> extended { (void)u; (void)v; return cuerpo; }

const Superficie kSuperficies[] = {
    {"torus (default)",
     {"cos(u)(2+sin(v))", "sin(u)(2-sin(v))", "cos(v)"},
     {"cos(u)*(2+sin(v))", "sin(u)*(2-sin(v))", "cos(v)"},
     0, 2 * ondivex::pi, -ondivex::pi, ondivex::pi,
     {NATIVA(std::cos(u) * (2 + std::sin(v))), NATIVA(std::sin(u) * (2 - std::sin(v))), NATIVA(std::cos(v))}},
    {"sphere",
     {"cos(u)cos(v)", "sin(u)cos(v)", "sin(v)"},
     {"cos(u)*cos(v)", "sin(u)*cos(v)", "sin(v)"},
     0, 2 * ondivex::pi, -ondivex::pi / 2, ondivex::pi / 2,
     {NATIVA(std::cos(u) * std::cos(v)), NATIVA(std::sin(u) * std::cos(v)), NATIVA(std::sin(v))}},
    {"helicoid",
     {"v cos(u)", "v sin(u)", "u/2"},
     {"v*cos(u)", "v*sin(u)", "u/2"},
     -ondivex::pi, ondivex::pi, -1, 1,
     {NATIVA(v * std::cos(u)), NATIVA(v * std::sin(u)), NATIVA(u / 2)}},
    {"Enneper, powers",
     {"u-u^3/3+u v^2", "v-v^3/3+v u^2", "u^2-v^2"},
     {"u-u^3/3+u*v^2", "v-v^3/3+v*u^2", "u^2-v^2"},
     -2, 2, -2, 2,
     {NATIVA(u - std::pow(u, 3) / 3 + u * std::pow(v, 2)), NATIVA(v - std::pow(v, 3) / 3 + v * std::pow(u, 2)),
      NATIVA(std::pow(u, 2) - std::pow(v, 2))}},
    {"Klein bottle, half angles",
     {"(2+cos(u/2)sin(v)-sin(u/2)sin(2v))cos(u)", "(2+cos(u/2)sin(v)-sin(u/2)sin(2v))sin(u)",
      "sin(u/2)sin(v)+cos(u/2)sin(2v)"},
     {"(2+cos(u/2)*sin(v)-sin(u/2)*sin(2*v))*cos(u)", "(2+cos(u/2)*sin(v)-sin(u/2)*sin(2*v))*sin(u)",
      "sin(u/2)*sin(v)+cos(u/2)*sin(2*v)"},
     0, 2 * ondivex::pi, 0, 2 * ondivex::pi,
     {NATIVA((2 + std::cos(u / 2) * std::sin(v) - std::sin(u / 2) * std::sin(2 * v)) * std::cos(u)),
      NATIVA((2 + std::cos(u / 2) * std::sin(v) - std::sin(u / 2) * std::sin(2 * v)) * std::sin(u)),
      NATIVA(std::sin(u / 2) * std::sin(v) + std::cos(u / 2) * std::sin(2 * v))}},
    {"nested functions",
     {"exp(sin(u)/2)cos(v+cos(u))", "exp(sin(u)/2)sin(v+cos(u))", "ln(2+th(u v))+sqrt(1+sqr(atan(v)))"},
     {"exp(sin(u)/2)*cos(v+cos(u))", "exp(sin(u)/2)*sin(v+cos(u))", "ln(2+tanh(u*v))+sqrt(1+atan(v)^2)"},
     -ondivex::pi, ondivex::pi, -ondivex::pi, ondivex::pi,
     {NATIVA(std::exp(std::sin(u) / 2) * std::cos(v + std::cos(u))),
      NATIVA(std::exp(std::sin(u) / 2) * std::sin(v + std::cos(u))),
      NATIVA(std::log(2 + std::tanh(u * v)) + std::sqrt(1 + std::atan(v) * std::atan(v)))}},
};
constexpr int kNumSuperficies = sizeof kSuperficies / sizeof *kSuperficies;

// Node (i, j) of the net, or with `disperso` the k-th point of a walk that changes both
// parameters at every step.
struct Punto {
  extended u, v;
};
Punto Nodo(const Superficie& s, int k, bool disperso) {
  int i = k / kNet, j = k % kNet;
  if (disperso) {
    i = k % kNet;
    j = (k / kNet + k) % kNet;
  }
  return {s.uMin + (s.uMax - s.uMin) * i / (kNet - 1), s.vMin + (s.vMax - s.vMin) * j / (kNet - 1)};
}

void PointCounter(benchmark::State& state, const Superficie& s) {
  state.counters["time_per_point"] = benchmark::Counter(
      kNet * kNet, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(s.nombre);
}

void Compila(const Superficie& s) {
  ondivex::BuildFunctionAsArray(s.formulas[0], "uv", ondivex::gOperador1);
  ondivex::BuildFunctionAsArray(s.formulas[1], "uv", ondivex::gOperador2);
  ondivex::BuildFunctionAsArray(s.formulas[2], "uv", ondivex::gOperador3);
}

// The surface point as every renderer takes it.
void BM_LaFPar(benchmark::State& state) {
  const Superficie& s = kSuperficies[state.range(0)];
  const bool disperso = state.range(1) != 0;
  Compila(s);
  for (auto _ : state) {
    for (int k = 0; k < kNet * kNet; ++k) {
      const Punto p = Nodo(s, k, disperso);
      benchmark::DoNotOptimize(ondivex::laFPar(p.u, p.v));
    }
  }
  PointCounter(state, s);
}

// The three compiled formulas one by one.
void BM_BlindEval(benchmark::State& state) {
  const Superficie& s = kSuperficies[state.range(0)];
  ondivex::FunctionAsArray x, y, z;
  ondivex::BuildFunctionAsArray(s.formulas[0], "uv", x);
  ondivex::BuildFunctionAsArray(s.formulas[1], "uv", y);
  ondivex::BuildFunctionAsArray(s.formulas[2], "uv", z);
  for (auto _ : state) {
    for (int k = 0; k < kNet * kNet; ++k) {
      const Punto p = Nodo(s, k, false);
      x.data[5] = y.data[5] = z.data[5] = p.u;
      x.data[6] = y.data[6] = z.data[6] = p.v;
      benchmark::DoNotOptimize(ondivex::BlindEval(x));
      benchmark::DoNotOptimize(ondivex::BlindEval(y));
      benchmark::DoNotOptimize(ondivex::BlindEval(z));
    }
  }
  PointCounter(state, s);
}

void BM_NativeLongDouble(benchmark::State& state) {
  const Superficie& s = kSuperficies[state.range(0)];
  // Called through volatile pointers, so that nothing is shared between the three.
  extended (*volatile f[3])(extended, extended) = {s.nativa[0], s.nativa[1], s.nativa[2]};
  for (auto _ : state) {
    for (int k = 0; k < kNet * kNet; ++k) {
      const Punto p = Nodo(s, k, false);
      benchmark::DoNotOptimize(f[0](p.u, p.v));
      benchmark::DoNotOptimize(f[1](p.u, p.v));
      benchmark::DoNotOptimize(f[2](p.u, p.v));
    }
  }
  PointCounter(state, s);
}

#ifdef ONDIVEX_HAVE_MUPARSER
void BM_MuParserDouble(benchmark::State& state) {
  const Superficie& s = kSuperficies[state.range(0)];
  double u = 0;
  double v = 0;
  mu::Parser parsers[3];
  for (int k = 0; k < 3; ++k) {
    parsers[k].DefineVar("u", &u);
    parsers[k].DefineVar("v", &v);
    parsers[k].SetExpr(s.muparser[k]);
    parsers[k].Eval();
  }
  const bool disperso = state.range(1) != 0;
  for (auto _ : state) {
    for (int k = 0; k < kNet * kNet; ++k) {
      const Punto p = Nodo(s, k, disperso);
      u = static_cast<double>(p.u);
      v = static_cast<double>(p.v);
      benchmark::DoNotOptimize(parsers[0].Eval());
      benchmark::DoNotOptimize(parsers[1].Eval());
      benchmark::DoNotOptimize(parsers[2].Eval());
    }
  }
  PointCounter(state, s);
}
#endif

// Each surface's four (five with muparser) runs side by side.
void Registra() {
  for (int s = 0; s < kNumSuperficies; ++s) {
    benchmark::RegisterBenchmark("BM_LaFPar", BM_LaFPar)->Args({s, 0});
    benchmark::RegisterBenchmark("BM_LaFParScattered", BM_LaFPar)->Args({s, 1});
    benchmark::RegisterBenchmark("BM_BlindEval", BM_BlindEval)->Arg(s);
    benchmark::RegisterBenchmark("BM_NativeLongDouble", BM_NativeLongDouble)->Arg(s);
#ifdef ONDIVEX_HAVE_MUPARSER
    benchmark::RegisterBenchmark("BM_MuParserDouble", BM_MuParserDouble)->Args({s, 0});
    benchmark::RegisterBenchmark("BM_MuParserDoubleScattered", BM_MuParserDouble)->Args({s, 1});
#endif
  }
}

}  // namespace

int main(int argc, char** argv) {
  Registra();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
