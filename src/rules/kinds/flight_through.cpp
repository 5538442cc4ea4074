/*
 * Finds the bubbles a shot touches without being stopped, by testing each pass-through bubble
 * against the path's straight segments in turn. The ball is treated as a point and the bubble as a
 * circle whose radius is the sum of both.
 */
#include "rules/kinds/flight_through.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "board/bubble_matrix_controller_helper.hpp"
#include "rules/bubble_kinds.hpp"

namespace {
// How far along the segment from `a` to `b` a ball first comes within `reach` of `centre`.
std::optional<float> FirstTouch(BoardPoint a, BoardPoint b, BoardPoint centre, float reach) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  const float wx = a.x - centre.x;
  const float wy = a.y - centre.y;
  const float c = wx * wx + wy * wy - reach * reach;
  if (c <= 0.0f) return 0.0f;  // it starts inside
  if (length <= 0.0f) return std::nullopt;
  const float ux = dx / length;
  const float uy = dy / length;
  const float along = wx * ux + wy * uy;
  if (along >= 0.0f) return std::nullopt;  // moving away
  // The distance t to the circle solves t² + 2·along·t + c = 0, and the smaller root is the entry.
  // From (0,0) towards (10,0), with centre (5,3) and reach 5, along is -5 and c is 9, so t = 5 - 4
  // = 1.
  const float discriminant = along * along - c;
  if (discriminant < 0.0f) return std::nullopt;
  const float t = -along - std::sqrt(discriminant);
  if (t > length) return std::nullopt;
  return t;
}
}  // namespace

std::vector<FlownThrough> BubblesFlownThrough(const ShotPath& path, const BubbleMatrix& matrix,
                                              const BubbleMatrixGeometry& geometry, float ballRadius,
                                              float bubbleRadius) {
  std::vector<FlownThrough> found;
  if (path.points.size() < 2 || matrix.FarthestRow() < matrix.AnchorRow()) return found;
  const float reach = ballRadius + bubbleRadius;
  for (int row = matrix.AnchorRow(); row <= matrix.FarthestRow(); ++row) {
    for (BoardBubble* bubble : matrix.GetBubbleRow(row)) {
      if (!TraitsOf(bubble->GetDataType()).letsBallThrough) continue;
      const BoardVec3 c = BubbleMatrixControllerHelper::PositionForCell(bubble->GetMatrixPos(), geometry);
      // Length of the segments already passed: a touch 1.5 into the second segment, after a first
      // of length 3, is reported at 4.5.
      float start = 0.0f;
      for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
        const BoardPoint a = path.points[i];
        const BoardPoint b = path.points[i + 1];
        if (const std::optional<float> t = FirstTouch(a, b, {c.x, c.y}, reach)) {
          found.push_back({bubble, start + *t});
          // Only the first touch counts, so a path that comes back to a bubble does not list it
          // twice.
          break;
        }
        start += std::hypot(b.x - a.x, b.y - a.y);
      }
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const FlownThrough& x, const FlownThrough& y) { return x.distance < y.distance; });
  return found;
}
