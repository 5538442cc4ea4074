// The active bubbles on the rules alone: a level with every active kind played to its end, its
// chains and all.
#include <benchmark/benchmark.h>

#include "levels/xml_level.hpp"
#include "rules/level_rules.hpp"

namespace {

void BM_EveryActiveKindToTheEnd(benchmark::State& state) {
  const LevelLoad load = XMLLevel::Load(HEXPOP_FIXTURES "/kinds/actives.xml");
  if (!load.level) {
    state.SkipWithError("the active kinds' level does not load");
    return;
  }
  int shots = 0;
  for (auto _ : state) {
    LevelRules rules(*load.level, 1, 3, false);
    for (int i = 0; i < 60 && rules.State() == GameState::Playing; ++i, ++shots)
      benchmark::DoNotOptimize(rules.Fire(static_cast<float>(-60 + (i * 37 % 121))));
    rules.FinishLevel();
    benchmark::DoNotOptimize(rules.Score());
  }
  state.counters["shots"] =
      benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EveryActiveKindToTheEnd)->Unit(benchmark::kMicrosecond);

}  // namespace
