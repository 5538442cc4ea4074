#pragma once
// Text in a rectangle: DejaVu Sans Bold at a font size in reference units, one line per "\n", aligned
// horizontally and vertically inside the rectangle (it may overflow unless shrunk to fit or wrapped), with an
// optional outline and drop shadow. Glyphs are rendered at the size they take on screen, so text stays sharp
// in any window.
#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"

namespace eng {

class TextCache;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Label : public Graphic {
 public:
  const std::string& Text() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }
  float FontSize() const { return m_fontSize; }
  void SetFontSize(float size) { m_fontSize = size; }
  void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    m_horizontal = horizontal;
    m_vertical = vertical;
  }
  HorizontalAlign Horizontal() const { return m_horizontal; }
  VerticalAlign Vertical() const { return m_vertical; }
  // Shrinks the text, when its widest line is wider than the rectangle, until it fits.
  void SetShrinkToFit(bool shrink) { m_shrinkToFit = shrink; }
  bool ShrinksToFit() const { return m_shrinkToFit; }
  // Breaks lines at spaces so they fit the rectangle's width (shrinking to fit then also keeps the
  // block within its height).
  void SetWordWrap(bool wrap) { m_wrap = wrap; }
  // Distance between lines as a multiple of the font's own.
  void SetLineSpacing(float factor) { m_lineSpacing = factor; }

  // Outline `width` reference units thick; zero turns it off.
  void SetOutline(Color color, float width) {
    m_outlineColor = color;
    m_outlineWidth = width;
  }
  // Shadow `offset` reference units away (y up); zero turns it off.
  void SetShadow(Color color, Vec2 offset) {
    m_shadowColor = color;
    m_shadowOffset = offset;
  }

  void Draw(DrawContext& context) override;

 private:
  static std::vector<std::string> Lines(const std::string& text);
  std::vector<std::string> Wrapped(TextCache& text, int pixelSize, float widthPixels) const;

  std::string m_text;
  float m_fontSize = 32.0f;
  HorizontalAlign m_horizontal = HorizontalAlign::Center;
  VerticalAlign m_vertical = VerticalAlign::Middle;
  float m_lineSpacing = 1.0f;
  bool m_shrinkToFit = false;
  bool m_wrap = false;
  Color m_outlineColor = Color::Black();
  float m_outlineWidth = 0.0f;
  Color m_shadowColor = Color::Black().WithAlpha(0.5f);
  Vec2 m_shadowOffset;
};

}  // namespace eng
