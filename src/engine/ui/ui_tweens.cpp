/*
 * Starts tweens that change one property of a component over time. Each function hands TweenTo the
 * component, a getter, a setter, the end value and the duration, and returns the handle for
 * further settings. The lambdas hold a copied pointer, so they stay usable after the call for as
 * long as the component lives.
 */
#include "engine/ui/ui_tweens.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"

namespace eng {

TweenHandle ColorTo(Graphic& graphic, Color color, float duration) {
  Graphic* g = &graphic;
  return TweenTo<Color>(
      g, [g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, color, duration);
}

TweenHandle FadeTo(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return TweenTo<float>(
      g, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

TweenHandle ColorTo(SpriteRenderer& sprite, Color color, float duration) {
  SpriteRenderer* s = &sprite;
  return TweenTo<Color>(
      s, [s] { return s->GetColor(); }, [s](Color c) { s->SetColor(c); }, color, duration);
}

TweenHandle FadeTo(SpriteRenderer& sprite, float alpha, float duration) {
  SpriteRenderer* s = &sprite;
  return TweenTo<float>(
      s, [s] { return s->Alpha(); }, [s](float a) { s->SetAlpha(a); }, alpha, duration);
}

// DrawTree multiplies this alpha into everything below the group, so the children's own alphas
// stay as they are; at 0 the subtree is skipped.
TweenHandle FadeTo(FadeGroup& group, float alpha, float duration) {
  FadeGroup* g = &group;
  return TweenTo<float>(
      g, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

TweenHandle SizeTo(RectTransform& rect, Vec2 sizeDelta, float duration) {
  RectTransform* r = &rect;
  return TweenTo<Vec2>(
      r, [r] { return r->SizeDelta(); }, [r](Vec2 s) { r->SetSizeDelta(s); }, sizeDelta, duration);
}

TweenHandle AnchoredMoveTo(RectTransform& rect, Vec2 anchoredPosition, float duration) {
  RectTransform* r = &rect;
  return TweenTo<Vec2>(
      r, [r] { return r->AnchoredPosition(); }, [r](Vec2 p) { r->SetAnchoredPosition(p); }, anchoredPosition,
      duration);
}

// SetFillAmount clamps to 0..1, so an ease that overshoots to 1.1 still shows a full image.
TweenHandle FillTo(UiImage& image, float amount, float duration) {
  UiImage* i = &image;
  return TweenTo<float>(
      i, [i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); }, amount, duration);
}

}  // namespace eng
