/*
 * Builds one level by appending patterns and shifting their rows. Running totals and tiles gather
 * in the members, and ToLevel copies them out, so a stack can still grow afterwards. Fitting to
 * row ends waits until ToLevel because each later pattern may change the column count.
 */
#include "levels/pattern_stack.hpp"

#include <algorithm>

#include "levels/level_document.hpp"
#include "levels/level_numbers.hpp"

StackResult PatternStack::Add(const XMLLevel& pattern) {
  if (pattern.Tiles.empty()) return StackResult::NoTiles;
  // Comparing with the rows left avoids a sum that a huge Rows could overflow. Both refusals come
  // before any member changes.
  if (pattern.Rows > kMaxLevelRows - m_rows) return StackResult::TooTall;
  m_columns = pattern.Columns;
  for (XMLTile tile : pattern.Tiles) {
    if (tile.ID < 0) continue;  // an editor's empty cell, never part of a level
    tile.X += m_rows;
    m_tiles.push_back(tile);
  }
  m_rows += pattern.Rows;
  ++m_patterns;
  m_totalBalls = std::min(SaturatingAdd(m_totalBalls, pattern.TotalBalls), kMaxTotalBalls);
  if (pattern.RatingScores && pattern.RatingScores->size() >= 3) {
    for (std::size_t i = 0; i < m_ratingScores.size(); ++i)
      m_ratingScores[i] = std::clamp(SaturatingAdd(m_ratingScores[i], (*pattern.RatingScores)[i]),
                                     -kMaxRatingScore, kMaxRatingScore);
  }
  return StackResult::Added;
}

XMLLevel PatternStack::ToLevel(int* fitted) const {
  XMLLevel level;
  level.Rows = m_rows;
  level.Columns = m_columns;
  level.TotalBalls = m_totalBalls;
  level.RatingScores = std::vector<int>(m_ratingScores.begin(), m_ratingScores.end());
  level.Tiles = m_tiles;
  const int moved = FitTilesToRows(level.Tiles, m_columns);
  if (fitted) *fitted = moved;
  return level;
}

int FitTilesToRows(std::vector<XMLTile>& tiles, int columns) {
  int changed = 0;
  std::vector<XMLTile> kept;
  kept.reserve(tiles.size());
  for (XMLTile tile : tiles) {
    const int rowCells = tile.X % 2 != 0 ? columns - 1 : columns;
    if (tile.Y >= rowCells) {
      ++changed;
      tile.Y = rowCells - 1;
      // Row-major order puts any tile already on the last cell right before this one.
      const bool taken = !kept.empty() && kept.back().X == tile.X && kept.back().Y >= tile.Y;
      // Y falls below 0 when the row has no cells, as an odd row with one column.
      if (taken || tile.Y < 0) continue;
    }
    kept.push_back(tile);
  }
  tiles = std::move(kept);
  return changed;
}
