// A fitted background covers the whole output, whatever its shape, and keeps the picture's shape.
#include "ui/widgets/bg_adjust.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/render/draw_log.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture_library.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"

namespace {

// Edges of the drawn background in output pixels. All zeros stands for a picture that was not
// drawn, and the checks on the far edges then fail too.
struct Drawn {
  eng::Vec2 min, max;
};

// The box the background is drawn in on an output of `width` x `height` pixels.
Drawn DrawBackground(int width, int height, float presetRatio, int resizeTo = 0) {
  eng::Engine engine;
  eng::HeadlessRenderer renderer(width, height);
  eng::SceneRenderer scene(engine, renderer);
  eng::DrawLog log;
  scene.SetDrawLog(&log);
  // The canvas is laid out from this size further down, so it has to be set before Layout is
  // called.
  engine.Service<eng::Screen>().SetPixelSize(width, height);
  const std::uint8_t px[4] = {90, 120, 200, 255};
  engine.Service<eng::TextureLibrary>().Add("bg", 1, 1, px);
  auto* canvas = engine.CreateNode("Canvas")->AddComponent<eng::UiCanvas>();
  canvas->SetFit(eng::CanvasFit::Screen);
  canvas->Layout(engine.Service<eng::Screen>());
  eng::Node* bg = canvas->GetNode().CreateChild("Background");
  // A 100 by 100 square matches no tested output, so covering the screen has to be the work of
  // BgAdjust. The texture is a single pixel, so 720:1280 cannot come from it either.
  bg->AddComponent<eng::RectTransform>()->SetSizeDelta({100.0f, 100.0f});
  bg->AddComponent<eng::UiImage>()->SetTexture("bg");
  bg->AddComponent<BgAdjust>()->presetRatio = presetRatio;
  engine.Steps(2);
  if (resizeTo > 0) {
    // The window is made wider while the picture is up.
    engine.Service<eng::Screen>().SetPixelSize(resizeTo, height);
    canvas->Layout(engine.Service<eng::Screen>());
    engine.Steps(1);
    // The first renderer was built for the old width, so a second pair is made over the same
    // engine. It writes to the same log, which lets the lookup below serve both branches.
    eng::HeadlessRenderer wider(resizeTo, height);
    eng::SceneRenderer again(engine, wider);
    again.SetDrawLog(&log);
    again.Render();
  } else {
    scene.Render();
  }
  const eng::DrawnItem* item = log.FindPicture("bg");
  EXPECT_NE(item, nullptr);
  return item ? Drawn{item->min, item->max} : Drawn{};
}

TEST(BgAdjust, CoversEveryOutputShapeAndKeepsThePicturesShape) {
  struct Case {
    int width, height;
    float ratio;
  };
  for (const Case& c : {Case{720, 1280, 0.0f}, Case{1000, 1280, 0.0f}, Case{720, 1600, 0.0f},
                        Case{1280, 720, 0.0f}, Case{720, 1280, 1.0f}, Case{360, 640, 2.0f}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " ratio " << c.ratio);
    const Drawn box = DrawBackground(c.width, c.height, c.ratio);
    EXPECT_LE(box.min.x, 0.5f);
    EXPECT_LE(box.min.y, 0.5f);
    EXPECT_GE(box.max.x, c.width - 0.5f);
    EXPECT_GE(box.max.y, c.height - 0.5f);
    // A preset ratio of 0 falls back to 720:1280, or 0.5625. On 1000x1280 the width fits and the
    // height becomes about 1778; on 720x1600 the height fits and the width becomes 900.
    const float ratio = c.ratio > 0.0f ? c.ratio : 720.0f / 1280.0f;
    const eng::Vec2 size = box.max - box.min;
    EXPECT_NEAR(size.x / size.y, ratio, 0.01f) << "the picture keeps its shape";
    // It overhangs on one axis only: the other fits exactly.
    const bool fitsWidth = std::abs(size.x - c.width) < 1.0f;
    // A picture scaled up too far would still pass the edge and shape checks above, so one axis
    // must match the output to within a pixel.
    const bool fitsHeight = std::abs(size.y - c.height) < 1.0f;
    EXPECT_TRUE(fitsWidth || fitsHeight);
  }
}

TEST(BgAdjust, AWindowMadeWiderIsCoveredAgain) {
  // At 1200 wide the picture must grow to about 2133 high. A box left at its 720 width could not
  // reach both side edges.
  const Drawn box = DrawBackground(720, 1280, 0.0f, 1200);
  EXPECT_LE(box.min.x, 0.5f);
  EXPECT_GE(box.max.x, 1199.5f);
  EXPECT_NEAR((box.max.x - box.min.x) / (box.max.y - box.min.y), 720.0f / 1280.0f, 0.01f);
}

}  // namespace
