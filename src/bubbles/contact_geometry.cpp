/*
 * Solves for the point on a ball's straight path where it just touches a collider. The path is
 * near + velocity * s, and s may be negative, which moves a ball that has already sunk in back to
 * the surface. Circles are solved as a quadratic, boxes as the distance to one face.
 */
#include "bubbles/contact_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/node.hpp"
#include "engine/physics/collider.hpp"

std::optional<eng::Vec2> ExactTouch(const eng::Collider& other, eng::Vec2 near, eng::Vec2 velocity,
                                    float radius) {
  const float speedSquared = velocity.SqrLength();
  // Without a direction there is no path, and the divisions below would fail.
  if (speedSquared < 1e-6f) return std::nullopt;
  const eng::Node& node = other.GetNode();
  const eng::ColliderShape shape = other.Shape();
  const eng::Vec2 scale = node.LossyScale();
  const eng::Vec2 centre = node.TransformPoint(shape.center);
  if (shape.kind == eng::ColliderShape::Kind::Circle) {
    // |near + velocity s - centre| = radius + r, the earlier root.
    const float reach = radius + shape.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const eng::Vec2 w = near - centre;
    const float b = eng::Vec2::Dot(w, velocity);
    const float discriminant = b * b - speedSquared * (w.SqrLength() - reach * reach);
    if (discriminant < 0.0f) return std::nullopt;
    // With reach 5, a centre at (0, 10), near (0, 6) and velocity (0, 2), b is -8 and the
    // discriminant 100, so s is -0.5 and the touch is at (0, 5).
    return near + velocity * ((-b - std::sqrt(discriminant)) / speedSquared);
  }
  // An unrotated box: the face the ball comes at is the one across the larger relative offset.
  const eng::Vec2 half{shape.halfSize.x * std::fabs(scale.x), shape.halfSize.y * std::fabs(scale.y)};
  const eng::Vec2 offset = near - centre;
  // Compares how far the ball lies beyond the box on each axis; a tie goes to the side face.
  const bool sideFace = std::fabs(offset.x) - half.x >= std::fabs(offset.y) - half.y;
  const float normal = sideFace ? (offset.x >= 0.0f ? 1.0f : -1.0f) : (offset.y >= 0.0f ? 1.0f : -1.0f);
  const float along = (sideFace ? velocity.x : velocity.y) * normal;
  if (along >= 0.0f) return std::nullopt;  // moving away from that face
  const float distance = (sideFace ? offset.x : offset.y) * normal - (sideFace ? half.x : half.y);
  // A ball of radius 3 whose centre is 5 from the face, closing at 2, gets s = 1 and stops with
  // its centre 3 away.
  return near + velocity * ((radius - distance) / along);
}
