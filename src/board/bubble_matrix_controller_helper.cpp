#include "board/bubble_matrix_controller_helper.hpp"

#include <algorithm>
#include <cmath>

#include "board/angles.hpp"
#include "board/bubble_matrix.hpp"
#include "board/varn_math.hpp"
#include "engine/core/log.hpp"

namespace {
// Keeps float-to-int conversions defined for points far off the board (or NaN).
int FloorToInt(float value) {
  if (!(value > -1.0e6f)) return -1000000;
  if (value > 1.0e6f) return 1000000;
  return static_cast<int>(std::floor(value));
}
}  // namespace

BoardVec3 BubbleMatrixControllerHelper::PositionForCell(Cell cell, const BubbleMatrixGeometry& geometry) {
  const float pitch = geometry.RowPitch();
  const int rowsFromBottom = geometry.Rows - cell.row - 1;
  const float y = geometry.SpawnStartY() + 0.5f * pitch + pitch * static_cast<float>(rowsFromBottom);
  const int half = geometry.Columns / 2;
  const float size = geometry.CellSize;
  const float x = IsOddRow(cell.row) ? size * static_cast<float>(cell.column - half + 1) + size * -0.5f
                                     : size * static_cast<float>(cell.column - half);
  return {x, y, geometry.depth};
}

Cell BubbleMatrixControllerHelper::CellForPosition(eng::Vec2 position, const BubbleMatrixGeometry& geometry) {
  const float pitch = geometry.RowPitch();
  const float bottom = geometry.SpawnStartY() + 0.5f * pitch;
  int rowsFromBottom = 0;
  if (pitch > 0.0f) {
    rowsFromBottom = -FloorToInt(-((position.y - bottom) / pitch));  // the ceiling
    // Centres are sums of rounded floats, so the quotient of a point placed exactly on a centre
    // can land a hair past it. Settle the band against the centres PositionForCell gives.
    const auto centre = [&](int k) { return bottom + pitch * static_cast<float>(k); };
    for (int step = 0; step < 4 && centre(rowsFromBottom - 1) >= position.y; ++step) --rowsFromBottom;
    for (int step = 0; step < 4 && centre(rowsFromBottom) < position.y; ++step) ++rowsFromBottom;
  }
  const int row = std::max(geometry.Rows - rowsFromBottom - 1, 0);

  const int half = geometry.Columns / 2;
  const float size = geometry.CellSize;
  const float f = IsOddRow(row) ? (0.5f * size + position.x) / size + static_cast<float>(half - 1)
                                : position.x / size + static_cast<float>(half);
  const int column = VarnMath::TruncateToInterval(FloorToInt(f + 0.5f), 0, LastColumn(row, geometry.Columns));
  return {row, column};
}

Cell BubbleMatrixControllerHelper::GetAdjacenceLocation(int index, Cell current) {
  return current +
         PatternFor(current.row)[static_cast<std::size_t>(VarnMath::TruncateToInterval(index, 0, 5))];
}

Cell BubbleMatrixControllerHelper::CellForCollision2(eng::Vec2 shotWorldPosition, const BoardBubble& target,
                                                     const BubbleMatrix& matrix,
                                                     const BubbleMatrixGeometry& geometry) {
  return Snap(GetAngleBetweenPos(target.WorldPosition(), shotWorldPosition), target.GetMatrixPos(), matrix,
              geometry);
}

Cell BubbleMatrixControllerHelper::CellForCollision2(eng::Vec2 shotPosition, Cell home, const BubbleMatrix& matrix,
                                                     const BubbleMatrixGeometry& geometry) {
  return Snap(GetAngleBetweenPos(PositionForCell(home, geometry).XY(), shotPosition), home, matrix, geometry);
}

Cell BubbleMatrixControllerHelper::Snap(float angle, Cell home, const BubbleMatrix& matrix,
                                        const BubbleMatrixGeometry& geometry) {
  if (!std::isfinite(angle)) angle = 0.0f;
  if (angle < 0.0f) angle += 360.0f;
  // A hair below 0 normalises to exactly 360; that direction belongs to the last sector.
  const int sector = VarnMath::TruncateToInterval(static_cast<int>(angle) / 60, 0, 5);
  const auto& pattern = PatternFor(home.row);

  Cell result = home + pattern[static_cast<std::size_t>(sector)];
  if (matrix.HasBubble(result.row, result.column)) {
    eng::Log::Info("joker");
    // The taken direction is replaced by the free neighbour furthest clockwise from the shot's
    // direction (the signed difference, not its size, decides; the first one wins a tie).
    result = home;
    float best = 1000.0f;
    for (int index = 0; index < 6; ++index) {
      if (index == sector) continue;
      const MyPoint candidate{home + pattern[static_cast<std::size_t>(index)],
                              static_cast<float>(index * 60)};
      if (matrix.HasBubble(candidate.pos.row, candidate.pos.column)) continue;
      const float difference = SignedAngleDifference(angle, candidate.angle);
      if (difference < best) {
        best = difference;
        result = candidate.pos;
      }
    }
  }
  return CorrectEdges(result, home, matrix, geometry);
}

Cell BubbleMatrixControllerHelper::CellForCollision(const BoardBubble& target, const BubbleMatrix& matrix,
                                                    const BubbleMatrixGeometry& geometry) {
  return CorrectEdges(target.GetMatrixPos(), target.GetMatrixPos(), matrix, geometry);
}

Cell BubbleMatrixControllerHelper::CorrectEdges(Cell result, Cell home, const BubbleMatrix& matrix,
                                                const BubbleMatrixGeometry& geometry) {
  const int below = home.row + 1;
  if (result.column > LastColumn(result.row, geometry.Columns)) {
    // Past the end of its row: take the last cell of the first row under the target that has it
    // free. Rows beyond the matrix are always free, so the walk ends.
    int row = below;
    while (matrix.HasBubble(row, LastColumn(row, geometry.Columns))) ++row;
    result = {row, LastColumn(row, geometry.Columns)};
  }
  if (result.column < 0) result = {below, 0};
  return result;
}
