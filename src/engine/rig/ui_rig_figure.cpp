#include "engine/rig/ui_rig_figure.hpp"

namespace eng {

void UiRigFigure::Update(float deltaTime) {
  if (m_player.Update(deltaTime)) m_player.MoveFollowers(GetNode().WorldMatrix());
}

void UiRigFigure::Draw(DrawContext& context) {
  const Color color = GetColor();
  m_player.Draw(context, LocalToPixels(context), color.WithAlpha(color.a * context.alpha));
}

}  // namespace eng
