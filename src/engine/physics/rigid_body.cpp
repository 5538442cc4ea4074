/*
 * Keeps a body's settings and velocity in the component and passes accepted changes on to the
 * physics world while m_world is set. Without a world the setters still store their values, which
 * wait for the body to enter the simulation. Enabling joins the current engine's world, disabling
 * leaves it.
 */
#include "engine/physics/rigid_body.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"

namespace eng {

namespace {
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void RigidBody::SetType(BodyType type) {
  if (type == m_type) return;
  m_type = type;
  SettingsChanged();
}

void RigidBody::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) {
    Log::Warning("physics: ignoring a gravity scale that is not a number");
    return;
  }
  m_gravityScale = scale;
  SettingsChanged();
}

void RigidBody::SetMass(float mass) {
  // NaN compares false with everything, so the sign test alone would let it through.
  if (!std::isfinite(mass) || mass <= 0.0f) {
    Log::Warning("physics: a mass must be above zero; keeping " + std::to_string(m_mass));
    return;
  }
  m_mass = mass;
  SettingsChanged();
}

void RigidBody::SetBullet(bool bullet) {
  if (bullet == m_bullet) return;
  m_bullet = bullet;
  SettingsChanged();
}

void RigidBody::SetFreezeRotation(bool freeze) {
  if (freeze == m_freezeRotation) return;
  m_freezeRotation = freeze;
  SettingsChanged();
}

void RigidBody::SetSimulated(bool simulated) {
  if (simulated == m_simulated) return;
  m_simulated = simulated;
  SettingsChanged();
}

// Steps change the velocity inside the world, so the stored field answers only while the body is
// out.
Vec2 RigidBody::Velocity() const { return m_world ? m_world->BodyVelocity(*this) : m_velocity; }

void RigidBody::SetVelocity(Vec2 velocity) {
  if (!Finite(velocity)) {
    Log::Warning("physics: ignoring a velocity that is not a number");
    return;
  }
  m_velocity = velocity;
  if (m_world) m_world->SetBodyVelocity(*this, velocity);
}

float RigidBody::AngularVelocity() const {
  return m_world ? m_world->BodyAngularVelocity(*this) : m_angularVelocity;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) {
    Log::Warning("physics: ignoring a spin that is not a number");
    return;
  }
  m_angularVelocity = degreesPerSecond;
  if (m_world) m_world->SetBodyAngularVelocity(*this, degreesPerSecond);
}

void RigidBody::AddForce(Vec2 force, ForceMode mode) {
  if (!Finite(force)) {
    Log::Warning("physics: ignoring a force that is not a number");
    return;
  }
  // Unlike a velocity, a force given outside the simulation is dropped, not kept for later. An
  // impulse of 200 on a mass of 2 adds 100 units per second.
  if (m_world) m_world->ApplyForce(*this, force, mode == ForceMode::Impulse);
}

void RigidBody::SettingsChanged() {
  if (m_world) m_world->UpdateBody(*this);
}

void RigidBody::OnEnable() {
  if (Engine::HasCurrent()) Engine::Current().Service<PhysicsWorld>().AddBody(*this);
}

void RigidBody::OnDisable() {
  // Goes through the stored world, so leaving does not depend on there being a current engine.
  if (m_world) m_world->RemoveBody(*this);
}

}  // namespace eng
