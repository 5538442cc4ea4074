// What the game's clips cost to make: every effect at start-up, and each music loop on its
// first play.
#include <benchmark/benchmark.h>

#include "engine/audio/clip_bank.hpp"
#include "ui/sound/clip_catalogue.hpp"
#include "ui/sound/music_catalogue.hpp"

namespace {

void BM_StartUpClips(benchmark::State& state) {
  for (auto _ : state) {
    eng::ClipBank bank;
    RegisterClipCatalogue(bank);
    bank.RenderStartUpClips();
    benchmark::DoNotOptimize(bank);
  }
}
BENCHMARK(BM_StartUpClips)->Unit(benchmark::kMillisecond);

void BM_FirstPlayOfMusic(benchmark::State& state) {
  const std::string name = state.range(0) < MusicCatalogue::Backgrounds.count
                               ? MusicCatalogue::Backgrounds[static_cast<int>(state.range(0))]
                               : std::string(MusicCatalogue::Home);
  for (auto _ : state) {
    state.PauseTiming();
    eng::ClipBank bank;
    RegisterClipCatalogue(bank);
    state.ResumeTiming();
    benchmark::DoNotOptimize(bank.Find(name));
  }
  state.SetLabel(name);
}
BENCHMARK(BM_FirstPlayOfMusic)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
