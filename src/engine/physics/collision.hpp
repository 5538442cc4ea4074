#pragma once
// What a component learns about a contact, and the interface it implements to hear of contacts.
// Contacts found during the physics step are queued and handed out after it, in the order the
// step found them, to the enabled components of both nodes that implement CollisionListener.
// A contact is handed out only while both colliders are still in play: one that was disabled,
// deactivated or destroyed in the meantime (even by an earlier listener) ends its contacts
// silently, so nobody hears an exit whose enter was never delivered. Nodes are where the step left
// them: a ball that bounced has already flown on for the rest of that step; the contact point
// says where it struck.
#include <array>

#include "engine/core/math.hpp"

namespace eng {

class Collider;

struct ContactPoint {
  Vec2 point;              // world position, reference units
  Vec2 normal;             // unit vector pointing from the other collider toward this one
  float separation = 0.f;  // negative when the shapes overlap, reference units
};

// Valid only during the callback that receives it.
struct Collision {
  Collider* collider = nullptr;  // the receiver's own collider
  Collider* other = nullptr;     // the collider it touched
  std::array<ContactPoint, 2> contacts{};
  int contactCount = 0;  // 1 or 2 on enter; 0 on exit
  // This collider's velocity minus the other's at the first contact point, just before the impact
  // was resolved (reference units per second).
  Vec2 relativeVelocity;

  const ContactPoint& GetContact(int index) const { return contacts[index < 0 || index > 1 ? 0 : index]; }
};

// Mix into a Component: class Ball : public eng::Component, public eng::CollisionListener.
class CollisionListener {
 public:
  virtual ~CollisionListener() = default;
  // Two solid colliders started or stopped touching.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  // A trigger collider and another collider started or stopped overlapping (both sides hear it).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace eng
