// The small effect components, as drawn: pools that warm up unseen and copies that put
// themselves back, the nodding pointer, the spider on its rope, the crawling edge dots, the
// running line texture and the frame-time overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/random.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/draw_log.hpp"
#include "engine/render/frame_times.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_raw_image.hpp"
#include "ui/effects/edge_effect.hpp"
#include "ui/effects/effect_callback.hpp"
#include "ui/effects/effect_line.hpp"
#include "ui/effects/fps_display.hpp"
#include "ui/effects/hand_click_tween.hpp"
#include "ui/effects/move_up_down.hpp"
#include "ui/effects/object_pool_manager.hpp"
#include "ui/effects/recycle_to_object_pool.hpp"

namespace {

using eng::test::Rgba;

// A headless screen with one canvas as the parent for test nodes, a plain white texture and a log
// of what each frame drew. Tests step the engine first and then call Draw to see the result.
class EffectScene : public eng::test::UiScene {
 public:
  EffectScene() {
    scene.SetDrawLog(&log);
    root = &AddCanvas()->GetNode();
    AddSolid("white", {255, 255, 255, 255});
  }
  // Draws a new frame and returns the one shared log, which each frame fills afresh. Take what you
  // need from an item before the next call.
  const eng::DrawLog& Draw() {
    Frame();
    return log;
  }
  // Rounds to whole steps of 1/120 s, so 0.1 s is 12 steps.
  void Seconds(double seconds) { engine.Steps(static_cast<int>(std::lround(seconds * 120.0))); }
  // A tap in a corner no test looks at: the player is there.
  void Touch() { Tap({5.0f, 5.0f}); }

  eng::DrawLog log;
  eng::Node* root = nullptr;
};

// A pooled copy: a 40 x 40 square of `texture`.
eng::PoolSystem::Builder Square(const char* texture, std::function<void(eng::Node&)> more = {}) {
  // Captures by value, because the pool keeps the builder and may call it after Square has
  // returned.
  return [texture, more](eng::Node& node) {
    node.AddComponent<eng::RectTransform>()->SetSizeDelta({40.0f, 40.0f});
    node.AddComponent<eng::UiImage>()->SetTexture(texture);
    // The default is an empty function, and calling one of those would throw.
    if (more) more(node);
  };
}

ObjectPoolManager* AddManager(EffectScene& s, std::vector<PoolAndInstantiate> pools) {
  eng::Node* node = s.engine.CreateNode("Pools");
  // The node is inactive while the component is added and its list filled. The pools are made when
  // it is switched on, and by then lstPool must be complete.
  node->SetActive(false);
  auto* manager = node->AddComponent<ObjectPoolManager>();
  manager->lstPool = std::move(pools);
  node->SetActive(true);
  return manager;
}

TEST(ObjectPoolManager, MakesEveryPoolReadyWithoutShowingACopyAndSpawnsUnderTheEntrysParent) {
  EffectScene s;
  s.AddSolid("red", {255, 0, 0, 255});
  eng::Node* field = eng::test::UiScene::AddRect(*s.root, "Field", {100.0f, 0.0f}, {300.0f, 300.0f});
  ObjectPoolManager* manager = AddManager(
      s, {{3, "Dot", Square("red", [](eng::Node& n) { n.AddComponent<RecycleToObjectPool>()->time = 0.5f; }),
           field},
          {0, "Empty", Square("red"), field}});
  EXPECT_EQ(ObjectPoolManager::Instance(), manager);
  // Built and parked counts are equal, so none of the warm-up copies is still in use.
  EXPECT_EQ(eng::Pools().BuiltCount("Dot"), 3);
  EXPECT_EQ(eng::Pools().ParkedCount("Dot"), 3) << "the warm-up copies went straight back";
  EXPECT_FALSE(eng::Pools().HasPool("Empty")) << "an entry of no size makes nothing";
  s.engine.Steps(1);
  EXPECT_EQ(s.Draw().CountPictures("red"), 0) << "no warm-up copy is ever drawn";

  eng::Node* dot = manager->Spawn("Dot", {20.0f, 0.0f});
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->Parent(), field);
  const eng::DrawnItem* drawn = s.Draw().FindPicture("red");
  ASSERT_NE(drawn, nullptr);
  // The canvas is 720 wide, so its centre is at pixel 360. The field lies 100 to the right of it
  // and the dot 20 further, which gives 480.
  EXPECT_NEAR(drawn->Center().x, 360.0f + 100.0f + 20.0f, 1.0f) << "placed in its parent";
  // A name without a pool gives null and does not build anything.
  EXPECT_EQ(manager->Spawn("Nothing", {}), nullptr);
  EXPECT_EQ(eng::Pools().BuiltCount("Dot"), 3) << "a warm pool builds no more for one spawn";
}

