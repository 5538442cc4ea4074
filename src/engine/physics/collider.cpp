/*
 * Keeps a collider's settings in its own fields and passes changes to the physics world. Setters
 * ignore an equal value; the offset then goes through ShapeChanged, the other settings through
 * MaterialChanged. Both do nothing while m_world is null, since AddCollider reads the current
 * fields on enabling.
 */
#include "engine/physics/collider.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/world_state.hpp"

namespace eng {

void Collider::SetTrigger(bool trigger) {
  if (trigger == m_trigger) return;
  m_trigger = trigger;
  MaterialChanged();
}

void Collider::SetOffset(Vec2 offset) {
  if (offset == m_offset) return;
  m_offset = offset;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  if (friction == m_friction) return;
  m_friction = friction;
  MaterialChanged();
}

void Collider::SetBounciness(float bounciness) {
  if (bounciness == m_bounciness) return;
  m_bounciness = bounciness;
  MaterialChanged();
}

RigidBody* Collider::AttachedBody() const { return m_record ? m_record->rigidBody : nullptr; }

ColliderShape Collider::Shape() const {
  ColliderShape shape = LocalShape();
  shape.center += m_offset;
  return shape;
}

void Collider::ShapeChanged() {
  if (m_world) m_world->UpdateColliderShape(*this);
}

void Collider::MaterialChanged() {
  if (m_world) m_world->UpdateColliderMaterial(*this);
}

void Collider::OnEnable() {
  if (Engine::HasCurrent()) Engine::Current().Service<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
  // RemoveCollider clears m_world, so disabling a collider that never joined or has already left
  // does nothing.
  if (m_world) m_world->RemoveCollider(*this);
}

}  // namespace eng
