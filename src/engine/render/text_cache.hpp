#pragma once
// Text through SDL_ttf in DejaVu Sans Bold. Each line is rendered once in white per pixel size and kept
// as a texture (tinted when drawn); lines not drawn for a while are dropped, so changing numbers do not
// pile up. One cache per renderer. Without the font file nothing is drawn and one error is logged.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class TextCache {
 public:
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 512;
  // Frames a line may go undrawn before its texture is freed.
  static constexpr int kKeepFrames = 60;

  explicit TextCache(Renderer& renderer, std::string fontPath = kFontPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Line {
    std::shared_ptr<Texture> texture;  // null for an empty line
    int width = 0;                     // pixels
    int height = 0;
  };
  // One line (no line breaks) at `pixelSize` (clamped); null when the font cannot be opened.
  const Line* Get(std::string_view text, int pixelSize);
  // Distance between baselines at `pixelSize`, in pixels (0 without a font).
  int LineSkip(int pixelSize);
  // Width and height of one line in pixels, without drawing it.
  Vec2 Measure(std::string_view text, int pixelSize);

  // Whether the font has a glyph for every character of the UTF-8 text (false without a font).
  bool Covers(std::string_view text);

  // Ends a drawn frame: forgets lines unused for kKeepFrames frames.
  void EndFrame();
  std::size_t CachedLines() const { return m_lines.size(); }

 private:
  TTF_Font* FontAt(int pixelSize);

  struct Cached {
    Line line;
    long long lastUsed = 0;
  };
  Renderer& m_renderer;
  std::string m_fontPath;
  bool m_ttfReady = false;
  bool m_fontMissing = false;
  std::map<int, TTF_Font*> m_fonts;
  std::unordered_map<std::string, Cached> m_lines;  // key: pixel size, '|', text
  long long m_frame = 0;
};

}  // namespace eng
