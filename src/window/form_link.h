// The window's side of the core's WindowLink: messages go to the information box,
// readouts to the coordinates box, the event pump runs the toolkit's pending events.
#pragma once

#include "core/window_link.h"

namespace ondivex {

class TSuperficie;

class EnlaceVentana final : public WindowLink {
 public:
  explicit EnlaceVentana(TSuperficie& forma) : forma_(forma) {}

  void Informa(const std::string& text) override;
  void Coordenadas(const std::string& lines) override;
  void SetCursor(Cursor c) override;
  void SetStopCaption(const std::string& caption) override;
  void MiraAVer() override;
  void Beep(int32_t hertz, int32_t milliseconds) override;

 private:
  TSuperficie& forma_;
};

}  // namespace ondivex
