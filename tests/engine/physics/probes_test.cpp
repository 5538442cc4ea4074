// Probes and the collision matrix: which colliders a circle or a point finds, and which pairs touch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/physics/physics_scene.hpp"

namespace {

using eng::LayerBit;
using eng::LayerBits;
using eng::Vec2;
using physics_test::Ear;
using physics_test::Heard;
using physics_test::Scene;

// The numbers equal the default layers of Scene::Ball (8) and Scene::Bubble (9), so tests that
// leave the layer out still match masks built from these constants.
constexpr int kCannon = 8;
constexpr int kHanging = 9;

// Keeps the order of the colliders, so comparing the result checks the order of the hits as well
// as which ones they are.
std::vector<std::string> Names(const std::vector<eng::Collider*>& colliders) {
  std::vector<std::string> names;
  for (eng::Collider* c : colliders) names.push_back(c->GetNode().Name());
  return names;
}

TEST(PhysicsProbes, CircleProbeFindsOnlyTheLayersInItsMaskNearestFirst) {
  Scene s;
  s.Bubble("Hanging", {0.0f, 0.0f}, kHanging);
  s.Bubble("Cannon", {50.0f, 0.0f}, kCannon);
  s.Bubble("Default", {-40.0f, 0.0f}, 0);

  struct Case {
    Vec2 at;
    float radius;
    eng::LayerMask mask;
    std::vector<std::string> expected;
  };
  // Every bubble has radius 30, and the order follows the distance to its edge. From (10, 0) the
  // centres are 10, 40 and 50 away: the probe is inside Hanging, 10 short of Cannon and 20 short
  // of Default, all within 25. At (28, 0) it is 2 inside Hanging but 8 inside Cannon, so Cannon
  // comes first. From (0, 100) Hanging is 70 away, while the other two are more than 77 away and
  // out of reach of 75.
  const Case cases[] = {
      {{10.0f, 0.0f}, 25.0f, eng::kAllLayers, {"Hanging", "Cannon", "Default"}},
      {{10.0f, 0.0f}, 25.0f, LayerBit(kHanging), {"Hanging"}},
      {{10.0f, 0.0f}, 25.0f, LayerBit(kCannon), {"Cannon"}},
      {{10.0f, 0.0f}, 25.0f, LayerBits({kCannon, 0}), {"Cannon", "Default"}},
      {{10.0f, 0.0f}, 25.0f, LayerBit(3), {}},
      {{10.0f, 0.0f}, 25.0f, 0, {}},
      {{28.0f, 0.0f}, 1.0f, eng::kAllLayers, {"Cannon", "Hanging"}},  // deeper inside Cannon
      {{0.0f, 100.0f}, 5.0f, eng::kAllLayers, {}},
      {{0.0f, 100.0f}, 75.0f, eng::kAllLayers, {"Hanging"}},  // reaches the top of Hanging only
  };
  // Shared by all cases on purpose: a probe that finds nothing must also empty the vector, or the
  // hits of the case before would show up in Names.
  std::vector<eng::Collider*> all;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "probe at " << c.at.x << "," << c.at.y << " mask " << c.mask);
    EXPECT_EQ(s.world.OverlapCircleAll(c.at, c.radius, c.mask, all), c.expected.size());
    EXPECT_EQ(Names(all), c.expected);
    // The single-hit probe has to agree with the front of the full list.
    EXPECT_EQ(s.Probe(c.at, c.radius, c.mask), c.expected.empty() ? "" : c.expected.front());
  }
}

