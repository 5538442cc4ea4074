#pragma once
// SDL's accelerated renderer in a window (software as a fall-back), optionally synchronised with the
// display. The window stays the caller's.
#include "engine/render/sdl_renderer.hpp"

struct SDL_Window;

namespace eng {

class WindowRenderer final : public SdlRenderer {
 public:
  WindowRenderer(SDL_Window* window, bool vsync);

  void Present() override;
};

}  // namespace eng
