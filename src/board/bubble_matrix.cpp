/*
 * Tracks which bubble hangs in which cell and answers the game's questions about the board. Slots
 * change only in Insert and Remove, which also keep the anchor row, the farthest row and the
 * revision in step. Lookups go through Reach, which hides rows above the anchor row, so a moved
 * anchor row changes what later queries see. The floods walk the six-cell neighbour pattern and
 * share two mark sets, so a flood must not start another that uses the same set. The
 * nearest-colour queries leave a colour and a row behind for later calls.
 */
#include "board/bubble_matrix.hpp"

#include <algorithm>

#include "board/bubble_matrix_controller_helper.hpp"
#include "board/varn_utils.hpp"
#include "engine/core/log.hpp"
#include "board/rules_random.hpp"

namespace {
using Helper = BubbleMatrixControllerHelper;

bool IsPairColorKind(BubbleType type) {
  return type == BubbleType::Color || type == BubbleType::ColorIce || type == BubbleType::MagicBrick;
}
}  // namespace

// Stamp 0 means never marked, so when the counter wraps to 0 the stamps are wiped and counting
// restarts at 1. Without the wipe, stamps from the previous cycle could read as fresh marks.
void BubbleMatrix::CellMarks::Clear() {
  if (++m_generation == 0) {
    std::fill(m_stamps.begin(), m_stamps.end(), 0u);
    m_generation = 1;
  }
}

// The width is clamped before the slots are sized, and the mark sets take their size from the
// slots, so this relies on the members' declaration order. A width of 8 gives 200 x 8 = 1600
// slots, including the last cell of odd rows, which stays unused.
BubbleMatrix::BubbleMatrix(int columns, BubbleMatrixHost& host)
    : m_columns(std::clamp(columns, 0, columnLimit)),
      m_host(host),
      m_slots(static_cast<std::size_t>(rowLimit * m_columns)),
      m_visited(m_slots.size()),
      m_seen(m_slots.size()) {}

std::string BubbleMatrix::GetKey(int row, int column) const {
  const Slot* slot = Reach(row, column);
  return slot && slot->keyed ? GetPositionKey(row, column) : std::string();
}

// A bubble stored above the anchor row, possible when it was inserted without `affectRow`, reads
// as null here.
BoardBubble* BubbleMatrix::GetBubble(int row, int column) const {
  const Slot* slot = Reach(row, column);
  return slot ? slot->bubble : nullptr;
}

bool BubbleMatrix::Insert(BoardBubble* bubble, int x, int y, bool affectRow, bool init) {
  if (!bubble || !InModel(x, y)) {
    eng::Log::Warning(bubble
                          ? "Board: refused to place a bubble at " + CellKeyText(x, y) + ", outside the grid"
                          : "Board: refused to place a missing bubble at " + CellKeyText(x, y));
    return false;
  }
  if (affectRow) {
    if (m_anchorRow < x) {
      bubble->SetIsAnchor(false);
    } else {
      if (x < m_anchorRow) {
        // This must run before m_anchorRow moves, because it clears the flags on the row
        // m_anchorRow still names.
        ReplaceAnchors();
        m_anchorRow = x;
      }
      bubble->SetIsAnchor(true);
      m_anchoredBubbles.push_back(bubble);
    }
    if (m_farthestRow < x) {
      m_farthestRow = x;
      // With the anchor row at 0 and 12 rows on screen, row 11 gives 12 and stays, while row 12
      // gives 13 and scrolls. The slot is not filled yet, so during the call the matrix reports
      // the new FarthestRow but not the new bubble.
      if (x + m_anchorRow + 1 > m_host.Geometry().RowsOnScreen && !init) m_host.MoveUp();
    }
  }
  bubble->SetUpPos({x, y});
  Slot& slot = m_slots[static_cast<std::size_t>(IndexOf(x, y))];
  slot.keyed = true;
  slot.bubble = bubble;
  ++m_revision;
  // This bound only grows: Remove leaves it alone, and it also covers bubbles placed without
  // `affectRow`.
  m_lowestKeyedRow = std::max(m_lowestKeyedRow, x);
  return true;
}

