#pragma once
// A headless engine with canvases, rectangle helpers, scripted pointer input and pixel read-back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/input_queue.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/texture_library.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"

namespace eng::test {

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};
inline void PrintTo(const Rgba& c, std::ostream* os) {
  *os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

class UiScene {
 public:
  UiScene() : scene(engine, renderer) {}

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

  std::vector<std::uint8_t> Frame() {
    scene.Render();
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(renderer.ReadPixels(px));
    return px;
  }
  static Rgba At(const std::vector<std::uint8_t>& px, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 720 + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
  }
  // Pixel of a screen point (reference units, y up) on the 720 x 1280 output.
  static Rgba AtScreen(const std::vector<std::uint8_t>& px, Vec2 p) {
    return At(px, static_cast<int>(p.x), 1279 - static_cast<int>(p.y));
  }

  Engine engine;
  HeadlessRenderer renderer;
  SceneRenderer scene;
};

}  // namespace eng::test
