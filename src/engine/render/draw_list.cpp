/*
 * Records clears and triangle batches as commands over shared vertex and index arrays, finds where
 * two recordings differ, and draws a recording again inside given areas. Each command carries the
 * clip in force when it was recorded, so SetClip affects only later commands. Difference drops the
 * equal commands at both ends and turns the rest into merged rectangles; Replay then walks the
 * command list once per rectangle, with the target's clip narrowed to it. Recording only appends,
 * so Reset has to come before each new frame.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Rectangles that merely share an edge count as apart: spans 0..10 and 10..20 give x0 = x1 = 10,
// and the result is a default PixelRect.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

bool IsEmpty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

// An empty operand is passed over, so its position cannot stretch the box.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool SameBytes(const Vertex* a, const Vertex* b, std::size_t count) {
  // Vertex is floats and bytes with no padding, so equal frames compare equal byte for byte.
  static_assert(sizeof(Vertex) == 4 * sizeof(float) + 4);
  // Bytes are compared, not float values: 0.0 against -0.0 counts as a change, which at worst
  // redraws an area that looks the same.
  return count == 0 || std::memcmp(a, b, count * sizeof(Vertex)) == 0;
}

}  // namespace

DrawList::DrawList(Renderer& target) : Renderer(target.Serial()), m_target(target) { Reset(); }

// Reads the target's size again, so a resize takes effect here; during a frame the size stays the
// one its commands are clipped to.
void DrawList::Reset() {
  m_commands.clear();
  m_vertices.clear();
  m_indices.clear();
  m_width = m_target.Width();
  m_height = m_target.Height();
  m_clip = {0, 0, m_width, m_height};
}

void DrawList::SetClip(const PixelRect* rect) {
  const PixelRect whole{0, 0, m_width, m_height};
  // Cut to the output, so no recorded clip reaches outside it. A rectangle wholly off the output
  // leaves an empty clip, under which DrawTriangles records nothing.
  m_clip = rect ? Intersect(*rect, whole) : whole;
}

void DrawList::Clear(Color color) {
  Command command;
  command.clear = true;
  command.color = MakeVertex({}, color, {});
  command.clip = m_clip;
  command.bounds = m_clip;
  m_commands.push_back(command);
}

void DrawList::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3 || IsEmpty(m_clip)) return;
  Command command;
  command.texture = texture;
  command.textureSerial = texture ? texture->Serial() : 0;
  command.clip = m_clip;
  // Offsets rather than pointers, because a later batch may reallocate the shared arrays.
  command.firstVertex = m_vertices.size();
  command.vertexCount = vertices.size();
  command.firstIndex = m_indices.size();
  // Indices after the last whole triangle are dropped: 8 given, 6 recorded.
  command.indexCount = indices.size() / 3 * 3;
  float x0 = vertices[0].x, y0 = vertices[0].y, x1 = x0, y1 = y0;
  for (const Vertex& v : vertices) {
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  }
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  // A pixel of margin: filtering and edge rules may touch the pixel beside a vertex.
  const auto lo = [](float v) { return static_cast<int>(std::clamp(std::floor(v) - 1.0f, -1e6f, 1e6f)); };
  const auto hi = [](float v) { return static_cast<int>(std::clamp(std::ceil(v) + 1.0f, -1e6f, 1e6f)); };
  // The clamps keep the conversion to int in range. For example, x from 10.2 to 19.5 becomes 9 to
  // 21, twelve pixels wide, before the clip cuts it.
  command.bounds = Intersect({lo(x0), lo(y0), hi(x1) - lo(x0), hi(y1) - lo(y0)}, m_clip);
  if (IsEmpty(command.bounds)) return;
  // The arrays grow only after the last early return, so a batch that falls outside the clip
  // leaves nothing behind and cannot show up as a difference.
  m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
  m_indices.insert(m_indices.end(), indices.begin(),
                   indices.begin() + static_cast<std::ptrdiff_t>(command.indexCount));
  m_commands.push_back(command);
}

// Indices count from the batch's own first vertex, so two batches can be equal wherever they lie
// in their arrays. The counts are tested before the data, since the comparisons read as many
// elements from b as a has.
bool DrawList::Same(const Command& a, const DrawList& other, const Command& b) const {
  if (a.clear != b.clear || !(a.clip == b.clip)) return false;
  if (a.clear) return std::memcmp(&a.color.r, &b.color.r, 4) == 0;
  return a.textureSerial == b.textureSerial && a.vertexCount == b.vertexCount &&
         a.indexCount == b.indexCount &&
         SameBytes(&m_vertices[a.firstVertex], &other.m_vertices[b.firstVertex], a.vertexCount) &&
         std::equal(m_indices.begin() + static_cast<std::ptrdiff_t>(a.firstIndex),
                    m_indices.begin() + static_cast<std::ptrdiff_t>(a.firstIndex + a.indexCount),
                    other.m_indices.begin() + static_cast<std::ptrdiff_t>(b.firstIndex));
}

std::vector<PixelRect> DrawList::Difference(const DrawList& other) const {
  const PixelRect whole{0, 0, m_width, m_height};
  if (m_width != other.m_width || m_height != other.m_height) return {whole};
  const std::size_t n = m_commands.size(), m = other.m_commands.size();
  std::size_t front = 0;
  while (front < n && front < m && Same(m_commands[front], other, other.m_commands[front])) ++front;
  if (front == n && front == m) return {};
  std::size_t back = 0;
  // Bounded by what the front pass left, so no command is counted at both ends: A A B against A B
  // gives front 1 and back 1, leaving only the second A.
  while (back < n - front && back < m - front &&
         Same(m_commands[n - 1 - back], other, other.m_commands[m - 1 - back]))
    ++back;
  std::vector<PixelRect> areas;
  const auto add = [&](PixelRect r) {
    r = Intersect(r, whole);
    if (IsEmpty(r)) return;
    // Into the area it grows least, when that costs little more than drawing both; past a few
    // areas, into the nearest anyway, since every area is a pass over the frame.
    constexpr std::size_t kMaxAreas = 8;
    constexpr long long kSlack = 64 * 64;
    const auto size = [](const PixelRect& a) { return static_cast<long long>(a.w) * a.h; };
    std::size_t best = areas.size();
    long long bestGrowth = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
      // The pixels a union would cover beyond the two areas, negative when they overlap enough.
      // Two 10x10 squares 50 apart in a row cost 700 - 200 = 500 and merge; two 100x100 squares
      // 100 apart cost 10000, more than the slack of 4096, and stay separate.
      const long long growth = size(Union(areas[i], r)) - size(areas[i]) - size(r);
      if (best == areas.size() || growth < bestGrowth) best = i, bestGrowth = growth;
    }
    if (best < areas.size() && (bestGrowth <= kSlack || areas.size() >= kMaxAreas)) {
      areas[best] = Union(areas[best], r);
    } else {
      areas.push_back(r);
    }
  };
  // With equal counts the commands pair up by index, and equal ones between two changes add
  // nothing. Both bounds go in, because the place a shape left needs repainting as much as the
  // place it moved to.
  if (n - back - front == m - back - front) {
    for (std::size_t i = front; i < n - back; ++i) {
      if (Same(m_commands[i], other, other.m_commands[i])) continue;
      add(m_commands[i].bounds);
      add(other.m_commands[i].bounds);
    }
  } else {
    for (std::size_t i = front; i < n - back; ++i) add(m_commands[i].bounds);
    for (std::size_t i = front; i < m - back; ++i) add(other.m_commands[i].bounds);
  }
  // A merge can make an area overlap another: pixels drawn twice are still right, but one pass
  // is cheaper.
  for (bool merged = true; merged;) {
    // Each merge starts the search over, since the grown area may now reach one already passed. It
    // ends because every merge leaves one area fewer.
    merged = false;
    for (std::size_t i = 0; i < areas.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < areas.size() && !merged; ++j)
        if (!IsEmpty(Intersect(areas[i], areas[j]))) {
          areas[i] = Union(areas[i], areas[j]);
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
  return areas;
}

void DrawList::Replay(std::span<const PixelRect> areas) const {
  for (const PixelRect& area : areas) ReplayWithin(area);
}

// Draws every command that reaches the area, changed or not, in recorded order, because the area
// is painted again from the bottom up.
void DrawList::ReplayWithin(const PixelRect& area) const {
  const PixelRect whole{0, 0, m_width, m_height};
  const PixelRect limit = Intersect(area, whole);
  for (const Command& command : m_commands) {
    const PixelRect clip = Intersect(command.clip, limit);
    if (IsEmpty(clip) || IsEmpty(Intersect(command.bounds, limit))) continue;
    // An unclipped clear stays a plain clear, which is cheaper than a fill.
    m_target.SetClip(clip == whole ? nullptr : &clip);
    if (command.clear) {
      m_target.Clear(Color{command.color.r / 255.0f, command.color.g / 255.0f, command.color.b / 255.0f,
                           command.color.a / 255.0f});
      continue;
    }
    // The first elements exist, as DrawTriangles records no batch without vertices or a whole
    // triangle.
    m_target.DrawTriangles(command.texture,
                           std::span<const Vertex>(&m_vertices[command.firstVertex], command.vertexCount),
                           std::span<const int>(&m_indices[command.firstIndex], command.indexCount));
  }
  m_target.SetClip(nullptr);
}

}  // namespace eng
