/*
 * Limits the speed of a falling copy at each collision and gives the copy up once it drops out of
 * view. Update compares its height with the camera's lower edge, and Land then lowers the board's
 * count and recycles the node.
 */
#include "bubbles/falling_ball.hpp"

#include <algorithm>

#include "bubbles/bubble_controller.hpp"
#include "bubbles/world_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "player/constants.hpp"

void FallingBall::Land() {
  if (BubbleController* board = BubbleController::Instance()) {
    // The count is held at zero, so an extra landing cannot make it negative.
    board->numBubbleFalling = std::max(0, board->numBubbleFalling - 1);
    board->Recycle(GetNode());
  }
}

void FallingBall::Update(float /*deltaTime*/) {
  eng::Camera* camera = eng::Camera::Main(eng::Engine::Current());
  if (!camera) return;
  // The orthographic size is half the view's height, so this is the lower edge.
  const float bottom = camera->GetNode().Position().y - camera->OrthographicSize();
  if (GetNode().Position().y < bottom - kLostMargin) Land();
}

void FallingBall::OnCollisionEnter(const eng::Collision& collision) {
  auto* body = GetNode().GetComponent<eng::RigidBody>();
  if (!body || !collision.other) return;
  const bool border = collision.other->GetNode().CompareTag(Constants::Tag::Border);
  const eng::Vec2 v = body->Velocity();
  const float speed = v.Length();
  const float clamped =
      std::clamp(speed, (border ? kMinSpeedOnBorder : 0.0f) * kWorldUnit, kMaxSpeed * kWorldUnit);
  // Scaling the whole vector keeps the direction: a border hit at 0.4 world units is multiplied by
  // 2.5 to reach 1. A ball at rest has no direction and is left alone.
  if (speed > 1e-6f && clamped != speed) body->SetVelocity(v * (clamped / speed));
}
