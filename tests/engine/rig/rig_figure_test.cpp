/*
 * Loads rig files, draws the figures in a test scene and reads single pixels back to check what is
 * shown where. The fixture points the assets root at a temporary folder; a test writes its files
 * there, and AddFigure loads one by name onto a node. The test then sets an animation on the
 * player's state, steps the engine by 1/120 s at a time and takes a frame. Positions count from
 * the screen centre, pixel (360, 640), with y up, while pixel rows count down, so y is subtracted.
 */
#include "engine/rig/rig_figure.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/rig/rig_bone_follower.hpp"
#include "engine/rig/rig_library.hpp"
#include "engine/rig/ui_rig_figure.hpp"
#include "engine/store/text_resource.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "rig_test_figure.hpp"

namespace eng {
namespace {

// Each solid picture has its own colour, so one pixel tells which attachment, or the still
// picture, lies on top there. Where nothing is drawn the tests expect opaque black.
constexpr test::Rgba kRed{255, 0, 0, 255};
constexpr test::Rgba kGreen{0, 255, 0, 255};
constexpr test::Rgba kBlue{0, 0, 255, 255};
constexpr test::Rgba kGray{128, 128, 128, 255};

// A render scene whose assets folder holds only what a test writes into its rigs/.
class RigFigureTest : public ::testing::Test {
 protected:
  RigFigureTest() : m_savedRoot(AssetsRoot()) {
    // The test's name is part of the folder's name, so two tests of this fixture don't write into
    // the same folder.
    m_root = std::filesystem::temp_directory_path() /
             ("hexpop_rig_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_root / "rigs");
    SetAssetsRoot(m_root.string());
    scene.AddSolid("red", kRed);
    scene.AddSolid("green", kGreen);
    scene.AddSolid("blue", kBlue);
    scene.AddSolid("still", kGray);
    scene.AddCamera();
  }
  ~RigFigureTest() override {
    // This body runs before the members are destroyed, so the scene is still alive when the old
    // root comes back and the folder goes.
    SetAssetsRoot(m_savedRoot);
    std::filesystem::remove_all(m_root);
  }
  void Write(const std::string& file, const std::string& text) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before a figure loads it.
    std::ofstream(m_root / "rigs" / file) << text;
  }

  // A figure at the world origin drawn twice its size.
  RigFigure* AddFigure(const char* name) {
    Node* node = scene.engine.CreateNode("Figure");
    node->SetLocalScale(2.0f);
    auto* figure = node->AddComponent<RigFigure>();
    // The still picture is in place before the figure is asked for, so a name that fails to load
    // has something to show.
    figure->Player().SetStill("still", {30, 30});
    figure->Player().SetFigure(name);
    return figure;
  }

