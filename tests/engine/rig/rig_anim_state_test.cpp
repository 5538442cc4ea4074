/*
 * Drives a RigAnimState through fixed steps on a small test figure and checks the pose it yields:
 * mixing, delays, queues, curves, tracks, events and end callbacks. Update advances time and fires
 * callbacks, while Apply writes the result into a RigPose, so a test runs the clock first and then
 * applies before reading bones or slots. Many expected values rest on "low" holding the arm at 10
 * degrees for 0.5 s, "high" holding it at 50, and "ramp" turning it by 100 degrees in one second.
 */
#include "engine/rig/rig_anim_state.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "rig_test_figure.hpp"

namespace eng {
namespace {

constexpr float kStep = Clock::kStep;

// A mix of 0 is a cut. The delay is in seconds, and an empty onEnd means nobody is told.
RigPlay Play(float mix, float delay = 0.0f, std::function<void()> onEnd = {}) {
  RigPlay play;
  play.mix = mix;
  play.delay = delay;
  play.onEnd = std::move(onEnd);
  return play;
}

class RigAnimStateTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so data has to stay declared ahead of state
  // and pose, which are constructed from it.
  RigAnimStateTest() : data(test::TestFigure()), state(data, "test"), pose(data) {}

  // Plays `seconds` of whole steps, as the engine does.
  void Run(float seconds) {
    // Rounding keeps the count whole: a quotient such as 29.9999 would lose a step if it were
    // simply truncated.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) state.Update(kStep);
  }
  // Applies the state first, so the value is current, and reads the arm's local rotation; no world
  // transform is needed. Applying does not move time on.
  float ArmAngle() {
    state.Apply(pose);
    return pose.Bones()[1].rotation;
  }
  Vec2 ArmPosition() {
    state.Apply(pose);
    return pose.Bones()[1].position;
  }

