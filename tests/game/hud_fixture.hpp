#pragma once
// The game scene drawn with the game's own art, as a player sees it: each Draw() renders a
// headless frame and returns the log of what it drew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "art/art_library.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/render/draw_log.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/input_queue.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/texture_library.hpp"
#include "game_scene_fixture.hpp"

namespace game_test {

class Hud : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    static const art::ArtLibrary library = art::MakeArtLibrary();
    art::AddToTextures(library, harness.Engine().Service<eng::TextureLibrary>());
  }
  // Draws a frame on an output of `width` x `height` pixels (the reference screen by default).
  const eng::DrawLog& Draw(int width = 720, int height = 1280) {
    eng::HeadlessRenderer renderer(width, height);
    eng::SceneRenderer scene(harness.Engine(), renderer);
    scene.SetDrawLog(&log);
    scene.Render();
    return log;
  }
  // With HEXPOP_SCREENSHOTS set, also keeps the frame as <that folder>/<name>.png, to look at.
  void Keep(const std::string& name) {
    const char* into = std::getenv("HEXPOP_SCREENSHOTS");
    if (!into) return;
    eng::HeadlessRenderer renderer;
    eng::SceneRenderer scene(harness.Engine(), renderer);
    EXPECT_TRUE(scene.RenderScreenshot(std::string(into) + "/" + name + ".png"));
  }
  // The words drawn over a point of the 720 x 1280 frame (pixels, y down); empty when none.
  std::string TextAt(eng::Vec2 pixel) {
    for (const eng::DrawnItem* text : Draw().Texts())
      if (pixel.x >= text->min.x && pixel.x <= text->max.x && pixel.y >= text->min.y &&
          pixel.y <= text->max.y)
        return text->name;
    return {};
  }
  // The top bar's score and shot counter.
  std::string Score() { return TextAt({320.0f, 66.0f}); }
  std::string Shots() { return TextAt({646.0f, 59.0f}); }
  bool Drawn(const std::string& text) { return Draw().FindText(text) != nullptr; }
  int Played(const std::string& clip) {
    return harness.Engine().Service<eng::AudioService>().PlayCount(clip);
  }
  void Back() {
    harness.Input().ScheduleBack(harness.Now() + 1);
    harness.Steps(1);
  }
  void Wait(double seconds) { harness.RunFor(seconds); }

  eng::DrawLog log;
};

}  // namespace game_test
