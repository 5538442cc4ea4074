#pragma once
// The editors' plain arithmetic: where a grid cell sits, how many cells a row holds, the palette's
// entries and their keys, and which numbers a field may hold.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/bubble_types.hpp"

namespace editor {

// Cells in row `row`: odd rows of a hex grid hold one fewer.
int RowCells(int row, int columns, bool hexGrid);
// The x of cell `column` of row `row` from the grid's centre line; odd rows of a hex grid sit half
// a cell to the right (integer arithmetic, as the board lays rows out).
int CellX(int row, int column, int columns, bool hexGrid, int cellSize);

struct PaletteEntry {
  BubbleType type;
  BubbleColor color;
  std::string name;     // the label under the entry
  std::string picture;  // the art's picture
  bool ice = false;     // the colour-ice shell over the picture
};
// Colour bubbles in the seven colours, colour-ice bubbles in the seven colours, one warp bubble,
// then the kinds Target to Fire, in the palette's order.
const std::vector<PaletteEntry>& PaletteEntries();
// "Color3" for a yellow colour bubble, "Brick0" for a brick.
std::string PaletteKey(BubbleType type, BubbleColor color);
std::string PaletteKey(int type, int color);

// A field's text as a whole number within [min, max]; nothing for other text (the field's value
// then stays as it was).
std::optional<int> ParseField(std::string_view text, int min, int max);

}  // namespace editor
