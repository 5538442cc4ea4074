// The raw image's texture window: repeated where it is larger than the texture, moved by its
// position (measured up from the texture's bottom).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/ui_fixture.hpp"
#include "engine/ui/ui_raw_image.hpp"

namespace {

using eng::test::Rgba;

TEST(UiRawImage, RepeatsAndMovesItsTextureWindow) {
  // Top half red, bottom half blue.
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      px.insert(px.end(), {std::uint8_t(y < 4 ? 255 : 0), 0, std::uint8_t(y < 4 ? 0 : 255), 255});
  const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  struct Case {
    eng::UvRect uv;
    std::vector<Rgba> bands;  // from the top, four bands of 50 pixels
  };
  const Case cases[] = {
      {{{0.0f, 0.0f}, {1.0f, 1.0f}}, {red, red, blue, blue}},
      {{{0.0f, 0.0f}, {1.0f, 2.0f}}, {red, blue, red, blue}},
      {{{0.0f, 0.5f}, {1.0f, 1.0f}}, {blue, blue, red, red}},
      {{{0.0f, -1.5f}, {1.0f, 2.0f}}, {blue, red, blue, red}},
      {{{0.0f, 0.25f}, {1.0f, 0.5f}}, {red, red, blue, blue}},
      // A window from a quarter up to one and a quarter: the top quarter shows the bottom's blue.
      {{{0.0f, 0.25f}, {1.0f, 1.0f}}, {blue, red, red, blue}},
  };
  for (const Case& c : cases) {
    eng::test::UiScene s;
    s.engine.Service<eng::TextureLibrary>().Add("halves", 8, 8, px.data());
    eng::Node* root = &s.AddCanvas()->GetNode();
    auto* image =
        eng::test::UiScene::AddRect(*root, "Raw", {}, {200.0f, 200.0f})->AddComponent<eng::UiRawImage>();
    image->SetTexture("halves");
    image->SetUvRect(c.uv);
    const auto frame = s.Frame();
    for (int band = 0; band < 4; ++band) {
      // Smooth sampling may take a shade off a band's colour.
      const Rgba got = eng::test::UiScene::At(frame, 360, 540 + 25 + 50 * band);
      const Rgba& want = c.bands[static_cast<std::size_t>(band)];
      EXPECT_TRUE(std::abs(got.r - want.r) < 8 && std::abs(got.b - want.b) < 8)
          << "uv y " << c.uv.position.y << " size " << c.uv.size.y << ", band " << band << ": " << got.r
          << "," << got.b;
    }
  }
}

}  // namespace
