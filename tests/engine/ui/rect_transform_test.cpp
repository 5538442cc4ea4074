/*
 * Checks how a rectangle's anchors, pivot, anchored position and size delta turn into a node
 * position and a local rectangle, and how that result stays right when something changes. A table
 * of single layouts comes first, then a parent, child and grandchild chain that is resized and
 * moved by hand, then the canvas rectangle on a wide output. Positions are relative to the
 * parent's pivot with y up, so the expected numbers can be worked out by hand from the parent's
 * edges.
 */
#include "engine/ui/rect_transform.hpp"

#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace eng {
namespace {

// Both axes must agree within 0.001. A mismatch does not stop the test, so a bad case reports its
// other wrong values too.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

TEST(RectTransform, AnchoredLayoutInTheParent) {
  // Parent: 400 x 200, pivot at its centre, so its rectangle is (-200, -100) .. (200, 100).
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vec2 position;          // expected local position of the node
    Vec2 rectMin, rectMax;  // expected local rectangle
  };
  // The position is the anchor point in the parent plus the anchored offset: for the bottom-right
  // case, (200, -100) + (-60, 30) = (140, -70). Where the anchors span the parent, the size delta
  // is added to the span: 400 - 20 by 200 - 40 gives 380 x 160, which a centred pivot splits into
  // -190..190 and -80..80.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {-50, -25}, {50, 25}},
      {"top-left corner, pivot top-left",
       {0, 1},
       {0, 1},
       {0, 1},
       {10, -20},
       {100, 50},
       {-190, 80},
       {0, -50},
       {100, 0}},
      {"bottom-right, pivot centre",
       {1, 0},
       {1, 0},
       {0.5f, 0.5f},
       {-60, 30},
       {100, 50},
       {140, -70},
       {-50, -25},
       {50, 25}},
      {"stretched with insets",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -40},
       {0, 0},
       {-190, -80},
       {190, 80}},
      {"stretched across, fixed height at the top",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 0},
       {0, 60},
       {0, 100},
       {-200, -60},
       {200, 0}},
      {"pivot bottom-left at the centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {5, 5},
       {40, 40},
       {5, 5},
       {0, 0},
       {40, 40}},
  };
  for (const Case& c : cases) {
    Engine engine;
    Node* parent = engine.CreateNode("Parent");
    parent->AddComponent<RectTransform>()->SetSizeDelta({400, 200});
    RectTransform* rect = parent->CreateChild("Child")->AddComponent<RectTransform>();
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetSizeDelta(c.sizeDelta);
    rect->SetAnchoredPosition(c.anchored);
    ExpectNear(rect->GetNode().LocalPosition(), c.position, c.what);
    ExpectNear(rect->LocalRect().min, c.rectMin, c.what);
    ExpectNear(rect->LocalRect().max, c.rectMax, c.what);
    // Reading the anchored position back must undo the layout, whatever the anchors and pivot.
    ExpectNear(rect->AnchoredPosition(), c.anchored, c.what);
  }
}

TEST(RectTransform, FollowsTheParentAndAgreesWithTheNode) {
  Engine engine;
  Node* parent = engine.CreateNode("Parent");
  RectTransform* outer = parent->AddComponent<RectTransform>();
  outer->SetSizeDelta({400, 200});
  RectTransform* bar = parent->CreateChild("Bar")->AddComponent<RectTransform>();
  bar->SetAnchors({0, 1}, {1, 1});
  bar->SetPivot({0.5f, 1});
  bar->SetSizeDelta({-20, 30});
  RectTransform* icon = bar->GetNode().CreateChild("Icon")->AddComponent<RectTransform>();
  // The bar's pivot is on its top edge, so its rectangle runs from y -30 to 0 and the middle of
  // its right end is at y -15.
  icon->SetAnchor({1, 0.5f});
  icon->SetSize({10, 10});

  outer->SetSizeDelta({600, 300});  // grandchildren follow
  EXPECT_FLOAT_EQ(bar->Size().x, 580);
  ExpectNear(bar->GetNode().LocalPosition(), {0, 150}, "bar stays at the top");
  ExpectNear(icon->GetNode().LocalPosition(), {290, -15}, "icon stays at the bar's right end");

  // Moving the node (as a position tween does) moves the anchored position with it...
  icon->GetNode().SetLocalPosition({250, -15});
  // The bar's right end is at x 290, so a node at 250 is 40 to the left of its anchor.
  ExpectNear(icon->AnchoredPosition(), {-40, 0}, "anchored position read from the node");
  // ...and survives the next layout.
  outer->SetSizeDelta({800, 300});
  // The bar is now 800 - 20 = 780 wide, its right end at 390, and 390 - 40 = 350.
  ExpectNear(icon->GetNode().LocalPosition(), {350, -15}, "relative to the new right end");

  // The first pair is left and bottom, the second right and top. The bar then spans x -390..370
  // and y -130..110, whose centre is (-10, -10); expecting the node there means Stretch also
  // replaces the top-edge pivot set earlier.
  bar->Stretch({10, 20}, {30, 40});  // insets from the parent's edges
  ExpectNear(bar->LocalRect().Size(), {760, 240}, "stretched size");
  ExpectNear(bar->GetNode().LocalPosition(), {-10, -10}, "stretched centre");
}

TEST(RectTransform, CanvasRectangleIsTheScreen) {
  test::UiScene s;
  UiCanvas* reference = s.AddCanvas();
  UiCanvas* fitted = s.AddCanvas();
  fitted->SetFit(CanvasFit::Screen);
  Screen wide(1440, 1280);  // twice as wide as tall: the output shows 1440 x 1280 units
  reference->Layout(wide);
  fitted->Layout(wide);
  ExpectNear(reference->Rect().Size(), {720, 1280}, "reference");
  ExpectNear(fitted->Rect().Size(), {1440, 1280}, "fitted to the screen");

  RectTransform* corner =
      test::UiScene::AddRect(fitted->GetNode(), "Corner", {}, {20, 20})->GetComponent<RectTransform>();
  // With anchor and pivot both on the corner and no offset, the node's own origin is the canvas
  // corner, so its local (0, 0) can be compared with a screen point.
  corner->SetAnchor({1, 1});
  corner->SetPivot({1, 1});
  corner->SetAnchoredPosition({});
  // Screen points keep counting from the left of the 720 wide reference area, whose middle is 360.
  // Half of the 1440 units lies to the right of it, so the edge is at 1080.
  ExpectNear(UiCanvas::LocalToScreen(corner->GetNode(), {}), {360 + 720, 1280},
             "top right of the wide output");
  ExpectNear(UiCanvas::ScreenToLocal(corner->GetNode(), {1080, 1280}), {}, "and back");
}

}  // namespace
}  // namespace eng
