// Evaluation speed of the default surface over a 127 x 127 net: the compiled formulas
// through BlindEval, the same formulas written natively in long double, and muparser on
// double when it is installed. The counter time_per_point is the time of one surface point
// (three formulas), printed in seconds with an SI prefix (n = nanoseconds).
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

extended NetU(int i) { return 2 * ondivex::pi * i / (kNet - 1); }
extended NetV(int j) { return -ondivex::pi + 2 * ondivex::pi * j / (kNet - 1); }

void PointCounter(benchmark::State& state) {
  state.counters["time_per_point"] = benchmark::Counter(
      kNet * kNet, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BlindEval(benchmark::State& state) {
  ondivex::FunctionAsArray x, y, z;
  ondivex::BuildFunctionAsArray("cos(u)(2+sin(v))", "uv", x);
  ondivex::BuildFunctionAsArray("sin(u)(2-sin(v))", "uv", y);
  ondivex::BuildFunctionAsArray("cos(v)", "uv", z);
  for (auto _ : state) {
    for (int i = 0; i < kNet; ++i) {
      for (int j = 0; j < kNet; ++j) {
        const extended u = NetU(i);
        const extended v = NetV(j);
        x.data[5] = y.data[5] = z.data[5] = u;
        x.data[6] = y.data[6] = z.data[6] = v;
        benchmark::DoNotOptimize(ondivex::BlindEval(x));
        benchmark::DoNotOptimize(ondivex::BlindEval(y));
        benchmark::DoNotOptimize(ondivex::BlindEval(z));
      }
    }
  }
  PointCounter(state);
}
BENCHMARK(BM_BlindEval);

void BM_LaFPar(benchmark::State& state) {
  ondivex::BuildFunctionAsArray("cos(u)(2+sin(v))", "uv", ondivex::gOperador1);
  ondivex::BuildFunctionAsArray("sin(u)(2-sin(v))", "uv", ondivex::gOperador2);
  ondivex::BuildFunctionAsArray("cos(v)", "uv", ondivex::gOperador3);
  for (auto _ : state) {
    for (int i = 0; i < kNet; ++i) {
      for (int j = 0; j < kNet; ++j) {
        benchmark::DoNotOptimize(ondivex::laFPar(NetU(i), NetV(j)));
      }
    }
  }
  PointCounter(state);
}
BENCHMARK(BM_LaFPar);

// The three formulas as separate calls, as a renderer would make them.
[[gnu::noinline]] extended NativeX(extended u, extended v) { return std::cos(u) * (2 + std::sin(v)); }
[[gnu::noinline]] extended NativeY(extended u, extended v) { return std::sin(u) * (2 - std::sin(v)); }
[[gnu::noinline]] extended NativeZ(extended, extended v) { return std::cos(v); }

void BM_NativeLongDouble(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < kNet; ++i) {
      for (int j = 0; j < kNet; ++j) {
        const extended u = NetU(i);
        const extended v = NetV(j);
        benchmark::DoNotOptimize(NativeX(u, v));
        benchmark::DoNotOptimize(NativeY(u, v));
        benchmark::DoNotOptimize(NativeZ(u, v));
      }
    }
  }
  PointCounter(state);
}
BENCHMARK(BM_NativeLongDouble);

#ifdef ONDIVEX_HAVE_MUPARSER
void BM_MuParserDouble(benchmark::State& state) {
  double u = 0;
  double v = 0;
  mu::Parser px, py, pz;
  const char* texts[] = {"cos(u)*(2+sin(v))", "sin(u)*(2-sin(v))", "cos(v)"};
  mu::Parser* parsers[] = {&px, &py, &pz};
  for (int k = 0; k < 3; ++k) {
    parsers[k]->DefineVar("u", &u);
    parsers[k]->DefineVar("v", &v);
    parsers[k]->SetExpr(texts[k]);
    parsers[k]->Eval();
  }
  for (auto _ : state) {
    for (int i = 0; i < kNet; ++i) {
      for (int j = 0; j < kNet; ++j) {
        u = static_cast<double>(NetU(i));
        v = static_cast<double>(NetV(j));
        benchmark::DoNotOptimize(px.Eval());
        benchmark::DoNotOptimize(py.Eval());
        benchmark::DoNotOptimize(pz.Eval());
      }
    }
  }
  PointCounter(state);
}
BENCHMARK(BM_MuParserDouble);
#endif

}  // namespace

BENCHMARK_MAIN();
