// The player bots on the rules alone: noisy games of levels of about 70 shots (Level9 gives 69,
// Level10 68), a careful game of Level10, and the tuning of one designed level's shots and stars
// (what `bot --design` does for each level).
#include <benchmark/benchmark.h>

#include <string>

#include "bot/level_tuner.hpp"
#include "bot/player_bot.hpp"
#include "levels/level_designer.hpp"

namespace {

void PlayShipped(benchmark::State& state, int number, bool careful) {
  const LevelLoad load = XMLLevel::Load(HEXPOP_ASSETS "/Levels/Level" + std::to_string(number) + ".xml");
  if (!load.level) {
    state.SkipWithError("the level does not load");
    return;
  }
  std::uint64_t seed = 1;
  for (auto _ : state) {
    const BotGame game = careful ? PlayCareful(*load.level, 1, seed) : PlayNoisy(*load.level, 1, seed);
    benchmark::DoNotOptimize(game.score);
    ++seed;
  }
}

void BM_NoisyGameOfLevel9(benchmark::State& state) { PlayShipped(state, 9, false); }
BENCHMARK(BM_NoisyGameOfLevel9)->Unit(benchmark::kMillisecond);

void BM_NoisyGameOfLevel10(benchmark::State& state) { PlayShipped(state, 10, false); }
BENCHMARK(BM_NoisyGameOfLevel10)->Unit(benchmark::kMillisecond);

void BM_CarefulGameOfLevel10(benchmark::State& state) { PlayShipped(state, 10, true); }
BENCHMARK(BM_CarefulGameOfLevel10)->Unit(benchmark::kMillisecond);

// A level of the middle of the progression: 16 rows, 168 bubbles in four colours.
void BM_TuneDesignedLevel74(benchmark::State& state) {
  const XMLLevel board = DesignLevel(74);
  for (auto _ : state) {
    const std::optional<TunedLevel> tuned = TuneLevel(board, TuningPlan{});
    if (!tuned) state.SkipWithError("the level could not be tuned");
    benchmark::DoNotOptimize(tuned);
  }
}
BENCHMARK(BM_TuneDesignedLevel74)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
