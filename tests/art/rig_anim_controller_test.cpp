/*
 * Drives a RigAnimController through real engine steps and watches the result in the arm's angle,
 * the current animation's name and the end callback. The fixture puts the controller on a node
 * beside a world figure showing the hamster; the last test builds an interface figure under a
 * canvas instead. Time passes only when a test steps the engine, 120 steps to the second, so
 * delays, blends and rests are exact step counts.
 */
#include "art/rig_anim_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/figures.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/stepping.hpp"
#include "engine/render/input_queue.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/ui_canvas.hpp"

namespace {

class RigAnimControllerTest : public ::testing::Test {
 protected:
  RigAnimControllerTest() {
    eng::Node* node = engine.CreateNode("Hamster");
    figure = node->AddComponent<eng::RigFigure>();
    art::ShowFigure(figure->Player(), art::kHamster);
    controller = node->AddComponent<RigAnimController>();
  }
  // Reads the bone's rotation, in degrees, from the pose as the last step left it. The figure must
  // already be shown and the bone must exist, as neither is checked.
  float Angle(const char* bone) const {
    const eng::RigPose& pose = *figure->Player().Pose();
    return pose.Bones()[static_cast<std::size_t>(pose.Data().FindBone(bone))].rotation;
  }

  // The figure and the controller belong to a node of this engine, so the pointers are good only
  // as long as it lives.
  eng::Engine engine;
  eng::RigFigure* figure;
  RigAnimController* controller;
};

TEST_F(RigAnimControllerTest, BlendsIntoTheNextAnimationOrCutsToIt) {
  ASSERT_TRUE(controller->PlayAnim("idle", true));
  engine.Steps(30);
  const float idle = Angle("armL");
  controller->PlayAnim("win", true);  // blends over the figure's 0.15 s
  // One step is 1/120 s, about an eighteenth of the 0.15 s blend, so the arm must still be near
  // its idle angle although the current name has already changed.
  engine.Step();
  EXPECT_NEAR(Angle("armL"), idle, 20.0f);
  EXPECT_EQ(controller->CurrentAnim(), "win");
  controller->PlayAnim("lose", true, false);
  engine.Step();
  EXPECT_NEAR(Angle("armL"), -8.0f, 1e-3f);  // "lose" holds the arm at -8 degrees, at once
}

TEST_F(RigAnimControllerTest, StartsAfterItsDelayAndNotifiesTheEnd) {
  controller->PlayAnim("idle", true);
  int ends = 0;
  controller->PlayAnim("placeball", false, true, 0.1f, [&ends] { ++ends; });
  // The delay of 0.1 s is 12 steps: after 6 the old animation is still current, and after 18 the
  // new one has begun.
  engine.Steps(6);
  EXPECT_EQ(controller->CurrentAnim(), "idle");
  engine.Steps(12);
  EXPECT_EQ(controller->CurrentAnim(), "placeball");
  ASSERT_TRUE(controller->AddAnimToQueue("carryball_red", true));
  // One second is enough for the single play to end and the queued loop to take over. The callback
  // belongs to the single play, so the loop that follows must not raise the count again.
  engine.Steps(120);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(controller->CurrentAnim(), "carryball_red");
}

TEST_F(RigAnimControllerTest, ALoopingIdleRestsWhileThePlayerIsAwayAndATouchWakesIt) {
  // The step after the push lets the engine take the event in before anything is measured.
  const auto touch = [&] {
    engine.Service<eng::InputQueue>().Push(
        {eng::InputKind::PointerMove, eng::InputQueue::kMouse, {5, 5}, {}});
    engine.Step();
  };
  // The angles of the arm over the next half second, a tenth apart.
  const auto sway = [&] {
    std::vector<float> angles;
    for (int i = 0; i < 5; ++i) {
      engine.Steps(12);
      angles.push_back(Angle("armL"));
    }
    return angles;
  };
  // Compares with the first sample, not the one before, so slow drift adds up: 10.0, 10.3, 10.6
  // counts as movement because 0.6 is over half a degree.
  const auto moves = [](const std::vector<float>& angles) {
    return std::any_of(angles.begin(), angles.end(),
                       [&](float a) { return std::fabs(a - angles.front()) > 0.5f; });
  };
  controller->PlayAnim("idle", true);
  EXPECT_FALSE(moves(sway())) << "no one has touched the screen yet";
  touch();
  EXPECT_TRUE(moves(sway())) << "the player is there";
  engine.Steps(eng::StepsFor(eng::InputSystem::kAwaySeconds));
  EXPECT_FALSE(moves(sway())) << "away for a while: the idle holds still";
  controller->PlayAnim("placeball", false);
  EXPECT_TRUE(moves(sway())) << "a single play still plays";
  // Cuts without a blend, since the tail of one would move the arm and look like an idle that is
  // not resting.
  controller->PlayAnim("idle", true, false);
  engine.Steps(2);
  EXPECT_FALSE(moves(sway()));
  touch();
  EXPECT_TRUE(moves(sway())) << "a touch wakes it";
}

TEST_F(RigAnimControllerTest, RefusesAnUnknownAnimationAndAFigureThatIsNotThere) {
  controller->PlayAnim("idle", true);
  eng::LogCapture log;
  EXPECT_FALSE(controller->PlayAnim("carryball_lightning", true));
  EXPECT_TRUE(log.Contains("rig hamster: cannot play \"carryball_lightning\""));
  EXPECT_EQ(controller->CurrentAnim(), "idle");
  // The flag sends calls to an interface figure, which this node lacks. The play is refused and
  // the current name is empty, even though the world figure was playing "idle".
  controller->isGraphic = true;  // this one has no interface figure
  EXPECT_FALSE(controller->PlayAnim("win", true));
  EXPECT_EQ(controller->CurrentAnim(), "");
}

TEST_F(RigAnimControllerTest, PlaysOnTheInterfaceFigureWhenAskedTo) {
  eng::Node* canvas = engine.CreateNode("Canvas");
  canvas->AddComponent<eng::UiCanvas>();
  eng::Node* node = canvas->CreateChild("Monkey");
  auto* monkey = node->AddComponent<eng::UiRigFigure>();
  art::ShowFigure(monkey->Player(), art::kMonkey);
  auto* play = node->AddComponent<RigAnimController>();
  // Set before the first play, so that the call reaches the interface figure.
  play->isGraphic = true;
  ASSERT_TRUE(play->PlayAnim("ready", false));
  play->AddAnimToQueue("idle", true);
  engine.Steps(120);
  EXPECT_EQ(play->CurrentAnim(), "idle");
  // Asks the figure's own player as well, which shows that the controller's answer matches what is
  // really playing on track 0.
  EXPECT_EQ(monkey->Player().State()->Current(0)->name, "idle");
}

}  // namespace
