#pragma once
// A headless engine with a physics world and builders for the shapes the tests throw balls at.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace physics_test {

enum class Heard { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };

struct HeardEvent {
  Heard kind;
  std::string other;  // the other node's name
  eng::Collision collision;
  long long frame = 0;
};

// Writes down every contact its node hears; `react` lets a test act inside the callback.
class Ear : public eng::Component, public eng::CollisionListener {
 public:
  std::vector<HeardEvent> heard;
  std::function<void(const HeardEvent&)> react;

  std::size_t Count(Heard kind) const {
    std::size_t n = 0;
    for (const HeardEvent& e : heard) n += e.kind == kind;
    return n;
  }
  void OnCollisionEnter(const eng::Collision& c) override { Hear(Heard::CollisionEnter, *c.other, c); }
  void OnCollisionExit(const eng::Collision& c) override { Hear(Heard::CollisionExit, *c.other, c); }
  void OnTriggerEnter(eng::Collider& other) override { Hear(Heard::TriggerEnter, other, {}); }
  void OnTriggerExit(eng::Collider& other) override { Hear(Heard::TriggerExit, other, {}); }

 private:
  void Hear(Heard kind, eng::Collider& other, const eng::Collision& c) {
    heard.push_back({kind, other.GetNode().Name(), c, eng::Engine::Current().Time().frameCount});
    if (react) react(heard.back());
  }
};

struct Scene {
  eng::Engine engine;
  eng::PhysicsWorld& world = engine.Service<eng::PhysicsWorld>();

  Scene() { world.SetGravity({0.0f, 0.0f}); }

  eng::Node* Make(std::string name, eng::Vec2 at, eng::Node* parent = nullptr) {
    eng::Node* node = parent ? parent->CreateChild(std::move(name)) : engine.CreateNode(std::move(name));
    node->SetLocalPosition(at);
    return node;
  }

  // A frictionless static box (no RigidBody).
  eng::Node* Wall(std::string name, eng::Vec2 center, eng::Vec2 size, std::string tag = "Border") {
    eng::Node* node = Make(std::move(name), center);
    node->SetTag(std::move(tag));
    node->AddComponent<eng::BoxCollider>(size)->SetFriction(0.0f);
    return node;
  }

  // Side walls whose inner faces are at x = -360 and x = 360.
  void SideWalls() {
    Wall("LeftWall", {-400.0f, 0.0f}, {80.0f, 4000.0f});
    Wall("RightWall", {400.0f, 0.0f}, {80.0f, 4000.0f});
  }

  // A static bubble: a collider without a body.
  eng::Node* Bubble(std::string name, eng::Vec2 at, int layer = 9, eng::Node* parent = nullptr) {
    eng::Node* node = Make(std::move(name), at, parent);
    node->SetTag("Bubble");
    node->SetLayer(layer);
    node->AddComponent<eng::CircleCollider>(30.0f)->SetFriction(0.0f);
    return node;
  }

  // A shot: weightless, frictionless, fully elastic, continuous.
  eng::Node* Ball(std::string name, eng::Vec2 at, eng::Vec2 velocity, int layer = 8) {
    eng::Node* node = Make(std::move(name), at);
    node->SetLayer(layer);
    auto* collider = node->AddComponent<eng::CircleCollider>(18.0f);
    collider->SetFriction(0.0f);
    collider->SetBounciness(1.0f);
    auto* body = node->AddComponent<eng::RigidBody>();
    body->SetGravityScale(0.0f);
    body->SetBullet(true);
    body->SetFreezeRotation(true);
    body->SetVelocity(velocity);
    return node;
  }

  static Ear* EarOn(eng::Node* node) { return node->AddComponent<Ear>(); }

  std::string Probe(eng::Vec2 at, float radius, eng::LayerMask mask = eng::kAllLayers) {
    eng::Collider* hit = world.OverlapCircle(at, radius, mask);
    return hit ? hit->GetNode().Name() : "";
  }
};

}  // namespace physics_test
