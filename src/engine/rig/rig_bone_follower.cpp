/*
 * Places a node on a named bone of a figure above it, carrying the bone's position through the
 * transform of the node that holds the figure.
 */
#include "engine/rig/rig_bone_follower.hpp"

#include "engine/core/node.hpp"
#include "engine/rig/rig_figure.hpp"
#include "engine/rig/ui_rig_figure.hpp"

namespace eng {

void RigBoneFollower::Follow() {
  const Node* parent = GetNode().Parent();
  if (!parent) return;
  const RigPlayer* player = nullptr;
  const Node* owner = nullptr;
  // A world figure is taken before an interface one, even when the latter is the closer ancestor.
  if (const auto* world = parent->GetComponentInParent<RigFigure>()) {
    player = &world->Player();
    owner = &world->GetNode();
  } else if (const auto* ui = parent->GetComponentInParent<UiRigFigure>()) {
    player = &ui->Player();
    owner = &ui->GetNode();
  }
  if (!player) return;
  if (const std::optional<Vec2> local = player->BoneLocalPosition(m_bone))
    GetNode().SetPosition(owner->TransformPoint(*local));
}

void RigBoneFollower::Update(float /*deltaTime*/) { Follow(); }

}  // namespace eng
