#pragma once
// The 2D physics simulation of one Engine: get it with engine.Service<eng::PhysicsWorld>().
// It steps in Phase::Physics with the engine's step time, then moves the nodes of dynamic bodies
// and hands out the contacts of the step (see collision.hpp). Game code talks in reference units
// (the units of Node positions, 720 x 1280 on screen); Box2D works in metres,
// kUnitsPerMetre units to the metre.
//
// Probes see the colliders where their nodes are: the world brings itself up to date with the
// scene before the first probe of every phase and after colliders are added. A node moved after
// an earlier probe of the same phase is seen after SyncTransforms().
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/layer_mask.hpp"

namespace eng {

class Collider;
class RigidBody;
namespace physics_internal {
struct WorldState;
struct BodyRecord;
struct PendingContact;
}  // namespace physics_internal

class PhysicsWorld : public System {
 public:
  // A 30-unit bubble is 0.3 m. Box2D moves a body at most 2 m per step: 240 m/s = 24000 units/s
  // at 120 steps per second, eight times a ball that crosses the screen in 0.4 s (3000 units/s).
  static constexpr float kUnitsPerMetre = 100.0f;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  // 9.81 m/s^2 downward.
  static constexpr Vec2 kDefaultGravity{0.0f, -981.0f};

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Step(Engine& engine, Phase phase) override;
  void OnSceneUnload() override;

  // Reference units per second squared.
  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  // The collision matrix: which layers touch which (all of them at first). Symmetric.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  // --- probes; results are valid until the colliders change. Triggers are found too.
  // The collider whose surface is nearest the probe's centre (deepest first when the centre is
  // inside several; equal ones in the order they entered the simulation), or nullptr.
  Collider* OverlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers);
  // Every collider overlapping the circle, in the same order; returns how many.
  std::size_t OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out);
  Collider* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers);

  // Brings every body in line with its node now (moved, rotated, scaled, re-layered nodes).
  void SyncTransforms();

 private:
  friend class Collider;
  friend class RigidBody;
  using BodyRecord = physics_internal::BodyRecord;

  BodyRecord& Acquire(Node& node);
  void ReleaseIfUnused(BodyRecord& record);
  void WriteBack();
  void Deliver();
  void DeliverTo(const physics_internal::PendingContact& contact, Collider& self, Collider& other, bool isA);
  // Fills the world's hit list, ordered; a point probe has radius 0 and tests containment.
  std::size_t Collect(Vec2 center, float radius, LayerMask mask, bool point);

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void UpdateColliderShape(Collider& collider);
  void UpdateColliderMaterial(Collider& collider);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void UpdateBody(RigidBody& body);
  Vec2 BodyVelocity(const RigidBody& body) const;
  float BodyAngularVelocity(const RigidBody& body) const;
  void SetBodyVelocity(RigidBody& body, Vec2 velocity);
  void SetBodyAngularVelocity(RigidBody& body, float degreesPerSecond);
  void ApplyForce(RigidBody& body, Vec2 force, bool impulse);

  std::unique_ptr<physics_internal::WorldState> m_state;
};

}  // namespace eng
