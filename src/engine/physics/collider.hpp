#pragma once
// A collision shape on a Node. It belongs to the RigidBody on the same node when there is one, and
// is otherwise a static shape that follows its node wherever game code or tweens move it.
// Sizes and offsets are in the node's local reference units; the node's scale applies (a circle
// takes the larger of |scale.x| and |scale.y|). The node's tag and layer are the collider's.
// A disabled collider, or one on an inactive node, is not in the simulation and not found by probes.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {

class PhysicsWorld;
class RigidBody;
namespace physics_internal {
struct BodyRecord;
}

// A collider's shape in its node's local space, before the node's scale.
struct ColliderShape {
  enum class Kind { Circle, Box };
  Kind kind = Kind::Circle;
  Vec2 center;
  float radius = 0.0f;  // circle
  Vec2 halfSize;        // box, axis-aligned in node space
};

class Collider : public Component {
 public:
  // A trigger reports overlaps (OnTriggerEnter/Exit) and never pushes anything.
  bool IsTrigger() const { return m_trigger; }
  void SetTrigger(bool trigger);
  Vec2 Offset() const { return m_offset; }
  void SetOffset(Vec2 offset);
  float Friction() const { return m_friction; }
  void SetFriction(float friction);
  // Restitution: 0 stops dead along the normal, 1 bounces back at full speed.
  float Bounciness() const { return m_bounciness; }
  void SetBounciness(float bounciness);

  // The RigidBody that moves this collider, or nullptr for a static one.
  RigidBody* AttachedBody() const;

  ColliderShape Shape() const;

 protected:
  Collider() = default;
  virtual ColliderShape LocalShape() const = 0;
  // Subclasses call this when their size changes.
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void MaterialChanged();

  bool m_trigger = false;
  Vec2 m_offset;
  float m_friction = 0.2f;
  float m_bounciness = 0.0f;
  PhysicsWorld* m_world = nullptr;                   // set while in the simulation
  physics_internal::BodyRecord* m_record = nullptr;  // the body it is part of, owned by the world
};

}  // namespace eng
