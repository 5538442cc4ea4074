#pragma once
// The game's angle convention, shared by the board, the cannon and the bubble kill effect:
// degrees counterclockwise from straight up (0 up, 90 left, 180 down, -90 right).
#include "engine/core/math.hpp"

// Angle of `to` seen from `from`, in (-270, 270]: up is 0, a point to the right is negative, one
// to the left positive, points below lie beyond +-90.
float GetAngleBetweenPos(eng::Vec2 from, eng::Vec2 to);

// `to` - `from` reduced to (-180, 180]: the signed shortest turn from one angle to the other.
float SignedAngleDifference(float from, float to);
