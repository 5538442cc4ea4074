// The preference store at the size a migrated player has: 600 per-level keys plus settings.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/prefs.hpp"

namespace {

// The store holds 630 entries: 300 scores, 300 ratings and 30 floats. Scores run from 1000 at
// level 0 to 1000 + 37 * 299 = 12063 at level 299, and ratings cycle through 0 to 3.
eng::Prefs Filled(const std::string& path) {
  eng::Prefs prefs(path);
  for (int level = 0; level < 300; ++level) {
    prefs.SetInt("scorelevel" + std::to_string(level), 1000 + 37 * level);
    prefs.SetInt("ratelevel" + std::to_string(level), level % 4);
  }
  for (int block = 0; block < 30; ++block)
    prefs.SetFloat("countTotalLast10LevelsWinRate" + std::to_string(block), 0.1f * block);
  return prefs;
}

std::string TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hexpop-bench-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so on success pattern itself holds the new
  // folder's name. That is why it is a mutable string.
  return ::mkdtemp(pattern.data()) ? pattern : std::string(".");
}

void BM_PrefsParse(benchmark::State& state) {
  // The text is made once before the loop, so only the parse is timed.
  const std::string text = eng::Prefs::Serialize(Filled("unused").All());
  for (auto _ : state) benchmark::DoNotOptimize(eng::Prefs::Parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PrefsParse);

void BM_PrefsSerialize(benchmark::State& state) {
  const eng::Prefs prefs = Filled("unused");
  for (auto _ : state) benchmark::DoNotOptimize(eng::Prefs::Serialize(prefs.All()));
}
BENCHMARK(BM_PrefsSerialize);

// A whole save with its flush to the device: what a level result costs at the end of a game.
void BM_PrefsSave(benchmark::State& state) {
  const std::string folder = TempFolder();
  eng::Prefs prefs = Filled(folder + "/prefs.xml");
  int level = 0;
  for (auto _ : state) {
    // The value rises on each pass, so no save writes the same contents as the one before.
    prefs.SetInt("currentlevel", ++level);
    benchmark::DoNotOptimize(prefs.Save());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSave)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  const eng::Prefs prefs = Filled("unused");
  int level = 0;
  for (auto _ : state) {
    // Building the key string is part of the measured time.
    benchmark::DoNotOptimize(prefs.GetInt("scorelevel" + std::to_string(level), 0));
    // Wraps from 299 back to 0, so each lookup asks for a key that Filled stored.
    level = (level + 1) % 300;
  }
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
