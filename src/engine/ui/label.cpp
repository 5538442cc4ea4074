#include "engine/ui/label.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/render/text_cache.hpp"

namespace eng {

namespace {
// Text that grows or shrinks under a scale tween would otherwise be rendered anew at every pixel size
// it passes: sizes from 24 pixels up are rounded to steps of about 5%.
int QuantizedPixelSize(float exact) {
  const int size = static_cast<int>(std::lround(exact));
  if (size < 24) return size;
  const int step = std::max(2, size / 20);
  return (size + step / 2) / step * step;
}
}  // namespace

std::vector<std::string> Label::Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> Label::Wrapped(TextCache& text, int pixelSize, float widthPixels) const {
  std::vector<std::string> out;
  for (const std::string& paragraph : Lines(m_text)) {
    std::string line;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
      std::size_t end = paragraph.find(' ', start);
      if (end == std::string::npos) end = paragraph.size();
      const std::string word = paragraph.substr(start, end - start);
      const std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && text.Measure(longer, pixelSize).x > widthPixels) {
        out.push_back(line);
        line = word;
      } else {
        line = longer;
      }
      start = end + 1;
    }
    out.push_back(line);
  }
  return out;
}

void Label::Draw(DrawContext& context) {
  if (m_text.empty() || m_fontSize <= 0.0f) return;
  const Affine toPixels = LocalToPixels(context);
  // Pixels per local unit along the text's height.
  const float scale = std::sqrt(toPixels.c * toPixels.c + toPixels.d * toPixels.d);
  const UiRect rect = Rect().LocalRect();
  const float widthPixels = rect.Size().x * scale;
  const float heightPixels = rect.Size().y * scale;
  const int askedSize = QuantizedPixelSize(m_fontSize * scale);
  int pixelSize = askedSize;
  std::vector<std::string> lines = m_wrap ? Wrapped(context.text, pixelSize, widthPixels) : Lines(m_text);
  if (m_shrinkToFit && scale > 0.0f) {
    // Smaller until the widest line fits (and, wrapped, the whole block): width grows in proportion
    // to size, so an unwrapped text needs one step; wrapped ones go down a little at a time.
    for (int tries = 0; tries < 32 && pixelSize > TextCache::kMinPixelSize; ++tries) {
      float widest = 0.0f;
      for (const std::string& line : lines)
        widest = std::max(widest, context.text.Measure(line, pixelSize).x);
      const float height = static_cast<float>(context.text.LineSkip(pixelSize)) * m_lineSpacing *
                               static_cast<float>(lines.size() - 1) +
                           context.text.Measure("", pixelSize).y;
      const bool fits = widest <= widthPixels && (!m_wrap || height <= heightPixels);
      if (fits || widest <= 0.0f) break;
      const int byWidth = static_cast<int>(static_cast<float>(pixelSize) * widthPixels / widest);
      const int next = m_wrap && widest <= widthPixels ? pixelSize * 15 / 16 : byWidth;
      pixelSize = std::max(TextCache::kMinPixelSize, std::min(next, pixelSize - 1));
      if (m_wrap) lines = Wrapped(context.text, pixelSize, widthPixels);
    }
  }
  if (pixelSize < TextCache::kMinPixelSize) return;
  // A shrunk text is drawn at its pixel size; otherwise the glyphs stretch to the exact size asked.
  const float fontSize = pixelSize == askedSize ? m_fontSize : static_cast<float>(pixelSize) / scale;
  // Local units per rendered pixel: the glyphs are stretched from the quantized size to the exact one.
  const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
  const float skip = context.text.LineSkip(pixelSize) * m_lineSpacing * unitsPerPixel;
  if (skip <= 0.0f) return;  // no font
  const float blockHeight =
      skip * static_cast<float>(lines.size() - 1) + context.text.Measure("", pixelSize).y * unitsPerPixel;
  // Top of the first line.
  float top = m_vertical == VerticalAlign::Top      ? rect.max.y
              : m_vertical == VerticalAlign::Bottom ? rect.min.y + blockHeight
                                                    : rect.Center().y + blockHeight * 0.5f;

  struct Pass {
    Vec2 offset;
    Color color;
  };
  std::vector<Pass> passes;
  // The shadow and the outline fade with the text.
  const float own = GetColor().a;
  if (m_shadowOffset != Vec2{})
    passes.push_back({m_shadowOffset, m_shadowColor.WithAlpha(m_shadowColor.a * own)});
  if (m_outlineWidth > 0.0f) {
    const float w = m_outlineWidth, d = m_outlineWidth * 0.7071f;
    for (Vec2 o : {Vec2{w, 0}, Vec2{-w, 0}, Vec2{0, w}, Vec2{0, -w}, Vec2{d, d}, Vec2{-d, d}, Vec2{d, -d},
                   Vec2{-d, -d}})
      passes.push_back({o, m_outlineColor.WithAlpha(m_outlineColor.a * own)});
  }
  passes.push_back({{}, GetColor()});

  DrawnItem drawn{DrawnItem::Kind::Text,
                  m_text,
                  {1e30f, 1e30f},
                  {-1e30f, -1e30f},
                  GetColor().WithAlpha(GetColor().a * context.alpha),
                  pixelSize};
  for (const std::string& line : lines) {
    const TextCache::Line* rendered = context.text.Get(line, pixelSize);
    if (rendered && rendered->texture) {
      const Vec2 size =
          Vec2{static_cast<float>(rendered->width), static_cast<float>(rendered->height)} * unitsPerPixel;
      const float left = m_horizontal == HorizontalAlign::Left    ? rect.min.x
                         : m_horizontal == HorizontalAlign::Right ? rect.max.x - size.x
                                                                  : rect.Center().x - size.x * 0.5f;
      const Texture* texture = rendered->texture.get();
      if (context.log) {
        DrawnItem box;
        DrawLog::Box(toPixels, {left, top - size.y}, {left + size.x, top}, box);
        drawn.min = {std::min(drawn.min.x, box.min.x), std::min(drawn.min.y, box.min.y)};
        drawn.max = {std::max(drawn.max.x, box.max.x), std::max(drawn.max.y, box.max.y)};
      }
      context.mesh.Clear();
      for (const Pass& pass : passes) {
        const Color color = pass.color.WithAlpha(pass.color.a * context.alpha);
        if (color.a <= 0.0f) continue;
        const Vec2 min{left + pass.offset.x, top - size.y + pass.offset.y};
        context.mesh.AddQuad(toPixels, min, min + size, {0, 0}, {1, 1}, color, texture);
      }
      context.mesh.Draw(context.renderer, texture);
    }
    top -= skip;
  }
  // A fully faded text draws nothing, so it is not noted.
  if (context.log && drawn.min.x <= drawn.max.x && drawn.color.a > 0.0f) context.log->Add(std::move(drawn));
}

}  // namespace eng
