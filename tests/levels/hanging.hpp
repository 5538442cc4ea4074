#pragma once
// Whether every tile of a level hangs: is joined, cell to touching cell, to the top row. Worked
// out here on its own (odd rows sit half a cell to the right), apart from the game's board code.
#include <set>
#include <utility>
#include <vector>

#include "levels/xml_level.hpp"

inline int LooseTiles(const XMLLevel& level) {
  std::set<std::pair<int, int>> cells;
  for (const XMLTile& tile : level.Tiles) cells.insert({tile.X, tile.Y});
  std::set<std::pair<int, int>> joined;
  std::vector<std::pair<int, int>> open;
  for (const auto& cell : cells)
    if (cell.first == 0) open.push_back(cell);
  while (!open.empty()) {
    const auto [row, column] = open.back();
    open.pop_back();
    if (!joined.insert({row, column}).second) continue;
    // Rows above and below: an even row's cell touches columns c-1 and c there, an odd row's c and c+1.
    const int lean = row % 2 == 0 ? -1 : 0;
    for (const auto& next : {std::pair{row, column - 1}, std::pair{row, column + 1},
                             std::pair{row - 1, column + lean}, std::pair{row - 1, column + lean + 1},
                             std::pair{row + 1, column + lean}, std::pair{row + 1, column + lean + 1}})
      if (cells.count(next) && !joined.count(next)) open.push_back(next);
  }
  return static_cast<int>(cells.size() - joined.size());
}
