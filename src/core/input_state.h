// The keys and buttons held during a pointer event (the toolkit's shift state).
#pragma once

namespace ondivex {

struct EstadoTeclas {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool left = false;
  bool right = false;
  bool middle = false;
};

}  // namespace ondivex
