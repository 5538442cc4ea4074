// One engine step with 10 000 running tweens (the tween half of the step budget; the routine
// half is in bench/engine/routine).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/node_tweens.hpp"

namespace {

void BM_StepWithRunningTweens(benchmark::State& state) {
  eng::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    eng::Node* node = engine.CreateNode("N");
    // Endless back-and-forth moves and scales: every tween is live on every step.
    if (i % 2 == 0) {
      eng::LocalMoveTo(*node, {100.0f, static_cast<float>(i)}, 0.5f).SetLoops(-1, eng::LoopType::Yoyo);
    } else {
      eng::ScaleTo(*node, 1.2f, 0.3f).SetEase(eng::Ease::OutBack).SetLoops(-1, eng::LoopType::Yoyo);
    }
  }
  engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["tweens"] = static_cast<double>(eng::Tweens().ActiveCount());
}
BENCHMARK(BM_StepWithRunningTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StepWithSequences(benchmark::State& state) {
  eng::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    eng::Node* node = engine.CreateNode("N");
    eng::Sequence seq = eng::MakeSequence();
    seq.Append(eng::LocalMoveYTo(*node, 50.0f, 0.2f))
        .Join(eng::ScaleTo(*node, 2.0f, 0.2f))
        .AppendInterval(0.1f)
        .Append(eng::LocalMoveYTo(*node, 0.0f, 0.2f))
        .SetLoops(-1);
  }
  engine.Step();
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_StepWithSequences)->Arg(2500)->Unit(benchmark::kMicrosecond);

}  // namespace
