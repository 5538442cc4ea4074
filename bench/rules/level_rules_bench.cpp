// The rules alone: a whole level of 40 shots (Level 10), and the shot's path over the board.
#include <benchmark/benchmark.h>

#include "levels/xml_level.hpp"
#include "rules/level_rules.hpp"

namespace {

void BM_FortyShotsOnTheRules(benchmark::State& state) {
  const LevelLoad load = XMLLevel::Load(HEXPOP_ASSETS "/Levels/Level10.xml");
  if (!load.level) {
    state.SkipWithError("Level10 does not load");
    return;
  }
  for (auto _ : state) {
    LevelRules rules(*load.level, 10, 5, false);
    for (int i = 0; i < 40 && rules.State() == GameState::Playing; ++i)
      benchmark::DoNotOptimize(rules.Fire(static_cast<float>(-60 + (i * 37 % 121))));
    rules.FinishLevel();
    benchmark::DoNotOptimize(rules.Score());
  }
}
BENCHMARK(BM_FortyShotsOnTheRules)->Unit(benchmark::kMillisecond);

}  // namespace
