// A whole headless level of 40 shots through the simulator: start-up of the scene, every shot
// through the touch pad, the board settling after each, the JSON lines written; and the same
// level on the rules alone.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/simulator.hpp"

namespace {

void BM_FortyShotLevel(benchmark::State& state) {
  SimOptions options;
  options.levelFile = HEXPOP_ASSETS "/Levels/Level10.xml";
  options.seed = 5;
  // A fan of angles across the arc, repeated.
  for (int i = 0; i < 40; ++i) options.shots.emplace_back(-60.0 + (i * 37 % 121));
  std::FILE* sink = std::fopen("/dev/null", "w");
  long long steps = 0;
  for (auto _ : state) benchmark::DoNotOptimize(RunSimulator(options, sink, sink, &steps));
  std::fclose(sink);
  // Seconds of game time played per second of the machine's: the real-time multiple.
  state.counters["game_s"] = static_cast<double>(steps) / 120.0;
  state.counters["realtime_x"] =
      benchmark::Counter(static_cast<double>(steps) / 120.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FortyShotLevel)->Unit(benchmark::kMillisecond);

// The same 40 shots on the rules alone (--rules-only).
void BM_FortyShotLevelOnTheRulesAlone(benchmark::State& state) {
  SimOptions options;
  options.levelFile = HEXPOP_ASSETS "/Levels/Level10.xml";
  options.seed = 5;
  options.rulesOnly = true;
  for (int i = 0; i < 40; ++i) options.shots.emplace_back(-60.0 + (i * 37 % 121));
  std::FILE* sink = std::fopen("/dev/null", "w");
  for (auto _ : state) benchmark::DoNotOptimize(RunSimulator(options, sink, sink));
  std::fclose(sink);
}
BENCHMARK(BM_FortyShotLevelOnTheRulesAlone)->Unit(benchmark::kMillisecond);

}  // namespace
