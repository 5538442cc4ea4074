/*
 * Turns a sprite into one quad, or up to two for a background, and sends them through the
 * context's shared mesh. Draw resolves the texture, then the size, and stops early when there is
 * nothing to see.
 */
#include "engine/render/sprite_renderer.hpp"

#include "engine/core/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture_library.hpp"

namespace eng {

void SpriteRenderer::SetTexture(std::string name) {
  m_texture = std::move(name);
  m_reportedMissing = false;
}

Vec2 SpriteRenderer::Size(const TextureLibrary& textures) const {
  if (m_size) return *m_size;
  return m_texture.empty() ? Vec2{} : textures.Size(m_texture);
}

void SpriteRenderer::Draw(DrawContext& context) {
  const Texture* texture = nullptr;
  if (!m_texture.empty()) {
    texture = context.textures.Get(m_texture, context.renderer);
    if (!texture) {
      if (!m_reportedMissing) Log::Warning("sprite " + GetNode().Name() + ": no texture " + m_texture);
      m_reportedMissing = true;
      return;
    }
  }
  const Vec2 size = Size(context.textures);
  const Color color = m_color.WithAlpha(m_color.a * context.alpha);
  if (color.a <= 0.0f || size.x == 0.0f || size.y == 0.0f) return;
  // A 100 x 50 sprite with pivot (0.5, 0.5) spans (-50, -25) to (50, 25) around the node.
  const Vec2 min{-m_pivot.x * size.x, -m_pivot.y * size.y};
  const Vec2 max = min + size;
  const Vec2 uvMin{m_flipX ? 1.0f : 0.0f, m_flipY ? 1.0f : 0.0f};
  const Vec2 uvMax{m_flipX ? 0.0f : 1.0f, m_flipY ? 0.0f : 1.0f};
  const Affine toPixels = LocalToPixels(context);
  // The log gets the sprite's own box, even when a background is drawn larger below.
  if (context.log) {
    DrawnItem item{DrawnItem::Kind::Sprite, m_texture, {}, {}, color, 0};
    DrawLog::Box(toPixels, min, max, item);
    context.log->Add(std::move(item));
  }
  context.mesh.Clear();
  if (!m_coversOutput) {
    context.mesh.AddQuad(toPixels, min, max, uvMin, uvMax, color, texture);
  } else {
    const Vec2 centre = (min + max) * 0.5f;
    const auto grown = [&](float factor, Color tint) {
      context.mesh.AddQuad(toPixels, centre + (min - centre) * factor, centre + (max - centre) * factor,
                           uvMin, uvMax, tint, texture);
    };
    const Vec2 factors = context.screen.CoverFactors(toPixels.Apply(min), toPixels.Apply(max));
    // The dimmed copy goes in first so that the bright one lies over it. Factors (2, 1) give a
    // dimmed copy at double size with the picture at its own size on top.
    if (factors.x > factors.y) {
      const float shade = kSideShade;
      grown(factors.x, Color{color.r * shade, color.g * shade, color.b * shade, color.a});
    }
    grown(factors.y, color);
  }
  context.mesh.Draw(context.renderer, texture);
}

}  // namespace eng
