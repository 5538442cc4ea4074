/*
 * Collects matching bubble pointers into a new vector, testing for null first because
 * JoinsColorCluster takes a reference.
 */
#include "board/varn_utils.hpp"

namespace VarnUtils {

std::vector<BoardBubble*> FilterByColor(const std::vector<BoardBubble*>& bubbles, BubbleColor color) {
  std::vector<BoardBubble*> result;
  for (BoardBubble* bubble : bubbles)
    if (bubble && JoinsColorCluster(*bubble, color)) result.push_back(bubble);
  return result;
}

}  // namespace VarnUtils
