/*
 * Drives the input system from queued pointer and key events to the callbacks of listeners and
 * buttons. Each test builds a small canvas scene, schedules events for coming steps or pushes them
 * directly, steps the engine, and then checks what was heard. Most tests compare a recorded list
 * of events, so the order of delivery is checked along with the targets. Positions are offsets
 * from the centre point, where a rect placed at offset zero lies.
 */
#include "engine/ui/input_system.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "ui_fixture.hpp"

namespace eng {
namespace {

using test::UiScene;

constexpr Vec2 kCentre{360, 640};

// Records every event a node's listener gets, as "name:kind".
struct Recorder {
  // Shared by the nodes this recorder listens to, so the order of events between different nodes
  // shows as well.
  std::vector<std::string> events;
  // The callbacks keep a pointer to this recorder, so it must neither move nor go away while the
  // node can still get events. The name is copied into each of them.
  PointerListener* Listen(Node& node) {
    auto* listener = node.AddComponent<PointerListener>();
    const std::string name = node.Name();
    listener->onDown = [this, name](const PointerEvent&) { events.push_back(name + ":down"); };
    listener->onUp = [this, name](const PointerEvent&) { events.push_back(name + ":up"); };
    listener->onClick = [this, name](const PointerEvent&) { events.push_back(name + ":click"); };
    listener->onEnter = [this, name](const PointerEvent&) { events.push_back(name + ":enter"); };
    listener->onExit = [this, name](const PointerEvent&) { events.push_back(name + ":exit"); };
    listener->onBeginDrag = [this, name](const PointerEvent&) { events.push_back(name + ":begin"); };
    listener->onDrag = [this, name](const PointerEvent&) { events.push_back(name + ":drag"); };
    listener->onEndDrag = [this, name](const PointerEvent&) { events.push_back(name + ":end"); };
    return listener;
  }
};

using Events = std::vector<std::string>;

TEST(InputSystem, PressesReachTheTopmostTarget) {
  UiScene s;
  UiCanvas* low = s.AddCanvas(0, "Low");
  UiCanvas* high = s.AddCanvas(5, "High");
  Recorder r;
  r.Listen(UiScene::AddImage(low->GetNode(), "Back", {}, {300, 300})->GetNode());
  r.Listen(
      UiScene::AddImage(low->GetNode(), "Front", {100, 0}, {100, 100})->GetNode());  // later sibling: on top
  r.Listen(UiScene::AddImage(high->GetNode(), "Popup", {-100, 0}, {100, 100})->GetNode());
  UiImage* decor = UiScene::AddImage(high->GetNode(), "Decor", {-100, 100}, {100, 100});
  // Decor lies on the higher canvas and would otherwise catch the press at (-100, 120), which has
  // to reach Back.
  decor->SetRaycastTarget(false);

  struct Case {
    Vec2 at;
    Events expected;
  };
  // Back spans 150 units each way, so it also lies under Front and Popup. At (-100, 0) both Back
  // and Popup are hit, and Popup wins through its canvas's higher sort order, although Back has a
  // listener too. The last point is outside every image and must produce no events.
  const Case cases[] = {
      {kCentre, {"Back:enter", "Back:down", "Back:up", "Back:click", "Back:exit"}},
      {kCentre + Vec2{100, 0}, {"Front:enter", "Front:down", "Front:up", "Front:click", "Front:exit"}},
      {kCentre + Vec2{-100, 0}, {"Popup:enter", "Popup:down", "Popup:up", "Popup:click", "Popup:exit"}},
      {kCentre + Vec2{-100, 120},
       {"Back:enter", "Back:down", "Back:up", "Back:click", "Back:exit"}},  // through decor
      {kCentre + Vec2{0, 400}, {}},
  };
  for (const Case& c : cases) {
    r.events.clear();
    s.Tap(c.at);
    EXPECT_EQ(r.events, c.expected) << c.at.x << "," << c.at.y;
  }

  // The hits are listed from the topmost down. Decor starts 50 units above the centre, so it plays
  // no part at this point.
  const std::vector<Node*> all = s.System().RaycastAll(s.engine, kCentre + Vec2{-100, 0});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->Name(), "Popup");
  EXPECT_EQ(all[1]->Name(), "Back");

