#include "render/parameter_step.h"

#include "formula/parameters.h"
#include "orient/drag_preview.h"
#include "render/drawing_pass.h"
#include "view/framing.h"

namespace ondivex {

std::string DibujaMiembro(bool completo) {
  if (std::string m = AplicaParametros(); !m.empty()) return m;
  // The depth scales and the tolerances follow the member's size; the eye stays.
  if (!RenuevaCaja()) return MotivoDelRechazo();
  if (completo) return DibujaPerspectiva(true);
  previa::DibujaVistaPrevia(true);
  return "";
}

}  // namespace ondivex