bool BubbleMatrix::Remove(Cell cell) {
  int row = cell.row;
  const Slot* reached = Reach(row, cell.column);
  // A cell emptied earlier is still keyed, so removing it again succeeds and advances the
  // revision.
  if (!reached || !reached->keyed) return false;
  Slot& slot = m_slots[static_cast<std::size_t>(IndexOf(row, cell.column))];
  // The anchor entry is found by cell, so it has to go while the slot still points at the bubble.
  if (row == m_anchorRow && slot.bubble) {
    const auto anchored =
        std::find_if(m_anchoredBubbles.begin(), m_anchoredBubbles.end(),
                     [&](const BoardBubble* bubble) { return slot.bubble->Equals(bubble); });
    if (anchored != m_anchoredBubbles.end()) m_anchoredBubbles.erase(anchored);
  }
  slot.bubble = nullptr;
  ++m_revision;
  // FarthestRow falls back to the lowest row that still holds a bubble, stopping at the anchor
  // row (or just above it when the anchor row itself emptied).
  if (row == m_farthestRow && IsRowEmpty(row)) {
    // If row 7 empties while row 6 is empty and row 5 holds a bubble, the first pass sets 6 and
    // the second settles on 5. When row 0 is both anchor and farthest row, emptying it gives -1,
    // which GetNearestColorSingle takes as an empty board.
    while (true) {
      m_farthestRow = row - 1;
      if (!IsRowEmpty(row - 1)) break;
      row = m_farthestRow;
      if (row <= m_anchorRow) break;
    }
  }
  return true;
}

void BubbleMatrix::ReplaceAnchors() {
  for (int column = 0; column < m_columns; ++column)
    if (BoardBubble* bubble = GetBubble(m_anchorRow, column)) bubble->SetIsAnchor(false);
  m_anchoredBubbles.clear();
}

std::vector<BoardBubble*> BubbleMatrix::GetBubbleRow(int row) const {
  std::vector<BoardBubble*> bubbles;
  for (int column = 0; column < m_columns; ++column)
    if (BoardBubble* bubble = GetBubble(row, column)) bubbles.push_back(bubble);
  return bubbles;
}

bool BubbleMatrix::IsRowEmpty(int row) const {
  for (int column = 0; column < m_columns; ++column)
    if (HasBubble(row, column)) return false;
  return true;
}

template <typename Visit>
void BubbleMatrix::ForEachNeighborCell(Cell cell, Visit&& visit) const {
  // The offsets depend on the row's parity, and cells are handed over unchecked, so visitors must
  // cope with cells outside the board.
  for (const Cell offset : Helper::PatternFor(cell.row)) visit(cell + offset);
}

template <typename Visit>
void BubbleMatrix::ForEachCellInRange(Cell cell, int range, Visit&& visit) const {
  if (range <= 0) return;
  if (range == 1) {
    ForEachNeighborCell(cell, visit);
    return;
  }
  for (int column = cell.column - range; column <= cell.column + range; ++column)
    if (column != cell.column) visit(Cell{cell.row, column});
  // Rows at distance t hold 2R + 1 - t cells. Leaving an odd row moves the first column one
  // step right (the up-right and down-right offsets of odd rows), leaving an even row does not.
  for (const int direction : {-1, 1}) {
    // For range 2 around (4, 5), row 3 covers columns 3 to 6; leaving odd row 3 shifts the start,
    // so row 2 covers columns 4 to 6.
    int row = cell.row;
    int first = cell.column - range;
    for (int distance = 1; distance <= range; ++distance) {
      if (IsOddRow(row)) ++first;
      row += direction;
      const int count = 2 * range + 1 - distance;
      for (int column = first; column < first + count; ++column) visit(Cell{row, column});
    }
  }
}

std::vector<BoardBubble*> BubbleMatrix::GetNeighborsSelective(Cell cell) const {
  return GetNeighbors(cell, 1);
}

