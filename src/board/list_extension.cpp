/*
 * Filters and merges bubble lists by loading their cells into a hash set, then walking the vector
 * in order, which avoids a nested scan. Null entries share one key, so Distinct and
 * AddRangeExclusive can keep a single null.
 */
#include "board/list_extension.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace {
// Bubbles compare by cell, so a set of packed cells answers "contains" in constant time. Null
// entries get a value no cell packs to.
class CellSet {
 public:
  CellSet() = default;
  explicit CellSet(const std::vector<BoardBubble*>& bubbles) {
    for (const BoardBubble* bubble : bubbles) Add(bubble);
  }
  bool Contains(const BoardBubble* bubble) const { return m_cells.count(Pack(bubble)) != 0; }
  // True only for the first bubble on a cell, so callers test and record in one step.
  bool Add(const BoardBubble* bubble) { return m_cells.insert(Pack(bubble)).second; }

 private:
  static std::uint64_t Pack(const BoardBubble* bubble) {
    if (!bubble) return UINT64_MAX;
    const Cell cell = bubble->GetMatrixPos();
    // The inner 32-bit casts stop a negative column from sign-extending over the row half; row 1,
    // column 2 packs to 0x100000002.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.row)) << 32) |
           static_cast<std::uint32_t>(cell.column);
  }
  std::unordered_set<std::uint64_t> m_cells;
};
}  // namespace

namespace ListExtension {

void AddNotNull(std::vector<BoardBubble*>& list, BoardBubble* bubble) {
  if (bubble) list.push_back(bubble);
}

void Exclusive(std::vector<BoardBubble*>& list, const std::vector<BoardBubble*>& sourceList) {
  const CellSet source(sourceList);
  std::erase_if(list, [&](const BoardBubble* bubble) { return source.Contains(bubble); });
}

std::vector<BoardBubble*> Distinct(const std::vector<BoardBubble*>& list) {
  CellSet seen;
  std::vector<BoardBubble*> result;
  for (BoardBubble* bubble : list)
    if (seen.Add(bubble)) result.push_back(bubble);
  return result;
}

void AddRangeExclusive(std::vector<BoardBubble*>& list, const std::vector<BoardBubble*>& listToAdd) {
  // Grows as bubbles are appended, so repeats within `listToAdd` are dropped too.
  CellSet present(list);
  for (BoardBubble* bubble : listToAdd)
    if (present.Add(bubble)) list.push_back(bubble);
}

}  // namespace ListExtension
