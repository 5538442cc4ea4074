// Rigid bodies: units at the interface, and keeping nodes and bodies in step both ways.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/physics/physics_scene.hpp"

namespace {

using eng::ForceMode;
using eng::Vec2;
using physics_test::Scene;

constexpr float kDt = eng::Clock::kStep;

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(PhysicsBodies, ForcesAndImpulsesAreInReferenceUnitsAndTheBodysOwnMass) {
  struct Case {
    const char* name;
    float mass;
    ForceMode mode;
    Vec2 push;
    Vec2 velocity;  // after one step
  };
  const Case cases[] = {
      {"launch impulse, mass 1", 1.0f, ForceMode::Impulse, {0.0f, 1800.0f}, {0.0f, 1800.0f}},
      {"impulse, mass 2", 2.0f, ForceMode::Impulse, {1800.0f, 0.0f}, {900.0f, 0.0f}},
      {"force over one step", 1.0f, ForceMode::Force, {0.0f, 1200.0f}, {0.0f, 1200.0f * kDt}},
      {"force, mass 4", 4.0f, ForceMode::Force, {2400.0f, 0.0f}, {600.0f * kDt, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    eng::Node* ball = s.Ball("Ball", {0.0f, 0.0f}, {});
    auto* body = ball->GetComponent<eng::RigidBody>();
    body->SetMass(c.mass);
    // The shape's size must not change the mass.
    ball->GetComponent<eng::CircleCollider>()->SetRadius(40.0f);
    body->AddForce(c.push, c.mode);
    s.engine.Step();
    ExpectNear(body->Velocity(), c.velocity, 1e-3f);
    s.engine.Step();
    ExpectNear(body->Velocity(), c.velocity, 1e-3f);  // a force lasts one step
    ExpectNear(ball->Position(), c.velocity * (2.0f * kDt), 1e-3f);
  }
}

TEST(PhysicsBodies, GravityPullsByTypeAndScale) {
  struct Case {
    eng::BodyType type;
    float gravityScale;
    float fallSpeed;  // after one second
  };
  const Case cases[] = {
      {eng::BodyType::Dynamic, 1.0f, 981.0f}, {eng::BodyType::Dynamic, 0.5f, 490.5f},
      {eng::BodyType::Dynamic, 0.0f, 0.0f},   {eng::BodyType::Kinematic, 1.0f, 0.0f},
      {eng::BodyType::Static, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " scale " << c.gravityScale);
    Scene s;
    s.world.SetGravity(eng::PhysicsWorld::kDefaultGravity);
    eng::Node* node = s.Make("Drop", {0.0f, 500.0f});
    auto* body = node->AddComponent<eng::RigidBody>();
    body->SetType(c.type);
    body->SetGravityScale(c.gravityScale);
    s.engine.Steps(120);
    EXPECT_NEAR(body->Velocity().y, -c.fallSpeed, 0.05f);
    // Semi-implicit Euler: the n-th step moves by n * g * dt^2.
    EXPECT_NEAR(node->Position().y, 500.0f - c.fallSpeed * kDt * 121.0f / 2.0f, 0.05f);
  }
}

TEST(PhysicsBodies, NodesAndBodiesFollowEachOther) {
  Scene s;
  eng::Node* ball = s.Ball("Ball", {0.0f, 0.0f}, {600.0f, 0.0f});
  auto* body = ball->GetComponent<eng::RigidBody>();
  s.engine.Steps(12);
  ExpectNear(ball->Position(), {60.0f, 0.0f}, 1e-3f);

  // Game code puts a dynamic ball somewhere else: it goes on from there at the same speed.
  ball->SetPosition({-300.0f, 100.0f});
  s.engine.Step();
  ExpectNear(ball->Position(), {-295.0f, 100.0f}, 1e-3f);
  ExpectNear(body->Velocity(), {600.0f, 0.0f}, 1e-3f);

  // A body out of the simulation stays put, is not probed, and follows its node.
  body->SetSimulated(false);
  s.engine.Steps(5);
  ExpectNear(ball->Position(), {-295.0f, 100.0f}, 1e-3f);
  EXPECT_EQ(s.Probe({-295.0f, 100.0f}, 1.0f), "");
  ball->SetPosition({0.0f, -200.0f});
  body->SetSimulated(true);
  s.engine.Step();
  ExpectNear(ball->Position(), {5.0f, -200.0f}, 1e-3f);

  // Deactivation takes the ball out and keeps its velocity for its return.
  ball->SetActive(false);
  s.engine.Steps(5);
  ball->SetActive(true);
  s.engine.Step();
  ExpectNear(ball->Position(), {10.0f, -200.0f}, 1e-3f);

  // A kinematic body moves by its velocity; a frozen rotation is left exactly as the node had it.
  body->SetType(eng::BodyType::Kinematic);
  ball->SetRotation(47.0f);  // a value that does not survive degrees -> radians -> degrees
  s.engine.Steps(12);
  ExpectNear(ball->Position(), {70.0f, -200.0f}, 1e-3f);
  EXPECT_EQ(ball->Rotation(), 47.0f);

  // Spin turns the node, in degrees.
  body->SetFreezeRotation(false);
  body->SetAngularVelocity(90.0f);
  s.engine.Steps(120);
  EXPECT_NEAR(ball->Rotation(), 137.0f, 0.01f);
}

// A ball waits in the cannon as a bare collider and gets a body when it is fired.
TEST(PhysicsBodies, AColliderGainsAndLosesABody) {
  Scene s;
  eng::Node* ball = s.Make("Ball", {0.0f, -500.0f});
  auto* collider = ball->AddComponent<eng::CircleCollider>(18.0f);
  s.engine.Steps(3);
  EXPECT_EQ(ball->Position(), (Vec2{0.0f, -500.0f}));
  EXPECT_EQ(collider->AttachedBody(), nullptr);

  auto* body = ball->AddComponent<eng::RigidBody>();
  EXPECT_EQ(collider->AttachedBody(), body);
  body->SetGravityScale(0.0f);
  body->AddForce({0.0f, 1200.0f}, ForceMode::Impulse);
  s.engine.Steps(12);
  ExpectNear(ball->Position(), {0.0f, -380.0f}, 1e-3f);
  EXPECT_EQ(s.Probe({0.0f, -380.0f}, 1.0f), "Ball");

  {
    eng::LogCapture log;
    ball->AddComponent<eng::RigidBody>();
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning, "already has a RigidBody"));
  }

  body->Destroy();
  s.engine.Steps(12);
  ExpectNear(ball->Position(), {0.0f, -370.0f}, 1e-3f);  // stopped at the end of the step it went
  EXPECT_EQ(collider->AttachedBody(), nullptr);
  EXPECT_EQ(s.Probe({0.0f, -370.0f}, 1.0f), "Ball");
}

}  // namespace
