// The cannon's queue, swaps, special balls and aim, in the game scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/input_queue.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/game_scenes.hpp"
#include "game/save_me_ui.hpp"
#include "game/shooting/shooting_scene.hpp"
#include "shooting/guide_liner_controller.hpp"

namespace {

using CannonScene = shooting_test::ShootingScene;

// These tests drive the cannon through touches on the harness or through its own methods, then
// compare the ball queue, the aim and the shots left in the rules. Index 0 of the queue is the
// ball in the mouth and index 1 the one carried beside it. Most tests wait for the cannon to be
// ready before touching it, since loading and swapping take several steps. The board has no
// purple, so a purple shot pops nothing and leaves bubbles to be cleared.
const std::vector<std::string> kBoard = {"R R B B G G R R B B G", "B B G G R R B B G G"};
// The cannon's mouth in screen points: the screen centre plus the cannon's place in the view.
const eng::Vec2 kCannonOnScreen{360.0f, 640.0f + GameSceneLayout::kCannonY};

TEST_F(CannonScene, EveryCountedShotOfAShortLevelIsLoadedAndFired) {
  for (const int shots : {1, 2, 3}) {
    SCOPED_TRACE(::testing::Message() << shots << " shots");
    Open(kBoard, shots);
    ASSERT_TRUE(WaitReady());
    // The queue holds at most two balls and never more than the shots left: one, two and two for
    // the three levels. The three-shot level therefore also needs a refill while it is played.
    EXPECT_EQ(static_cast<int>(Cannon().storeBalls.size()), std::min(shots, 2));
    for (int fired = 0; fired < shots; ++fired)
      ASSERT_TRUE(Shoot(0.0f, BubbleColor::Purple)) << "shot " << fired;
    EXPECT_EQ(harness.Rules().shotsLeft, 0);
    EXPECT_TRUE(Cannon().storeBalls.empty());
    ASSERT_EQ(harness.EndGames().size(), 1u) << "out of shots with bubbles left";
    EXPECT_EQ(harness.EndGames()[0].state, GameState::Lose);
  }
}

TEST_F(CannonScene, AQueueOfOneBallCannotSwap) {
  Open(kBoard, 1);
  ASSERT_TRUE(WaitReady());
  ASSERT_EQ(Cannon().storeBalls.size(), 1u);
  EXPECT_EQ(Cannon().CarryBallIndex(), 0) << "the carry ball is the loaded one";
  BaseBubble* only = Cannon().GetBubble(0);
  Cannon().SwitchBall();
  // The request is dropped outright: no swap begins, the same ball stays loaded and the character
  // is given nothing to carry.
  EXPECT_FALSE(Cannon().isSwitching);
  EXPECT_EQ(Cannon().GetBubble(0), only);
  EXPECT_TRUE(Cannon().carryBallName.empty());
  // The ball stays in the mouth as the barrel turns.
  Cannon().Rotate(50.0f);
  // One step is enough for the ball to follow the turned barrel.
  harness.Steps(1);
  EXPECT_LT(eng::Vec2::Distance(only->GetNode().Position(), Cannon().BulletBase->Position()), 0.01f);
}

TEST_F(CannonScene, ASwapExchangesTheBallsAndWaitsForAPendingShot) {
  Open(kBoard, 10);
  ASSERT_TRUE(WaitReady());
  BaseBubble* loaded = Cannon().GetBubble(0);
  BaseBubble* carried = Cannon().GetBubble(1);
  // A shot launched and not acknowledged yet: the swap waits for it.
  Cannon().isPending = true;
  Cannon().SwitchBall();
  // Sixty steps are half a second, time enough for a swap that did not wait to show itself.
  harness.Steps(60);
  EXPECT_EQ(Cannon().GetBubble(0), loaded) << "nothing swapped while the shot is pending";
  // The flag has to be set before OnMovingDone, which then carries out the waiting swap. The queue
  // changes at once, while the balls still need time to travel, hence the wait before their
  // positions are checked.
  Cannon().IsPendingForcedDone = true;
  Cannon().OnMovingDone();
  EXPECT_EQ(Cannon().GetBubble(0), carried);
  EXPECT_EQ(Cannon().GetBubble(1), loaded);
  ASSERT_TRUE(WaitReady());
  const eng::Vec2 mouth = Cannon().BulletBase->Position();
  EXPECT_LT(eng::Vec2::Distance(carried->GetNode().Position(), mouth), 0.01f)
      << "the carry ball is in the mouth";
  EXPECT_FALSE(Cannon().isSwitching);
}

TEST_F(CannonScene, ASpecialBallCostsNoShotAndGoesInFront) {
  struct Case {
    int shots;
    const char* order;  // after the special ball: S special, C old loaded, K old carry
  };
  // With one shot there is no carry ball, so the special ball goes in front of the loaded one.
  // With ten, the old carry ball stays second and the old loaded ball moves to the back.
  for (const Case c : {Case{1, "SC"}, Case{10, "SKC"}}) {
    SCOPED_TRACE(c.order);
    Open(kBoard, c.shots);
    ASSERT_TRUE(WaitReady());
    BaseBubble* loaded = Cannon().GetBubble(0);
    BaseBubble* carry = Cannon().GetBubble(1);
    Cannon().SwitchToSpecialBall(BubbleType::Bomb);
    // The count goes up by one to pay for the special ball, so firing it brings the level back to
    // c.shots.
    EXPECT_EQ(harness.Rules().shotsLeft, c.shots + 1);
    std::string order;
    for (BaseBubble* ball : Cannon().storeBalls)
      order += ball == loaded                            ? 'C'
               : ball == carry && carry                  ? 'K'
               : ball->GetDataType() == BubbleType::Bomb ? 'S'
                                                         : '?';
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(CannonScene, ATripleBombFiresThreeBulletsForOneShot) {
  Open(kBoard, 10);
  ASSERT_TRUE(WaitReady());
  Cannon().SwitchToSpecialBall(BubbleType::Bomb3);
  ASSERT_TRUE(WaitReady());
  BaseBubble* bomb = Cannon().GetBubble(0);
  ASSERT_EQ(bomb->GetDataType(), BubbleType::Bomb3);
  // The triple bomb's record (its own behaviour is a special bullet's): three bullets, 30 degrees apart.
  bomb->quantity = 3;
  // Half of this gap is what narrows the aim below: 30 / 2 = 15 degrees.
  bomb->AngleGap = 30.0f;
  Cannon().ResetGuideLiners();
  EXPECT_TRUE(Cannon().guideLiners[1]->GetNode().ActiveSelf());
  EXPECT_TRUE(Cannon().guideLiners[2]->GetNode().ActiveSelf());
  // Its aim stays 15 degrees further from the walls.
  EXPECT_FLOAT_EQ(Cannon().GetRotationLimit(90.0f), Cannon().rotationLimit - 15.0f);
  Fire(10.0f);
  // The touch takes effect only as the harness steps, so this still reads the count from before
  // the shot.
  const int before = harness.Rules().shotsLeft;
  harness.Steps(3);
  EXPECT_EQ(harness.Rules().shotsLeft, before - 1) << "one shot, three bullets";
  EXPECT_EQ(Game().numBallSpecUsed, 1) << "a special ball was used";
  std::vector<BaseBubble*> bubbles;
  eng::Engine::Current().SceneContainer().GetComponentsInChildren<BaseBubble>(bubbles);
  std::vector<float> directions;
  // The bullets are picked out of the whole scene by their movement. Negating x makes an angle
  // count from straight up and grow to the left, as the cannon's aim does.
  for (const BaseBubble* b : bubbles)
    if (b->IsMoving) directions.push_back(std::atan2(-b->velocity.x, b->velocity.y) * eng::kRadToDeg);
  ASSERT_EQ(directions.size(), 3u);
  // The order in the scene says nothing about direction; sorted, an aim of 10 gives -15, 10 and
  // 35.
  std::sort(directions.begin(), directions.end());
  EXPECT_NEAR(directions[0], 10.0f - 25.0f, 0.01f);
  EXPECT_NEAR(directions[1], 10.0f, 0.01f);
  EXPECT_NEAR(directions[2], 10.0f + 25.0f, 0.01f);
}

TEST_F(CannonScene, TheAimFollowsTheFingerWithinTheLimit) {
  Open(kBoard, 10);
  ASSERT_TRUE(WaitReady());
  const float limit = Cannon().rotationLimit;
  const struct {
    float aimed;
    float expected;
  } cases[] = {{0.0f, 0.0f}, {30.0f, 30.0f}, {-60.0f, -60.0f}, {89.0f, limit}, {-89.0f, -limit}};
  for (const auto& c : cases) {
    harness.Input().ScheduleDown(harness.Now() + 1, TouchPad::ScreenPointForAngle(c.aimed));
    harness.Steps(2);
    // An aim of 89 degrees is held at the limit on its own side, as is -89 on the other.
    EXPECT_NEAR(Cannon().Angle, c.expected, 0.01f) << c.aimed;
    EXPECT_NEAR(Cannon().Avatar->GetNode().LocalRotation(), c.expected, 0.01f) << "the barrel turns";
    harness.Input().ScheduleMove(harness.Now() + 1, {1000.0f, -100.0f});  // off the pad: no shot
    harness.Input().ScheduleUp(harness.Now() + 2, {1000.0f, -100.0f});
    // The move and the release must both be used up before the next case presses again.
    harness.Steps(3);
  }
  // A finger level with the cannon or below it aims at the limit.
  EXPECT_EQ(Cannon().GetRotationLimit(120.0f), limit);
  // The sign picks the side: -170 points below the cannon on the negative side and is held at
  // -limit.
  EXPECT_EQ(Cannon().GetRotationLimit(-170.0f), -limit);
  EXPECT_EQ(harness.Rules().shotsLeft, 10) << "releases off the pad fire nothing";
}

}  // namespace

namespace {

TEST_F(CannonScene, ATapOnTheCannonSwapsAndFiresNothing) {
  Open(kBoard, 10);
  ASSERT_TRUE(WaitReady());
  BaseBubble* loaded = Cannon().GetBubble(0);
  BaseBubble* carried = Cannon().GetBubble(1);
  harness.Tap(kCannonOnScreen);
  harness.Steps(2);  // down, then up: the click
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(Cannon().GetBubble(0), carried);
  EXPECT_EQ(Cannon().GetBubble(1), loaded);
  // The tap belongs to the cannon, so it does not count as an aim and release on the touch pad.
  EXPECT_EQ(harness.Rules().shotsLeft, 10);
}

TEST_F(CannonScene, TouchesDoNothingWhileTheGameIsNotRunning) {
  Open(kBoard, 10);
  ASSERT_TRUE(WaitReady());
  Game().isGameRunning = false;
  const float aim = Cannon().Angle;
  Fire(40.0f);
  // The ignored touch has to be used up while the game is stopped, or it could still fire once the
  // flag is set again.
  harness.Steps(10);
  EXPECT_EQ(Cannon().Angle, aim) << "no aim";
  EXPECT_EQ(harness.Rules().shotsLeft, 10) << "no shot";
  Game().isGameRunning = true;
  // The same touch now aims and fires, which shows that the flag alone held it back.
  Fire(40.0f);
  harness.Steps(3);
  EXPECT_NEAR(Cannon().Angle, 40.0f, 0.01f);
  EXPECT_EQ(harness.Rules().shotsLeft, 9);
}

}  // namespace

namespace {

TEST_F(CannonScene, BallsWhoseColourLeftTheBoardTakeTheNearestColoursOnArrival) {
  Open(kBoard, 10);
  ASSERT_TRUE(WaitReady());
  for (BaseBubble* ball : Cannon().storeBalls) ball->SetColor(BubbleColor::Purple);  // on no bubble
  // The swap makes both balls arrive at new places, and it is on arrival that a colour missing
  // from the board is replaced.
  Cannon().SwitchBall();
  ASSERT_TRUE(WaitReady());
  const BubbleColor loaded = Cannon().GetBubble(0)->GetColor();
  const BubbleColor carried = Cannon().GetBubble(1)->GetColor();
  EXPECT_TRUE(Bubbles().HasColor(loaded)) << static_cast<int>(loaded);
  EXPECT_TRUE(Bubbles().HasColor(carried)) << static_cast<int>(carried);
  EXPECT_NE(loaded, carried) << "the carry ball takes another colour";
  std::string name(BubbleColorName(carried));
  // The carried name is in lower case. The cast keeps tolower within its valid range where char is
  // signed.
  for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  EXPECT_EQ(Cannon().carryBallName, name) << "the character carries it by its colour's name";
}

}  // namespace

namespace {

TEST_F(CannonScene, ASaveMeReloadsTheCannonWithFreshLines) {
  Open(kBoard, 1);
  ASSERT_TRUE(Shoot(0.0f, BubbleColor::Purple));
  // The only shot popped nothing, so the level is lost and the popup has something to save.
  ASSERT_EQ(harness.Rules().state, GameState::Lose);
  Ui().SaveMePopup()->OnSave();
  ASSERT_TRUE(WaitReady());
  // The save turns zero shots into five, enough for a full queue of two.
  EXPECT_EQ(harness.Rules().shotsLeft, 5);
  EXPECT_EQ(Cannon().storeBalls.size(), 2u);
  std::vector<GuideLinerController*> lines;
  harness.Engine().SceneContainer().GetComponentsInChildren<GuideLinerController>(lines);
  // Lines left over from the first set-up would be counted here as well.
  EXPECT_EQ(lines.size(), 1u) << "one line shown: the earlier set-up's lines went back to their pool";
  ASSERT_TRUE(Shoot(5.0f, BubbleColor::Purple));
  EXPECT_EQ(harness.Rules().shotsLeft, 4);
}

}  // namespace