// RecycleToObjectPool puts its copy back `time` seconds after each spawn; 2 s unless set.
TEST(RecycleToObjectPool, PutsItsCopyBackItsTimeAfterEachSpawn) {
  struct Case {
    float time;  // negative: left as built
    int steps;   // the step that must still show it; the next one does not
  };
  // At 120 steps a second the default 2 s is 240 steps and 0.5 s is 60. The negative time is never
  // stored; it leaves the component's own value alone.
  for (const Case c : {Case{-1.0f, 240}, Case{0.5f, 60}}) {
    EffectScene s;
    eng::Pools().CreatePool("Flash", 1, Square("white", [c](eng::Node& n) {
                              auto* recycle = n.AddComponent<RecycleToObjectPool>();
                              if (c.time >= 0.0f) recycle->time = c.time;
                            }));
    // The pool has one copy, so the second life uses the same node again. Its timer must start
    // anew with each spawn and not run on from the first.
    for (int life = 0; life < 2; ++life) {
      ASSERT_NE(eng::Pools().Spawn("Flash", s.root), nullptr);
      s.engine.Steps(c.steps - 1);
      EXPECT_EQ(s.Draw().CountPictures("white"), 1) << "time " << c.time << ", life " << life;
      s.engine.Steps(1);
      EXPECT_EQ(s.Draw().CountPictures("white"), 0) << "time " << c.time << ", life " << life;
      EXPECT_EQ(eng::Pools().ParkedCount("Flash"), 1);
    }
  }
}

TEST(EffectCallback, RecyclesTheWholeEffectAfterItsDelayOrWhenToldItIsFinished) {
  EffectScene s;
  // The callback sits on a part of the effect and puts back the effect's root.
  const auto build = [](float delay) {
    // The builder outlives this call, so the delay is captured by value. The root is handed to the
    // callback as the node to recycle, since the callback itself sits one level below it.
    return [delay](eng::Node& root) {
      root.AddComponent<eng::RectTransform>();
      eng::Node* part = eng::test::UiScene::AddRect(root, "Part", {}, {40.0f, 40.0f});
      part->AddComponent<eng::UiImage>()->SetTexture("white");
      auto* callback = part->AddComponent<EffectCallback>();
      callback->recycleObject = &root;
      callback->selfRecycleDelay = delay;
    };
  };
  eng::Pools().CreatePool("Timed", 1, build(0.3f));
  eng::Pools().CreatePool("Told", 1, build(0.0f));
  eng::Pools().Spawn("Timed", s.root);
  eng::Node* told = eng::Pools().Spawn("Told", s.root);
  // 0.3 s is 36 steps: after 35 both effects still show, and after 37 the timed one is gone.
  s.engine.Steps(35);
  EXPECT_EQ(s.Draw().CountPictures("white"), 2);
  s.engine.Steps(2);
  EXPECT_EQ(s.Draw().CountPictures("white"), 1) << "the timed one went after 0.3 s";
  EXPECT_EQ(eng::Pools().ParkedCount("Timed"), 1);
  // A delay of 0 means no timer at all, not an immediate recycle, so even five seconds change
  // nothing.
  s.Seconds(5.0);
  EXPECT_EQ(s.Draw().CountPictures("white"), 1) << "without a delay it waits to be told";
  // Child 0 is the part that carries the callback.
  told->Child(0)->GetComponent<EffectCallback>()->OnFinished();
  EXPECT_EQ(s.Draw().CountPictures("white"), 0);
  EXPECT_EQ(eng::Pools().ParkedCount("Told"), 1) << "the root went back, not the part";
}

