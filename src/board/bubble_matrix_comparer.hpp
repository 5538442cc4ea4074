#pragma once
// Equality and hashing of cells, for hash containers keyed by cell.
#include <cstddef>

#include "board/cell.hpp"

struct BubbleMatrixComparer {
  bool operator()(Cell a, Cell b) const { return a == b; }
  // The hash of the text made of the two numbers written one after the other ("35" for (3, 5)),
  // computed without building the text.
  std::size_t operator()(Cell cell) const;
};
