/*
 * Drives single bubbles on the headless board through their ways of leaving or moving: drops, pops
 * and the spring ripple, plus the cached cell key. A drop leaves a falling copy under the spawn
 * field, and the tests read its starting velocity before physics has run a step. Pops and ripples
 * need time, so those tests step the engine and look at the avatar along the way. Pool reuse is
 * checked through handles taken before the kill.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board_fixture.hpp"
#include "bubbles/world_units.hpp"
#include "engine/core/random.hpp"
#include "engine/core/stepping.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace bubbles_test {
namespace {

// The falling copy a drop just made, taken out of play so the next drop's copy is the only one.
eng::Vec2 TakeFallingCopyVelocity(BubbleController& board) {
  // Walks the children of the spawn field and takes the first active "AvatarBall". Inactive ones
  // are passed over, so a copy that was already taken isn't read twice.
  eng::Node& field = *board.spawnField;
  for (std::size_t i = 0; i < field.ChildCount(); ++i) {
    eng::Node* child = field.Child(i);
    if (child->Name() != "AvatarBall" || !child->ActiveSelf()) continue;
    // The velocity is read before Recycle, while the copy is still in play.
    const eng::Vec2 velocity = child->GetComponent<eng::RigidBody>()->Velocity();
    eng::Pools().Recycle(*child);
    return velocity;
  }
  // ADD_FAILURE records the failure but lets the test go on, so a zero velocity is returned.
  ADD_FAILURE() << "no falling copy";
  return {};
}

TEST_F(BoardTest, ADroppedBubbleIsKickedUpAndSidewaysWithinItsRanges) {
  board->SetUpLevel(Rows(6, 0, 5));
  eng::Random::Shared().Seed(3);
  const float unit = 0.3f * kWorldUnit;
  // Each extreme starts at the opposite end of the range, so the first kicks replace it.
  float leftmost = unit, rightmost = -unit;
  // Row 5 is odd and has 10 bubbles, so the loop stops at column 9 although row 4 has 11. Two
  // drops in each of 10 columns give the 20 falling bubbles expected at the end; recycling the
  // copies by hand doesn't lower that count.
  for (int column = 0; column < 10; ++column) {
    board->DestroyBubble(At(4, column), false, true, true, 0.0f, 1.0f, nullptr);
    board->DestroyBubble(At(5, column), false, true, true, 0.0f, 1.0f, nullptr);
    for (int copy = 0; copy < 2; ++copy) {
      const eng::Vec2 v = TakeFallingCopyVelocity(*board);
      EXPECT_GE(v.x, -unit - 0.5f);
      EXPECT_LE(v.x, unit + 0.5f);
      EXPECT_GE(v.y, unit - 0.5f) << "always upward, at least the unit";
      EXPECT_LE(v.y, 2.0f * unit + 0.5f);
      leftmost = std::min(leftmost, v.x);
      rightmost = std::max(rightmost, v.x);
    }
  }
  EXPECT_LT(leftmost, -0.3f * unit) << "kicks spread to both sides";
  EXPECT_GT(rightmost, 0.3f * unit);
  EXPECT_EQ(board->numBubbleFalling, 20);
}

TEST_F(BoardTest, ADropFromAnObjectKicksTowardItHalvedDownDoubledUp) {
  board->SetUpLevel(Rows(6, 0, 5));
  struct Case {
    eng::Vec2 offset;  // of the object from the bubble
    eng::Vec2 kick;    // in units of dropForce x dropForceDefault
  };
  // The kick is the unit direction to the object, with y halved when it points down and doubled
  // when it points up. For (-100, -100) the direction is (-0.7071, -0.7071), and halving y gives
  // -0.3536. The distance plays no part.
  const Case cases[] = {{{0.0f, -100.0f}, {0.0f, -0.5f}},
                        {{0.0f, 100.0f}, {0.0f, 2.0f}},
                        {{100.0f, 0.0f}, {1.0f, 0.0f}},
                        {{-100.0f, -100.0f}, {-0.7071f, -0.3536f}}};
  eng::Node* object = engine.CreateNode("Blast");
  int column = 0;
  for (const Case& c : cases) {
    // Each case uses up its bubble, so the next one moves a column along.
    BaseBubble* bubble = At(5, column++);
    object->SetPosition(bubble->GetNode().Position() + c.offset);
    constexpr float kForce = 2.0f;
    board->DestroyBubble(bubble, false, true, true, 0.0f, kForce, object);
    const eng::Vec2 v = TakeFallingCopyVelocity(*board);
    const float scale = kForce * 0.3f * kWorldUnit;
    EXPECT_NEAR(v.x, c.kick.x * scale, 0.5f) << c.offset.x << ", " << c.offset.y;
    EXPECT_NEAR(v.y, c.kick.y * scale, 0.5f) << c.offset.x << ", " << c.offset.y;
  }
}

TEST_F(BoardTest, LocationKeyIsCachedUntilTheCellChanges) {
  board->SetUpLevel(Rows(3, 0, 0));
  BaseBubble* bubble = board->SpawnBubbleOfType(BubbleType::Color, false);
  ASSERT_NE(bubble, nullptr);
  // Reading the key once before the second SetUpPos fills the cache, so the next check would catch
  // a stale "12-3".
  bubble->SetUpPos({12, 3});
  EXPECT_EQ(bubble->LocationKey(), "12-3");
  bubble->SetUpPos({13, 3});
  EXPECT_EQ(bubble->LocationKey(), "13-3");
  board->DestroyBubble(At(0, 4), true, true, true, 0.0f, 1.0f, nullptr);
  EXPECT_EQ(bubble->LocationKey(), "13-3") << "another bubble's kill leaves this cache alone";
}

TEST_F(BoardTest, ARippleWobblesAtMostTwentyBubblesBesideTheShot) {
  // Twelve full rows hold 6 x 11 + 6 x 10 = 126 bubbles, far more than the ripple may reach, so
  // the limit is what stops it.
  board->SetUpLevel(Rows(12, 0, 11));
  BaseBubble* shot = At(6, 5);
  BaseBubble* neighbour = At(6, 6);
  const eng::Vec2 impact = shot->GetNode().Position();
  // The list starts with the shot itself, which is why it ends at 21 and not 20.
  board->listBubblesEffSpring = {shot};
  shot->CheckRoundConnectEffSpring(impact, impact);
  float shotMoved = 0.0f, neighbourMoved = 0.0f;
  // The largest offset is tracked at each step, because after the full second the avatars are back
  // at rest and the final position would show nothing.
  eng::RunSteps(engine, eng::StepsFor(1.0), [&](int) {
    shotMoved = std::max(shotMoved, shot->Avatar->GetNode().LocalPosition().Length());
    neighbourMoved = std::max(neighbourMoved, neighbour->Avatar->GetNode().LocalPosition().Length());
  });
  EXPECT_EQ(board->listBubblesEffSpring.size(), 21u) << "the shot and 20 others";
  EXPECT_EQ(shotMoved, 0.0f) << "the impact point does not push itself";
  EXPECT_GT(neighbourMoved, 1.0f) << "a neighbour is pushed away";
  EXPECT_EQ(neighbour->Avatar->GetNode().LocalPosition(), eng::Vec2{}) << "and settles back";
}

TEST_F(BoardTest, APopFadesOutThenReturnsToItsPool) {
  board->SetUpLevel(Rows(3, 0, 2));
  BaseBubble* bubble = At(2, 3);
  // The handle is made before the kill, so it belongs to the bubble's first life.
  const eng::Handle<BaseBubble> popped(bubble);
  board->DestroyBubble(bubble, true, true, false, 0.0f, 1.0f, nullptr);
  EXPECT_EQ(board->totalBallDestroyed, 1);
  eng::RunFor(engine, 0.1);
  EXPECT_GT(bubble->Avatar->Alpha(), 0.0f);
  EXPECT_LT(bubble->Avatar->Alpha(), 1.0f) << "half way through the fade";
  // 0.1 + 0.45 = 0.55 s have now passed, just beyond the 0.5 s return.
  eng::RunFor(engine, 0.45);
  EXPECT_TRUE(eng::Pools().IsParked(bubble->GetNode())) << "back in the pool 0.5 s after the kill";

  BaseBubble* again = board->SpawnBubbleOfType(BubbleType::Color, false);
  EXPECT_EQ(again, bubble) << "the pool hands the same object out again";
  EXPECT_EQ(popped.Get(), nullptr) << "in a new life: the popped bubble's handle reads null";
  EXPECT_EQ(eng::Handle<BaseBubble>(again).Get(), again);
  EXPECT_EQ(again->Avatar->Alpha(), 1.0f) << "set up fresh";
}

}  // namespace
}  // namespace bubbles_test
