/*
 * Turns a line of text into an Image by way of two SDL surfaces: the one SDL_ttf renders, and a
 * copy converted to RGBA bytes. Open starts SDL_ttf and loads the font, and the resulting
 * rasterizer shares ownership of that font, so copies of it use one handle. The font is closed
 * when the last copy goes.
 */
#include "engine/render/paint/text_image.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.hpp"

namespace eng {

// Stands for one successful TTF_Init as well as the open handle. The font must be closed before
// TTF_Quit, which may shut the library down.
struct TextRasterizer::Font {
  TTF_Font* handle = nullptr;
  ~Font() {
    if (handle != nullptr) TTF_CloseFont(handle);
    TTF_Quit();  // balances the TTF_Init of Open; SDL_ttf counts them
  }
};

std::optional<TextRasterizer> TextRasterizer::Open(const std::string& fontPath, int pixelSize) {
  if (TTF_Init() != 0) {
    Log::Error(std::string("TextRasterizer: SDL_ttf does not start: ") + TTF_GetError());
    return std::nullopt;
  }
  // Created before the font is opened, so that if opening fails, its destructor still undoes the
  // TTF_Init.
  auto font = std::make_shared<Font>();
  font->handle = TTF_OpenFont(fontPath.c_str(), pixelSize);
  if (font->handle == nullptr) {
    Log::Error("TextRasterizer: cannot open font " + fontPath + ": " + TTF_GetError());
    return std::nullopt;
  }
  return TextRasterizer(std::move(font));
}

Image TextRasterizer::Render(const std::string& text, Color color) const {
  if (text.empty()) return {};
  // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5, then 128.
  const SDL_Color sdlColor{static_cast<Uint8>(Clamp01(color.r) * 255.0f + 0.5f),
                           static_cast<Uint8>(Clamp01(color.g) * 255.0f + 0.5f),
                           static_cast<Uint8>(Clamp01(color.b) * 255.0f + 0.5f),
                           static_cast<Uint8>(Clamp01(color.a) * 255.0f + 0.5f)};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(m_font->handle, text.c_str(), sdlColor);
  if (rendered == nullptr) {
    Log::Error(std::string("TextRasterizer: cannot render text: ") + TTF_GetError());
    return {};
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) {
    Log::Error(std::string("TextRasterizer: cannot convert text pixels: ") + SDL_GetError());
    return {};
  }
  Image image(rgba->w, rgba->h);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  // Copied row by row because SDL may pad its rows, making the surface's pitch differ from the
  // image's.
  for (int y = 0; y < rgba->h; ++y) {
    std::copy_n(src + static_cast<std::ptrdiff_t>(y) * rgba->pitch, image.Pitch(),
                image.Data() + static_cast<std::ptrdiff_t>(y) * image.Pitch());
  }
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace eng
