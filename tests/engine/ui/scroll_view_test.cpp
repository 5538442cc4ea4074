#include "engine/ui/scroll_view.hpp"

#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/rect_mask.hpp"
#include "ui_fixture.hpp"

namespace eng {
namespace {

using test::UiScene;

constexpr Vec2 kCentre{360, 640};

// A 400 x 400 viewport over a 400 x 2000 column hung from its top: the content's anchored y runs
// from 0 (top end shown) to 1600 (bottom end shown).
struct Column {
  explicit Column(UiScene& s, ScrollMovement movement = ScrollMovement::Elastic) {
    UiCanvas* canvas = s.AddCanvas();
    UiImage* back = UiScene::AddImage(canvas->GetNode(), "Viewport", {}, {400, 400});
    back->GetNode().AddComponent<RectMask>();
    view = back->GetNode().AddComponent<ScrollView>();
    content = back->GetNode().CreateChild("Content")->AddComponent<RectTransform>();
    content->SetAnchor({0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({400, 2000});
    content->SetAnchoredPosition({});
    view->SetContent(content);
    view->SetAxes(false, true);
    view->SetMovement(movement);
  }
  float Y() const { return content->AnchoredPosition().y; }
  // Steps until the view rests; returns false if it never does within `seconds`.
  bool Settle(UiScene& s, float seconds = 10) {
    for (int i = 0; i < static_cast<int>(seconds * 120); ++i) {
      if (view->IsResting()) return true;
      s.engine.Step();
    }
    return view->IsResting();
  }
  ScrollView* view;
  RectTransform* content;
};

TEST(ScrollView, InertiaCarriesAFlickOnThenComesToRest) {
  UiScene s;
  Column c(s);
  // 300 units up in 6 steps: a flick. The first move (50 units) is past the drag threshold.
  const long long up = s.Input().ScheduleDrag(s.Next(), kCentre + Vec2{0, -150}, kCentre + Vec2{0, 150}, 6);
  s.engine.Steps(static_cast<int>(up - 1 - s.engine.Time().frameCount));
  EXPECT_FLOAT_EQ(c.Y(), 250) << "the content follows the finger from where the drag began";
  EXPECT_GT(c.view->Velocity().y, 1000) << "fast enough to coast";
  s.engine.Step();
  const float released = c.Y();

  ASSERT_TRUE(c.Settle(s));
  const float rest = c.Y();
  EXPECT_GT(rest, released + 200) << "coasted on after the release";
  EXPECT_LE(rest, 1600 + 1e-3) << "and ended within the content";
  s.engine.Steps(60);
  EXPECT_EQ(c.Y(), rest) << "at rest it stays put";
}

TEST(ScrollView, ElasticEdgeStretchesThenSpringsBack) {
  UiScene s;
  Column c(s);
  // Pull the top end 200 units down, past the start, and hold.
  s.Input().ScheduleDown(s.Next(), kCentre);
  for (int i = 1; i <= 4; ++i) s.Input().ScheduleMove(s.Next() + i, kCentre - Vec2{0, 50.0f * i});
  s.engine.Steps(5);
  EXPECT_LT(c.Y(), -20) << "stretched past the edge";
  EXPECT_GT(c.Y(), -190) << "but less than the finger moved";
  s.Input().ScheduleUp(s.Next(), kCentre - Vec2{0, 200});
  s.engine.Step();
  ASSERT_TRUE(c.Settle(s, 2));
  EXPECT_NEAR(c.Y(), 0.0f, 1e-3) << "back on the top end";
}

TEST(ScrollView, ClampedNeverLeavesTheContent) {
  UiScene s;
  Column c(s, ScrollMovement::Clamped);
  s.Drag(kCentre + Vec2{0, -190}, kCentre + Vec2{0, 190}, 2);  // a hard flick toward the bottom end...
  s.Drag(kCentre + Vec2{0, -190}, kCentre + Vec2{0, 190}, 2);
  s.Drag(kCentre + Vec2{0, -190}, kCentre + Vec2{0, 190}, 2);
  for (int i = 0; i < 600; ++i) {
    s.engine.Step();
    ASSERT_GE(c.Y(), 0.0f);
    ASSERT_LE(c.Y(), 1600.0f);
  }
  EXPECT_TRUE(c.view->IsResting());
  s.Drag(kCentre, kCentre - Vec2{0, 3000}, 3);  // and hard the other way
  EXPECT_EQ(c.Y(), 0.0f);
}

TEST(ScrollView, NormalizedPositionAndScrollToStart) {
  UiScene s;
  Column c(s);
  std::vector<Vec2> notified;
  c.view->AddValueChangedListener([&](Vec2 n) { notified.push_back(n); });
  EXPECT_FLOAT_EQ(c.view->NormalizedPosition().y, 1.0f) << "the top end shown";
  c.view->SetNormalizedPosition({0, 0});
  EXPECT_FLOAT_EQ(c.Y(), 1600.0f);
  c.view->SetNormalizedPosition({0, 0.25f});
  EXPECT_FLOAT_EQ(c.Y(), 1200.0f);
  c.view->SetVelocity({0, 500});
  c.view->ScrollToStart();
  EXPECT_FLOAT_EQ(c.Y(), 0.0f);
  EXPECT_TRUE(c.view->IsResting());
  ASSERT_EQ(notified.size(), 3u);
  EXPECT_FLOAT_EQ(notified.back().y, 1.0f);
}

TEST(ScrollView, ButtonsInsideStillClick) {
  UiScene s;
  Column c(s);
  Node* cell = UiScene::AddRect(c.content->GetNode(), "Cell", {}, {100, 100});
  cell->AddComponent<UiImage>();
  auto* button = cell->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  // The cell hangs at the content's centre, 1000 below its top: bring it into view.
  c.view->SetNormalizedPosition({0, 0.5f});
  s.Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  s.Drag(kCentre, kCentre + Vec2{0, 100}, 4);
  EXPECT_EQ(clicks, 1) << "a drag scrolls instead";
}

}  // namespace
}  // namespace eng
