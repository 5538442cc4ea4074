#include "engine/render/window_renderer.hpp"

#include <SDL2/SDL.h>

#include "engine/core/log.hpp"

namespace eng {

WindowRenderer::WindowRenderer(SDL_Window* window, int driver, bool software, bool vsync) {
  if (!window) return;
  // Without this SDL may put a GPU renderer behind the window's pixels, loading the very driver
  // the software renderer is there to avoid. (An SDL_FRAMEBUFFER_ACCELERATION set by the player wins.)
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Uint32 flags =
      software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, driver, flags);
  if (!renderer) {
    Log::Warning(std::string("the window's renderer did not start: ") + SDL_GetError());
    return;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    m_name = info.name;
    m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL names vsync for its software renderer too, though nothing there waits for the display.
    m_vsync = !m_software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  Adopt(renderer, true);
}

void WindowRenderer::Present() {
  if (Handle()) SDL_RenderPresent(Handle());
}

}  // namespace eng
