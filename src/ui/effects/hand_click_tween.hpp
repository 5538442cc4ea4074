#pragma once
// A pointer that nods: its element rises by `lift` and sinks back, 0.4 s each way, for as long as
// it lives (resting while nobody touches the screen). The level map's marker nods over the
// level to play next.
#include "engine/core/component.hpp"
#include "ui/effects/loops_at_rest.hpp"

class HandClickTween : public eng::Component {
 public:
  static constexpr float kSeconds = 0.4f;
  float lift = 12.0f;  // interface units

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  LoopsAtRest m_rest;
};
