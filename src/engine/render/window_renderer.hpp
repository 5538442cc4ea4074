#pragma once
// SDL's renderer in a window: one of SDL's drivers by index, accelerated (optionally synchronised
// with the display) or SDL's software renderer. The window stays the caller's, and must have been
// created with what the driver needs (see Window), so that SDL does not build it again.
#include <string>

#include "engine/render/sdl_renderer.hpp"

struct SDL_Window;

namespace eng {

class WindowRenderer final : public SdlRenderer {
 public:
  // `driver` indexes SDL_GetRenderDriverInfo. Ok() is false when SDL refused; the log says why.
  WindowRenderer(SDL_Window* window, int driver, bool software, bool vsync);

  void Present() override;
  // The software renderer draws into the window's own pixels, which stay until the next draw.
  bool KeepsFrame() const override { return m_software; }

  const std::string& Name() const { return m_name; }
  bool Software() const { return m_software; }
  bool Vsync() const { return m_vsync; }

 private:
  std::string m_name;
  bool m_software = false;
  bool m_vsync = false;
};

}  // namespace eng
