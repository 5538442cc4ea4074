#pragma once
// A free cell next to a coloured bubble: where a shot of that colour could land and pair up.
// The board controller sorts lists of them by height to find cells the cannon can reach.
#include "board/board_vec.hpp"
#include "board/bubble_matrix_geometry.hpp"
#include "board/bubble_types.hpp"

struct NullConnectBall {
  NullConnectBall(int r, int c, BubbleColor bbColor, const BubbleMatrixGeometry& geometry);

  int row = 0;
  int col = 0;
  BoardVec3 pos;  // board-local centre of the free cell
  BubbleColor color = BubbleColor::None;
  int rowBubbleConnect = 0;  // the cell of the bubble it touches
  int colBubbleConnect = 0;

  // Orders by the y of `pos`, lower first: -1, 0 or 1.
  int CompareTo(const NullConnectBall& other) const;
  // For std::stable_sort, so records at the same height keep their order on every platform.
  static bool LowerFirst(const NullConnectBall& a, const NullConnectBall& b) { return a.pos.y < b.pos.y; }
};
