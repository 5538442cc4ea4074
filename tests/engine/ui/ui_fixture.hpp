#pragma once
// A headless render scene with canvases, rectangle helpers and scripted pointer input.
#include "engine/render/input_queue.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"

namespace eng::test {

class UiScene : public RenderScene {
 public:
  UiCanvas* AddCanvas(int sortOrder = 0, const char* name = "Canvas") {
    UiCanvas* canvas = engine.CreateNode(name)->AddComponent<UiCanvas>();
    canvas->SetSortOrder(sortOrder);
    canvas->Layout(engine.Service<Screen>());
    return canvas;
  }
  // A child with a rectangle; `at` is the anchored position of its centre, anchors at the parent's centre.
  static Node* AddRect(Node& parent, const char* name, Vec2 at, Vec2 size) {
    Node* node = parent.CreateChild(name);
    RectTransform* rect = node->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return node;
  }
  // The same with a plain image of `color` that catches presses.
  static UiImage* AddImage(Node& parent, const char* name, Vec2 at, Vec2 size, Color color = Color::White()) {
    UiImage* image = AddRect(parent, name, at, size)->AddComponent<UiImage>();
    image->SetColor(color);
    return image;
  }

  InputQueue& Input() { return engine.Service<InputQueue>(); }
  InputSystem& System() { return engine.Service<InputSystem>(); }
  // The step the engine runs next.
  long long Next() const { return engine.Time().frameCount + 1; }
  void Tap(Vec2 at) {
    Input().ScheduleTap(Next(), at);
    engine.Steps(2);
  }
  void Drag(Vec2 from, Vec2 to, int moves) {
    const long long up = Input().ScheduleDrag(Next(), from, to, moves);
    engine.Steps(static_cast<int>(up - engine.Time().frameCount));
  }

  // Pixel of a screen point (reference units, y up) on the 720 x 1280 output.
  static Rgba AtScreen(const std::vector<std::uint8_t>& px, Vec2 p) {
    return At(px, static_cast<int>(p.x), 1279 - static_cast<int>(p.y));
  }

};

}  // namespace eng::test