// Draws a fresh frame on each call. A missing picture fails the test but returns a zero point, so
// the caller goes on without following a null pointer.
eng::Vec2 CentreOf(EffectScene& s, const char* texture) {
  const eng::DrawnItem* item = s.Draw().FindPicture(texture);
  EXPECT_NE(item, nullptr) << texture;
  return item ? item->Center() : eng::Vec2{};
}

TEST(HandClickTween, NodsUpByItsLiftAndBackWhileThePlayerIsThere) {
  EffectScene s;
  // The hand moves only while the player counts as present, so a touch has to come before the
  // motion is measured.
  s.Touch();
  eng::Node* hand = eng::test::UiScene::AddRect(*s.root, "Hand", {0.0f, 0.0f}, {40.0f, 40.0f});
  hand->AddComponent<eng::UiImage>()->SetTexture("white");
  hand->AddComponent<HandClickTween>()->lift = 20.0f;
  const float rest = CentreOf(s, "white").y;
  s.engine.Steps(25);  // it starts in the first step; 0.2 s later it is half way, linear
  EXPECT_NEAR(CentreOf(s, "white").y, rest - 10.0f, 0.5f) << "pixels run down the screen";
  // 24 more steps make 0.4 s, the full lift of 20. The next 48 bring it all the way down again.
  s.engine.Steps(24);
  EXPECT_NEAR(CentreOf(s, "white").y, rest - 20.0f, 0.5f);
  s.engine.Steps(48);
  EXPECT_NEAR(CentreOf(s, "white").y, rest, 0.5f) << "and back, 0.4 s each way";

  // Left alone it rests where it is, and a touch sets it going again.
  s.Seconds(eng::InputSystem::kAwaySeconds + 0.1);
  const float resting = CentreOf(s, "white").y;
  // 1.3 s is no multiple of the 0.8 s round trip, so a hand that kept going would not look still
  // just because a whole trip had passed.
  s.Seconds(1.3);
  EXPECT_EQ(CentreOf(s, "white").y, resting) << "still while nobody touches the screen";
  s.Touch();
  // A tenth of a second is a quarter of one way, about 5 units, far more than a rounding error.
  s.engine.Steps(12);
  EXPECT_NE(CentreOf(s, "white").y, resting);
}

