#include "engine/render/mesh.hpp"

#include <cmath>

namespace eng {

int Mesh::AddVertex(Vec2 pixel, Color color, Vec2 uv) {
  m_vertices.push_back(MakeVertex(pixel, color, uv));
  return static_cast<int>(m_vertices.size()) - 1;
}

void Mesh::AddTriangle(int a, int b, int c) { m_indices.insert(m_indices.end(), {a, b, c}); }

void Mesh::AddQuadIndices(int topLeft, int topRight, int bottomRight, int bottomLeft,
                          const Texture* texture) {
  // SDL's software renderer draws an upright quad split along its top-left to bottom-right diagonal
  // as a blit of whole texels: exact and fast, but a plain white box once the texture part is
  // narrower than a texel (a nearly empty fill bar, one tile of a line). Such slivers are split along
  // the other diagonal, which goes through the triangle filler instead.
  bool blit = true;
  if (texture) {
    const Vertex& a = m_vertices[static_cast<std::size_t>(topLeft)];
    const Vertex& c = m_vertices[static_cast<std::size_t>(bottomRight)];
    blit = std::fabs(c.u - a.u) * static_cast<float>(texture->Width()) >= 1.0f &&
           std::fabs(c.v - a.v) * static_cast<float>(texture->Height()) >= 1.0f;
  }
  if (blit) {
    AddTriangle(topLeft, topRight, bottomRight);
    AddTriangle(topLeft, bottomRight, bottomLeft);
  } else {
    AddTriangle(topLeft, topRight, bottomLeft);
    AddTriangle(topRight, bottomRight, bottomLeft);
  }
}

void Mesh::AddQuad(const Affine& toPixels, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color,
                   const Texture* texture) {
  const int topLeft = AddVertex(toPixels.Apply({min.x, max.y}), color, uvMin);
  const int topRight = AddVertex(toPixels.Apply({max.x, max.y}), color, {uvMax.x, uvMin.y});
  const int bottomRight = AddVertex(toPixels.Apply({max.x, min.y}), color, uvMax);
  const int bottomLeft = AddVertex(toPixels.Apply({min.x, min.y}), color, {uvMin.x, uvMax.y});
  AddQuadIndices(topLeft, topRight, bottomRight, bottomLeft, texture);
}

void Mesh::Draw(Renderer& renderer, const Texture* texture) const {
  if (!Empty()) renderer.DrawTriangles(texture, m_vertices, m_indices);
}

}  // namespace eng
