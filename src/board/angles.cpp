#include "board/angles.hpp"

#include <cmath>

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

float GetAngleBetweenPos(eng::Vec2 from, eng::Vec2 to) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  // The arctangent form divides by dy; on the horizontal it would turn a point on the right into
  // one on the left (and 0/0 into NaN), so that line is answered directly.
  if (dy == 0.0f) {
    if (dx > 0.0f) return -90.0f;
    if (dx < 0.0f) return 90.0f;
    return 0.0f;
  }
  const float angle = -std::atan(dx / dy) * kDegreesPerRadian;
  if (dy > 0.0f) return angle;
  return dx > 0.0f ? angle - 180.0f : angle + 180.0f;
}

float SignedAngleDifference(float from, float to) {
  float difference = std::fmod(to - from, 360.0f);
  if (difference > 180.0f) difference -= 360.0f;
  if (difference <= -180.0f) difference += 360.0f;
  return difference;
}
