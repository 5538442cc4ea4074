#include "engine/render/mesh.hpp"

namespace eng {

int Mesh::AddVertex(Vec2 pixel, Color color, Vec2 uv) {
  m_vertices.push_back(MakeVertex(pixel, color, uv));
  return static_cast<int>(m_vertices.size()) - 1;
}

void Mesh::AddTriangle(int a, int b, int c) { m_indices.insert(m_indices.end(), {a, b, c}); }

void Mesh::AddQuad(const Affine& toPixels, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
  const int topLeft = AddVertex(toPixels.Apply({min.x, max.y}), color, uvMin);
  const int topRight = AddVertex(toPixels.Apply({max.x, max.y}), color, {uvMax.x, uvMin.y});
  const int bottomRight = AddVertex(toPixels.Apply({max.x, min.y}), color, uvMax);
  const int bottomLeft = AddVertex(toPixels.Apply({min.x, min.y}), color, {uvMin.x, uvMax.y});
  AddTriangle(topLeft, topRight, bottomRight);
  AddTriangle(topLeft, bottomRight, bottomLeft);
}

void Mesh::Draw(Renderer& renderer, const Texture* texture) const {
  if (!Empty()) renderer.DrawTriangles(texture, m_vertices, m_indices);
}

}  // namespace eng
