// The touch pad ends at the cannon's mouth: a press beside or below the cannon aims nothing and
// fires nothing; above the mouth the aim is clamped to the cannon's limits.
#include <gtest/gtest.h>

#include "engine/render/input_queue.hpp"
#include "game/game_scenes.hpp"
#include "game/shooting/shooting_scene.hpp"

namespace {

using PadScene = shooting_test::ShootingScene;

const std::vector<std::string> kBoard = {"R R B B G G R R B B G", "B B G G R R B B G G"};

// The mouth of the upright barrel in screen points: the view's centre plus its place in the view.
float MouthOnScreen() { return 640.0f + *TouchPad::MouthHeight(); }

TEST_F(PadScene, TheMouthIsTheBarrelsMuzzleAboveTheCannon) {
  Open(kBoard, 10);
  ASSERT_TRUE(WaitReady());
  ASSERT_TRUE(TouchPad::MouthHeight());
  EXPECT_FLOAT_EQ(*TouchPad::MouthHeight(),
                  GameSceneLayout::kCannonY + Cannon().BulletBase->LocalPosition().Length());
  EXPECT_GT(*TouchPad::MouthHeight(), GameSceneLayout::kCannonY) << "above the cannon's centre";
}

TEST_F(PadScene, APressBelowTheMouthStartsNoAimAndFiresNothing) {
  Open(kBoard, 10);
  ASSERT_TRUE(WaitReady());
  Cannon().Rotate(20.0f);
  const float mouth = MouthOnScreen();
  // Beside the cannon on either side, under it, and just under the mouth's line.
  const eng::Vec2 presses[] = {
      {30.0f, mouth - 40.0f}, {690.0f, mouth - 10.0f}, {200.0f, 20.0f}, {120.0f, mouth - 2.0f}};
  for (const eng::Vec2 press : presses) {
    SCOPED_TRACE(::testing::Message() << "press at " << press.x << ", " << press.y);
    harness.Input().ScheduleDown(harness.Now() + 1, press);
    harness.Steps(2);
    EXPECT_FLOAT_EQ(Cannon().Angle, 20.0f) << "no aim";
    // A drag from there up into the play area and a release there are the same gesture: still nothing.
    harness.Input().ScheduleMove(harness.Now() + 1, {360.0f, 900.0f});
    harness.Input().ScheduleUp(harness.Now() + 2, {360.0f, 900.0f});
    harness.Steps(4);
    EXPECT_FLOAT_EQ(Cannon().Angle, 20.0f) << "no aim";
    EXPECT_EQ(harness.Rules().shotsLeft, 10) << "no shot";
  }
}

TEST_F(PadScene, APressJustAboveTheMouthAimsClampedAndFires) {
  Open(kBoard, 10);
  ASSERT_TRUE(WaitReady());
  const float mouth = MouthOnScreen();
  const float limit = Cannon().rotationLimit;
  const struct {
    eng::Vec2 press;
    float angle;
  } cases[] = {
      {{1.0f, mouth + 2.0f}, limit}, {{719.0f, mouth + 2.0f}, -limit}, {{360.0f, mouth + 2.0f}, 0.0f}};
  int shotsLeft = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "press at " << c.press.x << ", " << c.press.y);
    ASSERT_TRUE(WaitReady());
    harness.Input().ScheduleDown(harness.Now() + 1, c.press);
    harness.Steps(2);
    EXPECT_NEAR(Cannon().Angle, c.angle, 0.01f);
    harness.Input().ScheduleUp(harness.Now() + 1, c.press);
    harness.Steps(3);
    EXPECT_EQ(harness.Rules().shotsLeft, --shotsLeft) << "the release fires";
    ASSERT_TRUE(WaitSettled());
  }
}

TEST_F(PadScene, ADragThatLeavesThePadBelowTheMouthFiresNothing) {
  Open(kBoard, 10);
  ASSERT_TRUE(WaitReady());
  harness.Input().ScheduleDown(harness.Now() + 1, {300.0f, 800.0f});
  harness.Input().ScheduleMove(harness.Now() + 2, {40.0f, MouthOnScreen() - 30.0f});
  harness.Input().ScheduleUp(harness.Now() + 3, {40.0f, MouthOnScreen() - 30.0f});
  harness.Steps(5);
  EXPECT_EQ(harness.Rules().shotsLeft, 10) << "a release off the pad fires nothing, as beside it";
}

}  // namespace
