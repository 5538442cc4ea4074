// Reading the legacy save file, as the first start-up of this version does once.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "player/legacy_save.hpp"

namespace {

void BM_ReadLegacyPlayerData(benchmark::State& state) {
  std::ifstream in(HEXPOP_ASSETS "/../tests/fixtures/legacy/typical.gd", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  for (auto _ : state) benchmark::DoNotOptimize(ReadLegacyPlayerData(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadLegacyPlayerData);

}  // namespace
