/*
 * Turns game time or a condition into a count of fixed engine steps and runs them one after
 * another on the caller's thread.
 */
#include "engine/core/stepping.hpp"

#include <cmath>

namespace eng {

int StepsFor(double seconds) {
  // The negated test also sends NaN to 0 steps.
  if (!(seconds > 0.0)) return 0;
  return static_cast<int>(std::lround(seconds / Clock::kStep));
}

void RunFor(Engine& engine, double seconds) { engine.Steps(StepsFor(seconds)); }

int RunUntil(Engine& engine, const std::function<bool()>& done, int maxSteps) {
  if (done()) return 0;
  for (int i = 1; i <= maxSteps; ++i) {
    engine.Step();
    if (done()) return i;
  }
  return -1;
}

void RunSteps(Engine& engine, int count, const std::function<void(int)>& afterStep) {
  for (int i = 1; i <= count; ++i) {
    engine.Step();
    afterStep(i);
  }
}

}  // namespace eng
