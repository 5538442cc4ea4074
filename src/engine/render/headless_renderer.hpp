#pragma once
// The offscreen output: SDL's software renderer drawing into a surface it owns. Needs no display and
// no GPU; the same scene always gives the same pixels. Used by tests, the simulator and screenshots.
#include "engine/render/screen.hpp"
#include "engine/render/sdl_renderer.hpp"

struct SDL_Surface;

namespace eng {

class HeadlessRenderer final : public SdlRenderer {
 public:
  explicit HeadlessRenderer(int width = static_cast<int>(Screen::kReferenceSize.x),
                            int height = static_cast<int>(Screen::kReferenceSize.y));
  ~HeadlessRenderer() override;

  void Present() override {}
  bool KeepsFrame() const override { return true; }

 private:
  SDL_Surface* m_surface = nullptr;
};

}  // namespace eng
