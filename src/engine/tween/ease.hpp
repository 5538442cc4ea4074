#pragma once
// Easing curves: each maps normalised time t in [0, 1] to progress, 0 at t = 0 and exactly 1 at
// t = 1 (back and elastic overshoot in between). Tweens use them as a remapping of their time.
#include <cstdint>

namespace eng {

enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

struct EaseParams {
  float overshoot = 1.70158f;  // back: how far past the ends it swings
  float amplitude = 1.0f;      // elastic: peak height, at least 1
  float period = 0.3f;         // elastic: length of one wave in normalised time
};

float Evaluate(Ease ease, float t, const EaseParams& params = {});

}  // namespace eng
