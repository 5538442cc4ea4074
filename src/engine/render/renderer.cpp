/*
 * Provides what the outputs share: packing colours into vertex bytes, handing out serials and
 * saving the frame as a PNG. Renderers and textures draw serials from one atomic counter, so a
 * texture's number never matches that of a renderer numbered here.
 */
#include "engine/render/renderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <cmath>

#include "engine/core/log.hpp"

namespace eng {

namespace {
std::uint8_t ToByte(float channel) {
  // Clamping first keeps out-of-range channels from wrapping in the byte: 1.2 gives 255, not 50.
  return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}
}  // namespace

Vertex MakeVertex(Vec2 pixel, Color color, Vec2 uv) {
  return {pixel.x, pixel.y, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a), uv.x, uv.y};
}

namespace {
std::atomic<std::uint64_t> s_nextSerial{1};
}  // namespace

Renderer::Renderer() : m_serial(s_nextSerial++) {}

Texture::Texture(int width, int height) : m_serial(s_nextSerial++), m_width(width), m_height(height) {}

bool Renderer::SaveScreenshot(const std::string& path) {
  std::vector<std::uint8_t> pixels;
  if (!ReadPixels(pixels)) {
    Log::Error("screenshot " + path + ": the frame cannot be read");
    return false;
  }
  // The surface points into `pixels`, so that vector must outlive it; rows are tightly packed at
  // four bytes per pixel.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Width(), Height(), 32, Width() * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error("screenshot " + path + ": " + SDL_GetError());
    return false;
  }
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!saved) Log::Error("screenshot " + path + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace eng
