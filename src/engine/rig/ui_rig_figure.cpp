#include "engine/rig/ui_rig_figure.hpp"

namespace eng {

void UiRigFigure::Update(float deltaTime) { m_player.Update(deltaTime); }

void UiRigFigure::Draw(DrawContext& context) {
  const Color color = GetColor();
  m_player.Draw(context, LocalToPixels(context), color.WithAlpha(color.a * context.alpha));
}

}  // namespace eng
