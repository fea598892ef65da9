// What the core needs of the window, and nothing more: the information box, the
// coordinates box, the pointer shape, the Stop button's caption, the event pump and
// the beep. The window installs its implementation with SetWindowLink; without one
// (tests, benchmarks, headless tools) every call does nothing. The core never waits
// on the window.
#pragma once

#include <cstdint>
#include <string>

namespace ondivex {

enum class Cursor { Normal, Espera, Mano, Cruz, Flecha };  // Flecha: the up arrow

class WindowLink {
 public:
  virtual ~WindowLink() = default;
  // Replaces the text of the information box.
  virtual void Informa(const std::string& /*text*/) {}
  // Replaces the lines of the coordinates box.
  virtual void Coordenadas(const std::string& /*lines*/) {}
  virtual void SetCursor(Cursor /*c*/) {}
  virtual void SetStopCaption(const std::string& /*caption*/) {}
  // Lets pending window events run (the Stop button among them).
  virtual void MiraAVer() {}
  virtual void Beep(int32_t /*hertz*/, int32_t /*milliseconds*/) {}
};

// The installed link, or a link that does nothing.
WindowLink& Aviso();
// Installs `link` (nullptr restores the silent one). The caller keeps ownership.
void SetWindowLink(WindowLink* link);

}  // namespace ondivex
