#pragma once
// Drives an Engine without a window, step by step: for tests of every module, the headless
// simulator and benchmarks. Time is whole steps of Clock::kStep; nothing reads the wall clock.
#include <functional>

#include "engine/core/engine.hpp"

namespace eng {

// The number of steps that make up `seconds` of game time (at time scale 1), rounded to nearest.
int StepsFor(double seconds);
// Runs StepsFor(seconds) steps.
void RunFor(Engine& engine, double seconds);
// Steps until `done()` holds after a step, at most `maxSteps`. Returns the steps run, or -1 when
// `done()` never held (the check before any step counts as 0 steps).
int RunUntil(Engine& engine, const std::function<bool()>& done, int maxSteps);
// Runs `count` steps, calling `afterStep(step)` (1-based) after each one.
void RunSteps(Engine& engine, int count, const std::function<void(int)>& afterStep);

}  // namespace eng
