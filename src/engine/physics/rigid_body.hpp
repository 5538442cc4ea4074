#pragma once
// Puts its Node under the physics simulation, together with the colliders on the same node.
// A dynamic body moves its node after each physics step; a node moved by game code or tweens
// drags its body along at the next step (teleport), whatever the body's type. Velocities are in
// reference units per second (degrees per second for spin), forces in mass x units / s^2 and
// impulses in mass x units / s. Mass is set directly (1 by default), not derived from the shapes.
// Settings made while the body is out of the simulation (disabled, inactive node) apply when it
// enters; velocity survives deactivation.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {

class PhysicsWorld;
namespace physics_internal {
struct BodyRecord;
}

enum class BodyType { Static, Kinematic, Dynamic };
// Force: applied over the next step. Impulse: changes the velocity at once by impulse / mass.
enum class ForceMode { Force, Impulse };

class RigidBody : public Component {
 public:
  BodyType Type() const { return m_type; }
  void SetType(BodyType type);
  float GravityScale() const { return m_gravityScale; }
  void SetGravityScale(float scale);
  float Mass() const { return m_mass; }
  void SetMass(float mass);
  // Continuous collision against other moving bodies too (always on against static shapes).
  bool IsBullet() const { return m_bullet; }
  void SetBullet(bool bullet);
  bool FreezeRotation() const { return m_freezeRotation; }
  void SetFreezeRotation(bool freeze);
  // Off: the body and its colliders leave the simulation and probes, but keep their settings.
  bool Simulated() const { return m_simulated; }
  void SetSimulated(bool simulated);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Only dynamic bodies in the simulation respond.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void SettingsChanged();

  BodyType m_type = BodyType::Dynamic;
  float m_gravityScale = 1.0f;
  float m_mass = 1.0f;
  bool m_bullet = false;
  bool m_freezeRotation = false;
  bool m_simulated = true;
  Vec2 m_velocity;  // kept here while out of the simulation
  float m_angularVelocity = 0.0f;
  PhysicsWorld* m_world = nullptr;
  physics_internal::BodyRecord* m_record = nullptr;
};

}  // namespace eng
