#include "engine/rig/rig_figure.hpp"

#include "engine/core/engine.hpp"

namespace eng {

std::optional<Vec2> RigFigure::BonePosition(std::string_view bone) const {
  const std::optional<Vec2> local = m_player.BoneLocalPosition(bone);
  if (!local) return std::nullopt;
  return GetNode().TransformPoint(*local);
}

void RigFigure::Update(float deltaTime) {
  // A run that draws nothing needs the animations' ends and events, not the pose.
  const Engine* engine = Engine::Of(this);
  m_player.Update(deltaTime, !engine || engine->DrawsFrames());
}

void RigFigure::Draw(DrawContext& context) {
  m_player.Draw(context, LocalToPixels(context), m_color.WithAlpha(m_color.a * context.alpha));
}

}  // namespace eng
