#pragma once
// Tweens of the drawing and interface properties, on the generic tween core: colour and fade of
// images, labels and sprites, a fade group's alpha, a rectangle's size (its size delta) and anchored
// position, and an image's fill amount. Each is bound to the component it changes, so it dies with it
// and KillTweens(component) stops it.
//
//   eng::FadeTo(*popupGroup, 0.0f, 0.1f).SetDelay(0.2f);
//   eng::FillTo(*ratingBar, 0.7f, 0.2f).SetEase(eng::Ease::OutQuad);
#include "engine/core/math.hpp"
#include "engine/tween/tween.hpp"

namespace eng {

class Graphic;
class SpriteRenderer;
class FadeGroup;
class RectTransform;
class UiImage;

TweenHandle ColorTo(Graphic& graphic, Color color, float duration);
TweenHandle FadeTo(Graphic& graphic, float alpha, float duration);
TweenHandle ColorTo(SpriteRenderer& sprite, Color color, float duration);
TweenHandle FadeTo(SpriteRenderer& sprite, float alpha, float duration);
TweenHandle FadeTo(FadeGroup& group, float alpha, float duration);
TweenHandle SizeTo(RectTransform& rect, Vec2 sizeDelta, float duration);
TweenHandle AnchoredMoveTo(RectTransform& rect, Vec2 anchoredPosition, float duration);
TweenHandle FillTo(UiImage& image, float amount, float duration);

}  // namespace eng
