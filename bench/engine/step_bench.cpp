// One engine step carrying 10 000 running tweens and 10 000 waiting routines at once: the
// per-step cost of the animation machinery a busy board keeps alive.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/node_tweens.hpp"

namespace {

struct Owner : eng::Component {};

// Wakes every half second, as the board's effect routines do.
eng::Routine Pulse() {
  for (;;) co_await eng::Wait(0.5f);
}

void BM_StepWithTweensAndRoutines(benchmark::State& state) {
  eng::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    eng::Node* node = engine.CreateNode("N");
    eng::LocalMoveTo(*node, {100.0f, static_cast<float>(i)}, 0.5f).SetLoops(-1, eng::LoopType::Yoyo);
    eng::StartRoutine(*node->AddComponent<Owner>(), Pulse());
  }
  engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["tweens"] = static_cast<double>(eng::Tweens().ActiveCount());
}
BENCHMARK(BM_StepWithTweensAndRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
