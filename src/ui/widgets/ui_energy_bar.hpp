#pragma once
// An animated fill bar (loading bar, star bar, power bar): the bar image is drawn by its fill
// amount, which tweens to each new value; a second image may follow it.
#include <functional>

#include "engine/core/component.hpp"

namespace eng {
class UiImage;
}

class UIEnergyBar : public eng::Component {
 public:
  eng::UiImage* fill = nullptr;
  eng::UiImage* prefill = nullptr;
  bool showPrefill = false;
  float startValue = 1.0f;
  float animDuration = 0.2f;
  float lastValue = 0.0f;

  // Tweens the fill to `amount` (out-quad), calling `onUpdate` on every step and `onComplete` at
  // the end; a negative amount changes nothing.
  void UpdateValue(float amount, std::function<void()> onUpdate = nullptr,
                   std::function<void()> onComplete = nullptr);
  float Value() const;
  // The bar's width, along which marks on it are placed.
  float GetFillWidth() const;

 protected:
  void Awake() override;
};
