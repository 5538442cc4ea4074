#include "engine/render/screen.hpp"

#include <algorithm>

namespace eng {

void Screen::SetPixelSize(int width, int height) {
  m_width = std::max(width, 1);
  m_height = std::max(height, 1);
  m_scale = std::min(m_width / kReferenceSize.x, m_height / kReferenceSize.y);
}

Affine Screen::PixelFromReference() const {
  // The reference centre sits on the output centre; y flips.
  const Affine flip{m_scale, 0, 0, -m_scale, 0, 0};
  const Affine toCentre{1, 0, 0, 1, -kReferenceSize.x * 0.5f, -kReferenceSize.y * 0.5f};
  const Affine fromCentre{1, 0, 0, 1, m_width * 0.5f, m_height * 0.5f};
  return fromCentre * flip * toCentre;
}

Vec2 Screen::ReferenceToPixel(Vec2 screenPoint) const { return PixelFromReference().Apply(screenPoint); }

Vec2 Screen::PixelToReference(Vec2 pixel) const { return PixelFromReference().Inverse().Apply(pixel); }

}  // namespace eng
