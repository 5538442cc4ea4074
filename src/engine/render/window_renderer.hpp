#pragma once
// SDL's renderer in a window: one of SDL's drivers by index, accelerated (optionally synchronised
// with the display) or SDL's software renderer. The window stays the caller's, and must have been
// created with what the driver needs (see Window), so that SDL does not build it again.
//
// Both keep the last frame, so that only what changed is drawn again: the software renderer in
// the window's own pixels, an accelerated one in a canvas texture of the output's size that is
// copied to the screen on Present (a GPU's back buffer is undefined after a swap).
#include <string>

#include "engine/render/sdl_renderer.hpp"

struct SDL_Texture;
struct SDL_Window;

namespace eng {

class WindowRenderer final : public SdlRenderer {
 public:
  // `driver` indexes SDL_GetRenderDriverInfo. Ok() is false when SDL refused; the log says why.
  WindowRenderer(SDL_Window* window, int driver, bool software, bool vsync);
  ~WindowRenderer() override;

  void Present() override;
  bool KeepsFrame() const override { return m_software || m_canvas; }
  bool BeginFrame() override;

  const std::string& Name() const { return m_name; }
  bool Software() const { return m_software; }
  bool Vsync() const { return m_vsync; }

 private:
  std::string m_name;
  int m_width = 0, m_height = 0;  // the output's size at the last BeginFrame
  SDL_Texture* m_canvas = nullptr;
  bool m_canvasFailed = false;
  bool m_software = false;
  bool m_vsync = false;
};

}  // namespace eng
