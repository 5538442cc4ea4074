// The special balls on the rules alone: Level10 played with a special ball before every other
// shot, each of the seven kinds in turn, to its end.
#include <benchmark/benchmark.h>

#include <array>

#include "levels/xml_level.hpp"
#include "rules/level_rules.hpp"

namespace {

constexpr std::array kBalls = {BubbleType::Bomb,       BubbleType::Bomb3,   BubbleType::Dynamite,
                               BubbleType::Hammer,     BubbleType::Rainbow, BubbleType::Shuriken,
                               BubbleType::LightBullet};

void BM_SpecialBallsEveryOtherShot(benchmark::State& state) {
  const LevelLoad load = XMLLevel::Load(HEXPOP_ASSETS "/Levels/Level10.xml");
  if (!load.level) {
    state.SkipWithError("Level10 does not load");
    return;
  }
  int shots = 0;
  for (auto _ : state) {
    LevelRules rules(*load.level, 10, 3, false);
    for (int i = 0; i < 60 && rules.State() == GameState::Playing; ++i, ++shots) {
      if (i % 2 == 1) rules.LoadSpecial(kBalls[static_cast<std::size_t>(i / 2) % kBalls.size()]);
      benchmark::DoNotOptimize(rules.Fire(static_cast<float>(-60 + (i * 37 % 121))));
    }
    rules.FinishLevel();
    benchmark::DoNotOptimize(rules.Score());
  }
  state.counters["shots"] =
      benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpecialBallsEveryOtherShot)->Unit(benchmark::kMicrosecond);

}  // namespace
