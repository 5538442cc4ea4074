/*
 * Renders lines of text into white textures and keeps them by size and content. Get looks a line
 * up or renders it with a font from FontAt, which opens each size once, and stamps it with the
 * current frame. EndFrame advances that frame count and drops stale lines, so it has to run once
 * per drawn frame.
 */
#include "engine/render/text_cache.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.hpp"

namespace eng {

TextCache::TextCache(Renderer& renderer, std::string fontPath)
    : m_renderer(renderer), m_fontPath(std::move(fontPath)) {
  m_ttfReady = TTF_Init() == 0;  // counted: every TextCache balances it with TTF_Quit
  if (!m_ttfReady) Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
}

TextCache::~TextCache() {
  m_lines.clear();
  // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [size, font] : m_fonts) TTF_CloseFont(font);
  if (m_ttfReady) TTF_Quit();
}

TTF_Font* TextCache::FontAt(int pixelSize) {
  if (!m_ttfReady || m_fontMissing) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  auto it = m_fonts.find(pixelSize);
  if (it != m_fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(m_fontPath.c_str(), pixelSize);
  if (!font) {
    // One failure ends the attempts for all sizes, which keeps the error from being logged again
    // on later calls.
    m_fontMissing = true;
    Log::Error("text: cannot open the font " + m_fontPath + ": " + TTF_GetError());
    return nullptr;
  }
  m_fonts.emplace(pixelSize, font);
  return font;
}

// The returned pointer survives later insertions, since the map does not move its elements, but
// not the EndFrame that drops the line.
const TextCache::Line* TextCache::Get(std::string_view text, int pixelSize) {
  // Clamping before the key is built lets sizes 600 and 512 share one entry.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  std::string key = std::to_string(pixelSize);
  key += '|';
  key += text;
  auto it = m_lines.find(key);
  if (it != m_lines.end()) {
    it->second.lastUsed = m_frame;
    return &it->second.line;
  }
  TTF_Font* font = FontAt(pixelSize);
  if (!font) return nullptr;
  Cached cached;
  cached.lastUsed = m_frame;
  // An empty line has no texture but still has the font's height.
  cached.line.height = TTF_FontHeight(font);
  if (!text.empty()) {
    const std::string line(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba) {
      SDL_LockSurface(rgba);
      // Rows may be padded: repack them tightly for the upload.
      std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
      for (int y = 0; y < rgba->h; ++y)
        std::copy_n(
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            rgba->w * 4, pixels.data() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
      SDL_UnlockSurface(rgba);
      cached.line.texture = m_renderer.CreateTexture(rgba->w, rgba->h, pixels.data());
      cached.line.width = rgba->w;
      cached.line.height = rgba->h;
    } else {
      Log::Error(std::string("text: cannot render \"") + line + "\": " + TTF_GetError());
    }
    if (rgba) SDL_FreeSurface(rgba);
    if (rendered) SDL_FreeSurface(rendered);
  }
  // A line that failed to render is stored too, without a texture, so it is not tried again each
  // frame while in use.
  auto [inserted, _] = m_lines.emplace(std::move(key), std::move(cached));
  return &inserted->second.line;
}

int TextCache::LineSkip(int pixelSize) {
  TTF_Font* font = FontAt(pixelSize);
  return font ? TTF_FontLineSkip(font) : 0;
}

Vec2 TextCache::Measure(std::string_view text, int pixelSize) {
  TTF_Font* font = FontAt(pixelSize);
  if (!font) return {};
  int w = 0, h = TTF_FontHeight(font);
  if (!text.empty()) TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void TextCache::EndFrame() {
  ++m_frame;
  // With kKeepFrames at 60, a line last used in frame 10 survives frame 70 and goes in frame 71.
  std::erase_if(m_lines, [&](const auto& entry) { return m_frame - entry.second.lastUsed > kKeepFrames; });
}

bool TextCache::Covers(std::string_view text) {
  TTF_Font* font = FontAt(16);
  if (!font) return false;
  // Decodes UTF-8 by hand: SDL_ttf asks one code point at a time.
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // The mask keeps the payload bits of the lead byte. For the bytes C3 A9 the length is 2, C3 &
    // 1F gives 3, and (3 << 6) | 29 gives E9, the code point of "é".
    Uint32 code = length == 1 ? byte : byte & (0x3Fu >> (length - 1));
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
    // Control characters, below 0x20, pass without a glyph.
    if (code >= 0x20 && !TTF_GlyphIsProvided32(font, code)) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

}  // namespace eng
