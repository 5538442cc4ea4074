/*
 * Runs the tween helpers for images, labels, sprites, fade groups and rectangles on the engine's
 * fixed steps and reads the values back from the components, not from pixels. The first test
 * checks the half-way and end values, the second that a tween can be killed through its component
 * and does not outlive it.
 */
#include "engine/ui/ui_tweens.hpp"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/label.hpp"
#include "ui_fixture.hpp"

namespace eng {
namespace {

using test::UiScene;

TEST(UiTweens, EachPropertyRunsToItsEndValue) {
  UiScene s;
  Node& canvas = s.AddCanvas()->GetNode();
  UiImage* image = UiScene::AddImage(canvas, "Bar", {}, {100, 20});
  image->SetType(ImageType::Filled);
  image->SetFillAmount(0.0f);
  auto* label = UiScene::AddRect(canvas, "Text", {}, {100, 20})->AddComponent<Label>();
  auto* group = canvas.AddComponent<FadeGroup>();
  auto* sprite = s.engine.CreateNode("Sprite")->AddComponent<SpriteRenderer>();
  RectTransform& rect = image->Rect();

  // Linear, 0.5 s: half way after 30 steps, at the end after 60.
  const float d = 0.5f;
  // Linear easing makes the half-way values plain averages: fill 0 to 0.8 gives 0.4, and sprite
  // alpha 1 to 0.5 gives 0.75.
  FillTo(*image, 0.8f, d).SetEase(Ease::Linear);
  ColorTo(*label, Color{0, 0, 0, 1}, d).SetEase(Ease::Linear);
  FadeTo(*group, 0.0f, d).SetEase(Ease::Linear);
  FadeTo(*sprite, 0.5f, d).SetEase(Ease::Linear);
  SizeTo(rect, {100, 100}, d).SetRelative().SetEase(Ease::Linear);  // grows by (100, 100)
  // Runs beside the size tween on the same rectangle; the two must not overwrite each other's
  // property.
  AnchoredMoveTo(rect, {0, 50}, d).SetEase(Ease::Linear);

  s.engine.Steps(30);
  EXPECT_NEAR(image->FillAmount(), 0.4f, 1e-3);
  EXPECT_NEAR(label->GetColor().r, 0.5f, 1e-3);
  EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3);
  EXPECT_NEAR(sprite->Alpha(), 0.75f, 1e-3);
  EXPECT_NEAR(rect.SizeDelta().x, 150.0f, 1e-2);
  EXPECT_NEAR(rect.AnchoredPosition().y, 25.0f, 1e-2);

  // The end values are compared far more tightly than the middle ones: a tween must land on its
  // target, not stop a rounding error short. The relative size ends at (100, 20) + (100, 100).
  s.engine.Steps(30);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.8f);
  EXPECT_EQ(label->GetColor(), (Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(sprite->Alpha(), 0.5f);
  EXPECT_EQ(rect.SizeDelta(), Vec2(200, 120));
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(0, 50));
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST(UiTweens, BoundToTheirComponent) {
  UiScene s;
  UiImage* image = UiScene::AddImage(s.AddCanvas()->GetNode(), "Star", {}, {50, 50});
  FadeTo(*image, 0.0f, 1.0f);
  ColorTo(*image, Color{1, 0, 0, 1}, 1.0f);
  EXPECT_TRUE(Tweens().IsTweening(*image));
  // The return value is the number of tweens stopped, here the fade and the colour change.
  EXPECT_EQ(KillTweens(*image), 2);
  s.engine.Steps(10);
  EXPECT_EQ(image->GetColor(), Color::White()) << "killed before they ran";

  FadeTo(*image, 0.0f, 1.0f);
  image->GetNode().Destroy();
  // One second is 120 steps, so this runs past the tween's full length with its image gone.
  s.engine.Steps(130);  // the tween outlives nothing it touches
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace eng
