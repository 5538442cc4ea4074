/*
 * Computes pixel boxes for drawn items and searches the log by exact name, in the order items were
 * added. The pointers returned point into the log's own vector, so use them before the next Add or
 * Clear.
 */
#include "engine/render/draw_log.hpp"

#include <algorithm>

namespace eng {

void DrawLog::Box(const Affine& toPixels, Vec2 localMin, Vec2 localMax, DrawnItem& item) {
  // Starts inside out, so the first corner sets both ends. All four corners count: a square turned
  // by 45 degrees has localMin and localMax on one vertical line, and those two alone would give
  // no width.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec2 corner : {localMin, localMax, Vec2{localMin.x, localMax.y}, Vec2{localMax.x, localMin.y}}) {
    const Vec2 p = toPixels.Apply(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  item.min = lo;
  item.max = hi;
}

std::vector<const DrawnItem*> DrawLog::Texts() const {
  std::vector<const DrawnItem*> out;
  for (const DrawnItem& item : m_items)
    if (item.kind == DrawnItem::Kind::Text) out.push_back(&item);
  return out;
}

const DrawnItem* DrawLog::FindText(std::string_view text) const {
  for (const DrawnItem& item : m_items)
    if (item.kind == DrawnItem::Kind::Text && item.name == text) return &item;
  return nullptr;
}

const DrawnItem* DrawLog::FindPicture(std::string_view texture) const {
  for (const DrawnItem& item : m_items)
    if (item.kind != DrawnItem::Kind::Text && item.name == texture) return &item;
  return nullptr;
}

int DrawLog::CountPictures(std::string_view texture) const {
  return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [texture](const DrawnItem& item) {
    return item.kind != DrawnItem::Kind::Text && item.name == texture;
  }));
}

}  // namespace eng
