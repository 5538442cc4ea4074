// One engine step with 10 000 routines (the routine half of the step budget; the tween half is in
// bench/engine/tween).
#include <benchmark/benchmark.h>

#include "engine/core/node.hpp"
#include "engine/routine/routine_system.hpp"

namespace {

struct Owner : eng::Component {};

// Stays suspended for an hour of game time, and the loop waits again if a run lasts longer.
eng::Routine WaitLong() {
  for (;;) co_await eng::Wait(3600.0f);
}

// Counts through the caller's pointer, so the int must outlive every resume of the routine.
eng::Routine EveryFrame(int* counter) {
  for (;;) {
    co_await eng::NextFrame();
    ++*counter;
  }
}

eng::Routine SubStep() { co_await eng::Wait(0.05f); }

// Every round creates a fresh SubStep routine and stays suspended until it finishes, so this case
// also pays for starting and ending nested routines.
eng::Routine NestedSteps() {
  for (;;) {
    co_await SubStep();
    co_await eng::NextFrame();
  }
}

// range(0): routines; range(1): 0 waiting on a long Wait, 1 resuming every step, 2 nested sub-steps.
void BM_StepWithRoutines(benchmark::State& state) {
  eng::Engine engine;
  int counter = 0;
  for (int i = 0; i < state.range(0); ++i) {
    Owner* owner = engine.CreateNode("N")->AddComponent<Owner>();
    switch (state.range(1)) {
      case 0:
        eng::StartRoutine(*owner, WaitLong());
        break;
      case 1:
        eng::StartRoutine(*owner, EveryFrame(&counter));
        break;
      default:
        eng::StartRoutine(*owner, NestedSteps());
        break;
    }
  }
  // The first step after the routines are started is left out of the timing.
  engine.Step();
  for (auto _ : state) engine.Step();
  benchmark::DoNotOptimize(counter);
  // Read after the run: a figure below the requested number would show that routines had ended
  // early.
  state.counters["routines"] = static_cast<double>(eng::Routines().RunningCount());
}
BENCHMARK(BM_StepWithRoutines)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Unit(benchmark::kMicrosecond);

// All the calls are set up before the first step with the same delay and period, so they come due
// together: most steps find nothing to call, and one every half second of game time runs them all.
void BM_DelayedCalls(benchmark::State& state) {
  eng::Engine engine;
  int counter = 0;
  for (int i = 0; i < state.range(0); ++i) {
    Owner* owner = engine.CreateNode("N")->AddComponent<Owner>();
    eng::InvokeRepeating(*owner, "Tick", 0.5f, 0.5f, [&counter] { ++counter; });
  }
  engine.Step();
  for (auto _ : state) engine.Step();
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_DelayedCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
