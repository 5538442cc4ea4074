// A tap-or-drag item in a scroll view, pressed and dragged through the input queue.
#include "ui/widgets/interactive_ui.hpp"

#include <gtest/gtest.h>

#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "player/global.hpp"

namespace {

// Puts one item in the middle of a sideways scroll view and counts its callbacks, so each test can
// tell a press from a finger that merely came up.
class InteractiveItem : public ::testing::Test, public eng::test::UiScene {
 protected:
  InteractiveItem() {
    eng::Node& canvas = AddCanvas()->GetNode();
    eng::Node* viewport = AddRect(canvas, "Viewport", {}, {720.0f, 400.0f});
    scroll = viewport->AddComponent<eng::ScrollView>();
    scroll->SetAxes(true, false);
    // With no limits and no inertia the content stays where the drag left it, so ContentX read
    // after the release shows only what the drag did.
    scroll->SetMovement(eng::ScrollMovement::Unrestricted);
    scroll->SetInertia(false);
    eng::Node* content = AddRect(*viewport, "Content", {}, {2000.0f, 400.0f});
    scroll->SetContent(content->GetComponent<eng::RectTransform>());
    item = AddImage(*content, "Item", {}, {200.0f, 200.0f})->GetNode().AddComponent<InteractiveUI>();
    item->draggableRoot = scroll;
    item->onPress = [this] { ++presses; };
    item->onFingerUp = [this] { ++ups; };
    engine.Step();
  }
  float ContentX() const { return scroll->Content()->AnchoredPosition().x; }

  eng::ScrollView* scroll = nullptr;
  InteractiveUI* item = nullptr;
  int presses = 0;
  int ups = 0;
  const eng::Vec2 centre{360.0f, 640.0f};
};

TEST_F(InteractiveItem, ATapPresses) {
  Tap(centre);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(ups, 1);
}

// Twenty points is enough to mark the item as dragged and cancel the press, but short of the 30 at
// which it lets go. Until then the scroll view gets nothing and the content stays at 0.
TEST_F(InteractiveItem, DraggedTwentyPointsSidewaysItNeitherPressesNorScrolls) {
  Drag(centre, centre + eng::Vec2{20.0f, 0.0f}, 6);
  EXPECT_EQ(presses, 0);
  EXPECT_TRUE(item->isDragged);
  EXPECT_FALSE(item->currentDragFinished);
  EXPECT_FLOAT_EQ(ContentX(), 0.0f);
}

TEST_F(InteractiveItem, DraggedFortyPointsItLetsGoOnceAndTheViewScrolls) {
  Drag(centre, centre + eng::Vec2{40.0f, 0.0f}, 8);
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(ups, 1) << "once, when the drag passed 30 points, not again at the release";
  EXPECT_TRUE(item->currentDragFinished);
  EXPECT_GT(ContentX(), 0.0f) << "the scroll view took the drag";
}

TEST_F(InteractiveItem, AOneTimeItemPressesOnceAndABlockingLayerStopsIt) {
  item->isOneTimeInteractable = true;
  Tap(centre);
  Tap(centre);
  EXPECT_EQ(presses, 1);
  // Clearing the flag makes the one-time item ready to press again, so only the blocking layer can
  // explain the next tap being refused.
  item->IsTapped = false;
  Global::BlockingLayer = 5;
  Tap(centre);
  EXPECT_EQ(presses, 1) << "another layer blocks it";
  item->GetNode().SetLayer(5);
  Tap(centre);
  // This value is shared beyond the fixture, so it goes back to 0 before the last check, or later
  // taps on other layers would stay blocked.
  Global::BlockingLayer = 0;
  EXPECT_EQ(presses, 2) << "its own layer does not";
}

}  // namespace
