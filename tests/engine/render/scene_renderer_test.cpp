/*
 * Draws small scenes into an offscreen 720 x 1280 surface and compares the pixels read back,
 * covering camera placement, draw order, tint, missing textures, screenshots and partial redraws.
 * BuildBusyScene makes a repeatable mixture of sprites, a line and particles for the tests that
 * compare whole frames, while AddSprite serves those that probe single pixels. The Camera and
 * Screen tests check coordinate conversions by arithmetic and draw nothing. World, reference and
 * camera screen points have y up; frame and window pixels have y down.
 */
#include "engine/render/scene_renderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "render_fixture.hpp"

namespace eng {
namespace {

using test::RenderScene;
using test::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// The node takes the texture's name, which is how later tests find a sprite with Find("red") or
// Find("blue"). Names therefore repeat as soon as two sprites share a texture.
SpriteRenderer* AddSprite(Engine& engine, const std::string& texture, Vec2 position, Vec2 size) {
  Node* node = engine.CreateNode(texture);
  node->SetLocalPosition(position);
  auto* sprite = node->AddComponent<SpriteRenderer>();
  sprite->SetTexture(texture);
  sprite->SetSize(size);
  return sprite;
}

// A busy scene: rotated, scaled, tinted, half-transparent sprites, a tiled line and a particle burst.
void BuildBusyScene(RenderScene& s) {
  s.AddSolid("red", kRed);
  s.AddSolid("blue", kBlue, 4, 16);
  s.AddCamera({10, -20});
  for (int i = 0; i < 12; ++i) {
    // Even indices are blue and odd ones red, stepping up and to the right from (-200, -300) to
    // (207, 283).
    SpriteRenderer* sprite =
        AddSprite(s.engine, i % 2 ? "red" : "blue", {i * 37.0f - 200, i * 53.0f - 300}, {40.0f + i, 30.0f});
    sprite->GetNode().SetLocalRotation(i * 17.0f);
    // Green runs from 0.5 to 0.94 and alpha from 0.4 to 0.95, so no sprite is fully opaque and
    // overlaps depend on the order of drawing.
    sprite->SetColor(Color{1, 0.5f + i * 0.04f, 1, 0.4f + i * 0.05f});
    // The order runs against creation: the first sprite gets 11 and is drawn above the last, which
    // gets 0. Tree order alone would give a different picture.
    sprite->SetOrderInLayer(11 - i);
  }
  auto* line = s.engine.CreateNode("Line")->AddComponent<LineRenderer>();
  line->SetPoints({{-300, -500}, {200, 100}, {-100, 500}});
  line->SetWidth(24);
  line->SetTexture("blue");
  line->SetTiling(1.0f / 24.0f);
  line->SetTextureOffset(0.3f);
  auto* burst = s.engine.CreateNode("Burst")->AddComponent<ParticleBurst>();
  // The fixed seed makes the particles the same in each scene built here; without it two scenes
  // could not be compared pixel by pixel.
  burst->SetSeed(7);
  burst->Settings().count = 40;
  burst->Play();
  // Ten steps let the burst spread out before the first frame is drawn.
  s.engine.Steps(10);
}

TEST(SceneRenderer, SameSceneGivesTheSamePixels) {
  RenderScene first;
  BuildBusyScene(first);
  const auto a = first.Frame();
  EXPECT_EQ(a, first.Frame()) << "drawing the same frame twice";

  RenderScene second;
  BuildBusyScene(second);
  EXPECT_EQ(a, second.Frame()) << "a second renderer on a scene built the same way";
  EXPECT_NE(RenderScene::At(a, 5, 5), RenderScene::At(a, 360, 640)) << "the scene drew something";
}

TEST(SceneRenderer, SpriteLandsWhereTheCameraLooks) {
  struct Case {
    Vec2 camera;
    float orthographicSize;
    Vec2 sprite;
    int px, py;  // expected pixel of the sprite's centre
  };
  // A pixel is 360 + (sprite.x - camera.x) * 640 / size across and 640 - (sprite.y - camera.y) *
  // 640 / size down. For size 320 the scale is 2, so (50, -50) lands on 360 + 100, 640 + 100.
  const Case cases[] = {
      {{0, 0}, 640, {0, 0}, 360, 640},
      {{0, 0}, 640, {100, 200}, 460, 440},        // y up in the world, down in pixels
      {{100, 200}, 640, {100, 200}, 360, 640},    // the camera pans onto it
      {{0, 0}, 320, {50, -50}, 460, 740},         // half the view: twice the pixels per unit
      {{-10, 0}, 6.4f, {1, 1}, 360 + 1100, 540},  // off screen to the right
  };
  for (const Case& c : cases) {
    RenderScene s;
    s.AddSolid("red", kRed);
    s.AddCamera(c.camera, c.orthographicSize);
    // Sizes the sprite in world units so that it covers 40 pixels at any zoom: 20 units at size
    // 320, 0.4 at size 6.4.
    const float unitsFor40px = 40.0f * c.orthographicSize / 640.0f;
    AddSprite(s.engine, "red", c.sprite, {unitsFor40px, unitsFor40px});
    const auto px = s.Frame();
    // The sprite's half width is 20 pixels, so offsets of 15 fall inside and 25 outside, both
    // clear of the edge itself.
    for (int dx : {-25, -15, 0, 15, 25}) {
      const int x = c.px + dx;
      // At does no bounds check: an x of 1435 would quietly read a pixel from a later row.
      if (x < 0 || x >= 720) continue;
      EXPECT_EQ(RenderScene::At(px, x, c.py), std::abs(dx) < 20 ? kRed : kBlack)
          << "camera " << c.camera.x << "," << c.camera.y << " size " << c.orthographicSize << " dx " << dx;
    }
  }
}

TEST(SceneRenderer, DrawOrderIsLayerThenOrderThenTree) {
  struct Case {
    int layerA, orderA, layerB, orderB;  // A is created first
    Rgba top;
  };
  const Case cases[] = {
      {0, 0, 0, 0, kBlue},  // equal keys: later in the tree is on top
      {0, 1, 0, 0, kRed},   // higher order wins
      {1, -5, 0, 9, kRed},  // the layer beats the order
      {0, 0, 2, -1, kBlue},
  };
  for (const Case& c : cases) {
    RenderScene s;
    s.AddSolid("red", kRed);
    s.AddSolid("blue", kBlue);
    s.AddCamera();
    // Both sprites cover the same square and are opaque, so the centre pixel shows whichever was
    // drawn last.
    SpriteRenderer* a = AddSprite(s.engine, "red", {}, {50, 50});
    SpriteRenderer* b = AddSprite(s.engine, "blue", {}, {50, 50});
    a->SetSortingLayer(c.layerA);
    a->SetOrderInLayer(c.orderA);
    b->SetSortingLayer(c.layerB);
    b->SetOrderInLayer(c.orderB);
    EXPECT_EQ(RenderScene::At(s.Frame(), 360, 640), c.top)
        << c.layerA << "/" << c.orderA << " vs " << c.layerB << "/" << c.orderB;
  }
}

TEST(SceneRenderer, TintAlphaFlipAndInactiveNodes) {
  RenderScene s;
  s.AddCamera();
  // Left half red, right half green, painted as an Image.
  Image halves(2, 2);
  for (int y = 0; y < 2; ++y) {
    halves.Set(0, y, {255, 0, 0, 255});
    halves.Set(1, y, {0, 255, 0, 255});
  }
  ASSERT_TRUE(s.engine.Service<TextureLibrary>().Add("halves", halves));
  EXPECT_FALSE(s.engine.Service<TextureLibrary>().Add("empty", Image{}));
  // The sprite spans x 310 to 410 with the colour change at 360. Columns 330 and 390 lie well
  // inside their halves, away from any blending at the seam.
  SpriteRenderer* sprite = AddSprite(s.engine, "halves", {}, {100, 100});

  auto frame = s.Frame();
  EXPECT_EQ(RenderScene::At(frame, 330, 640), kRed);
  EXPECT_EQ(RenderScene::At(frame, 390, 640), kGreen);

  // Flipping on x alone swaps the halves, so the column that was red now shows green.
  sprite->SetFlip(true, false);
  frame = s.Frame();
  EXPECT_EQ(RenderScene::At(frame, 330, 640), kGreen);

  sprite->SetColor(Color{1, 1, 1, 0.5f});
  frame = s.Frame();
  const Rgba half = RenderScene::At(frame, 330, 640);
  EXPECT_NEAR(half.g, 128, 2) << "half alpha over black";

  // The frame is cleared on each Render, so a hidden sprite leaves black and not its last picture.
  sprite->GetNode().SetActive(false);
  EXPECT_EQ(RenderScene::At(s.Frame(), 330, 640), kBlack);
}

TEST(SceneRenderer, UnknownTextureDrawsNothingAndSaysSoOnce) {
  RenderScene s;
  s.AddCamera();
  AddSprite(s.engine, "nowhere", {}, {100, 100});
  // The capture starts before the first frame, because the warning comes with the first draw. Two
  // frames are then drawn and must leave one line between them.
  LogCapture log;
  s.Frame();
  EXPECT_EQ(RenderScene::At(s.Frame(), 360, 640), kBlack);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("nowhere"));

