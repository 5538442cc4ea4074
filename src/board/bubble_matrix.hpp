#pragma once
// The board model of one level: which hanging bubble occupies which cell, and the questions the
// game asks about it (neighbours, colour clusters, bubbles cut off from the top, the lowest
// colours, free cells next to coloured bubbles). The board controller creates and owns it; the
// matrix only points at bubbles and never creates or destroys them.
#include <cstdint>
#include <string>
#include <vector>

#include "board/board_bubble.hpp"
#include "board/bubble_matrix_host.hpp"
#include "board/bubble_types.hpp"
#include "board/cell.hpp"
#include "board/null_connect_ball.hpp"

class BubbleMatrix {
 public:
  // Rows the model can hold: rows 0 to 199.
  static constexpr int rowLimit = 200;
  // Widest row the model holds (a level is far narrower); wider requests are cut to it.
  static constexpr int columnLimit = 1024;

  // `host` must outlive the matrix.
  BubbleMatrix(int columns, BubbleMatrixHost& host);

  // "row-column", the key text of a cell.
  static std::string GetPositionKey(int row, int column) { return CellKeyText(row, column); }
  // The cell's key when a bubble was ever inserted there and the cell is reachable (inside its
  // row, not above the anchor row); empty otherwise.
  std::string GetKey(int row, int column) const;
  std::string GetKey(Cell cell) const { return GetKey(cell.row, cell.column); }

  // Places the bubble at (x, y), replacing any bubble mapped there. With `affectRow` it updates
  // the anchors and FarthestRow, and (unless `init`) scrolls the view when the new row is below
  // the window. A null bubble or a cell outside the model is refused (false, with a log line).
  bool Insert(BoardBubble* bubble, int x, int y, bool affectRow, bool init);
  // Empties the cell; false when no bubble was ever inserted at that reachable cell.
  bool Remove(Cell cell);
  bool Remove(const BoardBubble& bubble) { return Remove(bubble.GetMatrixPos()); }
  // Un-anchors the bubbles of the current anchor row.
  void ReplaceAnchors();

  bool HasBubble(int row, int column) const { return GetBubble(row, column) != nullptr; }
  BoardBubble* GetBubble(int row, int column) const;
  // The row's bubbles, column 0 upward.
  std::vector<BoardBubble*> GetBubbleRow(int row) const;
  bool IsRowEmpty(int row) const;

  // The up to six neighbouring bubbles, in pattern order (up-left, left, down-left, down-right,
  // right, up-right).
  std::vector<BoardBubble*> GetNeighborsSelective(Cell cell) const;
  // The bubbles within hex distance `neighborRange` (the cell itself excluded). Range 1 gives
  // pattern order; larger ranges go by rows: the cell's own row, then the rows above nearest
  // first, then the rows below, each left to right.
  std::vector<BoardBubble*> GetNeighbors(Cell cell, int neighborRange) const;

  // The bubble and every bubble joined to it through neighbours of its colour (Rainbow bubbles
  // join any colour and carry the flood on), depth first in pattern order, the bubble first. The
  // bubble need not be in the matrix yet: its cell is where the flood starts.
  std::vector<BoardBubble*> GetColorCluster(BoardBubble* bubble) const;
  // The bubbles next to `cell` that no longer reach an anchor, with everything hanging from them.
  std::vector<BoardBubble*> GetIsolatedBubbles(Cell cell) const;
  // Empty when the bubble's group reaches an anchor; otherwise the whole group, the bubble first,
  // then breadth first.
  std::vector<BoardBubble*> FindAnchorPathFromBubble(BoardBubble* bubble) const;

  // The colour of the lowest visible coloured bubble (rows from the bottom, each from the left),
  // skipping bubbles of colour `diff`; `diff` when there is none.
  BubbleColor GetNearestColorSingle(BubbleColor diff);
  // A colour other than `diff` that already forms a pair near the bottom of the view, else the
  // nearest single colour; a random colour (never Yellow) when the board has no coloured bubble.
  BubbleColor GetNearestColorCluster(BubbleColor diff);
  BubbleColor GetAnotherNearestColorCluster() { return GetNearestColorCluster(m_nearestColor); }

