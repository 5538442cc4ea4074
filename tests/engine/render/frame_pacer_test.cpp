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
      pacer.Checked(now);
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

TEST(FramePacer, NothingToLookAtWithoutAStepAndTheSleepLastsUntilTheNextStep) {
  FramePacer pacer(60);
  EXPECT_FALSE(pacer.FrameDue(5.0, false));
  pacer.Checked(5.0);
  // Nothing pending: sleep until the step.
  EXPECT_DOUBLE_EQ(pacer.SleepFor(5.001, 0.007, false), 0.007);
  // A step ran but its frame must wait for the display's rate: wake for that if it comes first.
  EXPECT_LT(pacer.SleepFor(5.001, 0.030, true), 0.016);
  EXPECT_GT(pacer.SleepFor(5.001, 0.030, true), 0.010);
  EXPECT_DOUBLE_EQ(pacer.SleepFor(5.020, -0.001, true), 0.0);
  // After a long still spell the next change is drawn at once.
  EXPECT_TRUE(pacer.FrameDue(60.0, true));
}

}  // namespace
}  // namespace eng
