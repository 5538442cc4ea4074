#pragma once
// Clips drawing and presses of the node's subtree to the node's rectangle, as a scroll view's
// viewport needs. The clip is the upright box around the rectangle on screen.
#include "engine/core/component.hpp"

namespace eng {

class RectMask : public Component {};

}  // namespace eng