  // Free cells around `cell` (Bubble and Target occupants count as free), tagged with `color`.
  std::vector<NullConnectBall> GetNullNeighborsSelective(Cell cell, BubbleColor color) const;
  // The free cells around every Color and ColorIce bubble at or below world y `topBorder`; a cell
  // next to several such bubbles is listed once for each.
  std::vector<NullConnectBall> GetAllPosNullAndConnectWithBubble(float topBorder) const;
  // Every cell of the GetNeighbors area as a record (colour Red), occupied or not.
  std::vector<NullConnectBall> GetAllNullNeighborsSelective(Cell cell, int neighborRange) const;

  int AnchorRow() const { return m_anchorRow; }
  int FarthestRow() const { return m_farthestRow; }
  // Changes whenever a bubble is placed or taken off, so what was worked out from the board can
  // be kept until then.
  unsigned Revision() const { return m_revision; }
  int Columns() const { return m_columns; }
  const std::vector<BoardBubble*>& AnchoredBubbles() const { return m_anchoredBubbles; }
  // Results of the last nearest-colour queries; they carry over from one query to the next.
  BubbleColor NearestColor() const { return m_nearestColor; }
  int NearestColorRow() const { return m_nearestColorRow; }

 private:
  struct Slot {
    BoardBubble* bubble = nullptr;
    bool keyed = false;  // a bubble was inserted here once; the key stays after removal
  };

  // Marks for the floods: a cell is marked when its stamp equals the current generation, so
  // clearing is one increment instead of a pass over the board.
  class CellMarks {
   public:
    explicit CellMarks(std::size_t cells) : m_stamps(cells, 0) {}
    void Clear();
    bool Marked(int index) const { return m_stamps[static_cast<std::size_t>(index)] == m_generation; }
    void Mark(int index) { m_stamps[static_cast<std::size_t>(index)] = m_generation; }

   private:
    std::vector<std::uint32_t> m_stamps;
    std::uint32_t m_generation = 1;
  };

  bool InModel(int row, int column) const {
    // Odd rows end one cell earlier.
    return row >= 0 && row < rowLimit && column >= 0 && column < m_columns - (row & 1);
  }
  int IndexOf(int row, int column) const { return row * m_columns + column; }
  int IndexOf(Cell cell) const { return IndexOf(cell.row, cell.column); }
  // The slot a lookup reaches: inside the model and not above the anchor row; null otherwise.
  const Slot* Reach(int row, int column) const {
    if (row < m_anchorRow || !InModel(row, column)) return nullptr;
    return &m_slots[static_cast<std::size_t>(IndexOf(row, column))];
  }
  static bool IsAboveView(const BoardBubble& bubble, float topY);

  template <typename Visit>
  void ForEachNeighborCell(Cell cell, Visit&& visit) const;
  template <typename Visit>
  void ForEachCellInRange(Cell cell, int range, Visit&& visit) const;
  // Marks the bubble met at cell `found`; false when it was marked already.
  bool MarkIfNew(CellMarks& marks, Cell found, const BoardBubble& bubble) const;
  void AppendNullNeighbors(Cell cell, BubbleColor color, std::vector<NullConnectBall>& cells) const;
  // Breadth-first flood from group[0] (already marked in m_visited), appending every bubble it
  // meets; false as soon as it touches an anchor.
  bool FloodToAnchor(std::vector<BoardBubble*>& group) const;

  int m_anchorRow = 1;
  int m_farthestRow = 0;
  unsigned m_revision = 0;
  int m_columns;
  int m_lowestKeyedRow = -1;
  BubbleMatrixHost& m_host;
  std::vector<Slot> m_slots;  // rowLimit x columns, row-major
  std::vector<BoardBubble*> m_anchoredBubbles;
  BubbleColor m_nearestColor = BubbleColor::None;
  int m_nearestColorRow = 0;

  mutable CellMarks m_visited;
  mutable CellMarks m_seen;
};
