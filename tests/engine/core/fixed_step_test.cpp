/*
 * Checks how elapsed time turns into whole fixed steps. FixedStepClock takes frame times, returns
 * the number of steps due and keeps the remainder for the next call, up to a cap beyond which time
 * is dropped. The stepping helpers are then run on a real engine, whose frame count shows how many
 * steps they took.
 */
#include "engine/core/fixed_step.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/stepping.hpp"

namespace eng {
namespace {

// Also the step expected of a default-constructed FixedStepClock.
constexpr double kStep = 1.0 / 120.0;

TEST(FixedStepClock, RunsTheStepsThatAreDue) {
  struct Case {
    const char* name;
    std::vector<double> deltas;
    std::vector<int> steps;
  };
  // At 144 Hz a frame is worth 0.833 of a step, so the running totals 0.83, 1.67, 2.5 and so on
  // give no step first and then one per frame. In the stall case 2 s would be 240 steps; eight
  // run, and the next frame yields just its own one.
  const Case cases[] = {
      {"one step per frame at 120 Hz", {kStep, kStep, kStep}, {1, 1, 1}},
      {"60 Hz display: two per frame", {1.0 / 60.0, 1.0 / 60.0}, {2, 2}},
      {"144 Hz display: a frame without a step now and then",
       {1.0 / 144, 1.0 / 144, 1.0 / 144, 1.0 / 144, 1.0 / 144, 1.0 / 144},
       {0, 1, 1, 1, 1, 1}},
      {"leftovers add up", {0.6 * kStep, 0.6 * kStep, 0.6 * kStep, 0.6 * kStep}, {0, 1, 0, 1}},
      {"bad deltas count as nothing",
       {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0.0, kStep},
       {0, 0, 0, 0, 1}},
      {"a stall is capped at eight steps", {2.0, kStep}, {8, 1}},
  };
  for (const Case& c : cases) {
    // A fresh clock per case keeps one case's leftover out of the next.
    FixedStepClock clock;
    std::vector<int> steps;
    for (double d : c.deltas) steps.push_back(clock.Advance(d));
    EXPECT_EQ(steps, c.steps) << c.name;
    EXPECT_GE(clock.Alpha(), 0.0) << c.name;
    EXPECT_LT(clock.Alpha(), 1.0) << c.name;
  }
}

TEST(FixedStepClock, KeepsGameTimeInStepWithWallTimeAndDropsOnlyStalls) {
  FixedStepClock clock;
  long long steps = 0;
  for (int frame = 0; frame < 6000; ++frame) steps += clock.Advance(1.0 / 59.94);  // a drifting display
  const double wall = 6000 / 59.94;
  EXPECT_NEAR(static_cast<double>(steps) * kStep + clock.Leftover(), wall, 1e-6);
  EXPECT_EQ(clock.Dropped(), 0.0);

  FixedStepClock capped(kStep, 4);
  EXPECT_EQ(capped.Advance(1.0), 4);
  // Of the 120 steps due, 4 run and the time of the other 116 is counted as dropped.
  EXPECT_NEAR(capped.Dropped(), 1.0 - 4 * kStep, 1e-12);
  EXPECT_EQ(capped.Leftover(), 0.0);  // no debt carried out of a stall
}

TEST(Stepping, RunsWholeStepsOfGameTime) {
  Engine engine;
  EXPECT_EQ(StepsFor(0.05), 6);
  EXPECT_EQ(StepsFor(1.0), 120);
  EXPECT_EQ(StepsFor(-3.0), 0);
  RunFor(engine, 0.5);
  EXPECT_EQ(engine.Time().frameCount, 60);
  // Returns the steps taken until the condition held, 70 - 60 = 10, or -1 when the limit runs out;
  // the steps used up by then still count, giving 75 below.
  EXPECT_EQ(RunUntil(
                engine, [&] { return engine.Time().frameCount == 70; }, 100),
            10);
  EXPECT_EQ(RunUntil(
                engine, [] { return false; }, 5),
            -1);
  EXPECT_EQ(engine.Time().frameCount, 75);
  std::vector<int> seen;
  RunSteps(engine, 3, [&](int step) { seen.push_back(step); });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  // One engine serves the whole test, so the steps add up: 60 + 10 + 5 + 3 = 78.
  EXPECT_NEAR(engine.Time().time, 78 * static_cast<double>(Clock::kStep), 1e-9);
}

}  // namespace
}  // namespace eng
