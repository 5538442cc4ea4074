#pragma once
// Puts its pooled object back in its pool a set time after each spawn, so a one-shot effect
// cleans up after itself whoever spawned it.
#include "engine/core/component.hpp"

class RecycleToObjectPool : public eng::Component {
 public:
  static constexpr float kDefaultSeconds = 2.0f;
  float time = kDefaultSeconds;  // seconds of game time after the object is enabled

 protected:
  void OnEnable() override;
};
