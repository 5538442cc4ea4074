#pragma once
// A line effect whose texture runs along it, one whole repeat per second of game time (the
// lightning's beam across a row). Works on the line renderer of its node.
#include "engine/core/component.hpp"

namespace eng {
class LineRenderer;
}

class EffectLine : public eng::Component {
 public:
  static constexpr float kRepeatsPerSecond = 1.0f;

  eng::LineRenderer* meshRender = nullptr;  // found on the node when not given

 protected:
  void Start() override;
  void Update(float deltaTime) override;
};
