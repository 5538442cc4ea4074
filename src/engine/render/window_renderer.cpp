#include "engine/render/window_renderer.hpp"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/log.hpp"

namespace eng {

WindowRenderer::WindowRenderer(SDL_Window* window, bool vsync) {
  if (!window) return;
  const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
  if (!renderer) {
    Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) Log::Error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
  Adopt(renderer, true);
}

void WindowRenderer::Present() {
  if (Handle()) SDL_RenderPresent(Handle());
}

}  // namespace eng
