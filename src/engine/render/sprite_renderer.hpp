#pragma once
// Draws one picture of the texture library on its node: tinted, faded, flipped, at a given size in the
// units of its space (world units under the camera, reference units on a canvas), with its pivot on the
// node's position. Without a texture name it draws a plain rectangle in its colour. A name the library
// does not know draws nothing (and is logged once).
#include <optional>
#include <string>

#include "engine/render/renderable.hpp"

namespace eng {

class SpriteRenderer : public Renderable {
 public:
  const std::string& TextureName() const { return m_texture; }
  void SetTexture(std::string name);
  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  float Alpha() const { return m_color.a; }
  void SetAlpha(float alpha) { m_color.a = alpha; }
  bool FlipX() const { return m_flipX; }
  bool FlipY() const { return m_flipY; }
  void SetFlip(bool x, bool y) {
    m_flipX = x;
    m_flipY = y;
  }
  // Without an explicit size the sprite is as many units as its texture has pixels.
  void SetSize(Vec2 size) { m_size = size; }
  void ClearSize() { m_size.reset(); }
  Vec2 Size(const TextureLibrary& textures) const;
  // Fraction of the sprite placed on the node's position; (0.5, 0.5) is the centre.
  Vec2 Pivot() const { return m_pivot; }
  void SetPivot(Vec2 pivot) { m_pivot = pivot; }
  // A background of the portrait game: grown about its centre (keeping its shape) to the output's
  // full height, and beside it, where a wider or landscape window leaves room, a dimmed copy grown
  // to cover the rest, so the letterbox shows the scene instead of flat bars and the play column
  // still stands out. It must not turn.
  bool CoversOutput() const { return m_coversOutput; }
  void SetCoversOutput(bool covers) { m_coversOutput = covers; }
  // Brightness of the copy beside the play column (1 leaves it as bright as the picture).
  static constexpr float kSideShade = 0.55f;

  void Draw(DrawContext& context) override;

 private:
  std::string m_texture;
  Color m_color = Color::White();
  bool m_flipX = false;
  bool m_flipY = false;
  std::optional<Vec2> m_size;
  Vec2 m_pivot{0.5f, 0.5f};
  bool m_coversOutput = false;
  bool m_reportedMissing = false;
};

}  // namespace eng
