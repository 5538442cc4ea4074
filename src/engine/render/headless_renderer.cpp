/*
 * Creates a 32-bit surface in memory and passes a software renderer for it to the base class; a
 * bad size is logged and creates neither.
 */
#include "engine/render/headless_renderer.hpp"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/log.hpp"

namespace eng {

HeadlessRenderer::HeadlessRenderer(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("headless renderer: bad size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  // Without a surface no renderer is tried, so the message below still carries the surface's
  // error.
  SDL_Renderer* renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
  if (!renderer) Log::Error(std::string("headless renderer: ") + SDL_GetError());
  Adopt(renderer, true);
}

HeadlessRenderer::~HeadlessRenderer() {
  Release();  // the renderer draws into the surface: it goes first
  if (m_surface) SDL_FreeSurface(m_surface);
}

}  // namespace eng