TEST(MoveUpDown, StartsAtOneOfFiveHeightsAndItsRopeShortensAsItClimbs) {
  EffectScene s;
  s.Touch();
  // A fixed seed makes the starting heights the same in every run, so the 40 tries below either
  // always cover the five heights or never do.
  eng::Random::Shared().Seed(11);
  // The rope hangs from 800 units above the spider's lowest place.
  eng::Node* thread = eng::test::UiScene::AddRect(*s.root, "Thread", {0.0f, 0.0f}, {10.0f, 800.0f});
  auto* rope = thread->AddComponent<eng::UiImage>();
  rope->SetTexture("white");
  // A filled image draws just a part of its rectangle. With a vertical fill from the top, the
  // upper end stays put while the lower end follows the spider.
  rope->SetType(eng::ImageType::Filled);
  rope->SetFillMethod(eng::FillMethod::Vertical);
  rope->SetFillOrigin(eng::FillOrigin::Top);
  s.AddSolid("spider", {0, 0, 0, 255});
  eng::Node* spider = eng::test::UiScene::AddRect(*s.root, "Spider", {0.0f, -400.0f}, {40.0f, 40.0f});
  spider->AddComponent<eng::UiImage>()->SetTexture("spider");
  auto* move = spider->AddComponent<MoveUpDown>();
  move->rope = rope;
  // Pixel rows count downwards from the top, with the canvas centre at 640, so a local y of -400
  // is row 1040.
  const float bottom = 640.0f + 400.0f;  // the lowest place's pixel row

  std::set<int> starts;
  for (int i = 0; i < 40; ++i) {
    // Switching the node off and on makes it choose a starting height again.
    spider->SetActive(false);
    spider->SetActive(true);
    // Rows shrink as the spider climbs, hence bottom minus its row. At row 960 it is 80 units up
    // and the rope is 720 long.
    const float up = bottom - CentreOf(s, "spider").y;
    starts.insert(static_cast<int>(std::lround(up)));
    // The rope reaches down to the spider: 800 units less what it climbed.
    EXPECT_NEAR(s.Draw().FindPicture("white")->Size().y, 800.0f - up, 1.0f);
  }
  EXPECT_EQ(starts, (std::set<int>{0, 40, 80, 120, 160}));

  // From the bottom: full rope; at the top, 200 up, three quarters of it.
  spider->SetActive(false);
  // Switches the spider on until it starts at the lowest of its five heights, and leaves it active
  // there, so that the climb below is timed from the bottom.
  while (true) {
    spider->SetActive(true);
    if (std::lround(bottom - CentreOf(s, "spider").y) == 0) break;
    spider->SetActive(false);
  }
  EXPECT_NEAR(s.Draw().FindPicture("white")->Size().y, 800.0f, 1.0f);
  s.engine.Steps(240);
  EXPECT_NEAR(bottom - CentreOf(s, "spider").y, 200.0f, 0.5f) << "2 s to the top";
  // 200 of the 800 units are climbed, which leaves 600 of rope.
  EXPECT_NEAR(s.Draw().FindPicture("white")->Size().y, 600.0f, 1.0f);
  s.engine.Steps(120);
  const float middle = CentreOf(s, "spider").y;
  EXPECT_NEAR(bottom - middle, 100.0f, 0.5f) << "in-out-sine: half way at half time, coming down";
  const float at = spider->LocalPosition().y;
  spider->SetActive(false);
  s.engine.Steps(60);
  // Compared exactly: an inactive spider must not move at all, not even by a fraction.
  EXPECT_EQ(spider->LocalPosition().y, at) << "disabled, it stops where it was";
}

// Pixels of the column through the middle of a 16-unit strip at the left edge.
std::vector<Rgba> Column(EffectScene& s, int x, int from, int to) {
  // One frame is drawn and then sampled at rows from up to, but not including, to.
  const auto px = s.Frame();
  std::vector<Rgba> out;
  for (int y = from; y < to; ++y) out.push_back(eng::test::RenderScene::At(px, x, y));
  return out;
}

// How many pixels of two runs differ by more than smooth sampling's shade.
int Differing(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
  // Counts a pixel once if red, green or blue is off by more than 8; alpha is ignored. The second
  // run must be at least as long as the first, whose length sets the loop.
  int far = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i].r - b[i].r) > 8 || std::abs(a[i].g - b[i].g) > 8 || std::abs(a[i].b - b[i].b) > 8)
      ++far;
  return far;
}
// The same picture, but for the odd pixel where a repeat's seam moved by a rounding error.
bool Same(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
  // At most a tenth may differ: 40 pixels of a 400-pixel column.
  return Differing(a, b) * 10 <= static_cast<int>(a.size());
}
bool Moved(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
  // More than three tenths must differ: over 120 of 400. A result between the two limits counts as
  // neither same nor moved, so a blurred case fails both checks.
  return Differing(a, b) * 10 > static_cast<int>(a.size()) * 3;
}

