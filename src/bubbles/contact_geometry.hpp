#pragma once
// Where a flying ball touches what it hit, from the shapes themselves. The physics step stops a
// ball a hair inside or outside the exact touch (its collision slop) and reports the contact
// after the ball has moved on; the guide line traces the exact geometry. Putting the ball on the
// exact touch makes the flight and the line agree.
#include <optional>

#include "engine/core/math.hpp"

namespace eng {
class Collider;
}

// The centre of a ball of `radius`, moving along `velocity` through `near` (a point of its path
// close to the contact), at the moment it first touches `other` (a circle, or a box face facing
// the ball). Nothing when the path does not meet the shape.
std::optional<eng::Vec2> ExactTouch(const eng::Collider& other, eng::Vec2 near, eng::Vec2 velocity,
                                    float radius);
