/*
 * Wraps an image's pixels in a temporary SDL surface and has SDL_image encode that to disk,
 * logging whichever step fails.
 */
#include "engine/render/paint/png.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.hpp"

namespace eng {

bool SavePng(const Image& image, const std::string& path) {
  if (image.Empty()) {
    Log::Error("SavePng: nothing to write to " + path + " (empty image)");
    return false;
  }
  // The surface only borrows the pixels; SDL_image never writes to them.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Data()), image.Width(),
                                         image.Height(), 32, image.Pitch(), SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Log::Error("SavePng: cannot wrap the image for " + path + ": " + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  // Frees only the surface itself: one created from existing pixels does not own them, so they
  // stay with `image`.
  SDL_FreeSurface(surface);
  if (!ok) Log::Error("SavePng: cannot write " + path + ": " + IMG_GetError());
  return ok;
}

}  // namespace eng