TEST(EdgeEffect, ItsDotsCrawlOneDotEveryHundredStepsOnceShownAndFadeAway) {
  EffectScene s;
  // A dot texture: a bright row band in a dark tile, one dot per tile.
  std::vector<std::uint8_t> tile;
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 4; ++x) {
      // Rows 8 to 13 are bright, 6 of the tile's 22.
      const std::uint8_t v = y >= 8 && y < 14 ? 255 : 0;
      tile.insert(tile.end(), {v, v, v, 255});
    }
  s.engine.Service<eng::TextureLibrary>().Add("dot", 4, 22, tile.data());
  eng::Node* node = eng::test::UiScene::AddRect(*s.root, "Edges", {}, {720.0f, 440.0f});
  // Kept inactive until the strip is in the edges list, so that the component finds it there when
  // it is switched on.
  node->SetActive(false);
  auto* edges = node->AddComponent<EdgeEffect>();
  eng::Node* strip = eng::test::UiScene::AddRect(*node, "Left", {-352.0f, 0.0f}, {16.0f, 440.0f});
  auto* image = strip->AddComponent<eng::UiRawImage>();
  image->SetTexture("dot");
  image->SetAlpha(0.0f);
  edges->edges.push_back(image);
  node->SetActive(true);
  // The strip is 440 high, and 440 / 22 gives 20 repeats of the tile.
  EXPECT_EQ(edges->UvSize().y, 20.0f) << "a dot per 22 units";
  s.engine.Steps(10);
  EXPECT_EQ(s.Draw().FindPicture("dot"), nullptr) << "hidden until shown";

  edges->ShowEdges();
  s.engine.Steps(120);
  const eng::DrawnItem* drawn = s.Draw().FindPicture("dot");
  ASSERT_NE(drawn, nullptr);
  EXPECT_NEAR(drawn->color.a, 1.0f, 1e-3f) << "faded in over 1 s";
  const auto before = Column(s, 8, 440, 840);
  // Half a dot is 11 rows, further than the bright band's 6, so old and new bands do not overlap.
  // About 12 rows in 22 change, well over the three tenths Moved asks for.
  s.engine.Steps(50);
  EXPECT_TRUE(Moved(Column(s, 8, 440, 840), before)) << "half a dot on, the column differs";
  // With these, 100 steps have passed, a full 22 rows, and every band lies where its neighbour
  // was.
  s.engine.Steps(50);
  EXPECT_TRUE(Same(Column(s, 8, 440, 840), before)) << "a whole dot on, it looks the same";
  // They crawl up the screen: a bright row moves to a smaller pixel row.
  s.engine.Steps(11);
  const auto later = Column(s, 8, 440, 840);
  int firstBefore = -1, firstLater = -1;
  // Looks for the first row where each column turns from dark to bright, the upper edge of a band.
  // Starting at 40 also keeps the index i - 1 inside the column.
  for (int i = 40; i < 400 && (firstBefore < 0 || firstLater < 0); ++i) {
    if (firstBefore < 0 && before[i].r > 200 && before[i - 1].r <= 200) firstBefore = i;
    if (firstLater < 0 && later[i].r > 200 && later[i - 1].r <= 200) firstLater = i;
  }
  ASSERT_GE(firstBefore, 0);
  EXPECT_LT(firstLater, firstBefore);

  edges->HideEdges();
  // Shown turns false as soon as hiding begins, while the strips are still fading.
  EXPECT_FALSE(edges->Shown()) << "going";
  // The fade takes 120 steps, and one more lets it finish.
  s.engine.Steps(121);
  EXPECT_EQ(s.Draw().FindPicture("dot"), nullptr) << "faded out";
  EXPECT_FALSE(edges->Shown());
}

