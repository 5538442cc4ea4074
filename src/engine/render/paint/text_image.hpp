#pragma once
// Rasterises lines of text into Images with SDL_ttf, for labels baked into generated pictures
// (the art contact sheet). Live text on screen is the renderer's business.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/paint/image.hpp"

namespace eng {

class TextRasterizer {
 public:
  // Returns nothing, with an error line in the log, when the font cannot be opened.
  static std::optional<TextRasterizer> Open(const std::string& fontPath, int pixelSize);

  // One line of UTF-8 text, anti-aliased, in `color`; empty text gives an empty image.
  Image Render(const std::string& text, Color color) const;

 private:
  struct Font;
  explicit TextRasterizer(std::shared_ptr<Font> font) : m_font(std::move(font)) {}
  std::shared_ptr<Font> m_font;
};

}  // namespace eng
