#pragma once
// The end of a pooled effect: after `selfRecycleDelay` seconds from each spawn (none when 0), or
// when whoever plays it calls OnFinished, it returns `recycleObject` (its own node unless given,
// for an effect part that knows when the whole effect is done) to its pool.
#include "engine/core/component.hpp"

namespace eng {
class Node;
}

class EffectCallback : public eng::Component {
 public:
  eng::Node* recycleObject = nullptr;
  float selfRecycleDelay = 0.0f;

  void OnFinished();

 protected:
  void OnEnable() override;
};
