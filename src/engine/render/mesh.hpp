#pragma once
// A scratch list of triangles in output pixels, filled by a renderable and handed to the renderer in
// one call. Clear() keeps the memory, so a mesh reused every frame does not allocate.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

class Mesh {
 public:
  void Clear() {
    m_vertices.clear();
    m_indices.clear();
  }
  bool Empty() const { return m_indices.empty(); }
  int AddVertex(Vec2 pixel, Color color, Vec2 uv);
  void AddTriangle(int a, int b, int c);
  // Two triangles over four vertices given around the quad (top left, top right, bottom right,
  // bottom left) that will be drawn with `texture` (null: plain colour).
  void AddQuadIndices(int topLeft, int topRight, int bottomRight, int bottomLeft, const Texture* texture);
  // The local rectangle [min, max] (y up) through `toPixels`, showing the texture part [uvMin, uvMax]
  // (v down, as texture rows go): uvMin lands on the top-left corner.
  void AddQuad(const Affine& toPixels, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color,
               const Texture* texture);
  void Draw(Renderer& renderer, const Texture* texture) const;

  const std::vector<Vertex>& Vertices() const { return m_vertices; }

 private:
  std::vector<Vertex> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace eng
