#pragma once
// Inside the physics world: the Box2D objects behind nodes, colliders and bodies. Only the
// physics module's own sources include this header; game code never sees Box2D.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/physics_world.hpp"

namespace eng {
class Collider;
class Node;
class RigidBody;
}  // namespace eng

namespace eng::physics_internal {

inline constexpr float kUnitsPerMetre = PhysicsWorld::kUnitsPerMetre;
inline constexpr float kMetresPerUnit = 1.0f / kUnitsPerMetre;

inline b2Vec2 ToMetres(Vec2 v) { return {v.x / kUnitsPerMetre, v.y / kUnitsPerMetre}; }
inline Vec2 ToUnits(b2Vec2 v) { return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre}; }

struct FixtureSlot {
  Collider* collider = nullptr;
  b2Fixture* fixture = nullptr;
  std::uint64_t sequence = 0;  // order of entering the simulation; breaks ties between probe hits
};

// One Box2D body per node that has a running collider or RigidBody. Without a RigidBody the body
// is static. Lives in the world; components point at it while they are in the simulation.
struct BodyRecord {
  Node* node = nullptr;
  b2Body* body = nullptr;
  RigidBody* rigidBody = nullptr;
  std::vector<FixtureSlot> fixtures;
  int layer = 0;  // the node's layer as last seen (the contact filter reads it during the step)
  // The node's world pose as last seen, and the body's pose as last set or read: a difference on
  // the node side means game code moved it; on the body side, that the simulation did.
  Vec2 nodePosition;
  float nodeRotation = 0.0f;
  Vec2 nodeScale{1.0f, 1.0f};
  b2Vec2 bodyPosition{0.0f, 0.0f};
  float bodyAngle = 0.0f;
  bool warnedBadPose = false;
};

struct PendingContact {
  enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
  Kind kind = Kind::CollisionEnter;
  Handle<Collider> a;
  Handle<Collider> b;
  std::array<ContactPoint, 2> contacts{};  // normals point from a to b
  int contactCount = 0;
  Vec2 relativeVelocity;  // a's minus b's
};

// Box2D calls these while the world is locked: they only record.
class ContactRecorder : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactRecorder(const std::array<LayerMask, kLayerCount>& matrix) : m_matrix(matrix) {}
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

  std::vector<PendingContact> queue;

 private:
  void Record(b2Contact* contact, bool begin);
  const std::array<LayerMask, kLayerCount>& m_matrix;
};

struct ProbeHit {
  Collider* collider = nullptr;
  float distance = 0.0f;  // from the probe's centre to the surface, negative inside
  std::uint64_t sequence = 0;
};

struct WorldState {
  WorldState();

  std::array<LayerMask, kLayerCount> matrix{};  // row = layer, bits = layers it touches
  ContactRecorder recorder;
  b2World world;
  std::vector<std::unique_ptr<BodyRecord>> records;  // creation order: the order of every pass
  std::unordered_map<const Node*, BodyRecord*> byNode;
  std::vector<PendingContact> delivering;
  std::vector<b2Fixture*> candidates;  // probe scratch
  std::vector<ProbeHit> hits;
  std::uint64_t nextSequence = 1;
  bool stale = true;
};

BodyRecord* RecordOf(const b2Fixture& fixture);
Collider* ColliderOf(const b2Fixture& fixture);

}  // namespace eng::physics_internal
