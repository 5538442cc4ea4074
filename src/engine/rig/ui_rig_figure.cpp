#include "engine/rig/ui_rig_figure.hpp"

#include "engine/core/engine.hpp"

namespace eng {

void UiRigFigure::Update(float deltaTime) {
  // A run that draws nothing needs the animations' ends and events, not the pose.
  const Engine* engine = Engine::Of(this);
  m_player.Update(deltaTime, !engine || engine->DrawsFrames());
}

void UiRigFigure::Draw(DrawContext& context) {
  const Color color = GetColor();
  m_player.Draw(context, LocalToPixels(context), color.WithAlpha(color.a * context.alpha));
}

}  // namespace eng
