#include "core/bands.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace ondivex {

int32_t gHilosDeBandas = 0;

namespace {

// Fewer rows than this per band would cost more in threads than they save.
constexpr int32_t kFilasMinimasPorBanda = 64;

}  // namespace

int32_t HilosDeBandas() {
  if (gHilosDeBandas > 0) return gHilosDeBandas;
  unsigned nucleos = std::thread::hardware_concurrency();
#if defined(__linux__)
  // The cores this process may run on (fewer under taskset or a container's limit).
  cpu_set_t permitidos;
  CPU_ZERO(&permitidos);
  if (sched_getaffinity(0, sizeof permitidos, &permitidos) == 0) {
    const int cuenta = CPU_COUNT(&permitidos);
    if (cuenta > 0) nucleos = static_cast<unsigned>(cuenta);
  }
#endif
  return nucleos == 0 ? 1 : static_cast<int32_t>(std::min(nucleos, 64u));
}

void PorBandas(int32_t ultima, const std::function<void(int32_t, int32_t)>& banda) {
  const int32_t hilos = std::max(1, std::min(HilosDeBandas(), ultima / kFilasMinimasPorBanda));
  if (hilos == 1) {
    banda(1, ultima);
    return;
  }
  // Band k holds rows desde(k)..desde(k + 1) − 1.
  auto desde = [&](int32_t k) { return 1 + static_cast<int32_t>(int64_t{ultima} * k / hilos); };
  std::vector<std::thread> otros;
  otros.reserve(static_cast<size_t>(hilos - 1));
  int32_t k = 1;
  try {
    for (; k < hilos; ++k) otros.emplace_back(banda, desde(k), desde(k + 1) - 1);
  } catch (const std::system_error&) {
    // No more threads: the bands left are painted here.
  }
  banda(1, desde(1) - 1);
  for (int32_t r = k; r < hilos; ++r) banda(desde(r), desde(r + 1) - 1);
  for (std::thread& t : otros) t.join();
}

}  // namespace ondivex
