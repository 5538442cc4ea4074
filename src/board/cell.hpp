#pragma once
// A cell of the hexagonal board: (row, column), row 0 at the top. Even rows hold `Columns` cells,
// odd rows one fewer, shifted half a cell to the right. Also used for (row, column) offsets.
#include <string>

struct Cell {
  int row = 0;
  int column = 0;
  friend constexpr bool operator==(Cell, Cell) = default;
  friend constexpr Cell operator+(Cell a, Cell b) { return {a.row + b.row, a.column + b.column}; }
};

// Where a bubble that is not on the board says it is.
inline constexpr Cell kOffBoardCell{-1000, -1000};

// A negative odd row counts as odd too.
constexpr bool IsOddRow(int row) { return row % 2 != 0; }

// The key text of a cell: row, "-", column ("3-5"). Callers that only need identity use cell
// indices; the text is kept for the places that show or store it.
std::string CellKeyText(int row, int column);
inline std::string CellKeyText(Cell cell) { return CellKeyText(cell.row, cell.column); }
