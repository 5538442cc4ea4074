// The matrix queries a shot runs, on the largest board the model holds: 200 full rows of 11.
#include <benchmark/benchmark.h>

#include "../../tests/board/board_fakes.hpp"
#include "engine/core/random.hpp"

namespace {

constexpr BubbleColor kColours[] = {BubbleColor::Red,  BubbleColor::Blue,   BubbleColor::Green,
                                    BubbleColor::Cyan, BubbleColor::Orange, BubbleColor::Purple};

// Every cell of rows 0..199 filled; `colours` colours drawn with a fixed seed.
void FillBoard(TestBoard& board, int colours) {
  eng::Random random(42);
  for (int row = 0; row < BubbleMatrix::rowLimit; ++row)
    for (int column = 0; column <= BubbleMatrixControllerHelper::LastColumn(row, 11); ++column)
      board.Add(row, column, BubbleType::Color, kColours[random.Range(0, colours)]);
}

void BM_GetColorCluster(benchmark::State& state) {
  TestBoard board;
  FillBoard(board, static_cast<int>(state.range(0)));
  std::size_t total = 0;
  int column = 0;
  for (auto _ : state) {
    const auto cluster = board.matrix.GetColorCluster(board.matrix.GetBubble(199, column));
    total += cluster.size();
    column = (column + 1) % 10;  // row 199 is odd: 10 cells
    benchmark::DoNotOptimize(cluster.data());
  }
  state.counters["bubbles"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
// 4 colours: clusters of typical size; 1 colour: the whole board is one cluster.
BENCHMARK(BM_GetColorCluster)->Arg(4)->Arg(1);

// A cell at the bottom whose neighbours all still hang from the top: every flood has to climb the
// whole board before it meets an anchor.
void BM_GetIsolatedBubbles_StillHanging(benchmark::State& state) {
  TestBoard board;
  FillBoard(board, 4);
  board.matrix.Remove(Cell{199, 5});
  for (auto _ : state) {
    const auto isolated = board.matrix.GetIsolatedBubbles({199, 5});
    benchmark::DoNotOptimize(isolated.data());
  }
}
BENCHMARK(BM_GetIsolatedBubbles_StillHanging);

// Row 100 emptied: the lower 99 rows (about 1 050 bubbles) fall.
void BM_GetIsolatedBubbles_HalfTheBoardFalls(benchmark::State& state) {
  TestBoard board;
  FillBoard(board, 4);
  for (int column = 0; column < 11; ++column) board.matrix.Remove(Cell{100, column});
  std::size_t found = 0;
  for (auto _ : state) {
    const auto isolated = board.matrix.GetIsolatedBubbles({100, 5});
    found = isolated.size();
    benchmark::DoNotOptimize(isolated.data());
  }
  state.counters["bubbles"] = static_cast<double>(found);
}
BENCHMARK(BM_GetIsolatedBubbles_HalfTheBoardFalls);

void BM_getAllPosNullAndConnectWithBubble(benchmark::State& state) {
  TestBoard board;
  FillBoard(board, 4);
  // A few holes so there are free cells besides the row ends.
  for (int row = 5; row < 200; row += 10) board.matrix.Remove(Cell{row, row % 9});
  std::size_t found = 0;
  for (auto _ : state) {
    const auto cells = board.matrix.GetAllPosNullAndConnectWithBubble(std::numeric_limits<float>::max());
    found = cells.size();
    benchmark::DoNotOptimize(cells.data());
  }
  state.counters["cells"] = static_cast<double>(found);
}
BENCHMARK(BM_getAllPosNullAndConnectWithBubble);

}  // namespace
