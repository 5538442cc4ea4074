#pragma once
// How the 720 x 1280 reference screen sits in the real output: scaled by one factor so that it fits
// (letterbox) and centred; backgrounds grow to fill the letterbox (CoverFactor). Screen points are in
// reference units with the origin at the bottom left and y up; pixels have the origin at the top left and y
// down. A service: the window and the scene renderer keep its pixel size current, input and canvases read it.
#include "engine/core/engine.hpp"
#include "engine/core/math.hpp"

namespace eng {

class Screen : public System {
 public:
  static constexpr Vec2 kReferenceSize{720.0f, 1280.0f};

  Screen() = default;
  Screen(int pixelWidth, int pixelHeight) { SetPixelSize(pixelWidth, pixelHeight); }

  // Sizes below one pixel are taken as one.
  void SetPixelSize(int width, int height);
  int PixelWidth() const { return m_width; }
  int PixelHeight() const { return m_height; }

  // Output pixels per reference unit.
  float Scale() const { return m_scale; }
  Vec2 ReferenceToPixel(Vec2 screenPoint) const;
  Vec2 PixelToReference(Vec2 pixel) const;
  Affine PixelFromReference() const;
  // The whole output in reference units: the reference size, grown along the axis the window has to spare.
  Vec2 VisibleSize() const { return {m_width / m_scale, m_height / m_scale}; }
  // How much an upright picture whose opposite corners land on the output pixels `cornerA` and
  // `cornerB` must grow about its centre, keeping its shape, to reach every output column (x) and
  // every output row (y); 1 where it already does. Backgrounds grow so that the letterbox of a
  // taller, wider or landscape window shows them instead of flat bars.
  Vec2 CoverFactors(Vec2 cornerA, Vec2 cornerB) const;

 private:
  int m_width = static_cast<int>(kReferenceSize.x);
  int m_height = static_cast<int>(kReferenceSize.y);
  float m_scale = 1.0f;
};

}  // namespace eng
