#include "art/map_layout.hpp"

#include <cmath>

namespace art {

eng::Vec2 MapRoadPoint(int piece, float t) {
  const float height = static_cast<float>(kMapPieceHeights[piece % kMapPieces]);
  return {kMapRoadSwing * std::sin(t * 4.0f * eng::kPi), t * height};
}

namespace {
// The x of the road at height y of the bottom piece.
float RoadX(float y) { return MapRoadPoint(0, y / static_cast<float>(kMapPieceHeights[0])).x; }

// The height on the bottom piece's rising first stretch from which kMapLevel1Shift leads along
// the road again (found by halving: the rise over the shift's height only shrinks up there).
float FirstNodeHeight() {
  float low = 0.0f;
  float high = static_cast<float>(kMapPieceHeights[0]) / 8.0f;
  for (int i = 0; i < 40; ++i) {
    const float mid = (low + high) * 0.5f;
    const float rise = RoadX(mid + kMapLevel1Shift.y) - RoadX(mid);
    (rise > kMapLevel1Shift.x ? low : high) = mid;
  }
  return low;
}
}  // namespace

eng::Vec2 MapNodePosition(int piece, int node) {
  const int type = piece % kMapPieces;
  const int count = kMapPieceNodes[type];
  const float height = static_cast<float>(kMapPieceHeights[type]);
  if (type != 0) return MapRoadPoint(piece, (static_cast<float>(node) + 0.5f) / static_cast<float>(count));
  // The bottom piece: the first node low on the road, with room above it for level 1's place,
  // the others evenly up to half a step below the top, as in the other pieces.
  static const float first = FirstNodeHeight();
  if (node == 0) return {RoadX(first), first};
  const float from = first + kMapLevel1Shift.y + 120.0f;
  const float to = height - 0.5f * height / static_cast<float>(count);
  const float y = from + (to - from) * static_cast<float>(node - 1) / static_cast<float>(count - 2);
  return {RoadX(y), y};
}

}  // namespace art
