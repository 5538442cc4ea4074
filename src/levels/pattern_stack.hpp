#pragma once
// Patterns stacked into one tall level: each pattern goes below the rows already stacked, keeping
// its own row-major order, so the tiles stay in the order the level format wants. The level
// generator and its editor scene share this one step.
#include <array>
#include <vector>

#include "levels/xml_level.hpp"

enum class StackResult {
  Added,
  NoTiles,  // a pattern without tiles adds nothing
  TooTall,  // the level would pass the board's last row; the pattern is left out
};

class PatternStack {
 public:
  // Adds `pattern` below what is stacked: its tiles move down by the rows stacked so far, its
  // columns become the level's (the last pattern decides), its shots and (when it has three)
  // star thresholds add to the level's, held at the level file's bounds.
  StackResult Add(const XMLLevel& pattern);

  int Rows() const { return m_rows; }
  int Columns() const { return m_columns; }
  int Patterns() const { return m_patterns; }
  int TotalBalls() const { return m_totalBalls; }
  const std::array<int, 3>& RatingScores() const { return m_ratingScores; }
  const std::vector<XMLTile>& Tiles() const { return m_tiles; }

  // The stacked level. A pattern drawn for an even first row that lands on an odd one (below a
  // pattern of odd height) can hold a tile past the end of the shorter odd row, and an earlier
  // pattern wider than the last can hold tiles past any row's end: such a tile moves to the last
  // cell of its row, or is left out when that cell is taken. `fitted` counts those tiles.
  XMLLevel ToLevel(int* fitted = nullptr) const;

 private:
  int m_rows = 0;
  int m_columns = 0;
  int m_patterns = 0;
  int m_totalBalls = 0;
  std::array<int, 3> m_ratingScores{};
  std::vector<XMLTile> m_tiles;
};

// Moves every tile past the end of its row (odd rows hold `columns` - 1 cells) to the row's last
// cell, or drops it when that cell is taken; `tiles` must be in row-major order and stays so.
// Returns how many tiles moved or were dropped.
int FitTilesToRows(std::vector<XMLTile>& tiles, int columns);
