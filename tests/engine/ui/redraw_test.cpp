// A still screen costs nothing: once it settles, the scene renderer draws no frame until something
// on screen changes. Nothing here tells it: it sees the change in what the scene would draw.
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "ui_fixture.hpp"

namespace eng {
namespace {

using test::Rgba;
using test::UiScene;

constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Rgba kBlueRgba{0, 0, 255, 255};

// Steps `steps` times, looking at the frame after each; returns how many frames were drawn.
int StepAndCountFrames(UiScene& s, int steps) {
  int drawn = 0;
  for (int i = 0; i < steps; ++i) {
    s.engine.Step();
    drawn += s.scene.RenderChanges() ? 1 : 0;
  }
  return drawn;
}

// What RenderChanges left on the output, and what drawing the same frame whole gives.
void ExpectSameAsWholeFrame(UiScene& s) {
  std::vector<std::uint8_t> partial;
  ASSERT_TRUE(s.renderer.ReadPixels(partial));
  EXPECT_TRUE(partial == s.Frame()) << "drawing only the change left other pixels than a whole frame";
}

TEST(Redraw, AStillSceneDrawsNoFrameUntilATweenOrAPressWakesIt) {
  UiScene s;
  s.AddCamera();
  UiCanvas* canvas = s.AddCanvas();
  UiImage* panel = UiScene::AddImage(canvas->GetNode(), "Panel", {0, 200}, {200, 100}, kBlue);
  UiImage* key = UiScene::AddImage(canvas->GetNode(), "Key", {0, -300}, {200, 100});
  key->GetNode().AddComponent<Button>();

  EXPECT_TRUE(s.scene.RenderChanges()) << "the first frame is drawn";
  EXPECT_EQ(StepAndCountFrames(s, 30), 0) << "a still scene drew frames";

  // A tween draws a frame for every step it moves the panel, then the scene is still again.
  auto* rect = panel->GetNode().GetComponent<RectTransform>();
  AnchoredMoveTo(*rect, {200, 200}, 0.1f);
  EXPECT_EQ(StepAndCountFrames(s, 12), 12);
  ExpectSameAsWholeFrame(s);
  EXPECT_EQ(StepAndCountFrames(s, 30), 0);
  std::vector<std::uint8_t> px;
  ASSERT_TRUE(s.renderer.ReadPixels(px));
  EXPECT_EQ(UiScene::AtScreen(px, {560, 840}), kBlueRgba) << "the panel is not shown where the tween left it";
  EXPECT_NE(UiScene::AtScreen(px, {300, 840}), kBlueRgba) << "the panel is still shown where it was";

  // A press shrinks the key while held: one frame on the press, one on the release.
  const Vec2 onKey{360, 340};
  s.Input().ScheduleDown(s.Next(), onKey);
  const int pressFrames = StepAndCountFrames(s, 20);
  EXPECT_GE(pressFrames, 1) << "the press was not drawn";
  ExpectSameAsWholeFrame(s);
  EXPECT_EQ(StepAndCountFrames(s, 20), 0) << "a held key drew frames";
  s.Input().ScheduleUp(s.Next(), onKey);
  EXPECT_GE(StepAndCountFrames(s, 20), 1) << "the release was not drawn";
  ExpectSameAsWholeFrame(s);
  EXPECT_EQ(StepAndCountFrames(s, 30), 0);

  // Input that changes nothing on screen draws nothing.
  s.Input().ScheduleMove(s.Next(), {100, 100});
  EXPECT_EQ(StepAndCountFrames(s, 5), 0);
}

}  // namespace
}  // namespace eng
