#pragma once
// A board-local cell position: x and y in the board container's space, z the grid's depth.
#include "engine/core/math.hpp"

struct BoardVec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  constexpr eng::Vec2 XY() const { return {x, y}; }
  friend constexpr bool operator==(BoardVec3, BoardVec3) = default;
};
