// Row bands over the machine's cores. The shaded pass's fill and the drag preview
// paint every row independently of the others (each pixel from the triangles in net
// order alone), so bands of rows may be painted at once on several threads: the
// pixels are those of one thread, bit for bit.
#pragma once

#include <cstdint>
#include <functional>

namespace ondivex {

// Threads the bands use: 0 (the default) takes the machine's cores; 1 paints on the
// calling thread alone.
extern int32_t gHilosDeBandas;

// The threads the next PorBandas uses.
int32_t HilosDeBandas();

// Calls banda(filaMin, filaMax) for bands of rows that together cover 1..ultima,
// one band per thread (the first on the calling thread), and returns when all are done.
void PorBandas(int32_t ultima, const std::function<void(int32_t, int32_t)>& banda);

}  // namespace ondivex
