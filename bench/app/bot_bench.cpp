// Checking every shipped level as a level batch would be checked: one careful game through the
// rules and again through the scene (what --certify does), and 20 noisy games on the rules.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "app/bot_command.hpp"
#include "bot/player_bot.hpp"
#include "engine/store/text_resource.hpp"

namespace {

void BM_CheckEveryShippedLevel(benchmark::State& state) {
  eng::SetAssetsRoot(HEXPOP_ASSETS);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hexpop_bot_bench";
  std::FILE* sink = std::tmpfile();
  int levels = 0;
  for (auto _ : state) {
    BotOptions options;
    options.certifyFolder = folder.string();
    if (RunBot(options, sink, sink) != 0) state.SkipWithError("a level was not certified");
    levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HEXPOP_ASSETS "/Levels")) {
      const LevelLoad load = XMLLevel::Load(entry.path().string());
      if (!load.level) continue;
      ++levels;
      for (std::uint64_t seed = 1; seed <= 20; ++seed) benchmark::DoNotOptimize(PlayNoisy(*load.level, 1, seed).score);
    }
  }
  std::fclose(sink);
  std::filesystem::remove_all(folder);
  state.counters["levels"] = levels;
}
BENCHMARK(BM_CheckEveryShippedLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
