/*
 * Traces a ball's centre as straight segments between the side walls and finds the cell it comes
 * to rest in. TraceShot ends each segment at the nearest of wall, top border and remaining length,
 * asks FirstBubble whether a bubble stops the ball sooner, and mirrors the direction at a wall.
 * LandingCell turns the stop into a cell, and FreeCellNear moves it aside when that cell is taken.
 * The matrix is only read, so a path holds for the board as it stood when traced.
 */
#include "rules/shot_path.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/bubble_matrix_controller_helper.hpp"
#include "rules/bubble_kinds.hpp"

namespace {
// A ball aimed almost flat would bounce from wall to wall for ever; the aim limits keep real
// shots far from that, and a path that has not stopped after this many reflections ends there.
constexpr int kMaxReflections = 64;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

BoardPoint Along(BoardPoint p, BoardPoint d, float t) { return {p.x + d.x * t, p.y + d.y * t}; }

// An infinite t means nothing was hit, and the cell then has no meaning.
struct BubbleHit {
  float t = kInfinity;
  Cell cell{};
};

// Where on the segment p + t d, 0 <= t <= length, the ball first touches a hanging bubble that
// stops it. Only the rows the segment passes near are looked at.
BubbleHit FirstBubble(BoardPoint p, BoardPoint d, float length, float reach, const BubbleMatrix& matrix,
                      const BubbleMatrixGeometry& geometry) {
  BubbleHit best;
  const float pitch = geometry.RowPitch();
  // A zero pitch would divide by zero in rowAt; a farthest row before the anchor row leaves
  // nothing to scan.
  if (pitch <= 0.0f || matrix.FarthestRow() < matrix.AnchorRow()) return best;
  const float endY = p.y + d.y * length;
  const float low = std::min(p.y, endY) - reach;
  const float high = std::max(p.y, endY) + reach;
  // Row r's centre is at bottom + pitch * (Rows - 1 - r).
  const float bottom = geometry.SpawnStartY() + 0.5f * pitch;
  const auto rowAt = [&](float y) { return geometry.Rows - 1 - (y - bottom) / pitch; };
  // Row numbers grow downwards while y grows upwards, so the high edge gives the first row and the
  // low edge the last.
  const int first = std::max(matrix.AnchorRow(), static_cast<int>(std::floor(rowAt(high))));
  const int last = std::min(matrix.FarthestRow(), static_cast<int>(std::ceil(rowAt(low))));
  const float reachSquared = reach * reach;
  for (int row = first; row <= last; ++row) {
    const int lastColumn = BubbleMatrixControllerHelper::LastColumn(row, geometry.Columns);
    for (int column = 0; column <= lastColumn; ++column) {
      const BoardBubble* bubble = matrix.GetBubble(row, column);
      if (!bubble || TraitsOf(bubble->GetDataType()).letsBallThrough) continue;
      const BoardVec3 centre = BubbleMatrixControllerHelper::PositionForCell({row, column}, geometry);
      // |p + t d - c| = reach, the earlier root; a ball already touching and moving closer stops at once.
      const float wx = p.x - centre.x;
      const float wy = p.y - centre.y;
      // This needs d to be a unit vector: the quadratic's leading factor is then 1, and the root
      // below takes no division.
      const float b = wx * d.x + wy * d.y;
      const float c = wx * wx + wy * wy - reachSquared;
      if (b >= 0.0f) continue;  // moving away from it, or level with it
      const float discriminant = b * b - c;
      if (discriminant < 0.0f) continue;
      // With reach 48 and a centre 100 straight ahead, b is -100, c is 7696 and the discriminant
      // 2304, so t is 100 - 48 = 52.
      const float t = c <= 0.0f ? 0.0f : -b - std::sqrt(discriminant);
      if (t <= length && t < best.t) best = {t, {row, column}};
    }
  }
  return best;
}
}  // namespace

