#pragma once
// The falling copy of a dropped bubble ("AvatarBall"): whatever it touches, its speed stays
// between a floor (1 against the side walls, so it never sticks to them; else 0) and 3 screen
// widths per second, keeping its direction. The score bags at the bottom catch the copies; one
// that falls past the bottom of the view without being caught goes back to its pool all the
// same, so the board's count of falling bubbles always returns to zero.
#include "engine/core/component.hpp"
#include "engine/physics/collision.hpp"

class FallingBall : public eng::Component, public eng::CollisionListener {
 public:
  static constexpr float kMaxSpeed = 3.0f;
  static constexpr float kMinSpeedOnBorder = 1.0f;
  // How far below the view's bottom edge a copy is given up (reference units).
  static constexpr float kLostMargin = 100.0f;

  // Back to the pool, one falling bubble less on the board.
  void Land();

 protected:
  void Update(float deltaTime) override;
  void OnCollisionEnter(const eng::Collision& collision) override;
};
