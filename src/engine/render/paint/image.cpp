/*
 * Stores RGBA bytes in one tightly packed block, with bounds-checked access to single pixels.
 */
#include "engine/render/paint/image.hpp"

#include <algorithm>
#include <cstddef>

namespace eng {

Image::Image(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0) {
  // A size such as 5 by 0 becomes 0 by 0, so empty images compare equal whatever size was asked
  // for.
  if (m_width == 0 || m_height == 0) m_width = m_height = 0;
}

Rgba8 Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
  const std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 pixel) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
  p[0] = pixel.r;
  p[1] = pixel.g;
  p[2] = pixel.b;
  p[3] = pixel.a;
}

}  // namespace eng
