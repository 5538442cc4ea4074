/*
 * Animates a fill image towards each new value, with an optional second image moving at an even
 * pace beside it. Value() reads what the bar shows now, which lags behind `lastValue` during a
 * tween.
 */
#include "ui/widgets/ui_energy_bar.hpp"

#include "engine/tween/node_tweens.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_tweens.hpp"

void UIEnergyBar::Awake() {
  // Set when the bar wakes, so a value given in the scene's first step is not undone later.
  if (fill) fill->SetFillAmount(startValue);
  lastValue = startValue;
}

void UIEnergyBar::UpdateValue(float amount, std::function<void()> onUpdate,
                              std::function<void()> onComplete) {
  // Neither callback runs when the call is turned away here.
  if (amount < 0.0f || !fill) return;
  eng::TweenHandle tween = eng::FillTo(*fill, amount, animDuration).SetEase(eng::Ease::OutQuad);
  if (onUpdate) tween.OnUpdate(std::move(onUpdate));
  if (onComplete) tween.OnComplete(std::move(onComplete));
  // Holds the target as soon as the tween starts, not when it arrives.
  lastValue = amount;
  if (showPrefill && prefill) eng::FillTo(*prefill, amount, animDuration).SetEase(eng::Ease::Linear);
}

float UIEnergyBar::Value() const { return fill ? fill->FillAmount() : 0.0f; }

float UIEnergyBar::GetFillWidth() const { return fill ? fill->Rect().Size().x : 0.0f; }
