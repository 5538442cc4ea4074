// Start-up cost of the art: the whole library on one thread and on the default thread count, and
// each recipe alone (to find the expensive pictures).
#include <benchmark/benchmark.h>

#include "art/art_library.hpp"
#include "art/recipes.hpp"

namespace {

void BM_ArtLibrary(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    art::ArtLibrary library = art::MakeArtLibrary(threads);
    benchmark::DoNotOptimize(library.Size());
  }
}
BENCHMARK(BM_ArtLibrary)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Recipe(benchmark::State& state) {
  static const std::vector<art::Recipe> recipes = art::AllRecipes();
  const art::Recipe& recipe = recipes[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(recipe.name);
  for (auto _ : state) {
    art::Picture picture = recipe.draw();
    benchmark::DoNotOptimize(picture.image.Data());
  }
}
BENCHMARK(BM_Recipe)
    ->DenseRange(0, static_cast<int>(art::AllRecipes().size()) - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