std::vector<BoardBubble*> BubbleMatrix::GetNeighbors(Cell cell, int neighborRange) const {
  std::vector<BoardBubble*> neighbors;
  ForEachCellInRange(cell, neighborRange, [&](Cell n) {
    if (BoardBubble* bubble = GetBubble(n.row, n.column)) neighbors.push_back(bubble);
  });
  return neighbors;
}

bool BubbleMatrix::MarkIfNew(CellMarks& marks, Cell found, const BoardBubble& bubble) const {
  // A bubble counts as met once whether it is reached through its slot or through its own cell
  // (they agree unless a caller moved a bubble without taking it off the matrix).
  const Cell own = bubble.GetMatrixPos();
  const bool foundInModel = InModel(found.row, found.column);
  if (own == found) {
    // A cell outside the model has no stamp, so it counts as new each time and is not marked.
    if (!foundInModel || marks.Marked(IndexOf(found))) return !foundInModel;
    marks.Mark(IndexOf(found));
    return true;
  }
  const bool ownInModel = InModel(own.row, own.column);
  if ((ownInModel && marks.Marked(IndexOf(own))) || (foundInModel && marks.Marked(IndexOf(found))))
    return false;
  if (ownInModel) marks.Mark(IndexOf(own));
  if (foundInModel) marks.Mark(IndexOf(found));
  return true;
}

std::vector<BoardBubble*> BubbleMatrix::GetColorCluster(BoardBubble* bubble) const {
  std::vector<BoardBubble*> cluster;
  if (!bubble) return cluster;
  const BubbleColor color = bubble->GetColor();
  m_visited.Clear();
  // Depth first in pattern order, kept on an explicit stack so a board-wide cluster cannot
  // exhaust the call stack.
  struct Frame {
    Cell cell;
    int next;
  };
  std::vector<Frame> stack;
  // Marking the start cell keeps a bubble already stored there from joining when the given one is
  // not in the matrix yet.
  MarkIfNew(m_visited, bubble->GetMatrixPos(), *bubble);
  cluster.push_back(bubble);
  stack.push_back({bubble->GetMatrixPos(), 0});
  while (!stack.empty()) {
    // The push at the end of the loop may move the stack's storage, so `top` must not be used
    // after it. Its direction counter is advanced before that, and the walk resumes there once the
    // deeper frames are popped.
    Frame& top = stack.back();
    if (top.next == 6) {
      stack.pop_back();
      continue;
    }
    const Cell n = top.cell + Helper::PatternFor(top.cell.row)[static_cast<std::size_t>(top.next++)];
    const Slot* slot = Reach(n.row, n.column);
    // A marked cell is a bubble met already; checking that first spares a visit to the bubble.
    if (!slot || !slot->bubble || m_visited.Marked(IndexOf(n))) continue;
    BoardBubble* neighbor = slot->bubble;
    if (!VarnUtils::JoinsColorCluster(*neighbor, color)) continue;
    if (!MarkIfNew(m_visited, n, *neighbor)) continue;
    cluster.push_back(neighbor);
    stack.push_back({n, 0});
  }
  return cluster;
}

// `group` is both queue and result: it grows while the loop walks it, hence the index instead of
// an iterator. Only neighbours are tested for the anchor flag, not group[0]. On false the group
// holds just what was met before the anchor.
bool BubbleMatrix::FloodToAnchor(std::vector<BoardBubble*>& group) const {
  for (std::size_t i = 0; i < group.size(); ++i) {
    const Cell cell = group[i]->GetMatrixPos();
    bool reachedAnchor = false;
    ForEachNeighborCell(cell, [&](Cell n) {
      if (reachedAnchor) return;
      BoardBubble* neighbor = GetBubble(n.row, n.column);
      if (!neighbor) return;
      if (neighbor->IsAnchor()) {
        reachedAnchor = true;
        return;
      }
      if (MarkIfNew(m_visited, n, *neighbor)) group.push_back(neighbor);
    });
    if (reachedAnchor) return false;
  }
  return true;
}