  s.AddSolid("nowhere", kGreen);  // added late: drawn from then on
  EXPECT_EQ(RenderScene::At(s.Frame(), 360, 640), kGreen);
  s.AddSolid("nowhere", kBlue);  // replaced pixels are uploaded again
  EXPECT_EQ(RenderScene::At(s.Frame(), 360, 640), kBlue);
}

TEST(SceneRenderer, ScreenshotIsTheFrameAtReferenceSize) {
  RenderScene s;
  BuildBusyScene(s);
  const auto path =
      std::filesystem::temp_directory_path() / ("hexpop_shot_" + std::to_string(SDL_GetTicks64()) + ".png");
  ASSERT_TRUE(s.scene.RenderScreenshot(path.string()));
  std::vector<std::uint8_t> frame;
  // Reads what RenderScreenshot left in the renderer. Calling Frame here would draw again and
  // compare the file with a different draw.
  ASSERT_TRUE(s.renderer.ReadPixels(frame));

  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 720);
  EXPECT_EQ(rgba->h, 1280);
  // The row comparison assumes 720 * 4 = 2880 bytes per row, so a different pitch counts as a
  // mismatch at once. The flag also ends the loop at the first differing row.
  bool same = rgba->pitch == 720 * 4;
  for (int y = 0; same && y < 1280; ++y)
    same = std::memcmp(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                       frame.data() + y * 720 * 4, 720 * 4) == 0;
  EXPECT_TRUE(same) << "the PNG holds the frame's pixels";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);

  LogCapture log;
  EXPECT_FALSE(s.scene.RenderScreenshot("/nonexistent-dir/shot.png"));
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "shot.png"));
}