  test::UiScene scene;
  std::filesystem::path m_root;
  std::string m_savedRoot;
};

TEST_F(RigFigureTest, DrawsItsAttachmentsOnTheirBonesInDrawOrder) {
  Write("test.json", test::kTestFigure);
  RigFigure* figure = AddFigure("test");
  ASSERT_TRUE(figure->Player().HasFigure());
  auto px = scene.Frame();
  // The plate (red, 80 px square) behind the arm (green, from x +20 to +60, 12 px high).
  EXPECT_EQ(test::RenderScene::At(px, 360 + 10, 640 + 30), kRed);
  // This pixel lies inside both the plate (up to +40) and the arm (from +20), so its colour shows
  // which of them is in front.
  EXPECT_EQ(test::RenderScene::At(px, 360 + 30, 640), kGreen);
  EXPECT_EQ(test::RenderScene::At(px, 360 + 70, 640), (test::Rgba{0, 0, 0, 255}));

  figure->Player().State()->SetAnimation(0, "swap", false);
  scene.engine.Steps(72);  // past the draw-order key at 0.5 s: the plate comes to the front
  px = scene.Frame();
  EXPECT_EQ(test::RenderScene::At(px, 360 + 30, 640), kRed);
}

TEST_F(RigFigureTest, TurnsItsBonesAsTheAnimationSays) {
  Write("test.json", test::kTestFigure);
  RigFigure* figure = AddFigure("test");
  figure->Player().State()->SetAnimation(0, "ramp", false, [] {
    RigPlay cut;
    // A mix of zero replaces the figure's own 0.2 s, so the angle read later is the animation's
    // alone.
    cut.mix = 0.0f;
    return cut;
  }());
  scene.engine.Steps(91);  // a little past 0.75 s: the arm has turned 75 degrees upwards
  const auto px = scene.Frame();
  // The arm's middle: 10 units out on the bone, which starts 10 units right of the root.
  const Vec2 middle = Vec2{10, 0} + Vec2{std::cos(75 * kDegToRad), std::sin(75 * kDegToRad)} * 10.0f;
  // The middle is about (12.6, 9.7) in figure units, doubled to (25, 19) pixels: pixel (385, 621).
  // The plate covers that spot too, so green also proves the arm is in front.
  EXPECT_EQ(
      test::RenderScene::At(px, 360 + static_cast<int>(2 * middle.x), 640 - static_cast<int>(2 * middle.y)),
      kGreen);
  // The arm at rest would cover this pixel, and the plate ends at +40, so black shows that the arm
  // has left its old place.
  EXPECT_EQ(test::RenderScene::At(px, 360 + 50, 640), (test::Rgba{0, 0, 0, 255}));
}

TEST_F(RigFigureTest, DrawsAnAnimationSetSinceItsLastUpdate) {
  Write("test.json", test::kTestFigure);
  RigFigure* figure = AddFigure("test");
  scene.engine.Steps(2);
  RigPlay cut;
  cut.mix = 0.0f;
  figure->Player().State()->SetAnimation(0, "swap", false, cut);
  // The state is advanced directly, with no engine step requested afterwards, so the frame has to
  // show the state as it is now and not the pose of the last step.
  figure->Player().State()->Update(0.6f);  // past the key that brings the plate to the front
  const auto px = scene.Frame();
  EXPECT_EQ(test::RenderScene::At(px, 360 + 30, 640), kRed);
}

TEST_F(RigFigureTest, AFollowerStaysOnItsBone) {
  Write("test.json", test::kTestFigure);
  RigFigure* figure = AddFigure("test");
  figure->GetNode().SetLocalPosition({100, 50});
  Node* hand = figure->GetNode().CreateChild("Hand");
  hand->AddComponent<RigBoneFollower>("hand");
  Node* lost = figure->GetNode().CreateChild("Lost");
  lost->SetLocalPosition({3, 4});
  lost->AddComponent<RigBoneFollower>("tail");
  figure->Player().State()->SetAnimation(0, "high", true);
  scene.engine.Steps(60);
  // The arm turned 50 degrees and moved (4, -2); the hand is 20 along it, all at twice the size.
  const float a = 50 * kDegToRad;
  // In numbers: (14 + 12.86, -2 + 15.32) doubled is (53.7, 26.6), which puts the hand near (153.7,
  // 76.6). Both rotation keys hold 50 degrees, so the place in the loop doesn't matter.
  const Vec2 expected = Vec2{100, 50} + (Vec2{14, -2} + Vec2{std::cos(a), std::sin(a)} * 20.0f) * 2.0f;
  EXPECT_NEAR(hand->Position().x, expected.x, 1e-3f);
  EXPECT_NEAR(hand->Position().y, expected.y, 1e-3f);
  EXPECT_NEAR(figure->BonePosition("hand")->x, expected.x, 1e-3f);
  EXPECT_FALSE(figure->BonePosition("tail"));
  EXPECT_EQ(lost->LocalPosition(), (Vec2{3, 4}));  // no such bone: it stays
}

TEST_F(RigFigureTest, AMissingOrBrokenFileIsLoggedOnceAndShowsTheStillPicture) {
  Write("broken.json", "{\"version\": 1, \"bones\": [");
  Write("wrong.json", R"({"version": 1, "bones": [{"name": "a", "parent": "b"}]})");
  std::filesystem::create_directories(m_root / "rigs" / "folder.json");
  // One byte over the cap is the smallest size that must be refused.
  Write("huge.json", std::string(kMaxRigFileBytes + 1, ' '));
  struct Case {
    const char* name;
    const char* log;
  };
  // The texts are fragments of the log line, because the temporary folder's path differs from run
  // to run.
  const Case cases[] = {
      {"absent", "rig absent: cannot read " /* path */},
      {"broken", "broken.json is broken: not valid JSON"},
      {"wrong", "wrong.json is broken: bones[0].parent: \"b\" is not an earlier bone"},
      {"folder", "folder.json: not a regular file"},
      {"huge", "huge.json: larger than 1 MiB"},
      {"../escape", "rig \"../escape\": not a figure name"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    RigFigure* figure = AddFigure(c.name);
    EXPECT_FALSE(figure->Player().HasFigure()) << c.name;
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, c.log)) << c.name;
    EXPECT_EQ(figure->Player().State(), nullptr);
    scene.engine.Steps(3);
    const auto px = scene.Frame();
    EXPECT_EQ(test::RenderScene::At(px, 360 + 25, 640 - 25), kGray) << c.name;  // 60 px square
    EXPECT_EQ(test::RenderScene::At(px, 360 + 35, 640), (test::Rgba{0, 0, 0, 255})) << c.name;
    // Destruction is carried out by the step that follows. Without it the old still picture would
    // remain on screen and could satisfy the next case's pixel check.
    figure->GetNode().Destroy();
    scene.engine.Step();
    LogCapture again;
    // A failed name is remembered: loading it again gives null without a second log line.
    EXPECT_EQ(scene.engine.Service<RigLibrary>().Load(c.name), nullptr);
    EXPECT_TRUE(again.Lines().empty()) << c.name;
  }
}

TEST_F(RigFigureTest, TheLibraryReadsAFileOnceAndSharesIt) {
  Write("test.json", test::kTestFigure);
  RigLibrary& library = scene.engine.Service<RigLibrary>();
  EXPECT_FALSE(library.IsLoaded("test"));
  const auto first = library.Load("test");
  ASSERT_NE(first, nullptr);
  // With the file gone, a second read would fail, so the equal pointer below can only come from
  // what the library kept.
  std::filesystem::remove(m_root / "rigs" / "test.json");
  EXPECT_EQ(library.Load("test"), first);
  EXPECT_TRUE(library.IsLoaded("test"));
}

TEST_F(RigFigureTest, AnInterfaceFigureDrawsOnItsCanvasWithItsTintAndFade) {
  Write("test.json", test::kTestFigure);
  UiCanvas* canvas = scene.AddCanvas();
  Node* node = test::UiScene::AddRect(canvas->GetNode(), "Monkey", {-200, 300}, {100, 100});
  auto* figure = node->AddComponent<UiRigFigure>();
  ASSERT_TRUE(figure->Player().SetFigure("test"));
  figure->SetColor({1, 1, 1, 0.5f});
  const auto px = scene.Frame();
  // Centre of the screen (360, 640) moved by (-200, +300): pixel (160, 340). Half the red plate
  // over black.
  const test::Rgba plate = test::RenderScene::At(px, 160 + 5, 340 + 15);
  // Half of 255 is 127.5; the tolerance of 2 leaves room for rounding in the blend.
  EXPECT_NEAR(plate.r, 128, 2);
  EXPECT_EQ(plate.g, 0);
  // The arm ends at +30 here, as this figure isn't doubled. +40 is still inside the 100-wide
  // rectangle, so black shows that the figure isn't stretched to fill it.
  EXPECT_EQ(test::RenderScene::At(px, 160 + 40, 340), (test::Rgba{0, 0, 0, 255}));
}

}  // namespace
}  // namespace eng
