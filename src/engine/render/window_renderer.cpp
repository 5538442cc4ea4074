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

WindowRenderer::~WindowRenderer() {
  if (m_canvas) SDL_DestroyTexture(m_canvas);
}

bool WindowRenderer::BeginFrame() {
  if (!Handle()) return true;
  const int width = Width(), height = Height();
  const bool sameSize = width == m_width && height == m_height;
  m_width = width;
  m_height = height;
  if (m_software || m_canvasFailed || (m_canvas && sameSize)) return sameSize;
  SDL_SetRenderTarget(Handle(), nullptr);
  if (m_canvas) SDL_DestroyTexture(m_canvas);
  m_canvas = SDL_CreateTexture(Handle(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!m_canvas || SDL_SetRenderTarget(Handle(), m_canvas) != 0) {
    Log::Warning(std::string("no canvas texture for the window (") + SDL_GetError() +
                 "); every changed frame is drawn whole");
    if (m_canvas) SDL_DestroyTexture(m_canvas);
    m_canvas = nullptr;
    m_canvasFailed = true;
    return false;
  }
  // Copied as it is: the frame in it is already blended.
  SDL_SetTextureBlendMode(m_canvas, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(m_canvas, SDL_ScaleModeNearest);
  return false;
}

void WindowRenderer::Present() {
  if (!Handle()) return;
  if (m_canvas) {
    SDL_SetRenderTarget(Handle(), nullptr);
    SDL_RenderCopy(Handle(), m_canvas, nullptr, nullptr);
  }
  SDL_RenderPresent(Handle());
  if (m_canvas) SDL_SetRenderTarget(Handle(), m_canvas);
}

}  // namespace eng
