// Reading a large level: 2 000 tiles on a 200-row board, parsed and checked, then laid out.
#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "../../tests/board/board_fakes.hpp"
#include "levels/level_document.hpp"
#include "levels/level_rules.hpp"

namespace {

XMLLevel LargeLevel() {
  XMLLevel level;
  level.Rows = 200;
  level.Columns = 11;
  level.TotalBalls = 120;
  level.RatingScores = std::vector<int>{10000, 20000, 30000};
  // The cap of 2000 is tested in both loops: the inner test can stop partway along a row, the
  // outer one then ends the rows. BM_ParseAndLayOutLevel relies on it, as it makes 2000 bubbles
  // and indexes them by tile. Colours stay within 1 to 7 and shift by one per row: row 3, column 5
  // gives 1 + 8 % 7 = 2.
  for (int row = 0; row < level.Rows && level.Tiles.size() < 2000; ++row)
    for (int column = 0;
         column <= BubbleMatrixControllerHelper::LastColumn(row, 11) && level.Tiles.size() < 2000; ++column)
      level.Tiles.push_back({13, 1 + (row + column) % 7, row, column});
  return level;
}

void BM_ParseAndCheckLevel(benchmark::State& state) {
  const std::string text = WriteLevelDocument(LargeLevel());
  for (auto _ : state) {
    // load.level is dereferenced directly, so LargeLevel must remain a level the parser accepts.
    const LevelLoad load = ParseLevelDocument(text, "bench");
    benchmark::DoNotOptimize(CheckPlayable(*load.level, "bench"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseAndCheckLevel)->Unit(benchmark::kMicrosecond);

// Parse, check and insert every tile into a fresh matrix at its cell position: the board model's
// share of starting a level (the scene objects come on top).
void BM_ParseAndLayOutLevel(benchmark::State& state) {
  const std::string text = WriteLevelDocument(LargeLevel());
  FakeHost host;
  host.geometry.Rows = 200;
  // A deque grows at its end without moving its elements, and the matrix is given pointers to
  // them. The bubbles are made once, outside the timing, and reused on each pass.
  std::deque<TestBubble> bubbles;
  for (int i = 0; i < 2000; ++i) bubbles.emplace_back(BubbleType::Color, BubbleColor::Red);
  for (auto _ : state) {
    const LevelLoad load = ParseLevelDocument(text, "bench");
    benchmark::DoNotOptimize(CheckPlayable(*load.level, "bench"));
    // A new matrix per pass starts empty, so its construction and destruction count towards the
    // time.
    BubbleMatrix matrix(load.level->Columns, host);
    for (std::size_t i = 0; i < load.level->Tiles.size(); ++i) {
      const XMLTile& tile = load.level->Tiles[i];
      TestBubble& bubble = bubbles[i];
      // The bubble still carries its state from the previous pass, so type, colour and position
      // are all set again before the insert.
      bubble.SetType(static_cast<BubbleType>(tile.ID));
      bubble.SetColor(static_cast<BubbleColor>(tile.Color));
      // X carries the row and Y the column, the order in which LargeLevel fills them.
      bubble.SetWorldPosition(
          BubbleMatrixControllerHelper::PositionForCell({tile.X, tile.Y}, host.geometry).XY());
      matrix.Insert(&bubble, tile.X, tile.Y, true, true);
    }
    benchmark::DoNotOptimize(matrix.FarthestRow());
  }
}
BENCHMARK(BM_ParseAndLayOutLevel)->Unit(benchmark::kMicrosecond);

void BM_WriteLevel(benchmark::State& state) {
  const XMLLevel level = LargeLevel();
  for (auto _ : state) benchmark::DoNotOptimize(WriteLevelDocument(level));
}
BENCHMARK(BM_WriteLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
