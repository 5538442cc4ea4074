/*
 * Converts between reference units and output pixels. SetPixelSize derives the one scale from the
 * output size, and PixelFromReference builds from both the matrix that the two point conversions
 * share, so no stored matrix can go stale when the size changes.
 */
#include "engine/render/screen.hpp"

#include <algorithm>
#include <cmath>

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
  // The rightmost factor applies first. In a 1440 x 1280 output the scale is min(2, 1) = 1, and
  // reference (0, 0) goes to (-360, -640), flips to (-360, 640) and lands on pixel (360, 1280).
  return fromCentre * flip * toCentre;
}

Vec2 Screen::CoverFactors(Vec2 cornerA, Vec2 cornerB) const {
  const Vec2 centre = (cornerA + cornerB) * 0.5f;
  const float halfWidth = std::fabs(cornerB.x - cornerA.x) * 0.5f;
  const float halfHeight = std::fabs(cornerB.y - cornerA.y) * 0.5f;
  // A picture with no extent cannot be grown into anything.
  if (halfWidth <= 0.0f || halfHeight <= 0.0f) return {1.0f, 1.0f};
  const float reachX = std::max(centre.x, static_cast<float>(m_width) - centre.x);
  const float reachY = std::max(centre.y, static_cast<float>(m_height) - centre.y);
  return {std::max(1.0f, reachX / halfWidth), std::max(1.0f, reachY / halfHeight)};
}

Vec2 Screen::ReferenceToPixel(Vec2 screenPoint) const { return PixelFromReference().Apply(screenPoint); }

Vec2 Screen::PixelToReference(Vec2 pixel) const { return PixelFromReference().Inverse().Apply(pixel); }

}  // namespace eng
