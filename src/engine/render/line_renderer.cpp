#include "engine/render/line_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_log.hpp"
#include "engine/render/texture_library.hpp"

namespace eng {

void LineRenderer::SetPoint(std::size_t index, Vec2 point) {
  if (index < m_points.size()) m_points[index] = point;
}

float LineRenderer::Length() const {
  float length = 0.0f;
  for (std::size_t i = 1; i < m_points.size(); ++i) length += Vec2::Distance(m_points[i - 1], m_points[i]);
  return length;
}

void LineRenderer::Draw(DrawContext& context) {
  if (m_points.size() < 2 || m_width <= 0.0f) return;
  const Texture* texture = nullptr;
  if (!m_texture.empty() && !(texture = context.textures.Get(m_texture, context.renderer))) return;
  const Color color = m_color.WithAlpha(m_color.a * context.alpha);
  if (color.a <= 0.0f) return;

  const Affine toPixels = m_worldSpace ? context.view : LocalToPixels(context);
  const float total = Length();
  const float tiling = std::fabs(m_tiling);
  const float half = m_width * 0.5f;
  // u along the line: repeats from the offset when tiling, else 0..1 over the whole length.
  auto uAt = [&](float s) {
    return tiling > 0.0f ? s * tiling + m_offset : (total > 0.0f ? s / total : 0.0f);
  };

  if (context.log) {
    // The upright box around the line's points, widened by half its width.
    DrawnItem item{DrawnItem::Kind::Line, m_texture, {1e30f, 1e30f}, {-1e30f, -1e30f}, color, 0};
    for (const Vec2 point : m_points) {
      const Vec2 p = toPixels.Apply(point);
      item.min = {std::min(item.min.x, p.x), std::min(item.min.y, p.y)};
      item.max = {std::max(item.max.x, p.x), std::max(item.max.y, p.y)};
    }
    const float halfPixels = Vec2::Distance(toPixels.Apply({}), toPixels.Apply({0.0f, half}));
    item.min = item.min - Vec2{halfPixels, halfPixels};
    item.max = item.max + Vec2{halfPixels, halfPixels};
    context.log->Add(std::move(item));
  }
  Mesh& mesh = context.mesh;
  mesh.Clear();
  int pieces = 0;
  float s0 = 0.0f;
  for (std::size_t i = 1; i < m_points.size() && pieces < kMaxPieces; ++i) {
    const Vec2 a = m_points[i - 1];
    const Vec2 b = m_points[i];
    const float length = Vec2::Distance(a, b);
    if (length <= 0.0f) continue;
    const Vec2 dir = (b - a) / length;
    const Vec2 normal{-dir.y * half, dir.x * half};
    const float s1 = s0 + length;
    float s = s0;
    while (s < s1 && pieces < kMaxPieces) {
      const float u = uAt(s);
      const float base = tiling > 0.0f ? std::floor(u) : 0.0f;
      // End of this piece: the next whole repeat, or the end of the segment.
      float next = tiling > 0.0f ? (base + 1.0f - m_offset) / tiling : s1;
      if (!(next > s)) next = std::nextafter(s, s1);  // rounding must never stall the walk
      next = std::min(next, s1);
      // A piece rounding leaves at a repeat's end has no length, but a rasterizer may still fill
      // a row of pixels for it, in the texture's edge colour: a sliver across the line.
      if (next - s < kMinPieceLength) {
        s = next;
        continue;
      }
      const float uStart = u - base;
      const float uEnd = std::min(uAt(next) - base, 1.0f);
      const Vec2 p = a + dir * (s - s0);
      const Vec2 q = a + dir * (next - s0);
      const int v0 = mesh.AddVertex(toPixels.Apply(p + normal), color, {uStart, 0.0f});
      const int v1 = mesh.AddVertex(toPixels.Apply(q + normal), color, {uEnd, 0.0f});
      const int v2 = mesh.AddVertex(toPixels.Apply(q - normal), color, {uEnd, 1.0f});
      const int v3 = mesh.AddVertex(toPixels.Apply(p - normal), color, {uStart, 1.0f});
      mesh.AddQuadIndices(v0, v1, v2, v3, texture);
      ++pieces;
      s = next;
    }
    s0 = s1;
  }
  mesh.Draw(context.renderer, texture);
}

}  // namespace eng
