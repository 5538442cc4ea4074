#include "board/varn_utils.hpp"

namespace VarnUtils {

bool JoinsColorCluster(const BoardBubble& bubble, BubbleColor color) {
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

std::vector<BoardBubble*> FilterByColor(const std::vector<BoardBubble*>& bubbles, BubbleColor color) {
  std::vector<BoardBubble*> result;
  for (BoardBubble* bubble : bubbles)
    if (bubble && JoinsColorCluster(*bubble, color)) result.push_back(bubble);
  return result;
}

}  // namespace VarnUtils