std::vector<BoardBubble*> BubbleMatrix::FindAnchorPathFromBubble(BoardBubble* bubble) const {
  std::vector<BoardBubble*> group;
  if (!bubble) return group;
  m_visited.Clear();
  MarkIfNew(m_visited, bubble->GetMatrixPos(), *bubble);
  group.push_back(bubble);
  if (!FloodToAnchor(group)) group.clear();
  return group;
}

// The bubble on `cell` should be removed first, since one still there would link its neighbours to
// each other and to an anchor.
std::vector<BoardBubble*> BubbleMatrix::GetIsolatedBubbles(Cell cell) const {
  std::vector<BoardBubble*> isolated;
  // `m_seen` holds the bubbles already returned and those of groups known to reach an anchor:
  // a flood from either would add nothing.
  m_seen.Clear();
  std::vector<BoardBubble*> group;
  ForEachNeighborCell(cell, [&](Cell n) {
    BoardBubble* neighbor = GetBubble(n.row, n.column);
    if (!neighbor || neighbor->IsAnchor() || !MarkIfNew(m_seen, n, *neighbor)) return;
    // Each flood needs fresh marks: those of an earlier flood that stopped at an anchor would
    // block this one from passing through the same bubbles to that anchor.
    m_visited.Clear();
    MarkIfNew(m_visited, n, *neighbor);
    group.assign(1, neighbor);
    const bool cutOff = FloodToAnchor(group);
    for (BoardBubble* member : group) {
      // The start bubble was marked in m_seen above, so MarkIfNew would reject it; it is let
      // through by identity.
      const bool fresh = member == neighbor || MarkIfNew(m_seen, member->GetMatrixPos(), *member);
      if (fresh && cutOff) isolated.push_back(member);
    }
  });
  return isolated;
}

// The comparison is strict, so a bubble exactly on the border still counts as visible.
bool BubbleMatrix::IsAboveView(const BoardBubble& bubble, float topY) {
  return bubble.WorldPosition().y > topY;
}

BubbleColor BubbleMatrix::GetNearestColorSingle(BubbleColor diff) {
  BubbleColor result = diff;
  if (m_farthestRow < m_anchorRow) return result;
  const float topY = m_host.GetWorldTopBorderY();
  for (int row = m_farthestRow; row >= m_anchorRow; --row) {
    for (int column = 0; column < m_columns; ++column) {
      const BoardBubble* bubble = GetBubble(row, column);
      if (!bubble || IsAboveView(*bubble, topY) || !IsPairColorKind(bubble->GetDataType())) continue;
      result = bubble->GetColor();
      // The row is recorded for bubbles of colour `diff` too, so if no other colour is visible it
      // ends on the topmost row holding one. If nothing qualifies, it keeps the value of the
      // previous query.
      m_nearestColorRow = row;
      if (result != diff) return result;
    }
  }
  return result;
}

BubbleColor BubbleMatrix::GetNearestColorCluster(BubbleColor diff) {
  if (!m_host.HasColorBubble()) {
    return RandomRulesColor(m_host.RulesStream(), false);
  }
  // This has to come first because it sets m_nearestColorRow, where the scan below starts. `diff`
  // is a copy, so GetAnotherNearestColorCluster can pass m_nearestColor although it is overwritten
  // here.
  m_nearestColor = GetNearestColorSingle(diff);
  const int window = m_host.CurrentLevel() <= 200 ? 5 : m_host.Geometry().RowsOnScreen;
  // `low` is exclusive. With window 5 and anchor row 0, a nearest row of 9 gives low 4 and scans
  // rows 9 to 5; a nearest row of 3 gives -1 and scans rows 3 to 0.
  const int low = m_nearestColorRow < window + m_anchorRow - 1 ? m_anchorRow - 1 : m_nearestColorRow - window;
  const float topY = m_host.GetWorldTopBorderY();
  for (int row = m_nearestColorRow; row > low; --row) {
    for (int column = 0; column < m_columns; ++column) {
      const BoardBubble* bubble = GetBubble(row, column);
      if (!bubble || IsAboveView(*bubble, topY) || !IsPairColorKind(bubble->GetDataType())) continue;
      const BubbleColor color = bubble->GetColor();
      if (color == diff) continue;
      bool paired = false;
      ForEachNeighborCell({row, column}, [&](Cell n) {
        const BoardBubble* neighbor = GetBubble(n.row, n.column);
        // Only the partner's colour counts: it may be of any kind and may sit above the view.
        paired = paired || (neighbor && neighbor->GetColor() == color);
      });
      if (paired) {
        m_nearestColor = color;
        return color;
      }
    }
  }
  return m_nearestColor != BubbleColor::None ? m_nearestColor : diff;
}

