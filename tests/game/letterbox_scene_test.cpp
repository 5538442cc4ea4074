// The game scene's background fills the letterbox of a tall or landscape window.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/headless_renderer.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_library.hpp"
#include "game_scene_fixture.hpp"

namespace game_test {
namespace {

struct Pixel {
  int r, g, b;
};

Pixel PixelAt(const std::vector<std::uint8_t>& px, int width, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {px[i], px[i + 1], px[i + 2]};
}

class GameLetterbox : public GameScene {
 protected:
  // The level's frame at this output size, with a plain green picture as every background.
  std::vector<std::uint8_t> Frame(int width, int height) {
    std::vector<std::uint8_t> green;
    for (int i = 0; i < 16; ++i) green.insert(green.end(), {0, 200, 0, 255});
    harness.Engine().Service<eng::TextureLibrary>().Add("bg/game/0", 4, 4, green.data());
    eng::HeadlessRenderer renderer(width, height);
    eng::SceneRenderer scene(harness.Engine(), renderer);
    scene.Render();
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(renderer.ReadPixels(px));
    return px;
  }
};

TEST_F(GameLetterbox, TallWindowShowsTheBackgroundAboveAndBelowTheReferenceScreen) {
  Play(ColourRows(2, 10));
  const std::vector<std::uint8_t> px = Frame(1080, 2340);
  // The reference screen is 1080 x 1920 here: 210 pixel rows above and below it.
  for (const int y : {2, 100, 2337}) {
    const Pixel pixel = PixelAt(px, 1080, 20, y);
    EXPECT_EQ(pixel.g, 200) << "row " << y << " shows the background, not the camera's clear colour";
    EXPECT_EQ(pixel.r, 0);
  }
}

TEST_F(GameLetterbox, LandscapeWindowShowsTheBackgroundDimmedBesideThePlayColumn) {
  Play(ColourRows(2, 10));
  const std::vector<std::uint8_t> px = Frame(1920, 1080);
  const int dimmed = static_cast<int>(200 * eng::SpriteRenderer::kSideShade);
  for (const int x : {3, 1916}) {
    const Pixel pixel = PixelAt(px, 1920, x, 540);
    EXPECT_NEAR(pixel.g, dimmed, 2) << "column " << x;
    EXPECT_EQ(pixel.b, 0) << "column " << x;
  }
  // Inside the play column, away from the bubbles and the cannon, the picture is at full strength.
  EXPECT_EQ(PixelAt(px, 1920, 700, 700).g, 200);
}

}  // namespace
}  // namespace game_test