TEST(Camera, ConvertsBetweenWorldAndScreenPoints) {
  Engine engine;
  Node* node = engine.CreateNode("Camera");
  Camera* camera = node->AddComponent<Camera>();
  camera->SetOrthographicSize(6.4f);   // 100 reference units per world unit
  camera->SetOrthographicSize(-1.0f);  // ignored
  node->SetLocalPosition({2, 3});
  EXPECT_EQ(camera->WorldToScreen({2, 3}), Vec2(360, 640));
  // The point is one unit right of the camera and two below it: 360 + 100 and 640 - 200. Screen y
  // grows upwards here, unlike the rows of a frame.
  const Vec2 p = camera->WorldToScreen({3, 1});
  EXPECT_NEAR(p.x, 460, 1e-3);
  EXPECT_NEAR(p.y, 440, 1e-3);
  node->SetLocalRotation(90);  // a turned camera sees the world turned the other way
  // The point is one unit to the right in the world. For a camera turned by 90 degrees that is one
  // unit down, hence 640 - 100 = 540.
  const Vec2 q = camera->WorldToScreen({3, 3});
  EXPECT_NEAR(q.x, 360, 1e-3);
  EXPECT_NEAR(q.y, 540, 1e-3);
  const Vec2 back = camera->ScreenToWorld(q);
  EXPECT_NEAR(back.x, 3, 1e-4);
  EXPECT_NEAR(back.y, 3, 1e-4);

  EXPECT_EQ(Camera::Main(engine), camera);
  Node* second = engine.CreateNode("Other");
  second->AddComponent<Camera>();
  // From here the first camera is out because its component is disabled, and further down the
  // second because its node is inactive. Either is enough for Main to pass a camera over, and with
  // none left it returns null.
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), second->GetComponent<Camera>()) << "the first enabled one";
  second->SetActive(false);
  EXPECT_EQ(Camera::Main(engine), nullptr);
}

