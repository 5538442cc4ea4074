/*
 * Binds an object to its picture: an Avatar set before Awake is kept, otherwise the first direct
 * child with a SpriteRenderer is taken.
 */
#include "bubbles/animated_entity.hpp"

#include "engine/core/node.hpp"
#include "engine/render/sprite_renderer.hpp"

eng::Node* AnimatedEntity::AvatarNode() const { return Avatar ? &Avatar->GetNode() : nullptr; }

void AnimatedEntity::Awake() {
  eng::Node& node = GetNode();
  if (!Avatar) {
    for (std::size_t i = 0; i < node.ChildCount() && !Avatar; ++i)
      Avatar = node.Child(i)->GetComponent<eng::SpriteRenderer>();
  }
  if (Avatar) InitAvatarScale = Avatar->GetNode().LocalScale();
}
