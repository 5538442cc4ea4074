#pragma once
// The physics layers of the game scene. A ball waiting at the cannon is on CannonBase, a bubble
// of the board on Hanging, the side walls and the top border on Border. The guide line and the
// board's reachability probe look at Hanging and Border only, so balls at the cannon and falling
// copies never stop a trace.
#include "engine/physics/layer_mask.hpp"

struct BubbleLayer {
  static constexpr int Default = 0;
  static constexpr int CannonBase = 8;
  static constexpr int Hanging = 9;
  static constexpr int Border = 10;

  static constexpr eng::LayerMask ProbeMask() { return eng::LayerBits({Hanging, Border}); }
};
