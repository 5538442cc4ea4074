#pragma once
// Drawing through an SDL_Renderer: what the window and the offscreen output have in common. The
// subclasses decide where the pixels go and own whatever the SDL renderer draws into.
#include <memory>

#include "engine/render/renderer.hpp"

struct SDL_Renderer;

namespace eng {

class SdlRenderer : public Renderer {
 public:
  ~SdlRenderer() override;

  bool Ok() const override { return m_renderer != nullptr; }
  int Width() const override;
  int Height() const override;
  std::shared_ptr<Texture> CreateTexture(int width, int height, const std::uint8_t* rgba) override;
  void Clear(Color color) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void SetClip(const PixelRect* rect) override;
  bool ReadPixels(std::vector<std::uint8_t>& rgba) override;

  SDL_Renderer* Handle() const { return m_renderer; }

 protected:
  SdlRenderer() = default;
  // Takes ownership of `renderer` (may be null after a failed creation). `smoothTextures` picks
  // linear filtering for scaled textures.
  void Adopt(SDL_Renderer* renderer, bool smoothTextures);
  // Frees the SDL renderer and with it every texture made on it.
  void Release();

 private:
  SDL_Renderer* m_renderer = nullptr;
  bool m_smooth = false;
  // Textures hold a weak reference: once it expires their SDL texture is already gone.
  std::shared_ptr<int> m_alive;
};

}  // namespace eng
