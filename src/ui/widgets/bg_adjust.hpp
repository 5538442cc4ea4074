#pragma once
// Fits a background picture to cover the rectangle it lies in (the whole screen, on a canvas fitted
// to the screen) while keeping its shape: on a screen wider than the picture it spans the full
// width and overhangs top and bottom; on a taller one it spans the full height and overhangs the
// sides. It fits when it starts and again whenever the space around it changes size.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {
class RectTransform;
}

class BgAdjust : public eng::Component {
 public:
  eng::RectTransform* scaleTarget = nullptr;  // this object's own rectangle when not set
  float presetRatio = 0.0f;                   // the picture's width / height; the reference screen's when 0

  // Fits the target now.
  void Fit();

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  eng::Vec2 m_fittedTo;
};