  RigData data;
  RigAnimState state;
  RigPose pose;
};

TEST_F(RigAnimStateTest, BlendsIntoTheNextAnimationOverItsMixDuration) {
  ASSERT_TRUE(state.SetAnimation(0, "low", true));
  Run(0.25f);
  ASSERT_TRUE(state.SetAnimation(0, "high", true, Play(0.2f)));
  // No time has passed since the change, so the mix stands at zero and the old animation still
  // shows in full.
  EXPECT_NEAR(ArmAngle(), 10.0f, 1e-4f);
  Run(0.05f);  // a quarter of the way
  // 0.05 of 0.2 s is a quarter: 10 + 0.25 * (50 - 10) = 20. The position mixes the same way, with
  // x going from 10 towards 14.
  EXPECT_NEAR(ArmAngle(), 20.0f, 1e-3f);
  EXPECT_NEAR(ArmPosition().x, 11.0f, 1e-3f);
  EXPECT_NEAR(ArmPosition().y, -0.5f, 1e-3f);
  Run(0.05f);  // half way
  EXPECT_NEAR(ArmAngle(), 30.0f, 1e-3f);
  Run(0.1f);  // the mix is over
  EXPECT_NEAR(ArmAngle(), 50.0f, 1e-3f);
  EXPECT_NEAR(ArmPosition().x, 14.0f, 1e-3f);
  Run(0.5f);
  EXPECT_NEAR(ArmAngle(), 50.0f, 1e-4f);
  EXPECT_EQ(state.Current(0)->name, "high");
}

TEST_F(RigAnimStateTest, UsesTheFiguresDefaultMixWhenNoneIsGiven) {
  state.SetAnimation(0, "low", true);
  Run(0.1f);
  state.SetAnimation(0, "high", true);  // the figure's mix is 0.2 s
  Run(0.1f);
  EXPECT_NEAR(ArmAngle(), 30.0f, 1e-3f);
}

TEST_F(RigAnimStateTest, ACutShowsTheNewAnimationAtOnce) {
  state.SetAnimation(0, "low", true);
  Run(0.1f);
  state.SetAnimation(0, "high", true, Play(0.0f));
  EXPECT_NEAR(ArmAngle(), 50.0f, 1e-4f);
  // One more step shows that a cut leaves no mix running behind it.
  Run(kStep);
  EXPECT_NEAR(ArmAngle(), 50.0f, 1e-4f);
}

TEST_F(RigAnimStateTest, ADelayedStartKeepsThePreviousAnimationUntilTheDelayIsOver) {
  state.SetAnimation(0, "low", true);
  Run(0.1f);
  state.SetAnimation(0, "ramp", false, Play(0.0f, 0.3f));
  // 0.25 s is still short of the 0.3 s delay, so the waiting animation must not yet be reported as
  // current.
  Run(0.25f);
  EXPECT_EQ(state.Current(0)->name, "low");
  EXPECT_NEAR(ArmAngle(), 10.0f, 1e-4f);
  Run(0.1f);  // started 0.05 s ago, 5 degrees into its ramp
  EXPECT_EQ(state.Current(0)->name, "ramp");
  EXPECT_NEAR(state.TrackTime(0), 0.05f, 1e-3f);
  EXPECT_NEAR(ArmAngle(), 5.0f, 0.1f);
}

TEST_F(RigAnimStateTest, ADelayedStartOnAnEmptyFigureHoldsTheSetUpPose) {
  state.SetAnimation(0, "high", true, Play(-1.0f, 0.2f));
  Run(0.1f);
  // With nothing played before, the track has no current entry during the delay, and callers must
  // expect null here.
  EXPECT_EQ(state.Current(0), nullptr);
  EXPECT_NEAR(ArmAngle(), 0.0f, 1e-4f);
  Run(0.15f);
  EXPECT_NEAR(ArmAngle(), 50.0f, 1e-4f);
}

TEST_F(RigAnimStateTest, NotifiesTheEndOncePerSinglePlayAndOncePerRoundOfALoop) {
  struct Case {
    const char* animation;
    bool loop;
    float seconds;
    int ends;
  };
  // "low" lasts 0.5 s and "ramp" 1 s. Looping "low" for 2.1 s passes 0.5, 1.0, 1.5 and 2.0, so
  // four ends. The times stay 0.05 s or more away from a boundary, so rounding of steps cannot
  // change a count.
  const Case cases[] = {
      {"low", false, 0.45f, 0}, {"low", false, 0.55f, 1}, {"low", false, 3.0f, 1},  {"low", true, 0.45f, 0},
      {"low", true, 0.55f, 1},  {"low", true, 2.1f, 4},   {"ramp", true, 3.05f, 3},
  };
  for (const Case& c : cases) {
    RigAnimState fresh(data, "test");
    int ends = 0;
    fresh.SetAnimation(0, c.animation, c.loop, Play(-1.0f, 0.0f, [&ends] { ++ends; }));
    for (int i = 0, n = static_cast<int>(std::lround(c.seconds / kStep)); i < n; ++i) fresh.Update(kStep);
    EXPECT_EQ(ends, c.ends) << c.animation << (c.loop ? " looping" : " once") << " for " << c.seconds << " s";
  }
}

TEST_F(RigAnimStateTest, AnAnimationReplacedBeforeItsEndDoesNotNotify) {
  int ends = 0;
  state.SetAnimation(0, "low", false, Play(-1.0f, 0.0f, [&ends] { ++ends; }));
  // Stops before the end at 0.5 s. The longer run after the change goes well past that time, so a
  // callback kept alive by the outgoing animation would show up.
  Run(0.3f);
  state.SetAnimation(0, "high", true);
  Run(1.0f);
  EXPECT_EQ(ends, 0);
}

TEST_F(RigAnimStateTest, AQueuedAnimationStartsWhenTheFirstEnds) {
  state.SetAnimation(0, "low", false);
  ASSERT_TRUE(state.AddAnimation(0, "ramp", false, Play(0.0f)));
  Run(0.45f);
  EXPECT_EQ(state.Current(0)->name, "low");
  Run(0.15f);  // "low" ended at 0.5 s
  EXPECT_EQ(state.Current(0)->name, "ramp");
  // 0.45 + 0.15 = 0.6 s, so the queued animation has been running for 0.1 s since the first one
  // ended.
  EXPECT_NEAR(state.TrackTime(0), 0.1f, 1e-3f);
  EXPECT_NEAR(ArmAngle(), 10.0f, 0.1f);
}

TEST_F(RigAnimStateTest, AQueuedAnimationAfterALoopStartsAtTheEndOfTheRoundAndAfterItsDelay) {
  state.SetAnimation(0, "low", true);
  Run(0.2f);
  // Queued 0.2 s into a loop, the delay counts from the end of the current round and not from this
  // call.
  state.AddAnimation(0, "high", true, Play(0.0f, 0.1f));
  Run(0.35f);  // the round ends at 0.5 s, the delay at 0.6 s
  EXPECT_EQ(state.Current(0)->name, "low");
  Run(0.1f);
  EXPECT_EQ(state.Current(0)->name, "high");
  EXPECT_NEAR(ArmAngle(), 50.0f, 1e-4f);
}

TEST_F(RigAnimStateTest, QueueingOnAnEndedAnimationStartsAtOnce) {
  state.SetAnimation(0, "low", false);
  Run(1.0f);
  state.AddAnimation(0, "high", true, Play(0.0f));
  // No step is run in between: the switch must happen inside AddAnimation itself.
  EXPECT_EQ(state.Current(0)->name, "high");
}

TEST_F(RigAnimStateTest, SettingAnAnimationDropsTheQueue) {
  state.SetAnimation(0, "low", false);
  state.AddAnimation(0, "high", true);
  state.SetAnimation(0, "ramp", false, Play(0.0f));
  // 1.5 s is beyond the end of "ramp", the moment when a queue that had survived would have
  // brought in "high".
  Run(1.5f);
  EXPECT_EQ(state.Current(0)->name, "ramp");
}

TEST_F(RigAnimStateTest, CurvesShapeTheWayBetweenKeys) {
  struct Case {
    const char* animation;
    float at;
    float angle;
    float tolerance;
  };
  // The eased curve starts slowly: at half time it has gone 16 % of the way (the bezier's value
  // there, within the sampling of the curve).
  const Case cases[] = {{"ramp", 0.5f, 50.0f, 0.2f},
                        {"stepped", 0.5f, 0.0f, 1e-4f},
                        {"stepped", 1.05f, 100.0f, 1e-4f},
                        {"eased", 0.5f, 16.05f, 0.3f}};
  // A stepped key holds its value until the next one, so the arm is at 0 after half a second and
  // at 100 by 1.05 s with nothing in between.
  for (const Case& c : cases) {
    RigAnimState fresh(data, "test");
    fresh.SetAnimation(0, c.animation, false, Play(0.0f));
    for (int i = 0, n = static_cast<int>(std::lround(c.at / kStep)); i < n; ++i) fresh.Update(kStep);
    fresh.Apply(pose);
    EXPECT_NEAR(pose.Bones()[1].rotation, c.angle, c.tolerance) << c.animation << " at " << c.at;
  }
}

TEST_F(RigAnimStateTest, AttachmentAndColourKeysAndInheritedTimelines) {
  state.SetAnimation(0, "carry_blue", true, Play(0.0f));
  Run(0.25f);
  state.Apply(pose);
  const RigSlotPose& ball = pose.Slots()[2];
  // The pose stores an index into the slot's attachments, with -1 for none, so the cast is valid
  // just while something is attached.
  EXPECT_EQ(data.slots[2].attachments[static_cast<std::size_t>(ball.attachment)].name, "blue");
  EXPECT_NEAR(ball.color.a, 0.5f, 1e-2f);
  EXPECT_NEAR(pose.Bones()[1].rotation, 10.0f, 1e-4f);  // from "low", through "carry"
  state.SetAnimation(0, "high", true, Play(0.0f));
  state.Apply(pose);
  EXPECT_EQ(pose.Slots()[2].attachment, -1);  // back to the set-up pose
}

TEST_F(RigAnimStateTest, DrawOrderKeysReorderTheSlots) {
  state.SetAnimation(0, "swap", false, Play(0.0f));
  Run(0.4f);
  state.Apply(pose);
  EXPECT_EQ(pose.DrawOrder(), (std::vector<int>{0, 1, 2}));
  Run(0.2f);
  state.Apply(pose);
  // The order lists slot indices from back to front, so slot 0 at the end is drawn over the
  // others.
  EXPECT_EQ(pose.DrawOrder(), (std::vector<int>{1, 2, 0}));  // the plate in front
}

TEST_F(RigAnimStateTest, KeyedEventsReachTheListenerOnceEach) {
  std::vector<std::string> heard;
  state.SetEventListener([&heard](std::string_view e) { heard.emplace_back(e); });
  state.SetAnimation(0, "swap", true, Play(0.0f));
  Run(1.3f);
  // The second "clap" belongs to the next round of the loop, which shows that keys fire again
  // after wrapping.
  EXPECT_EQ(heard, (std::vector<std::string>{"clap", "stomp", "clap"}));
}

TEST_F(RigAnimStateTest, AnUnknownNameIsRefusedWithALogLineAndChangesNothing) {
  state.SetAnimation(0, "high", true, Play(0.0f));
  Run(0.2f);
  const float before = ArmAngle();
  LogCapture log;
  EXPECT_FALSE(state.SetAnimation(0, "dance", true));
  EXPECT_FALSE(state.AddAnimation(0, "dance", true));
  EXPECT_FALSE(state.SetAnimation(9, "low", true));
  EXPECT_TRUE(
      log.ContainsAt(LogLevel::Warning, "rig test: cannot play \"dance\" on track 0: no such animation"));
  EXPECT_TRUE(log.Contains("cannot queue \"dance\""));
  EXPECT_TRUE(log.Contains("no such track"));
  EXPECT_EQ(state.Current(0)->name, "high");
  EXPECT_NEAR(state.TrackTime(0), 0.2f, 1e-4f);
  // Exact equality holds because no step ran since the first reading; the refused calls must leave
  // the playing entry untouched.
  EXPECT_EQ(ArmAngle(), before);
}

TEST_F(RigAnimStateTest, AHigherTrackPlaysOverWhatItKeys) {
  state.SetAnimation(0, "carry", true, Play(0.0f));
  state.SetAnimation(1, "high", true, Play(0.0f));
  state.Apply(pose);
  EXPECT_NEAR(pose.Bones()[1].rotation, 50.0f, 1e-4f);  // track 1 keys the arm
  // "high" has no key for this slot, so the higher track must leave alone what the lower one put
  // there.
  EXPECT_GE(pose.Slots()[2].attachment, 0);             // the ball comes from track 0
}

TEST_F(RigAnimStateTest, ListenersMaySetTheNextAnimation) {
  // The callback replaces the very entry that is ending while Update is still running, so Update
  // must cope with its track changing during the call.
  state.SetAnimation(0, "low", false,
                     Play(-1.0f, 0.0f, [this] { state.SetAnimation(0, "high", true, Play(0.0f)); }));
  Run(0.6f);
  EXPECT_EQ(state.Current(0)->name, "high");
  EXPECT_NEAR(ArmAngle(), 50.0f, 1e-4f);
}

TEST_F(RigAnimStateTest, AnimatingTellsWhenThePoseStopsChanging) {
  EXPECT_FALSE(state.Animating());
  state.SetAnimation(0, "low", false);
  EXPECT_TRUE(state.Animating());
  Run(0.6f);
  EXPECT_FALSE(state.Animating());
  state.SetAnimation(0, "low", true);
  Run(2.0f);
  // 2 s are four rounds of "low"; a loop goes on counting as animating, while the single play
  // above stopped counting after its end.
  EXPECT_TRUE(state.Animating());
}

TEST(RigPoseTest, ChildBonesFollowTheirParents) {
  const RigData data = test::TestFigure();
  RigPose pose(data);
  pose.Bones()[1].rotation = 90.0f;
  // World transforms are not refreshed when a bone is edited, so this call must come before
  // BoneWorld. The hand's own values are untouched; it moves because its parent turned.
  pose.UpdateWorld();
  const Vec2 hand = pose.BoneWorld(2).Apply({});
  EXPECT_NEAR(hand.x, 10.0f, 1e-4f);
  EXPECT_NEAR(hand.y, 20.0f, 1e-4f);
}

}  // namespace
}  // namespace eng
