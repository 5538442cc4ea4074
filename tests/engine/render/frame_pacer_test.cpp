#include "engine/render/frame_pacer.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"

namespace eng {
namespace {

// A second of the loop with a step every 1/120 s and a frame looked at whenever the pacer lets it.
int LooksInOneSecond(FramePacer& pacer, double start) {
  int looks = 0;
  for (int i = 0; i < 120; ++i) {
    const double now = start + i * Clock::kStep;
    if (pacer.FrameDue(now, true)) {
      pacer.Checked(now, true);
      ++looks;
    }
  }
  return looks;
}

TEST(FramePacer, LooksAtFramesAtMostAtTheDisplaysRate) {
  for (int rate : {60, 30, 144}) {
    FramePacer pacer(rate);
    EXPECT_EQ(LooksInOneSecond(pacer, 0.0), std::min(rate, 120)) << rate << " Hz";
  }
  FramePacer unknown(0);
  EXPECT_DOUBLE_EQ(unknown.FrameInterval(), 1.0 / 60.0);
}

TEST(FramePacer, NothingToLookAtWithoutAStepAndTheSleepLastsUntilStepsAndALookAreDue) {
  FramePacer pacer(60);
  EXPECT_FALSE(pacer.FrameDue(5.0, false));
  pacer.Checked(5.0, true);
  // The step due in 7 ms waits for the next look, a little over a step away.
  const double sleep = pacer.SleepFor(5.001, 0.007);
  EXPECT_GT(sleep, 0.007);
  EXPECT_LT(sleep, 1.0 / 60.0);
  EXPECT_TRUE(pacer.FrameDue(5.001 + sleep, true));
  // A step due later than the look is waited for.
  EXPECT_DOUBLE_EQ(pacer.SleepFor(5.001, 0.030), 0.030);
  EXPECT_DOUBLE_EQ(pacer.SleepFor(5.020, -0.001), 0.0);
  // After a long still spell the next change is drawn at once.
  EXPECT_TRUE(pacer.FrameDue(60.0, true));
}

// The loop as it runs: each wake runs the steps due and looks at the frame when allowed. The
// second second of wall time (the first one starts the rhythm) has 120 steps and 60 looks in 60 wakes.
TEST(FramePacer, ASecondOfTheLoopRunsEveryStepAndWakesAtTheDisplaysRate) {
  FramePacer pacer(60);
  double now = 0.0, nextStep = 0.0;
  int steps = 0, looks = 0, wakes = 0;
  while (now < 2.0) {
    const bool counted = now >= 1.0;
    wakes += counted;
    bool stepped = false;
    for (; nextStep <= now + 1e-9; nextStep += Clock::kStep, stepped = true) steps += counted;
    if (pacer.FrameDue(now, stepped)) {
      pacer.Checked(now, true);
      looks += counted;
    }
    now += pacer.SleepFor(now, nextStep - now);
  }
  EXPECT_EQ(steps, 120);
  EXPECT_EQ(looks, 60);
  EXPECT_EQ(wakes, 60);
}

// A second of looks at 60 Hz, every one finding the frame as it was or not.
int LooksInASecond(FramePacer& pacer, double& now, bool drew) {
  int looks = 0;
  for (const double end = now + 1.0; now < end - 1e-9; now += Clock::kStep) {
    if (!pacer.FrameDue(now, true)) continue;
    pacer.Checked(now, drew);
    ++looks;
  }
  return looks;
}

TEST(FramePacer, AStillScreenIsLookedAtLessUntilItChangesOrThePlayerActs) {
  FramePacer pacer(60);
  double now = 0.0;
  EXPECT_EQ(LooksInASecond(pacer, now, true), 60);
  LooksInASecond(pacer, now, false);  // half a second at 60, then slower
  EXPECT_EQ(LooksInASecond(pacer, now, false), 20);
  // A touch: the next look comes within one display interval, and the rate is back.
  pacer.Wake();
  EXPECT_TRUE(pacer.FrameDue(now + 1.0 / 60.0, true));
  EXPECT_EQ(LooksInASecond(pacer, now, false), 60 - 30 + 10);
  // A change nobody caused is seen at the next slow look, and from there on at the display's rate.
  EXPECT_EQ(LooksInASecond(pacer, now, false), 20);
  while (!pacer.FrameDue(now, true)) now += Clock::kStep;
  pacer.Checked(now, true);
  EXPECT_FALSE(pacer.FrameDue(now + Clock::kStep, true));
  EXPECT_TRUE(pacer.FrameDue(now + 2 * Clock::kStep, true));
}

}  // namespace
}  // namespace eng
