/*
 * Refuses any triangle with a non-finite vertex, then prepares the rest for scan conversion with
 * each vertex's row bounds.
 */
#include "render/scan_conversion.h"

namespace ondivex {

tresBytes gId = tresBytes{{1, 2, 3}};

bool PreparaTriangulo(const vector2& p1, const vector2& p2, const vector2& p3, TrianguloPlano& t) {
  for (const vector2* q : {&p1, &p2, &p3}) {
    // PreparaTrianguloFinito assumes finite vertices, so a NaN or infinite coordinate returns
    // false here, before FilasDe takes row bounds from it.
    if (!EsFinito((*q)[1]) || !EsFinito((*q)[2])) return false;
  }
  return PreparaTrianguloFinito(p1, p2, p3, FilasDe(p1[2]), FilasDe(p2[2]), FilasDe(p3[2]), t);
}

}  // namespace ondivex