  high->SetSortOrder(-1);  // now under the low canvas
  EXPECT_EQ(s.System().RaycastAll(s.engine, kCentre + Vec2{-100, 0}).front()->Name(), "Back");
  // With the low canvas out, only Popup is left at this point.
  low->SetEnabled(false);  // a disabled canvas catches nothing
  EXPECT_EQ(s.System().RaycastAll(s.engine, kCentre + Vec2{-100, 0}).size(), 1u);
}

TEST(InputSystem, DragBeyondTheThresholdIsNotAClick) {
  UiScene s;
  UiCanvas* canvas = s.AddCanvas();
  Recorder r;
  r.Listen(UiScene::AddImage(canvas->GetNode(), "Pad", {}, {400, 400})->GetNode());
  s.System().SetDragThreshold(10);

  // Four moves of 2 units each, 8 in all against a threshold of 10.
  s.Drag(kCentre, kCentre + Vec2{8, 0}, 4);  // within the threshold: still a tap
  EXPECT_EQ(r.events, (Events{"Pad:enter", "Pad:down", "Pad:up", "Pad:click", "Pad:exit"}));

  r.events.clear();
  s.Drag(kCentre, kCentre + Vec2{0, 40}, 4);  // 10, 20, 30, 40: crosses at the second move
  // A move of exactly 10 does not start the drag; the one to 20 does, and it delivers both begin
  // and the first drag. The moves to 30 and 40 add the other two. The release sends up before end,
  // and no click.
  EXPECT_EQ(r.events, (Events{"Pad:enter", "Pad:down", "Pad:begin", "Pad:drag", "Pad:drag", "Pad:drag",
                              "Pad:up", "Pad:end", "Pad:exit"}));

  r.events.clear();
  // The pad reaches 200 units to the side, so the first move, to 150, is still inside and the
  // second, to 300, is outside. The exit comes before that move's drag, and none follows the
  // release since the pointer has already left.
  s.Drag(kCentre, kCentre + Vec2{300, 0}, 2);  // out of the pad: it exits, and up still goes to it
  EXPECT_EQ(r.events, (Events{"Pad:enter", "Pad:down", "Pad:begin", "Pad:drag", "Pad:exit", "Pad:drag",
                              "Pad:up", "Pad:end"}));
}

TEST(InputSystem, ButtonInAScrollAreaLetsTheDragGo) {
  UiScene s;
  UiCanvas* canvas = s.AddCanvas();
  Node& area = UiScene::AddImage(canvas->GetNode(), "Area", {}, {600, 600})->GetNode();
  // Only the drag callback is set, on the button's parent: taps still belong to the button, while
  // a drag passes up to the area.
  auto* dragOnly = area.AddComponent<PointerListener>();  // stands in for a scroll view
  int drags = 0;
  dragOnly->onDrag = [&](const PointerEvent&) { ++drags; };
  Node& item = UiScene::AddImage(area, "Item", {}, {100, 100})->GetNode();
  auto* button = item.AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  bool released = false;
  button->OnUp([&] { released = true; });

  s.Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(item.LocalScale(), Vec2(1, 1)) << "pressed feedback undone";

  s.Input().ScheduleDown(s.Next(), kCentre);
  s.engine.Step();
  EXPECT_TRUE(button->IsHeld());
  EXPECT_LT(item.LocalScale().x, 1.0f) << "held down: shrunk";
  // Far enough to begin a drag. It is stepped separately from the release so that the button's
  // state can be checked in between.
  s.Input().ScheduleMove(s.Next(), kCentre + Vec2{0, 50});
  s.engine.Step();
  EXPECT_FALSE(button->IsHeld()) << "the drag went to the area, so the button was let go";
  // The up callback has run although the pointer is still down, because losing the drag lets the
  // button go.
  EXPECT_TRUE(released);
  // Released over the item again, where a check of the release position alone would count a click.
  s.Input().ScheduleUp(s.Next(), kCentre);
  s.engine.Step();
  EXPECT_EQ(clicks, 1) << "a drag back over the button is still no click";
  // One move gives one drag; the release adds none.
  EXPECT_EQ(drags, 1);
}

TEST(InputSystem, FadeGroupsDecideWhatCatchesPresses) {
  UiScene s;
  UiCanvas* canvas = s.AddCanvas();
  Recorder r;
  // Made before the panel, so as the earlier sibling it lies beneath it.
  r.Listen(UiScene::AddImage(canvas->GetNode(), "Under", {}, {500, 500})->GetNode());
  Node& panel = *UiScene::AddRect(canvas->GetNode(), "Panel", {}, {300, 300});
  FadeGroup* group = panel.AddComponent<FadeGroup>();
  Node& okNode = UiScene::AddImage(panel, "Ok", {}, {200, 100})->GetNode();
  auto* ok = okNode.AddComponent<Button>();
  int presses = 0;
  ok->AddListener([&] { ++presses; });

  struct Case {
    bool blocks, interactable;
    int presses;
    bool underGetsIt;
  };
  // The second and third rows both leave the button silent, so the count of presses cannot tell
  // them apart; what Under hears does.
  const Case cases[] = {
      {true, true, 1, false},   // a live popup: its button works
      {true, false, 0, false},  // interactable off: the press stops on the button, which does nothing
      {false, true, 0, true},   // not blocking: presses fall through to what lies beneath
  };
  for (const Case& c : cases) {
    // Both settings are written for every row, so no row depends on the one before it.
    group->SetBlocksRaycasts(c.blocks);
    group->SetInteractable(c.interactable);
    presses = 0;
    r.events.clear();
    s.Tap(kCentre);
    EXPECT_EQ(presses, c.presses) << c.blocks << c.interactable;
    EXPECT_EQ(!r.events.empty(), c.underGetsIt) << c.blocks << c.interactable;
  }
}

TEST(InputSystem, MasksClipPresses) {
  UiScene s;
  UiCanvas* canvas = s.AddCanvas();
  Node& viewport = *UiScene::AddRect(canvas->GetNode(), "Viewport", {}, {200, 200});
  viewport.AddComponent<RectMask>();
  UiScene::AddImage(viewport, "Long", {0, 0}, {200, 1000});
  // The image reaches 500 units up and down but the viewport only 100, so 90 is inside both and
  // 300 is inside the image alone. The single hit is the image: the viewport is a plain rect and
  // adds none.
  EXPECT_EQ(s.System().RaycastAll(s.engine, kCentre + Vec2{0, 90}).size(), 1u);
  EXPECT_TRUE(s.System().RaycastAll(s.engine, kCentre + Vec2{0, 300}).empty()) << "outside the viewport";
}

TEST(InputSystem, MouseHoversAndFingersComeAndGo) {
  UiScene s;
  UiCanvas* canvas = s.AddCanvas();
  Recorder r;
  r.Listen(UiScene::AddImage(canvas->GetNode(), "A", {-100, 0}, {100, 100})->GetNode());
  r.Listen(UiScene::AddImage(canvas->GetNode(), "B", {100, 0}, {100, 100})->GetNode());
  const int mouse = InputQueue::kMouse;
  // No step runs between these calls, so the offsets from the next step place one event in each of
  // six steps.
  s.Input().ScheduleMove(s.Next(), kCentre + Vec2{-100, 0}, mouse);
  s.Input().ScheduleMove(s.Next() + 1, kCentre + Vec2{100, 0}, mouse);
  s.Input().ScheduleDown(s.Next() + 2, kCentre + Vec2{100, 0}, mouse);
  s.Input().ScheduleUp(s.Next() + 3, kCentre + Vec2{100, 0}, mouse);
  // Unlike a finger, the mouse still hovers over B after its release, so B gets its exit only when
  // this move leaves it.
  s.Input().ScheduleMove(s.Next() + 4, kCentre + Vec2{0, 300}, mouse);
  s.Input().ScheduleMove(s.Next() + 5, kCentre, 3);  // a finger that is not down does nothing
  s.engine.Steps(6);
  EXPECT_EQ(r.events, (Events{"A:enter", "A:exit", "B:enter", "B:down", "B:up", "B:click", "B:exit"}));

  // Events pushed by the window take the same path as scheduled ones.
  r.events.clear();
  // Press and release are both queued before a single step, which must handle them in order and
  // deliver the whole tap.
  s.Input().Push({InputKind::PointerDown, 4, kCentre + Vec2{-100, 0}, {}});
  s.Input().Push({InputKind::PointerUp, 4, kCentre + Vec2{-100, 0}, {}});
  s.engine.Step();
  EXPECT_EQ(r.events, (Events{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST(InputSystem, BackKeyFlagLastsOneStep) {
  UiScene s;
  s.AddCanvas();
  // Two steps ahead, so the loop sees the flag off before the press as well as after it. A flag
  // that stayed on would add later frames to the list.
  const long long at = s.Next() + 2;
  s.Input().ScheduleBack(at);
  std::vector<long long> seen;
  for (int i = 0; i < 6; ++i) {
    s.engine.Step();
    if (s.System().BackPressed()) seen.push_back(s.engine.Time().frameCount);
  }
  EXPECT_EQ(seen, std::vector<long long>{at});
}

TEST(InputSystem, DestroyedTargetsAreForgotten) {
  UiScene s;
  UiCanvas* canvas = s.AddCanvas();
  UiImage* image = UiScene::AddImage(canvas->GetNode(), "Gone", {}, {100, 100});
  int ups = 0;
  image->GetNode().AddComponent<PointerListener>()->onUp = [&](const PointerEvent&) { ++ups; };
  s.Input().ScheduleDown(s.Next(), kCentre);
  s.engine.Step();
  // Destroyed while still pressed, with a step run before the release so that the node is gone by
  // then.
  image->GetNode().Destroy();
  s.engine.Step();
  s.Input().ScheduleUp(s.Next(), kCentre);
  s.engine.Step();  // must not reach the destroyed listener
  EXPECT_EQ(ups, 0);
  // The release still ends the press, even with no target left to receive it.
  EXPECT_FALSE(s.System().IsDown(0));
}

}  // namespace
}  // namespace eng
