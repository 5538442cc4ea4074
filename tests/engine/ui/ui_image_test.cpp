/*
 * Draws images headlessly and compares single pixels with colours worked out from the layout.
 * Partial fills, textures that are cut or sliced, nested masks and nested fades are each set up in
 * a scene, rendered to a frame and sampled at offsets from the screen's centre. Pure red and green
 * on a black background make a wrong edge show as a wrong colour. The sample points sit a few
 * units to either side of an expected edge, so a change of sizes means working them out again.
 */
#include "engine/ui/ui_image.hpp"

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "ui_fixture.hpp"

namespace eng {
namespace {

using test::Rgba;
using test::UiScene;

// The middle of the 720 x 1280 output, where a rectangle with no offset under the canvas has its
// centre.
constexpr Vec2 kCentre{360, 640};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

TEST(UiImage, FillAmountShowsThePartThatIsFilled) {
  struct Case {
    const char* what;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> filled, empty;  // offsets from the image's centre (it is 200 x 200)
  };
  // Amounts are shares of the whole 200 units or of the full turn. The right quarter covers x
  // 50..100, so 60 is filled and 40 is not; the top 30% covers y 40..100, so 45 is filled and 30
  // is not. Three quarters clockwise from the right pass through bottom, left and top, which
  // leaves only the upper right empty.
  const Case cases[] = {
      {"left half",
       FillMethod::Horizontal,
       FillOrigin::Left,
       true,
       0.5f,
       {{-90, 0}, {-10, 90}},
       {{10, 0}, {90, -90}}},
      {"right quarter",
       FillMethod::Horizontal,
       FillOrigin::Right,
       true,
       0.25f,
       {{90, 0}, {60, -90}},
       {{40, 0}, {-90, 0}}},
      {"bottom half",
       FillMethod::Vertical,
       FillOrigin::Bottom,
       true,
       0.5f,
       {{0, -90}, {90, -10}},
       {{0, 10}, {-90, 90}}},
      {"top 30%", FillMethod::Vertical, FillOrigin::Top, true, 0.3f, {{0, 90}, {0, 45}}, {{0, 30}, {0, -90}}},
      {"clockwise quarter from the top",
       FillMethod::Radial360,
       FillOrigin::Top,
       true,
       0.25f,
       {{50, 50}, {10, 90}},
       {{-50, 50}, {50, -50}, {-50, -50}}},
      {"counter-clockwise quarter from the top",
       FillMethod::Radial360,
       FillOrigin::Top,
       false,
       0.25f,
       {{-50, 50}},
       {{50, 50}, {-50, -50}}},
      {"clockwise half from the bottom",
       FillMethod::Radial360,
       FillOrigin::Bottom,
       true,
       0.5f,
       {{-50, 10}, {-50, -10}, {-90, 90}},
       {{50, 0}, {90, -90}}},
      {"three quarters from the right",
       FillMethod::Radial360,
       FillOrigin::Right,
       true,
       0.75f,
       {{50, -50}, {-50, -50}, {-50, 50}},
       {{50, 50}}},
      {"empty", FillMethod::Horizontal, FillOrigin::Left, true, 0.0f, {}, {{-90, 0}, {0, 0}}},
      {"full circle",
       FillMethod::Radial360,
       FillOrigin::Left,
       false,
       1.0f,
       {{90, 90}, {-90, -90}, {0, 0}},
       {}},
  };
  for (const Case& c : cases) {
    // A new scene for each case keeps the previous case's image out of the frame.
    UiScene s;
    UiImage* image = UiScene::AddImage(s.AddCanvas()->GetNode(), "Bar", {}, {200, 200}, Color{1, 0, 0, 1});
    image->SetType(ImageType::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    const auto px = s.Frame();
    for (Vec2 p : c.filled)
      EXPECT_EQ(UiScene::AtScreen(px, kCentre + p), kRed) << c.what << " at " << p.x << "," << p.y;
    for (Vec2 p : c.empty)
      EXPECT_EQ(UiScene::AtScreen(px, kCentre + p), kBlack) << c.what << " at " << p.x << "," << p.y;
  }
}

// A w x h texture, `border` pixels of red around green.
void AddFramed(UiScene& s, const char* name, int w, int h, int border) {
  std::vector<std::uint8_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // With w and h 30 and a border of 10, only columns and rows 10 to 19 are green.
      const bool edge = x < border || y < border || x >= w - border || y >= h - border;
      px.insert(px.end(), {std::uint8_t(edge ? 255 : 0), std::uint8_t(edge ? 0 : 255), 0, 255});
    }
  s.engine.Service<TextureLibrary>().Add(name, w, h, px.data());
}

// The fill method and origin are left at their defaults, which the checks expect to be horizontal
// from the left.
TEST(UiImage, FilledTexturesAreCutNotSqueezed) {
  UiScene s;
  // Left half green, right half red.
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 64; ++x)
      px.insert(px.end(), {std::uint8_t(x < 32 ? 0 : 255), std::uint8_t(x < 32 ? 255 : 0), 0, 255});
  s.engine.Service<TextureLibrary>().Add("halves", 64, 4, px.data());
  UiImage* image = UiScene::AddImage(s.AddCanvas()->GetNode(), "Bar", {}, {200, 40});
  image->SetTexture("halves");
  image->SetType(ImageType::Filled);
  image->SetFillAmount(0.45f);
  const auto frame = s.Frame();
  // At 0.45 the fill covers 90 of the 200 units, x -100..-10. The point at -15 is 85 units in,
  // texture column 85 / 200 * 64 = 27, which is green. Had the whole picture been squeezed into
  // the filled part, it would be column 85 / 90 * 64 = 60, which is red.
  EXPECT_EQ(UiScene::AtScreen(frame, kCentre + Vec2{-15, 0}), kGreen) << "the picture's own left part";
  EXPECT_EQ(UiScene::AtScreen(frame, kCentre + Vec2{5, 0}), kBlack) << "not filled";
}

TEST(UiImage, SlicedKeepsBordersUnstretched) {
  UiScene s;
  AddFramed(s, "panel", 30, 30, 10);
  UiImage* image = UiScene::AddImage(s.AddCanvas()->GetNode(), "Panel", {}, {300, 100});
  image->SetTexture("panel");
  image->SetType(ImageType::Sliced);
  // One texture pixel of border becomes one unit on screen: the left border covers x -150..-140
  // and the top one y 40..50.
  image->SetBorder({10, 10, 10, 10});
  auto frame = s.Frame();
  EXPECT_EQ(UiScene::AtScreen(frame, kCentre + Vec2{-145, 0}), kRed) << "inside the left border";
  EXPECT_EQ(UiScene::AtScreen(frame, kCentre + Vec2{-135, 0}), kGreen) << "just past the 10 unit border";
  EXPECT_EQ(UiScene::AtScreen(frame, kCentre + Vec2{0, 45}), kRed) << "top border";
  EXPECT_EQ(UiScene::AtScreen(frame, kCentre + Vec2{0, 35}), kGreen);

  image->SetType(ImageType::Simple);  // stretched, the border is 100 units wide
  frame = s.Frame();
  EXPECT_EQ(UiScene::AtScreen(frame, kCentre + Vec2{-135, 0}), kRed);

  image->SetType(ImageType::Sliced);
  // Two borders of 10 do not fit into 12 units, so they come down to 6 each and leave no middle.
  // The image spans -6..6: (-4, -4) is border, and (-8, 0) must stay black, as borders kept at
  // full size would reach past the rectangle.
  image->Rect().SetSizeDelta({12, 12});  // smaller than the borders: they shrink together
  frame = s.Frame();
  EXPECT_EQ(UiScene::AtScreen(frame, kCentre + Vec2{-4, -4}), kRed);
  EXPECT_EQ(UiScene::AtScreen(frame, kCentre + Vec2{-8, 0}), kBlack);
}

TEST(UiImage, SlicedWithoutABorderOfItsOwnUsesThePicturesBorder) {
  UiScene s;
  AddFramed(s, "panel", 30, 30, 10);
  // The border is stored with the texture here, and the image sets none until later in the test.
  s.engine.Service<TextureLibrary>().SetBorder("panel", {10, 10, 10, 10});
  UiImage* image = UiScene::AddImage(s.AddCanvas()->GetNode(), "Panel", {}, {300, 100});
  image->SetTexture("panel");
  image->SetType(ImageType::Sliced);
  auto frame = s.Frame();
  EXPECT_EQ(UiScene::AtScreen(frame, kCentre + Vec2{-145, 0}), kRed) << "inside the picture's left border";
  EXPECT_EQ(UiScene::AtScreen(frame, kCentre + Vec2{-135, 0}), kGreen);

  // The second argument scales the border: 10 * 2 covers x -150..-130, so the point at -135, green
  // a moment ago, turns red.
  image->SetBorder({10, 10, 10, 10}, 2.0f);  // the image's own border wins: 20 units wide here
  frame = s.Frame();
  EXPECT_EQ(UiScene::AtScreen(frame, kCentre + Vec2{-135, 0}), kRed);
}

TEST(UiImage, MasksClipDrawingAndNest) {
  UiScene s;
  Node* outer = UiScene::AddRect(s.AddCanvas()->GetNode(), "Outer", {}, {200, 200});
  outer->AddComponent<RectMask>();
  // The outer mask spans -100..100 both ways, the inner one x 0..100 and y -50..50.
  Node* inner = UiScene::AddRect(*outer, "Inner", {50, 0}, {100, 100});
  inner->AddComponent<RectMask>();
  UiScene::AddImage(*inner, "InInner", {}, {600, 600}, Color{1, 0, 0, 1});
  // Left of the inner mask, far beyond the outer one.
  UiScene::AddImage(*outer, "AfterInner", {-300, 0}, {580, 600}, Color{0, 1, 0, 1});
  const auto px = s.Frame();
  EXPECT_EQ(UiScene::AtScreen(px, kCentre + Vec2{60, 0}), kRed) << "inside both masks";
  // Red is cut off at y 50 by the inner mask, and the green image ends at x -300 + 290 = -10, so
  // nothing reaches this point.
  EXPECT_EQ(UiScene::AtScreen(px, kCentre + Vec2{60, 70}), kBlack) << "inside the outer mask only";
  // The inner mask must be lifted once its own children are drawn, or this sibling would be
  // clipped to x 0..100 and vanish.
  EXPECT_EQ(UiScene::AtScreen(px, kCentre + Vec2{-60, 60}), kGreen) << "the sibling after the inner mask";
  EXPECT_EQ(UiScene::AtScreen(px, kCentre + Vec2{-60, 150}), kBlack) << "still clipped by the outer mask";
  EXPECT_EQ(UiScene::AtScreen(px, kCentre + Vec2{-150, 0}), kBlack);
}

TEST(UiImage, FadeGroupsAndInactiveNodesDim) {
  UiScene s;
  UiCanvas* canvas = s.AddCanvas();
  Node* group = UiScene::AddRect(canvas->GetNode(), "Group", {}, {400, 400});
  auto* fade = group->AddComponent<FadeGroup>();
  Node* inner = UiScene::AddRect(*group, "Inner", {}, {400, 400});
  auto* innerFade = inner->AddComponent<FadeGroup>();
  UiScene::AddImage(*inner, "Dot", {}, {50, 50}, Color{0, 1, 0, 1});
  fade->SetAlpha(0.5f);
  innerFade->SetAlpha(0.5f);
  // 0.5 * 0.5 * 255 is about 64. Without the outer group, 0.5 * 255 is about 128.
  EXPECT_NEAR(UiScene::AtScreen(s.Frame(), kCentre).g, 64, 2) << "nested groups multiply";
  fade->SetEnabled(false);
  EXPECT_NEAR(UiScene::AtScreen(s.Frame(), kCentre).g, 128, 2) << "a disabled group does not fade";
  inner->SetActive(false);
  EXPECT_EQ(UiScene::AtScreen(s.Frame(), kCentre), kBlack);
  // Shown again before the canvas is disabled, so that the black pixel at the end comes from the
  // canvas and not from the hidden node.
  inner->SetActive(true);
  s.engine.CreateNode("Camera")->AddComponent<Camera>();  // a camera must not draw a disabled canvas's tree
  canvas->SetEnabled(false);
  EXPECT_EQ(UiScene::AtScreen(s.Frame(), kCentre), kBlack);
}

}  // namespace
}  // namespace eng
