#include "render/double_rows.h"

namespace ondivex {

bool gDecisionesEnDoble = true;

}  // namespace ondivex
