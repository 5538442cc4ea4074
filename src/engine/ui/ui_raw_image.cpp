#include "engine/ui/ui_raw_image.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/draw_log.hpp"
#include "engine/render/texture_library.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

namespace {

// One axis cut where the texture repeats: pieces of the rectangle [lo, hi] with the texture
// coordinate each starts and ends at, within one repeat.
struct Piece {
  float from;
  float to;
  float uvFrom;
  float uvTo;
};

std::vector<Piece> Cut(float lo, float hi, float uvStart, float uvSize) {
  std::vector<Piece> pieces;
  if (uvSize <= 0.0f) {
    // No extent to show: the rectangle takes the colour of one texture line.
    const float u = uvStart - std::floor(uvStart);
    pieces.push_back({lo, hi, u, u});
    return pieces;
  }
  const float perUnit = uvSize / (hi - lo);
  float at = lo;
  float u = uvStart;
  while (at < hi && pieces.size() < static_cast<std::size_t>(UiRawImage::kMaxTiles)) {
    const float base = std::floor(u);
    float next = at + (base + 1.0f - u) / perUnit;
    if (!(next > at)) next = std::nextafter(at, hi);  // rounding must never stall the walk
    if (next > hi) next = hi;
    const float uEnd = std::min(u + (next - at) * perUnit, base + 1.0f);
    pieces.push_back({at, next, u - base, uEnd - base});
    at = next;
    u = uEnd;
  }
  return pieces;
}

}  // namespace

void UiRawImage::Draw(DrawContext& context) {
  const std::optional<Drawing> drawing = PrepareDrawing(context, m_texture);
  if (!drawing) return;
  const auto& [texture, color, rect, toPixels] = *drawing;
  if (context.log) {
    DrawnItem item{DrawnItem::Kind::Image, m_texture, {}, {}, color, 0};
    DrawLog::Box(toPixels, rect.min, rect.max, item);
    context.log->Add(std::move(item));
  }
  // The window is measured upwards from the texture's bottom; the mesh takes texture rows from
  // the top, so the rectangle's top edge shows the row at -(y + height).
  const std::vector<Piece> across = Cut(rect.min.x, rect.max.x, m_uv.position.x, m_uv.size.x);
  const std::vector<Piece> down =
      Cut(-rect.max.y, -rect.min.y, -(m_uv.position.y + std::max(m_uv.size.y, 0.0f)), m_uv.size.y);
  Mesh& mesh = context.mesh;
  mesh.Clear();
  for (const Piece& row : down)
    for (const Piece& column : across)
      mesh.AddQuad(toPixels, {column.from, -row.to}, {column.to, -row.from}, {column.uvFrom, row.uvFrom},
                   {column.uvTo, row.uvTo}, color, texture);
  mesh.Draw(context.renderer, texture);
}

}  // namespace eng
