#pragma once
// Something hanging on a rope that climbs and drops: each time it is enabled it starts at one of
// five heights from where it was built (0, 40 ... 160 units up), climbs to 200 units up and back
// over 2 s each way, without end, and the rope above it shortens as it climbs (full at the
// bottom, three quarters at the top). It rests while nobody touches the screen.
#include "engine/core/component.hpp"
#include "ui/effects/loops_at_rest.hpp"

namespace eng {
class UiImage;
}

class MoveUpDown : public eng::Component {
 public:
  static constexpr float kStartStep = 40.0f;
  static constexpr int kStartHeights = 5;
  static constexpr float kClimb = 200.0f;
  static constexpr float kRopeLength = 800.0f;
  static constexpr float kSeconds = 2.0f;

  eng::UiImage* rope = nullptr;  // a filled image whose fill amount is the rope shown

  // The height it hangs at when the rope is full.
  float RestHeight() const { return m_y0; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update(float deltaTime) override;

 private:
  void FitRope();

  float m_y0 = 0.0f;
  LoopsAtRest m_rest;
};
