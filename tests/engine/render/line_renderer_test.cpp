#include "engine/render/line_renderer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "render_fixture.hpp"

namespace eng {
namespace {

using test::RenderScene;
using test::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// Textures are sampled smoothly, so a pixel inside a texel is near its colour, not exactly it.
bool Near(Rgba a, Rgba b) {
  const auto close = [](int x, int y) { return std::abs(x - y) <= 40; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// A 2 x 1 texture: a red dot, then a gap.
LineRenderer* DottedLine(RenderScene& s) {
  const std::uint8_t px[] = {255, 0, 0, 255, 0, 0, 0, 0};
  s.engine.Service<TextureLibrary>().Add("dot", 2, 1, px);
  s.AddCamera();
  auto* line = s.engine.CreateNode("Line")->AddComponent<LineRenderer>();
  line->SetPoints({{-200, 0}, {200, 0}});
  line->SetWidth(20);
  line->SetTexture("dot");
  line->SetTiling(1.0f / 20.0f);  // one dot and gap every 20 units
  return line;
}

TEST(LineRenderer, TextureRepeatsAlongTheLineAndScrollsWithTheOffset) {
  RenderScene s;
  LineRenderer* line = DottedLine(s);
  // Line x = -200 is pixel 160; each repeat is 20 pixels: dot over the first 10, gap over the next 10.
  const auto still = s.Frame();
  for (int repeat = 0; repeat < 20; ++repeat) {
    EXPECT_PRED2(Near, RenderScene::At(still, 160 + repeat * 20 + 5, 640), kRed) << "dot " << repeat;
    EXPECT_PRED2(Near, RenderScene::At(still, 160 + repeat * 20 + 15, 640), kBlack) << "gap " << repeat;
  }
  EXPECT_PRED2(Near, RenderScene::At(still, 360, 640 - 15), kBlack) << "20 units wide";
  EXPECT_PRED2(Near, RenderScene::At(still, 365, 640 - 8), kRed);

  line->SetTextureOffset(0.5f);  // half a repeat: dots and gaps swap places
  const auto half = s.Frame();
  EXPECT_PRED2(Near, RenderScene::At(half, 165, 640), kBlack);
  EXPECT_PRED2(Near, RenderScene::At(half, 175, 640), kRed);

  line->SetTextureOffset(-3.0f);  // whole repeats look like no offset at all
  EXPECT_EQ(s.Frame(), still);
  line->SetTextureOffset(999.0f);
  EXPECT_EQ(s.Frame(), still);
}

TEST(LineRenderer, BendsAndStretchesAndIgnoresDegenerateInput) {
  RenderScene s;
  LineRenderer* line = DottedLine(s);
  line->SetPoints({{-200, 0}, {0, 0}, {0, 0}, {0, 300}});  // a repeated point must not break the strip
  // A texture whose left half is red, stretched once: the first half of the length is red.
  std::vector<std::uint8_t> halves;
  for (int x = 0; x < 100; ++x)
    halves.insert(halves.end(), {std::uint8_t(x < 50 ? 255 : 0), 0, 0, std::uint8_t(x < 50 ? 255 : 0)});
  s.engine.Service<TextureLibrary>().Add("halves", 100, 1, halves.data());
  line->SetTexture("halves");
  line->SetTiling(0.0f);
  EXPECT_FLOAT_EQ(line->Length(), 500.0f);
  auto frame = s.Frame();
  EXPECT_EQ(RenderScene::At(frame, 200, 640), kRed);
  EXPECT_EQ(RenderScene::At(frame, 360, 640 - 40), kRed) << "up the second leg, still in the first half";
  EXPECT_EQ(RenderScene::At(frame, 360, 640 - 280), kBlack) << "the second half of the length is the gap";

  line->SetPoints({{10, 10}});
  EXPECT_EQ(RenderScene::At(s.Frame(), 360, 640), kBlack);
  line->SetPoints({{0, 0}, {1e9f, 0}});  // absurd length with tiling: capped, no hang
  line->SetTiling(1.0f);
  frame = s.Frame();
  line->SetPoint(7, {1, 1});  // out of range: ignored
  EXPECT_EQ(line->Points().size(), 2u);
}

TEST(LineRenderer, LocalSpaceFollowsTheNode) {
  RenderScene s;
  LineRenderer* line = DottedLine(s);
  line->SetWorldSpace(false);
  line->SetTiling(0.0f);
  line->SetTexture("");  // plain colour
  line->SetColor(Color{1, 0, 0, 1});
  line->SetPoints({{0, 0}, {50, 0}});
  line->GetNode().SetLocalPosition({100, 100});
  const auto frame = s.Frame();
  EXPECT_EQ(RenderScene::At(frame, 360 + 125, 640 - 100), kRed);
  EXPECT_EQ(RenderScene::At(frame, 360 + 25, 640), kBlack);
}

}  // namespace
}  // namespace eng