TEST(Screen, LetterboxMapsTheReferenceScreenIntoAnyWindow) {
  struct Case {
    int w, h;
    Vec2 reference;
    Vec2 pixel;
  };
  const Case cases[] = {
      {720, 1280, {0, 0}, {0, 1280}},       {720, 1280, {720, 1280}, {720, 0}},
      {360, 640, {360, 640}, {180, 320}},   {1000, 1280, {0, 0}, {140, 1280}},  // wide: bars left and right
      {720, 1600, {0, 1280}, {0, 160}},                                         // tall: bars above and below
      {1440, 1280, {720, 0}, {1080, 1280}},
  };
  for (const Case& c : cases) {
    // The scale is the smaller of w / 720 and h / 1280, and the space left over is split evenly.
    // At 1000 x 1280 the scale is 1 and each side bar is (1000 - 720) / 2 = 140; at 1440 x 1280
    // the bar is 360, which puts x = 720 at 1080.
    Screen screen(c.w, c.h);
    const Vec2 p = screen.ReferenceToPixel(c.reference);
    EXPECT_NEAR(p.x, c.pixel.x, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(p.y, c.pixel.y, 1e-3) << c.w << "x" << c.h;
    const Vec2 back = screen.PixelToReference(p);
    EXPECT_NEAR(back.x, c.reference.x, 1e-3);
    EXPECT_NEAR(back.y, c.reference.y, 1e-3);
  }
  // The visible size takes in the bars: at scale 1 the window shows 1440 reference units across,
  // not just the 720 of the letterboxed area.
  Screen wide(1440, 1280);
  EXPECT_FLOAT_EQ(wide.VisibleSize().x, 1440);
  EXPECT_FLOAT_EQ(wide.VisibleSize().y, 1280);
  Screen zero(0, -5);
  EXPECT_GT(zero.Scale(), 0.0f) << "a degenerate window still maps somewhere";
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Sums the areas, so pixels covered by two rectangles count twice. The width is widened before the
// multiplication to keep the product out of int range trouble.
long long Pixels(const std::vector<PixelRect>& areas) {
  long long pixels = 0;
  for (const PixelRect& a : areas) pixels += static_cast<long long>(a.w) * a.h;
  return pixels;
}

// Each change to the busy scene, drawn by RenderChanges over the frame before, must leave exactly
// the pixels of the changed scene drawn whole; a change in one place redraws less than the output.
TEST(SceneRenderer, DrawingOnlyWhatChangedGivesTheWholeFramesPixels) {
  // The change is a plain function pointer, so the lambdas in the table must stay without
  // captures; farApart converts to one as well.
  struct Case {
    const char* name;
    void (*change)(Engine&);
    bool local;  // redraws less than the whole output
  };
  // The first sprite made is drawn last and the last made first, far apart, with the rest between.
  const auto farApart = [](Engine& e) {
    // Child 0 is the camera, made first, so children 1 and 12 are the first and last of the twelve
    // sprites, with orders 11 and 0.
    for (std::size_t child : {1u, 12u})
      e.SceneContainer().Child(child)->GetComponent<SpriteRenderer>()->SetColor(Color{0, 1, 0, 1});
  };
  const Case cases[] = {
      {"a sprite moves",
       [](Engine& e) {
         // Six nodes carry this name; the case needs just one of them to move.
         e.Find("red")->SetLocalPosition({150, 80});
       },
       true},
      {"a sprite turns colour",
       [](Engine& e) {
         e.Find("blue")->GetComponent<SpriteRenderer>()->SetColor(Color{0, 1, 0, 1});
       },
       true},
      {"a sprite goes", [](Engine& e) { e.Find("red")->SetActive(false); }, true},
      {"a sprite comes",
       [](Engine& e) {
         AddSprite(e, "red", {-250, 400}, {30, 30});
       },
       true},
      {"the line's dots move",
       [](Engine& e) { e.Find("Line")->GetComponent<LineRenderer>()->SetTextureOffset(0.7f); }, false},
      {"the camera moves",
       [](Engine& e) {
         e.Find("Camera")->SetLocalPosition({40, 0});
       },
       false},
      {"the first and the last sprite drawn turn colour", farApart, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderScene s;
    BuildBusyScene(s);
    // The first call has no earlier frame to build on and sets the baseline. The second, with
    // nothing changed, must return false, or the later check that a change was noticed would prove
    // nothing.
    ASSERT_TRUE(s.scene.RenderChanges());
    EXPECT_FALSE(s.scene.RenderChanges()) << "the same scene drew again";
    c.change(s.engine);
    ASSERT_TRUE(s.scene.RenderChanges()) << "the change was not drawn";
    if (c.local) {
      // The limit is an eighth of the 921,600 pixels, that is 115,200.
      EXPECT_LT(Pixels(s.scene.LastDrawnAreas()), 720 * 1280 / 8);
    }
    // The partly redrawn output has to be copied before Frame runs, since Frame draws the whole
    // scene over it.
    std::vector<std::uint8_t> partial;
    ASSERT_TRUE(s.renderer.ReadPixels(partial));
    EXPECT_TRUE(partial == s.Frame()) << "the pixels differ from the whole frame";
  }
}

TEST(SceneRenderer, AnInvalidatedOutputIsDrawnWhole) {
  RenderScene s;
  BuildBusyScene(s);
  ASSERT_TRUE(s.scene.RenderChanges());
  // This alters the output without touching the scene, so comparing scene state finds nothing to
  // redraw. Invalidate is what makes the next RenderChanges cover the whole surface again.
  s.renderer.Clear(Color::White());  // what a resized window shows
  s.scene.Invalidate();
  ASSERT_TRUE(s.scene.RenderChanges());
  EXPECT_EQ(s.scene.LastDrawnAreas(), (std::vector<PixelRect>{{0, 0, 720, 1280}}));
  std::vector<std::uint8_t> redrawn;
  ASSERT_TRUE(s.renderer.ReadPixels(redrawn));
  EXPECT_TRUE(redrawn == s.Frame());
}

}  // namespace
}  // namespace eng
