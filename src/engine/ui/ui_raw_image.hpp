#pragma once
// A picture showing a window onto its texture: the texture rectangle (position of its lower left
// corner and size, in whole textures, measured upwards from the texture's bottom) repeats the
// picture when it is larger than one texture and wraps when it lies outside, so moving its
// position scrolls a pattern across the rectangle (lowering y moves the picture up: crawling
// dots, running stripes). Drawn as one quad per texture repeat the rectangle covers; a size of 0 or
// less on an axis shows one line of the texture across it.
#include <string>

#include "engine/ui/graphic.hpp"

namespace eng {

struct UvRect {
  Vec2 position;
  Vec2 size{1.0f, 1.0f};
};

class UiRawImage : public Graphic {
 public:
  // More repeats than this are not drawn: the rest of the rectangle stays empty.
  static constexpr int kMaxTiles = 256;

  const std::string& TextureName() const { return m_texture; }
  void SetTexture(std::string name) { m_texture = std::move(name); }
  UvRect GetUvRect() const { return m_uv; }
  void SetUvRect(UvRect uv) { m_uv = uv; }

  void Draw(DrawContext& context) override;

 private:
  std::string m_texture;
  UvRect m_uv;
};

}  // namespace eng
