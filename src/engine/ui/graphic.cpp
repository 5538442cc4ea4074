/*
 * Gives visible elements their rectangle and gathers what a draw needs, giving up early when
 * nothing would show.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/node.hpp"
#include "engine/render/texture_library.hpp"

namespace eng {

RectTransform& Graphic::Rect() {
  if (!m_rect || m_rect->IsDestroyed()) {
    m_rect = GetNode().GetComponent<RectTransform>();
    if (!m_rect) m_rect = GetNode().AddComponent<RectTransform>();
  }
  return *m_rect;
}

std::optional<Graphic::Drawing> Graphic::PrepareDrawing(DrawContext& context, const std::string& texture) {
  Drawing drawing;
  // Only a named texture that cannot be had fails here; an empty name keeps the pointer null.
  if (!texture.empty() && !(drawing.texture = context.textures.Get(texture, context.renderer)))
    return std::nullopt;
  // Own alpha 0.5 under a context alpha of 0.5 draws at 0.25.
  drawing.color = GetColor().WithAlpha(GetColor().a * context.alpha);
  drawing.rect = Rect().LocalRect();
  if (drawing.color.a <= 0.0f || drawing.rect.Size().x <= 0.0f || drawing.rect.Size().y <= 0.0f)
    return std::nullopt;
  drawing.toPixels = LocalToPixels(context);
  return drawing;
}

}  // namespace eng
