/*
 * Runs the node tweens on a real engine and reads the node back after a counted number of steps. A
 * step lasts 1/120 s, so 0.05 s is 6 steps and 0.1 s is 12, and the expected values follow from
 * that count. The fixture gives most tests a parent and child, while the shake test builds a
 * private engine for each run so that two runs can be compared.
 */
#include "engine/tween/node_tweens.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.hpp"

namespace eng {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct NodeTweens : ::testing::Test {
  // Must stay the first member: members are initialised in order, and the nodes below are made
  // from it.
  Engine engine;
  Node* parent = engine.CreateNode("Parent");
  Node* node = parent->CreateChild("Child");
};

TEST_F(NodeTweens, WorldAndLocalMovesUnderATransformedParent) {
  parent->SetLocalPosition({100.0f, 0.0f});
  parent->SetLocalRotation(90.0f);
  parent->SetLocalScale(2.0f);
  MoveTo(*node, {100.0f, 50.0f}, 0.05f);
  engine.Steps(6);
  ExpectNear(node->Position(), {100.0f, 50.0f});
  // The child sits (0, 50) from its parent in the world. Undoing the 90 degree turn gives (50, 0),
  // and undoing the scale of 2 gives (25, 0).
  ExpectNear(node->LocalPosition(), {25.0f, 0.0f});

  LocalMoveTo(*node, {0.0f, 10.0f}, 0.05f);
  // Moving the parent carries the child along in the world, so the child is checked by its local
  // position. The parent's x must stay at 100.
  MoveYTo(*parent, -30.0f, 0.05f);
  engine.Steps(6);
  ExpectNear(node->LocalPosition(), {0.0f, 10.0f});
  ExpectNear(parent->Position(), {100.0f, -30.0f});
}

TEST_F(NodeTweens, ScaleAndRotation) {
  ScaleTo(*node, {2.0f, 3.0f}, 0.05f).SetEase(Ease::Linear);
  LocalRotateTo(*node, 720.0f, 0.1f).SetEase(Ease::Linear);  // two full turns: no wrapping
  engine.Steps(6);
  EXPECT_EQ(node->LocalScale(), (Vec2{2.0f, 3.0f}));
  EXPECT_NEAR(node->LocalRotation(), 360.0f, 1e-3f);
  engine.Steps(6);
  EXPECT_EQ(node->LocalRotation(), 720.0f);

  // A quarter turn every 0.1 s, for ever: relative incremental loops.
  parent->SetLocalRotation(10.0f);
  RotateTo(*node, -90.0f, 0.1f).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  engine.Steps(36);
  // The world rotation starts at 10 + 720 = 730, and 36 steps are three loops of -90 each.
  EXPECT_NEAR(node->Rotation(), 730.0f - 270.0f, 1e-3f);
}

TEST_F(NodeTweens, JumpsHopOverTheWayAndLandOnTheEnd) {
  LocalJumpTo(*node, {12.0f, 0.0f}, 5.0f, 2, 0.1f).SetEase(Ease::Linear);
  std::vector<Vec2> path;
  for (int i = 0; i < 12; ++i) {
    engine.Step();
    path.push_back(node->LocalPosition());
  }
  // Index i holds the position after step i + 1, so path[2] is step 3 of 12.
  ExpectNear(path[2], {3.0f, 5.0f});  // a quarter of the way: top of the first hop
  ExpectNear(path[5], {6.0f, 0.0f});  // halfway: down between the hops
  ExpectNear(path[8], {9.0f, 5.0f});  // top of the second hop
  EXPECT_EQ(path[11], (Vec2{12.0f, 0.0f}));

  // A relative world jump from where the node is.
  node->SetPosition({50.0f, 50.0f});
  JumpTo(*node, {0.0f, -20.0f}, 0.12f, 1, 0.3f).SetRelative();
  engine.Steps(36);
  EXPECT_EQ(node->Position(), (Vec2{50.0f, 30.0f}));
}

std::vector<Vec2> ShakeOnce(std::uint64_t seed) {
  // Seeded before the shake is made, so that equal seeds give equal runs whatever drew from the
  // shared generator earlier.
  Random::Shared().Seed(seed);
  Engine engine;
  Node* n = engine.CreateNode("N");
  n->SetLocalScale({1.0f, 2.0f});
  // Ten loops of 6 steps fill the 60 steps below, and an even number of yoyo loops finishes back
  // at the start.
  ShakeScale(*n, 0.05f, 15.0f, 10, 90.0f).SetLoops(10, LoopType::Yoyo);
  std::vector<Vec2> scales;
  for (int i = 0; i < 60; ++i) {
    engine.Step();
    scales.push_back(n->LocalScale());
  }
  return scales;
}

TEST(Shake, IsSeededAtCreationMovesWithinItsStrengthAndEndsAtTheStart) {
  const std::vector<Vec2> a = ShakeOnce(7);
  EXPECT_EQ(a, ShakeOnce(7));
  EXPECT_NE(a, ShakeOnce(8));
  bool moved = false;
  // Stops before the last sample, which is compared exactly with the start further down.
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    const Vec2 offset = a[i] - Vec2{1.0f, 2.0f};
    EXPECT_LE(offset.Length(), 15.0f + 1e-3f);
    // Without this, a shake that never moved would pass the length limit.
    moved = moved || offset.Length() > 1.0f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(a.back(), (Vec2{1.0f, 2.0f}));
}

TEST_F(NodeTweens, PunchSwingsOutFirstAndSettlesBack) {
  node->SetLocalScale(1.0f);
  // Four swings: five legs of 0.05 s (6 steps) from rest through the swings back to rest.
  PunchScale(*node, {0.5f, 0.5f}, 0.25f, 4, 0.5f);
  float highest = 1.0f;
  float lowest = 1.0f;
  for (int i = 1; i <= 30; ++i) {
    engine.Step();
    highest = std::max(highest, node->LocalScale().x);
    lowest = std::min(lowest, node->LocalScale().x);
    if (i == 6) {
      EXPECT_NEAR(node->LocalScale().x, 1.5f, 1e-4f);
    }
  }
  EXPECT_NEAR(highest, 1.5f, 1e-4f);
  // This comes to 1 - 0.1875 = 0.8125.
  EXPECT_NEAR(lowest, 1.0f - 0.5f * 0.75f * 0.5f, 1e-4f);  // the first backswing, scaled by elasticity
  EXPECT_EQ(node->LocalScale(), (Vec2{1.0f, 1.0f}));
}

TEST_F(NodeTweens, GenericValueTweensDriveAnyFloatVec2OrColor) {
  // The tweens hold references to this local, so no step may run after it goes out of scope.
  struct Swatch {
    float fill = 0.0f;
    Color color = Color::White();
  } swatch;
  TweenTo<float>(
      node, [&] { return swatch.fill; }, [&](float v) { swatch.fill = v; }, 0.7f, 0.05f)
      .SetEase(Ease::OutQuad);
  TweenTo<Color>(
      node, [&] { return swatch.color; }, [&](Color c) { swatch.color = c; }, Color::Clear(), 0.1f)
      .SetEase(Ease::Linear);
  engine.Steps(6);
  EXPECT_EQ(swatch.fill, 0.7f);
  EXPECT_NEAR(swatch.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(swatch.color.r, 0.5f, 1e-4f);
  engine.Steps(6);
  EXPECT_EQ(swatch.color, Color::Clear());
}

}  // namespace
}  // namespace eng
