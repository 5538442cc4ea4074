// Contacts: what each side hears, when, and who is left out.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/physics/physics_scene.hpp"

namespace {

using eng::Vec2;
using physics_test::Ear;
using physics_test::Heard;
using physics_test::Scene;

constexpr float kSpeed = 3000.0f;

Vec2 Launch(float degreesFromUp) {
  const float a = degreesFromUp * eng::kDegToRad;
  return {kSpeed * std::sin(a), kSpeed * std::cos(a)};
}

TEST(PhysicsContacts, BallBouncesOffAWallWithTheWallsNormalAndKeepsItsSpeed) {
  Scene s;
  s.SideWalls();
  Ear* wallEar = Scene::EarOn(s.engine.Find("RightWall"));
  eng::Node* ball = s.Ball("Ball", {0.0f, -500.0f}, Launch(30.0f));
  Ear* ballEar = Scene::EarOn(ball);
  auto* body = ball->GetComponent<eng::RigidBody>();
  const Vec2 before = body->Velocity();

  // Delivery comes after the step: the node has already moved when the ball hears of the wall.
  float heardAtX = 0.0f;
  ballEar->react = [&](const physics_test::HeardEvent&) { heardAtX = ball->Position().x; };
  for (int i = 0; i < 60 && ballEar->heard.empty(); ++i) s.engine.Step();

  ASSERT_EQ(ballEar->heard.size(), 1u);
  const physics_test::HeardEvent& hit = ballEar->heard[0];
  EXPECT_EQ(hit.kind, Heard::CollisionEnter);
  EXPECT_EQ(hit.other, "RightWall");
  EXPECT_EQ(hit.collision.other->GetNode().Tag(), "Border");
  ASSERT_GE(hit.collision.contactCount, 1);
  const eng::ContactPoint& contact = hit.collision.GetContact(0);
  EXPECT_NEAR(contact.normal.x, -1.0f, 1e-4f);
  EXPECT_NEAR(contact.normal.y, 0.0f, 1e-4f);
  EXPECT_NEAR(contact.point.x, 360.0f, 1.0f);
  // The impact velocity, not the bounced one.
  EXPECT_NEAR(hit.collision.relativeVelocity.x, before.x, 1.0f);
  EXPECT_NEAR(hit.collision.relativeVelocity.y, before.y, 1.0f);
  EXPECT_EQ(heardAtX, ball->Position().x);

  // The wall hears the same contact from its side.
  ASSERT_EQ(wallEar->heard.size(), 1u);
  EXPECT_EQ(wallEar->heard[0].other, "Ball");
  EXPECT_NEAR(wallEar->heard[0].collision.GetContact(0).normal.x, 1.0f, 1e-4f);
  EXPECT_NEAR(wallEar->heard[0].collision.relativeVelocity.x, -before.x, 1.0f);

  s.engine.Steps(2);
  const Vec2 after = body->Velocity();
  EXPECT_NEAR(after.x, -before.x, before.Length() * 1e-3f);
  EXPECT_NEAR(after.y, before.y, before.Length() * 1e-3f);
  EXPECT_NEAR(after.Length(), before.Length(), before.Length() * 1e-3f);
  const float x = ball->Position().x;
  s.engine.Step();
  EXPECT_NEAR(ball->Position().x - x, after.x * eng::Clock::kStep, 0.01f) << "the node follows the body";
  EXPECT_LE(ball->Position().x, 360.0f - 18.0f + 0.5f);
}

TEST(PhysicsContacts, TriggerReportsABallPassingThroughWithoutStoppingIt) {
  Scene s;
  eng::Node* gate = s.Make("Gate", {0.0f, 0.0f});
  gate->AddComponent<eng::BoxCollider>(Vec2{400.0f, 40.0f})->SetTrigger(true);
  Ear* gateEar = Scene::EarOn(gate);
  eng::Node* ball = s.Ball("Ball", {0.0f, -300.0f}, {0.0f, 1200.0f});
  Ear* ballEar = Scene::EarOn(ball);

  s.engine.Steps(60);  // 600 units: from well below the gate to well above it

  for (Ear* ear : {gateEar, ballEar}) {
    EXPECT_EQ(ear->Count(Heard::TriggerEnter), 1u);
    EXPECT_EQ(ear->Count(Heard::TriggerExit), 1u);
    EXPECT_EQ(ear->Count(Heard::CollisionEnter), 0u);
  }
  EXPECT_EQ(gateEar->heard[0].other, "Ball");
  EXPECT_EQ(ballEar->heard[0].other, "Gate");
  EXPECT_LT(gateEar->heard[0].frame, gateEar->heard[1].frame);
  const Vec2 velocity = ball->GetComponent<eng::RigidBody>()->Velocity();
  EXPECT_NEAR(velocity.x, 0.0f, 1e-3f);
  EXPECT_NEAR(velocity.y, 1200.0f, 1e-3f);
  EXPECT_NEAR(ball->Position().y, 300.0f, 0.5f);
}

// A listener may change the world from inside its callback: the step is over by then.
TEST(PhysicsContacts, ABallThatDropsItsBodyOnHittingABubbleStaysThereAsAStaticShape) {
  Scene s;
  s.Bubble("Target", {0.0f, 300.0f});
  eng::Node* ball = s.Ball("Ball", {0.0f, -300.0f}, {0.0f, kSpeed});
  Ear* ear = Scene::EarOn(ball);
  ear->react = [&](const physics_test::HeardEvent& e) {
    if (e.kind != Heard::CollisionEnter || !e.collision.other->GetNode().CompareTag("Bubble")) return;
    auto* body = ball->GetComponent<eng::RigidBody>();
    body->SetVelocity({});
    body->SetEnabled(false);
    body->Destroy();
  };
  for (int i = 0; i < 60 && ear->heard.empty(); ++i) s.engine.Step();
  ASSERT_EQ(ear->Count(Heard::CollisionEnter), 1u);
  // Box2D has already bounced the ball for what was left of the step when it hears of the hit.
  const Vec2 stop = ball->Position();
  EXPECT_GE(Vec2::Distance(stop, {0.0f, 300.0f}), 47.0f);
  EXPECT_LE(Vec2::Distance(stop, {0.0f, 300.0f}), 48.0f + kSpeed * eng::Clock::kStep);

  s.engine.Steps(30);
  EXPECT_EQ(ball->Position(), stop);
  EXPECT_EQ(ball->GetComponent<eng::RigidBody>(), nullptr);
  auto* collider = ball->GetComponent<eng::CircleCollider>();
  EXPECT_EQ(collider->AttachedBody(), nullptr);
  EXPECT_EQ(s.world.OverlapPoint(stop), collider);
}

struct RemovalCase {
  const char* name;
  std::function<void(eng::Node&)> remove;
  std::function<void(eng::Node&)> restore;  // empty: gone for good
};
// Names the case in test output (the default would dump its bytes).
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class PhysicsRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(PhysicsRemoval, ARemovedColliderIsNeitherHitNorProbed) {
  Scene s;
  eng::Node* bubble = s.Bubble("Bubble", {0.0f, 300.0f}, 9, s.Make("Board", {}));
  Ear* bubbleEar = Scene::EarOn(bubble);
  s.engine.Step();
  GetParam().remove(*bubble);

  eng::Node* ball = s.Ball("Ball", {0.0f, 0.0f}, {0.0f, 1200.0f});
  Ear* ballEar = Scene::EarOn(ball);
  s.engine.Steps(60);
  EXPECT_TRUE(ballEar->heard.empty());
  EXPECT_NEAR(ball->Position().y, 600.0f, 0.5f) << "the ball flew straight through";
  EXPECT_EQ(s.Probe({0.0f, 300.0f}, 5.0f), "");

  if (!GetParam().restore) return;
  GetParam().restore(*bubble);
  EXPECT_EQ(s.Probe({0.0f, 300.0f}, 5.0f), "Bubble");
  ball->SetPosition({0.0f, 0.0f});
  s.engine.Steps(30);
  EXPECT_EQ(ballEar->Count(Heard::CollisionEnter), 1u);
  EXPECT_EQ(bubbleEar->Count(Heard::CollisionEnter), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsRemoval,
    ::testing::Values(RemovalCase{"DeactivatedNode", [](eng::Node& n) { n.SetActive(false); },
                                  [](eng::Node& n) { n.SetActive(true); }},
                      RemovalCase{
                          "DisabledCollider",
                          [](eng::Node& n) { n.GetComponent<eng::CircleCollider>()->SetEnabled(false); },
                          [](eng::Node& n) { n.GetComponent<eng::CircleCollider>()->SetEnabled(true); }},
                      RemovalCase{"DeactivatedParent", [](eng::Node& n) { n.Parent()->SetActive(false); },
                                  [](eng::Node& n) { n.Parent()->SetActive(true); }},
                      RemovalCase{"DestroyedNode", [](eng::Node& n) { n.Destroy(); }, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// The contact of the first pair makes the second ball leave before it hears of its own contact.
TEST(PhysicsContacts, ContactsOfObjectsRemovedByAnEarlierListenerAreNotDelivered) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    Scene s;
    s.SideWalls();
    eng::Node* first = s.Ball("First", {300.0f, 0.0f}, {1200.0f, 0.0f});
    eng::Node* second = s.Ball("Second", {-300.0f, 200.0f}, {-1200.0f, 0.0f});
    Ear* leftEar = Scene::EarOn(s.engine.Find("LeftWall"));
    // Both reach their wall within the same step; whichever is heard first removes the other.
    int ballHits = 0;
    bool firstHeard = false;
    const auto removeOn = [&](eng::Node* hearer, eng::Node* victim) {
      Scene::EarOn(hearer)->react = [&, hearer,
                                     victim = victim->GetHandle()](const physics_test::HeardEvent& e) {
        if (e.kind != Heard::CollisionEnter) return;
        ++ballHits;
        firstHeard = hearer == first;
        if (eng::Node* node = victim.Get()) {
          if (destroy)
            node->Destroy();
          else
            node->SetActive(false);
        }
      };
    };
    removeOn(first, second);
    removeOn(second, first);
    s.engine.Steps(10);
    EXPECT_EQ(ballHits, 1);
    // The left wall hears only of a ball that was still there when its turn came.
    EXPECT_EQ(leftEar->Count(Heard::CollisionEnter), firstHeard ? 0u : 1u);
  }
}

// A board of bubbles, walls and a fan of shots: everything that can bounce, does.
std::vector<std::uint32_t> RunBoard() {
  Scene s;
  s.SideWalls();
  s.Wall("Top", {0.0f, 700.0f}, {800.0f, 80.0f}, "BorderTop");
  eng::Node* board = s.Make("Board", {0.0f, 300.0f});
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 11 - row % 2; ++col)
      s.Bubble("B", {-300.0f + 60.0f * col + 30.0f * (row % 2), 52.0f * row}, 9, board);
  std::vector<eng::Node*> balls;
  for (int i = 0; i < 8; ++i) {
    balls.push_back(s.Ball("Ball", {-200.0f + 50.0f * i, -500.0f}, Launch(-70.0f + 20.0f * i)));
    balls.back()->GetComponent<eng::CircleCollider>()->SetBounciness(0.9f);
    balls.back()->GetComponent<eng::RigidBody>()->SetFreezeRotation(i % 2 == 0);
  }
  s.world.SetGravity({0.0f, -400.0f});
  std::vector<std::uint32_t> bits;
  for (int step = 0; step < 240; ++step) {
    s.engine.Step();
    if (step == 120) board->SetLocalPosition({10.0f, 280.0f});  // the board moves under the balls
  }
  for (eng::Node* ball : balls)
    for (float v : {ball->Position().x, ball->Position().y, ball->Rotation()})
      bits.push_back(std::bit_cast<std::uint32_t>(v));
  return bits;
}

TEST(PhysicsContacts, TwoIdenticalRunsEndBitForBitTheSame) {
  const std::vector<std::uint32_t> first = RunBoard();
  const std::vector<std::uint32_t> second = RunBoard();
  EXPECT_EQ(first, second);
}

}  // namespace
