// The player bots on the rules alone: one noisy game of a level of about 40 shots (Level9 gives
// 38), and one careful game of the longest shipped level.
#include <benchmark/benchmark.h>

#include <string>

#include "bot/player_bot.hpp"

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

}  // namespace