TEST(EffectLine, ItsTextureRunsOneRepeatASecond) {
  EffectScene s;
  // The line is a node of its own outside the canvas, so it needs a camera to be drawn.
  s.AddCamera();
  std::vector<std::uint8_t> stripes;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) {
      // The first quarter of the texture's width is bright, the rest dark.
      const std::uint8_t v = x < 4 ? 255 : 0;
      stripes.insert(stripes.end(), {v, v, v, 255});
    }
  s.engine.Service<eng::TextureLibrary>().Add("stripes", 16, 4, stripes.data());
  eng::Node* node = s.engine.CreateNode("Beam");
  auto* line = node->AddComponent<eng::LineRenderer>();
  line->SetPoints({{-300.0f, 0.0f}, {300.0f, 0.0f}});
  line->SetWidth(40.0f);
  line->SetTexture("stripes");
  // One repeat covers 120 units of the line, so a bright stripe is 30 units long.
  line->SetTiling(1.0f / 120.0f);
  node->AddComponent<EffectLine>();
  s.engine.Steps(1);
  const eng::DrawnItem* drawn = s.Draw().FindPicture("stripes");
  ASSERT_NE(drawn, nullptr);
  EXPECT_NEAR(drawn->Size().x, 640.0f, 2.0f) << "the line and half its width each end";
  const auto row = [&] {
    const auto px = s.Frame();
    std::vector<Rgba> out;
    // The line spans pixels 60 to 660 without its ends. Sampling 100 to 619 on the middle row
    // stays clear of them.
    for (int x = 100; x < 620; ++x) out.push_back(eng::test::RenderScene::At(px, x, 640));
    return out;
  };
  const auto first = row();
  // A quarter of a repeat is 30 units, exactly one stripe: bright lands on dark, and about half
  // the pixels change.
  s.engine.Steps(30);
  EXPECT_TRUE(Moved(row(), first)) << "a quarter of a second on";
  // 30 + 90 steps make one second, so the texture is back in phase with the first row.
  s.engine.Steps(90);
  const auto later = row();
  EXPECT_TRUE(Same(later, first)) << "a whole repeat after a second: " << Differing(later, first)
                                  << " pixels differ";
}

TEST(FPSDisplay, F3ShowsTheSmoothedFrameTimeAtTheTopLeftAndF3HidesIt) {
  // The text rounds the milliseconds to one decimal: 1000 / 60 = 16.67 becomes 16.7.
  EXPECT_EQ(FPSDisplay::Text(1.0f / 60.0f), "16.7 ms (60 fps)");
  EXPECT_EQ(FPSDisplay::Text(0.1f), "100.0 ms (10 fps)");
  EffectScene s;
  FPSDisplay& display = AddFpsDisplay(s.engine);
  s.engine.Steps(300);
  EXPECT_TRUE(s.Draw().Texts().empty()) << "hidden until asked for";
  // The key takes effect in the next step, so a step has to follow before the overlay is looked
  // for.
  s.Input().ScheduleFunctionKey(s.Next(), FPSDisplay::kToggleKey);
  s.engine.Steps(1);
  // Each step is 1/120 s, which is 8.3 ms.
  const eng::DrawnItem* text = s.Draw().FindText("8.3 ms (120 fps)");
  ASSERT_NE(text, nullptr) << "headless, the frames are the steps";
  EXPECT_LT(text->min.x, 12.0f);
  EXPECT_LT(text->min.y, 8.0f);
  EXPECT_NEAR(text->pixelSize, 1280.0f / 50.0f, 1.0f) << "a fiftieth of the screen high";
  EXPECT_EQ(text->color.b, 0.5f);
  EXPECT_EQ(text->color.r, 0.0f);

  // Frames shown 60 a second, and the overlay follows them.
  auto& times = s.engine.Service<eng::FrameTimes>();
  // Two steps of 1/120 s go with each reported frame of 1/60 s, so both clocks keep the same pace.
  // The shown time is smoothed, and 120 frames give it time to settle from 8.3 to 16.7 ms.
  for (int i = 0; i < 120; ++i) {
    // Dividing by 60.0 keeps the fractions; a whole-number division would report time 0 for the
    // first 60 frames.
    times.Shown(i / 60.0);
    s.engine.Steps(2);
  }
  EXPECT_NE(s.Draw().FindText("16.7 ms (60 fps)"), nullptr);
  // The field holds the smoothed time in seconds, the same value the text is made from.
  EXPECT_NEAR(display.deltaTime, 1.0f / 60.0f, 1e-4f);
  s.Input().ScheduleFunctionKey(s.Next(), FPSDisplay::kToggleKey);
  s.engine.Steps(1);
  EXPECT_TRUE(s.Draw().Texts().empty());
}

}  // namespace