TEST(PhysicsProbes, PointProbeFindsWhatContainsThePoint) {
  Scene s;
  s.Wall("Wall", {400.0f, 0.0f}, {80.0f, 400.0f});
  s.Bubble("Bubble", {0.0f, 0.0f});
  const auto at = [&](Vec2 p, eng::LayerMask mask = eng::kAllLayers) {
    eng::Collider* c = s.world.OverlapPoint(p, mask);
    return c ? c->GetNode().Name() : "";
  };
  // Points on both sides of an edge: the bubble ends at 30, and the wall spans x 360 to 440 and y
  // -200 to 200, so (362, 198) is just inside its corner. The last probe hits the bubble's centre,
  // but its mask leaves out layer 9.
  EXPECT_EQ(at({29.0f, 0.0f}), "Bubble");
  EXPECT_EQ(at({31.0f, 0.0f}), "");
  EXPECT_EQ(at({362.0f, 198.0f}), "Wall");
  EXPECT_EQ(at({359.0f, 0.0f}), "");
  EXPECT_EQ(at({0.0f, 0.0f}, LayerBit(kCannon)), "");
}

// Bubbles come from a pool, get placed, and are probed before any step has run.
TEST(PhysicsProbes, ProbesSeeCollidersWhereGameCodeJustPutThem) {
  Scene s;
  eng::Node* board = s.Make("Board", {0.0f, 0.0f});
  eng::Node* bubble = s.Bubble("Bubble", {0.0f, 0.0f}, kHanging, board);
  // The collider already exists at the origin when the node moves, so the probes below fail if the
  // world still uses the place where it was added.
  bubble->SetLocalPosition({100.0f, 200.0f});
  EXPECT_EQ(s.Probe({100.0f, 200.0f}, 1.0f), "Bubble");
  EXPECT_EQ(s.Probe({0.0f, 0.0f}, 1.0f), "");

  // A tween moves the board (and every bubble on it) between steps.
  s.engine.Step();
  // Only the parent moves; the bubble's world height becomes 200 - 50 = 150 while its local
  // position stays the same.
  board->SetLocalPosition({0.0f, -50.0f});
  s.engine.Step();
  EXPECT_EQ(s.Probe({100.0f, 150.0f}, 1.0f), "Bubble");
  EXPECT_EQ(s.Probe({100.0f, 200.0f}, 1.0f), "");

  // Scale grows the circle; a new layer applies to probes at once.
  board->SetLocalScale(2.0f);
  s.world.SyncTransforms();
  // The bubble's centre is now at 2 * (100, 200) + (0, -50) = (200, 350) and its radius is 60. The
  // probe is 55 above the centre, which the unscaled radius of 30 would miss.
  EXPECT_EQ(s.Probe({200.0f, 400.0f - 50.0f + 55.0f}, 1.0f), "Bubble");
  bubble->SetLayer(kCannon);
  EXPECT_EQ(s.Probe({200.0f, 350.0f}, 1.0f, LayerBit(kHanging)), "");
  EXPECT_EQ(s.Probe({200.0f, 350.0f}, 1.0f, LayerBit(kCannon)), "Bubble");

  // A collider resized in place.
  bubble->GetComponent<eng::CircleCollider>()->SetRadius(10.0f);
  // The new radius is scaled too: 10 * 2 = 20, so a probe of radius 1 misses at 25 and hits at 19.
  EXPECT_EQ(s.Probe({200.0f, 350.0f + 25.0f}, 1.0f), "");
  EXPECT_EQ(s.Probe({200.0f, 350.0f + 19.0f}, 1.0f), "Bubble");
}

