#pragma once
// Order-keeping operations on lists of bubbles. Membership follows BoardBubble::Equals, so two
// entries on the same cell count as the same bubble.
#include <vector>

#include "board/board_bubble.hpp"

namespace ListExtension {

// Appends the bubble when it is not null.
void AddNotNull(std::vector<BoardBubble*>& list, BoardBubble* bubble);
// Removes from `list` every element that `sourceList` contains.
void Exclusive(std::vector<BoardBubble*>& list, const std::vector<BoardBubble*>& sourceList);
// The first occurrence of each element.
std::vector<BoardBubble*> Distinct(const std::vector<BoardBubble*>& list);
// Appends each element of `listToAdd` that `list` does not contain yet.
void AddRangeExclusive(std::vector<BoardBubble*>& list, const std::vector<BoardBubble*>& listToAdd);

}  // namespace ListExtension
