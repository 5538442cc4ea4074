#pragma once
// A headless engine scene with helpers to add solid textures and read pixels back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/texture_library.hpp"

namespace eng::test {

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

inline void PrintTo(const Rgba& c, std::ostream* os) {
  *os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

class RenderScene {
 public:
  RenderScene() : scene(engine, renderer) {}

  // A w x h texture of one colour.
  void AddSolid(const std::string& name, Rgba c, int w = 8, int h = 8) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < w * h; ++i)
      px.insert(px.end(), {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), std::uint8_t(c.a)});
    engine.Service<TextureLibrary>().Add(name, w, h, px.data());
  }
  Camera* AddCamera(Vec2 position = {}, float orthographicSize = Camera::kDefaultOrthographicSize) {
    Node* node = engine.CreateNode("Camera");
    node->SetLocalPosition(position);
    Camera* camera = node->AddComponent<Camera>();
    camera->SetOrthographicSize(orthographicSize);
    return camera;
  }
  std::vector<std::uint8_t> Frame() {
    scene.Render();
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(renderer.ReadPixels(px));
    return px;
  }
  // Pixel of the last frame read (x right, y down).
  static Rgba At(const std::vector<std::uint8_t>& px, int x, int y, int width = 720) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
  }

  Engine engine;
  HeadlessRenderer renderer;
  SceneRenderer scene;
};

}  // namespace eng::test
