#pragma once
// Grid geometry: cell <-> board-local position, the six neighbours of a cell, and the cell a
// shot snaps to when it touches a hanging bubble.
#include <array>

#include "board/board_bubble.hpp"
#include "board/board_vec.hpp"
#include "board/bubble_matrix_geometry.hpp"
#include "board/cell.hpp"

class BubbleMatrix;

class BubbleMatrixControllerHelper {
 public:
  // A snapping candidate: a free neighbour cell and the direction it lies in (degrees).
  struct MyPoint {
    Cell pos;
    float angle = 0.0f;
  };

  // Neighbour offsets (row, column), counterclockwise from the upper-left one:
  // 0 up-left, 1 left, 2 down-left, 3 down-right, 4 right, 5 up-right.
  static constexpr std::array<Cell, 6> adjacencePatternEven{
      {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 0}}};
  static constexpr std::array<Cell, 6> adjacencePatternOdd{
      {{-1, 0}, {0, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}}};

  static constexpr const std::array<Cell, 6>& PatternFor(int row) {
    return IsOddRow(row) ? adjacencePatternOdd : adjacencePatternEven;
  }
  // The last valid column of a row.
  static constexpr int LastColumn(int row, int columns) { return IsOddRow(row) ? columns - 2 : columns - 1; }

  static BoardVec3 PositionForCell(Cell cell, const BubbleMatrixGeometry& geometry);

  // The cell whose band holds the point: a y exactly on a row's centre belongs to that row, a y a
  // little above it to the row above; x goes to the nearest column of the row. z is ignored.
  static Cell CellForPosition(eng::Vec2 position, const BubbleMatrixGeometry& geometry);
  static Cell CellForPosition(BoardVec3 position, const BubbleMatrixGeometry& geometry) {
    return CellForPosition(position.XY(), geometry);
  }

  // The neighbour of `current` in direction `index` (0..5; other values are clamped into it).
  static Cell GetAdjacenceLocation(int index, Cell current);

  // Where a colour shot at `shotWorldPosition` that touched the hanging `target` is attached: the
  // free neighbour of the target in the shot's direction, with corrections at both board edges.
  static Cell CellForCollision2(eng::Vec2 shotWorldPosition, const BoardBubble& target,
                                const BubbleMatrix& matrix, const BubbleMatrixGeometry& geometry);
  // The same for a shot at `shotPosition` that touched the bubble of cell `home`, both in the
  // board's space.
  static Cell CellForCollision2(eng::Vec2 shotPosition, Cell home, const BubbleMatrix& matrix,
                                const BubbleMatrixGeometry& geometry);

  // The cell a special bullet reports for its target: the target's own cell after the edge
  // corrections (the shot's position plays no part).
  static Cell CellForCollision(const BoardBubble& target, const BubbleMatrix& matrix,
                               const BubbleMatrixGeometry& geometry);

 private:
  static Cell Snap(float angle, Cell home, const BubbleMatrix& matrix, const BubbleMatrixGeometry& geometry);
  static Cell CorrectEdges(Cell result, Cell home, const BubbleMatrix& matrix, const BubbleMatrixGeometry& geometry);
};
