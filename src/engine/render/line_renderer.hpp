#pragma once
// A textured line through a list of points: a strip `width` units wide. With tiling on, the texture
// repeats along the line every 1 / tiling units, shifted by the texture offset (in repeats), so moving
// the offset a little every frame makes a dotted pattern crawl along it (the guide line). With tiling at
// zero the texture is stretched once over the whole line. Points are world positions (or, with world
// space off, local to the node).
#include <string>
#include <vector>

#include "engine/render/renderable.hpp"

namespace eng {

class LineRenderer : public Renderable {
 public:
  // Cap on the pieces one line is cut into, whatever its length and tiling.
  static constexpr int kMaxPieces = 4096;
  static constexpr float kMinPieceLength = 1e-3f;  // units; shorter pieces are not drawn

  void SetPoints(std::vector<Vec2> points) { m_points = std::move(points); }
  const std::vector<Vec2>& Points() const { return m_points; }
  void SetPointCount(std::size_t count) { m_points.resize(count); }
  // Ignored for an index past the end.
  void SetPoint(std::size_t index, Vec2 point);
  bool WorldSpace() const { return m_worldSpace; }
  void SetWorldSpace(bool world) { m_worldSpace = world; }

  float Width() const { return m_width; }
  void SetWidth(float width) { m_width = width; }
  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  const std::string& TextureName() const { return m_texture; }
  void SetTexture(std::string name) { m_texture = std::move(name); }
  float Tiling() const { return m_tiling; }
  void SetTiling(float repeatsPerUnit) { m_tiling = repeatsPerUnit; }
  float TextureOffset() const { return m_offset; }
  void SetTextureOffset(float repeats) { m_offset = repeats; }

  // Length of the polyline in its own units.
  float Length() const;

  void Draw(DrawContext& context) override;

 private:
  std::vector<Vec2> m_points;
  bool m_worldSpace = true;
  float m_width = 10.0f;
  Color m_color = Color::White();
  std::string m_texture;
  float m_tiling = 0.0f;
  float m_offset = 0.0f;
};

}  // namespace eng