void BubbleMatrix::AppendNullNeighbors(Cell cell, BubbleColor color,
                                       std::vector<NullConnectBall>& cells) const {
  const BubbleMatrixGeometry& geometry = m_host.Geometry();
  ForEachNeighborCell(cell, [&](Cell n) {
    // GetBubble also returns null outside the grid, so without this test such cells would pass as
    // free.
    if (n.column < 0 || n.column > m_columns - 1 || n.row < 0 || n.row > rowLimit - 1) return;
    // Bubble and Target kinds do not block a landing. The column bound is the even-row one on
    // every row, as the cannon's reachability search has always seen it.
    const BoardBubble* occupant = GetBubble(n.row, n.column);
    if (occupant && occupant->GetDataType() != BubbleType::Bubble &&
        occupant->GetDataType() != BubbleType::Target)
      return;
    NullConnectBall& record = cells.emplace_back(n.row, n.column, color, geometry);
    // The record keeps the coloured bubble's cell, which tells apart the entries of one free cell
    // next to several bubbles.
    record.rowBubbleConnect = cell.row;
    record.colBubbleConnect = cell.column;
  });
}

std::vector<NullConnectBall> BubbleMatrix::GetNullNeighborsSelective(Cell cell, BubbleColor color) const {
  std::vector<NullConnectBall> cells;
  AppendNullNeighbors(cell, color, cells);
  return cells;
}

std::vector<NullConnectBall> BubbleMatrix::GetAllPosNullAndConnectWithBubble(float topBorder) const {
  std::vector<NullConnectBall> cells;
  // Rows above the anchor row are out of reach and rows below the lowest insert never held a
  // bubble, so only the rows between can contribute.
  for (int row = std::max(m_anchorRow, 0); row <= std::min(m_lowestKeyedRow, rowLimit - 1); ++row) {
    for (int column = 0; column < m_columns; ++column) {
      const BoardBubble* bubble = GetBubble(row, column);
      if (!bubble || IsAboveView(*bubble, topBorder)) continue;
      const BubbleType type = bubble->GetDataType();
      // MagicBrick counts in the nearest-colour queries but offers no landing cells here.
      if (type == BubbleType::Color || type == BubbleType::ColorIce)
        AppendNullNeighbors({row, column}, bubble->GetColor(), cells);
    }
  }
  return cells;
}

std::vector<NullConnectBall> BubbleMatrix::GetAllNullNeighborsSelective(Cell cell, int neighborRange) const {
  std::vector<NullConnectBall> cells;
  const BubbleMatrixGeometry& geometry = m_host.Geometry();
  // For ranges above 1 the records can carry negative or too large rows and columns, so callers
  // must check them before using them as board cells.
  ForEachCellInRange(cell, neighborRange, [&](Cell n) {
    // Only the six-cell ring is trimmed to the board; larger areas are returned whole.
    if (neighborRange == 1 && (n.column < 0 || n.column > m_columns - 1 || n.row < 0 || n.row > rowLimit - 1))
      return;
    cells.emplace_back(n.row, n.column, BubbleColor::Red, geometry);
  });
  return cells;
}