TEST(PhysicsProbes, TheCollisionMatrixDecidesWhichLayersTouch) {
  struct Case {
    int ballLayer;
    int bubbleLayer;
    bool ignore;
    bool hits;
  };
  const Case cases[] = {
      {kCannon, kHanging, false, true},  {kCannon, kHanging, true, false}, {kCannon, kCannon, false, true},
      {kHanging, kHanging, true, false}, {kCannon, 40, false, false},  // no such layer: touches nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.ballLayer << " vs " << c.bubbleLayer << (c.ignore ? " ignored" : ""));
    // A fresh scene for each case keeps one case's matrix change out of the next.
    Scene s;
    if (c.ignore) s.world.SetLayerCollision(c.ballLayer, c.bubbleLayer, false);
    EXPECT_EQ(s.world.LayersCollide(c.ballLayer, c.bubbleLayer), !c.ignore && c.bubbleLayer < 32);
    s.Bubble("Bubble", {0.0f, 300.0f}, c.bubbleLayer);
    Ear* ear = Scene::EarOn(s.Ball("Ball", {0.0f, 0.0f}, {0.0f, 1200.0f}, c.ballLayer));
    // At 1200 units a second and 120 steps a second the ball covers 10 units a step. It touches
    // after 300 - 30 - 18 = 252 units, about 26 steps, so 40 leave room to spare.
    s.engine.Steps(40);
    EXPECT_EQ(ear->Count(Heard::CollisionEnter), c.hits ? 1u : 0u);
  }
}

TEST(PhysicsProbes, ChangingTheMatrixOrALayerMidFlightAppliesToTheNextContact) {
  {
    Scene s;
    s.world.SetLayerCollision(kCannon, kHanging, false);
    eng::Node* bubble = s.Bubble("Bubble", {0.0f, 300.0f}, kHanging);
    Ear* ear = Scene::EarOn(s.Ball("Ball", {0.0f, 0.0f}, {0.0f, 1200.0f}, kCannon));
    // Ten steps bring the ball to about y = 100, well short of the contact at 252. The change
    // below therefore lands mid-flight, and the 20 steps after it carry the ball past the point of
    // contact.
    s.engine.Steps(10);
    bubble->SetLayer(0);
    s.engine.Steps(20);
    EXPECT_EQ(ear->Count(Heard::CollisionEnter), 1u);
  }
  {
    Scene s;
    s.Bubble("Bubble", {0.0f, 300.0f}, kHanging);
    Ear* ear = Scene::EarOn(s.Ball("Ball", {0.0f, 0.0f}, {0.0f, 1200.0f}, kCannon));
    s.engine.Steps(10);
    s.world.SetLayerCollision(kCannon, kHanging, false);
    s.engine.Steps(20);
    EXPECT_EQ(ear->Count(Heard::CollisionEnter), 0u);
  }
}

TEST(PhysicsProbes, BadNumbersAreRefusedWithoutHarm) {
  Scene s;
  // Must exist before the bad values go in, so that it catches whatever is logged about them.
  eng::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  eng::Node* odd = s.Bubble("Odd", {0.0f, 0.0f});
  odd->GetComponent<eng::CircleCollider>()->SetRadius(nan);
  eng::Node* lost = s.Bubble("Lost", {200.0f, 0.0f});
  lost->SetLocalPosition({nan, 0.0f});
  eng::Node* ball = s.Ball("Ball", {-200.0f, 0.0f}, {nan, 0.0f});
  ball->GetComponent<eng::RigidBody>()->AddForce({0.0f, nan}, eng::ForceMode::Impulse);
  s.world.SetGravity({nan, 0.0f});
  s.world.SetLayerCollision(-1, 50, false);
  s.engine.Steps(3);

  EXPECT_TRUE(log.Contains("Lost"));
  EXPECT_EQ(s.Probe({200.0f, 0.0f}, 1.0f), "Lost") << "a node with no position keeps its last good one";
  EXPECT_EQ(s.world.OverlapCircle({nan, 0.0f}, 10.0f), nullptr);
  EXPECT_EQ(s.world.OverlapCircle({0.0f, 0.0f}, nan), nullptr);
  EXPECT_EQ(s.world.Gravity(), (Vec2{0.0f, 0.0f}));
  // Exact equality: after three steps neither the NaN velocity nor the NaN impulse has moved the
  // ball at all.
  EXPECT_EQ(ball->Position(), (Vec2{-200.0f, 0.0f}));
  EXPECT_EQ(s.Probe({0.0f, 0.0f}, 1.0f), "Odd") << "a shape with no size is a dot";
}

}  // namespace