BoardPoint ShotDirection(float degreesFromX) {
  const double radians = static_cast<double>(degreesFromX) * 3.14159265358979323846 / 180.0;
  return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

ShotPath TraceShot(const ShotSetup& setup, const BubbleMatrix& matrix, const BubbleMatrixGeometry& geometry) {
  ShotPath path;
  BoardPoint p = setup.start;
  BoardPoint d = setup.direction;
  path.points.push_back(p);
  // Pulling the borders in by the ball's radius lets the ball be traced as a point.
  const float left = setup.bounds.left + setup.ballRadius;
  const float right = setup.bounds.right - setup.ballRadius;
  const float top = setup.bounds.top - setup.ballRadius;
  const float reach = setup.ballRadius + setup.bubbleRadius;
  float remaining = setup.maxLength;
  for (int reflection = 0; reflection <= kMaxReflections; ++reflection) {
    // Infinity stands for a border the ball is not heading towards, so it drops out of the
    // minimum.
    const float toWall = d.x > 0.0f ? (right - p.x) / d.x : d.x < 0.0f ? (left - p.x) / d.x : kInfinity;
    const float toTop = d.y > 0.0f ? (top - p.y) / d.y : kInfinity;
    // A centre already past the border gives a negative distance; zero keeps it from being moved
    // backwards.
    const float wall = std::max(toWall, 0.0f);
    const float reachTop = std::max(toTop, 0.0f);
    const float segment = std::min({wall, reachTop, remaining});
    const BubbleHit bubble = FirstBubble(p, d, segment, reach, matrix, geometry);
    // Tested before the top border, so a bubble touched at the same distance wins.
    if (bubble.t <= segment) {
      p = Along(p, d, bubble.t);
      path.length += bubble.t;
      path.stop = ShotStop::Bubble;
      path.hit = bubble.cell;
      break;
    }
    if (reachTop <= wall && reachTop <= remaining) {
      p = Along(p, d, reachTop);
      path.length += reachTop;
      path.stop = ShotStop::Top;
      break;
    }
    // The stop stays None here, and LandingCell then gives no cell.
    if (remaining <= wall || reflection == kMaxReflections) {
      p = Along(p, d, std::min(remaining, wall));
      path.length += std::min(remaining, wall);
      break;
    }
    p = Along(p, d, wall);
    path.length += wall;
    remaining -= wall;
    // Bounces() counts the points between the first and last, so only reflections may be added
    // here.
    path.points.push_back(p);
    d.x = -d.x;
  }
  path.points.push_back(p);
  path.direction = d;
  return path;
}

std::optional<Cell> FreeCellNear(Cell cell, BoardPoint at, const BubbleMatrix& matrix,
                                 const BubbleMatrixGeometry& geometry) {
  if (!matrix.HasBubble(cell.row, cell.column)) return cell;
  std::optional<Cell> best;
  float bestDistance = 0.0f;
  for (const Cell offset : BubbleMatrixControllerHelper::PatternFor(cell.row)) {
    const Cell candidate = cell + offset;
    // No limit is set on rows further down, so a ball can begin a new lowest row.
    if (candidate.row < matrix.AnchorRow() || candidate.column < 0 ||
        candidate.column > BubbleMatrixControllerHelper::LastColumn(candidate.row, matrix.Columns()) ||
        matrix.HasBubble(candidate.row, candidate.column))
      continue;
    const BoardVec3 centre = BubbleMatrixControllerHelper::PositionForCell(candidate, geometry);
    const float distance = std::hypot(at.x - centre.x, at.y - centre.y);
    // At equal distances the earlier offset in the pattern stays.
    if (!best || distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

std::optional<Cell> LandingCell(const ShotPath& path, const BubbleMatrix& matrix,
                                const BubbleMatrixGeometry& geometry) {
  const BoardPoint end = path.End();
  const eng::Vec2 at{end.x, end.y};
  switch (path.stop) {
    case ShotStop::Bubble:
      return FreeCellNear(BubbleMatrixControllerHelper::CellForCollision2(at, path.hit, matrix, geometry), end,
                          matrix, geometry);
    case ShotStop::Top:
      return FreeCellNear(BubbleMatrixControllerHelper::CellForPosition(at, geometry), end, matrix, geometry);
    case ShotStop::None:
      break;
  }
  return std::nullopt;
}
