#pragma once
// Which bubbles join a colour cluster.
#include <vector>

#include "board/board_bubble.hpp"

namespace VarnUtils {

// Color, ColorIce and MagicBrick bubbles of `color`, and Rainbow bubbles of any colour.
inline bool JoinsColorCluster(const BoardBubble& bubble, BubbleColor color) {
  switch (bubble.GetDataType()) {
    case BubbleType::Rainbow:
      return true;
    case BubbleType::Color:
    case BubbleType::ColorIce:
    case BubbleType::MagicBrick:
      return bubble.GetColor() == color;
    default:
      return false;
  }
}

// The bubbles of `bubbles` that join a cluster of `color`, in order.
std::vector<BoardBubble*> FilterByColor(const std::vector<BoardBubble*>& bubbles, BubbleColor color);

}  // namespace VarnUtils
