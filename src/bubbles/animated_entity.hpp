#pragma once
// The base of every animated game object (bubbles, balls, the cannon, the character): its picture
// on a child node, and the picture's scale as
// it was made, which pooled objects return to on every reuse.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {
class SpriteRenderer;
}  // namespace eng

class AnimatedEntity : public eng::Component {
 public:
  // The child that shows the picture, or nullptr.
  eng::SpriteRenderer* Avatar = nullptr;
  eng::Vec2 InitAvatarScale{1.0f, 1.0f};

  eng::Node* AvatarNode() const;

  virtual void Move() {}
  virtual void Jump() {}

 protected:
  // The creation step: finds the picture and collider the scene gave the object and records the
  // picture's scale.
  void Awake() override;
};
