/*
 * Runs its checks in order and returns the first failure; the threshold count comes before any
 * index into the scores, and the column count before tiles are held against it.
 */
#include "levels/level_rules.hpp"

#include <string>

std::optional<LevelError> CheckPlayable(const XMLLevel& level, std::string_view source) {
  const auto problem = [&](std::string reason) { return LevelError{std::string(source), std::move(reason)}; };
  if (!level.RatingScores) return problem("has no rating scores; three star thresholds are needed");
  const std::vector<int>& scores = *level.RatingScores;
  if (scores.size() < 3)
    return problem("has " + std::to_string(scores.size()) +
                   " rating scores; three star thresholds are needed");
  if (scores[2] <= 0)
    return problem("third rating score is " + std::to_string(scores[2]) + "; it must be above 0");
  if (level.TotalBalls < 1)
    return problem("TotalBalls is " + std::to_string(level.TotalBalls) + "; a level needs at least one shot");
  if (level.Columns < 2)
    return problem("Columns is " + std::to_string(level.Columns) +
                   "; a level needs at least 2 columns (odd rows hold one cell fewer)");
  for (std::size_t i = 0; i < level.Tiles.size(); ++i) {
    const XMLTile& tile = level.Tiles[i];
    // X is the row and Y the column, both from 0: with 8 columns, row 1 has cells 0 to 6, so Y = 7
    // is refused there but passes in row 0. The message counts tiles from 1.
    if (tile.X % 2 != 0 && tile.Y >= level.Columns - 1)
      return problem("tile " + std::to_string(i + 1) + " at row " + std::to_string(tile.X) + ", column " +
                     std::to_string(tile.Y) + " lies past the end of its row (odd rows hold " +
                     std::to_string(level.Columns - 1) + " cells)");
  }
  return std::nullopt;
}
