/*
 * Implements drawing on an SDL_Renderer that a subclass hands over through Adopt. Textures made
 * here watch a token that lives as long as the adopted renderer, so they may outlive it; after
 * that they yield no SDL texture and DrawTriangles skips them. Without a renderer the drawing
 * calls return at once and both sizes read as 0.
 */
#include "engine/render/sdl_renderer.hpp"

#include <SDL2/SDL.h>

#include <cstddef>
#include <string>

#include "engine/core/log.hpp"

namespace eng {

namespace {

class SdlTexture final : public Texture {
 public:
  SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<int> alive)
      : Texture(width, height), m_texture(texture), m_alive(std::move(alive)) {}
  ~SdlTexture() override {
    // SDL_DestroyRenderer has already freed the textures of a renderer that is gone, so destroying
    // this one again would touch freed memory.
    if (!m_alive.expired()) SDL_DestroyTexture(m_texture);
  }
  SDL_Texture* Get() const { return m_alive.expired() ? nullptr : m_texture; }

 private:
  SDL_Texture* m_texture;
  std::weak_ptr<int> m_alive;
};

}  // namespace

SdlRenderer::~SdlRenderer() { Release(); }

void SdlRenderer::Adopt(SDL_Renderer* renderer, bool smoothTextures) {
  Release();
  m_renderer = renderer;
  m_smooth = smoothTextures;
  if (m_renderer) {
    // The number is never read; only the token's lifetime matters. A new one per renderer keeps
    // textures of an earlier renderer expired.
    m_alive = std::make_shared<int>(0);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  }
}

void SdlRenderer::Release() {
  m_alive.reset();
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  m_renderer = nullptr;
}

int SdlRenderer::Width() const {
  int w = 0, h = 0;
  if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &w, &h);
  return w;
}

int SdlRenderer::Height() const {
  int w = 0, h = 0;
  if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &w, &h);
  return h;
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(int width, int height, const std::uint8_t* rgba) {
  if (!m_renderer || width <= 0 || height <= 0 || !rgba) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    Log::Error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
               " texture: " + SDL_GetError());
    return nullptr;
  }
  // The last argument is the length of a row in bytes: four per pixel, with no padding between
  // rows.
  SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, m_smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return std::make_shared<SdlTexture>(texture, width, height, m_alive);
}

void SdlRenderer::Clear(Color color) {
  if (!m_renderer) return;
  // MakeVertex turns the colour into the same four bytes that a drawn vertex of that colour
  // carries.
  const Vertex v = MakeVertex({}, color, {});
  SDL_SetRenderDrawColor(m_renderer, v.r, v.g, v.b, v.a);
  if (!SDL_RenderIsClipEnabled(m_renderer)) {
    SDL_RenderClear(m_renderer);
    return;
  }
  // SDL's clear ignores the clip; a fill that replaces what is there honours it.
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(m_renderer, nullptr);
  // Untextured triangles blend by this renderer setting, so leaving it off would let translucent
  // rectangles overwrite what lies beneath them.
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
  if (!m_renderer || vertices.empty() || indices.size() < 3) return;
  SDL_Texture* native = texture ? static_cast<const SdlTexture*>(texture)->Get() : nullptr;
  // A null SDL texture means "untextured" to the call below, so an expired one has to stop here or
  // it would paint flat colour.
  if (texture && !native) return;
  const auto* base = reinterpret_cast<const std::uint8_t*>(vertices.data());
  const int stride = static_cast<int>(sizeof(Vertex));
  // Positions, colours and texture coordinates are read from one interleaved array with a shared
  // stride. Indices beyond the last whole triangle are dropped: 8 / 3 * 3 gives 6.
  SDL_RenderGeometryRaw(m_renderer, native, reinterpret_cast<const float*>(base + offsetof(Vertex, x)),
                        stride, reinterpret_cast<const SDL_Color*>(base + offsetof(Vertex, r)), stride,
                        reinterpret_cast<const float*>(base + offsetof(Vertex, u)), stride,
                        static_cast<int>(vertices.size()), indices.data(),
                        static_cast<int>(indices.size() / 3 * 3), sizeof(int));
}

void SdlRenderer::SetClip(const PixelRect* rect) {
  if (!m_renderer) return;
  if (!rect) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    return;
  }
  // SDL reads an empty clip rectangle as "no clip"; keep one pixel outside the output instead.
  const SDL_Rect clip =
      rect->w > 0 && rect->h > 0 ? SDL_Rect{rect->x, rect->y, rect->w, rect->h} : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(m_renderer, &clip);
}

// Without a renderer `rgba` stays untouched, but when the read itself fails it has already been
// resized, so go by the result and not by the size.
bool SdlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba) {
  if (!m_renderer) return false;
  const int w = Width(), h = Height();
  rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  // Reading back covers the whole output, whatever clip the last draw left.
  SDL_Rect clip;
  SDL_RenderGetClipRect(m_renderer, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(m_renderer);
  SDL_RenderSetClipRect(m_renderer, nullptr);
  const bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
  if (clipped) SDL_RenderSetClipRect(m_renderer, &clip);
  if (!ok) Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
  return ok;
}

}  // namespace eng
