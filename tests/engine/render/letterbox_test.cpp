// Backgrounds that cover the output: a window of another shape than the reference screen shows the
// background where the reference screen leaves bars.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "render_fixture.hpp"

namespace eng {
namespace {

using test::RenderScene;
using test::Rgba;

struct Shape {
  int width;
  int height;
};

void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.width << "x" << shape.height; }

// A camera away from the origin with a plain red background of the reference size as its child, as
// the game's scenes have it; the clear colour is black.
struct CoverScene {
  CoverScene(Shape shape, bool covers) : renderer(shape.width, shape.height), scene(engine, renderer) {
    Node* cameraNode = engine.CreateNode("Camera");
    cameraNode->SetLocalPosition({40.0f, -300.0f});
    cameraNode->AddComponent<Camera>()->SetBackground(Color::Black());
    auto* background = cameraNode->CreateChild("Background")->AddComponent<SpriteRenderer>();
    background->SetColor(Color::RGBA8(255, 0, 0));
    background->SetSize(Screen::kReferenceSize);
    background->SetCoversOutput(covers);
  }
  std::vector<std::uint8_t> Frame() {
    scene.Render();
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(renderer.ReadPixels(px));
    return px;
  }
  Engine engine;
  HeadlessRenderer renderer;
  SceneRenderer scene;
};

class Letterbox : public ::testing::TestWithParam<Shape> {};

TEST_P(Letterbox, BackgroundFillsEveryPixelAndStaysBrightInThePlayColumn) {
  const Shape shape = GetParam();
  CoverScene s(shape, true);
  const std::vector<std::uint8_t> px = s.Frame();
  const Screen screen(shape.width, shape.height);
  // The reference screen's columns in pixels: there the picture is at full strength.
  const float left = screen.ReferenceToPixel({0.0f, 0.0f}).x;
  const float right = screen.ReferenceToPixel(Screen::kReferenceSize).x;
  const int shaded = static_cast<int>(255 * SpriteRenderer::kSideShade);
  for (int y = 0; y < shape.height; y += 7) {
    for (int x = 0; x < shape.width; x += 7) {
      const Rgba pixel = RenderScene::At(px, x, y, shape.width);
      const bool inColumn = x + 0.5f >= left - 1.0f && x + 0.5f <= right + 1.0f;
      if (x + 0.5f >= left + 1.0f && x + 0.5f <= right - 1.0f) {
        ASSERT_EQ(pixel, (Rgba{255, 0, 0, 255})) << "x " << x << " y " << y;
      } else if (!inColumn) {
        ASSERT_NEAR(pixel.r, shaded, 2) << "beside the play column, x " << x << " y " << y;
        ASSERT_EQ(pixel.g, 0);
        ASSERT_EQ(pixel.b, 0);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, Letterbox,
                         ::testing::Values(Shape{720, 1280}, Shape{1080, 1920}, Shape{1080, 2340},
                                           Shape{600, 1280}, Shape{1000, 1280}, Shape{1920, 1080},
                                           Shape{2340, 1080}, Shape{90, 1000}));

TEST(Letterbox, WithoutCoverTheBarsKeepTheClearColour) {
  // The check above could not fail if every background filled the output anyway.
  CoverScene tall({1080, 2340}, false);
  EXPECT_EQ(RenderScene::At(tall.Frame(), 540, 5, 1080), (Rgba{0, 0, 0, 255}));
  CoverScene wide({1920, 1080}, false);
  EXPECT_EQ(RenderScene::At(wide.Frame(), 5, 540, 1920), (Rgba{0, 0, 0, 255}));
}

TEST(Letterbox, CoverFactorsPerAxis) {
  const Screen screen(1080, 2340);
  // The reference picture at this scale is 1080 x 1920 pixels, centred.
  const Vec2 a = screen.ReferenceToPixel({0.0f, 0.0f});
  const Vec2 b = screen.ReferenceToPixel(Screen::kReferenceSize);
  const Vec2 f = screen.CoverFactors(a, b);
  EXPECT_FLOAT_EQ(f.x, 1.0f);
  EXPECT_FLOAT_EQ(f.y, 2340.0f / 1920.0f);
  // A picture off to the left must grow until its far side reaches the right edge.
  EXPECT_FLOAT_EQ(screen.CoverFactors({0.0f, 0.0f}, {540.0f, 2340.0f}).x, (1080.0f - 270.0f) / 270.0f);
  // No extent: nothing to grow.
  EXPECT_EQ(screen.CoverFactors({5.0f, 5.0f}, {5.0f, 90.0f}).x, 1.0f);
}

}  // namespace
}  // namespace eng
