#pragma once
// A CPU picture: what the painter produces and the renderer turns into textures.
// Pixels are RGBA8 with straight (not premultiplied) alpha, rows top to bottom, bytes in the
// order R, G, B, A (SDL_PIXELFORMAT_RGBA32), so it uploads and saves without conversion.
#include <cstdint>
#include <vector>

namespace eng {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height);  // fully transparent; negative sizes give an empty image

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool Empty() const { return m_width == 0 || m_height == 0; }
  int Pitch() const { return m_width * 4; }  // bytes per row

  std::uint8_t* Data() { return m_pixels.data(); }
  const std::uint8_t* Data() const { return m_pixels.data(); }
  const std::vector<std::uint8_t>& Bytes() const { return m_pixels; }

  // Out-of-range reads give transparent black; out-of-range writes are ignored.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 pixel);

  bool operator==(const Image&) const = default;

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<std::uint8_t> m_pixels;
};

}  // namespace eng
