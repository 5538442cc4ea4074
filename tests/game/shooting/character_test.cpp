// The hamster beside the cannon as the player sees it: it holds the next ball in its hand, throws
// it to the cannon when the cannon asks, and cheers or sulks at the end. Read from what the scene
// drew and from the animation its figure plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "art/art_library.hpp"
#include "engine/core/log.hpp"
#include "engine/render/draw_log.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_library.hpp"
#include "engine/store/text_resource.hpp"
#include "shooting/base_character.hpp"
#include "shooting_scene.hpp"

namespace shooting_test {
namespace {

class CharacterScene : public ShootingScene {
 protected:
  void SetUp() override {
    ShootingScene::SetUp();
    OpenWithArt();
  }
  void OpenWithArt() {
    Open({"RRBBGGRRBBG", "GGRRBBGGRR"}, 10);
    static const art::ArtLibrary library = art::MakeArtLibrary();
    auto& textures = harness.Engine().Service<eng::TextureLibrary>();
    for (std::string_view name : library.Names()) textures.Add(std::string(name), library.Find(name)->image);
  }
  BaseCharacter& Hamster() { return *Game().Character(); }
  std::string Playing() { return Hamster().AnimController->CurrentAnim(); }
  eng::DrawLog Frame() {
    eng::HeadlessRenderer renderer;
    eng::SceneRenderer scene(harness.Engine(), renderer);
    eng::DrawLog log;
    scene.SetDrawLog(&log);
    scene.Render();
    return log;
  }
  static std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
  }
  // Whether a picture of `texture` was drawn with its centre inside the hamster's body.
  static bool DrawnOnTheBody(const eng::DrawLog& log, const std::string& texture) {
    const eng::DrawnItem* body = log.FindPicture("rig/hamster/body");
    if (!body) return false;
    return std::any_of(log.Items().begin(), log.Items().end(), [&](const eng::DrawnItem& item) {
      const eng::Vec2 c = item.Center();
      return item.name == texture && c.x > body->min.x && c.x < body->max.x && c.y > body->min.y &&
             c.y < body->max.y;
    });
  }
};

TEST_F(CharacterScene, HoldsTheNextBallInItsHand) {
  ASSERT_TRUE(WaitReady());
  ASSERT_TRUE(harness.RunUntil([this] { return Playing().starts_with("carryball_"); }, 120));
  const BaseBubble* carry = Cannon().GetBubble(1);
  ASSERT_NE(carry, nullptr);
  const std::string colour(BubbleColorName(carry->GetColor()));
  EXPECT_EQ(Playing(), "carryball_" + Lower(colour));
  const eng::DrawLog log = Frame();
  EXPECT_NE(log.FindPicture("rig/hamster/head"), nullptr);
  EXPECT_TRUE(DrawnOnTheBody(log, "bubble/" + colour)) << "the " << colour << " ball in its paws";
  // The ball itself waits hidden while the figure shows it.
  EXPECT_FALSE(carry->Avatar->GetNode().ActiveInHierarchy());
}

TEST_F(CharacterScene, ThrowsTheBallToTheCannonWhenItAsks) {
  ASSERT_TRUE(WaitReady());
  ASSERT_TRUE(harness.RunUntil([this] { return Playing().starts_with("carryball_"); }, 120));
  Fire(10.0f);
  ASSERT_TRUE(harness.RunUntil([this] { return Playing() == "placeball"; }, 10));
  // The next ball comes to its hand once the thrown one is in the mouth.
  ASSERT_TRUE(harness.RunUntil([this] { return Playing().starts_with("carryball_"); }, 180));
  const BaseBubble* next = Cannon().GetBubble(1);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Playing(), "carryball_" + Lower(BubbleColorName(next->GetColor())));
  const eng::DrawLog log = Frame();
  EXPECT_TRUE(DrawnOnTheBody(log, "bubble/" + std::string(BubbleColorName(next->GetColor()))));
}

TEST_F(CharacterScene, CheersWhenTheLevelIsWon) {
  ASSERT_TRUE(WaitReady());
  Game().EndGame(GameState::Win);
  harness.Steps(30);
  const std::vector<std::string>& wins = Hamster().WinAnims;
  EXPECT_NE(std::find(wins.begin(), wins.end(), Playing()), wins.end()) << Playing();
  EXPECT_NE(Frame().FindPicture("rig/eye/happy"), nullptr);
}

TEST_F(CharacterScene, SulksWhenTheLevelIsLost) {
  ASSERT_TRUE(WaitReady());
  Game().EndGame(GameState::Lose);
  harness.Steps(30);
  EXPECT_EQ(Playing(), "lose");
  EXPECT_NE(Frame().FindPicture("rig/eye/sad"), nullptr);
}

// The game's assets, but with a broken figure file for the hamster.
class BrokenFigureScene : public CharacterScene {
 protected:
  void SetUp() override {
    ShootingScene::SetUp();
    m_saved = eng::AssetsRoot();
    m_root = std::filesystem::temp_directory_path() / "hexpop_broken_hamster";
    std::filesystem::remove_all(m_root);
    std::filesystem::copy(m_saved, m_root, std::filesystem::copy_options::recursive);
    std::ofstream(m_root / "rigs" / "hamster.json") << "{\"version\": 1, \"bones\": [";
    eng::SetAssetsRoot(m_root.string());
    OpenWithArt();
  }
  void TearDown() override {
    eng::SetAssetsRoot(m_saved);
    std::filesystem::remove_all(m_root);
  }
  std::string m_saved;
  std::filesystem::path m_root;
  eng::LogCapture m_log;
};

TEST_F(BrokenFigureScene, ShowsTheStillHamsterAndLeavesTheCarryBallInSight) {
  EXPECT_TRUE(m_log.ContainsAt(eng::LogLevel::Error, "hamster.json is broken: not valid JSON"));
  ASSERT_TRUE(WaitReady());
  harness.Steps(60);
  EXPECT_EQ(Hamster().HandField, nullptr);
  const BaseBubble* carry = Cannon().GetBubble(1);
  ASSERT_NE(carry, nullptr);
  EXPECT_TRUE(carry->Avatar->GetNode().ActiveInHierarchy());
  const eng::DrawLog log = Frame();
  EXPECT_NE(log.FindPicture("rig/hamster/still"), nullptr);
  EXPECT_EQ(log.FindPicture("rig/hamster/head"), nullptr);
  // It plays on as before: a shot is fired and the next ball loads.
  Fire(10.0f);
  EXPECT_TRUE(WaitSettled());
  EXPECT_TRUE(WaitReady());
}

}  // namespace
}  // namespace shooting_test
