// The game scene's effects as drawn: the edge dots of the last shots, the floating texts that go
// back to their pools by themselves, and the lightning's beam.
#include "game/game_effects.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/pool/pool_system.hpp"
#include "engine/render/camera.hpp"
#include "hud_fixture.hpp"
#include "ui/effects/object_pool_manager.hpp"

namespace game_test {
namespace {

TEST_F(Hud, ThePlayAreasEdgesLightUpForTheLastThreeShotsAndGoOutWhenShotsComeBack) {
  Play(ColourRows(3, 5));
  Wait(1.2);
  EXPECT_EQ(Draw().FindPicture("fx/edge_dot"), nullptr) << "dark with five shots";
  Game().UpdateCurrentBall(-1);
  Game().UpdateCurrentBall(-1);
  ASSERT_EQ(Shots(), "3");
  Wait(1.1);
  Draw();
  ASSERT_EQ(log.CountPictures("fx/edge_dot"), 2);
  for (const eng::DrawnItem& item : log.Items()) {
    if (item.name != "fx/edge_dot") continue;
    EXPECT_TRUE(item.min.x < 1.0f || item.max.x > 719.0f) << "at a side of the screen";
    EXPECT_NEAR(item.Size().x, 16.0f, 1.0f);
    EXPECT_NEAR(item.min.y, 150.0f, 1.0f) << "from under the top bar";
    EXPECT_NEAR(item.max.y, 1280.0f - 190.0f, 1.0f) << "to the bottom bar";
    EXPECT_NEAR(item.color.a, 1.0f, 1e-3f);
  }
  Keep("edges");
  // The save-me's five shots put them out again.
  Game().UpdateCurrentBall(5);
  Wait(1.1);
  EXPECT_EQ(Draw().FindPicture("fx/edge_dot"), nullptr);
}

TEST_F(Hud, FloatingTextsComeFromWarmPoolsAndGoBackByThemselves) {
  Play(ColourRows(3, 20));
  eng::PoolSystem& pools = harness.Engine().Service<eng::PoolSystem>();
  EXPECT_EQ(pools.BuiltCount(GameUI::kScoreTextPool), 12);
  EXPECT_EQ(pools.ParkedCount(GameUI::kScoreTextPool), 12);
  EXPECT_EQ(pools.ParkedCount(GameUI::kComboTextPool), 4);
  eng::Camera* camera = eng::Camera::Main(harness.Engine());
  Ui().ShowTextEffectCombo(camera->ScreenToWorld({360.0f, 600.0f}), "Combo\nx2");
  Wait(0.1);
  EXPECT_TRUE(Drawn("Combo\nx2"));
  EXPECT_EQ(pools.ParkedCount(GameUI::kComboTextPool), 3);
  Wait(kComboTextSeconds);
  EXPECT_FALSE(Drawn("Combo\nx2"));
  EXPECT_EQ(pools.ParkedCount(GameUI::kComboTextPool), 4) << "the combo text put itself back";

  Ui().ShowScoreText(camera->ScreenToWorld({200.0f, 700.0f}), 300, 0.0f);
  int steps = 0;
  while (!Drawn("300") && steps++ < 240) harness.Steps(1);
  ASSERT_TRUE(Drawn("300"));
  EXPECT_EQ(pools.ParkedCount(GameUI::kScoreTextPool), 11);
  Wait(kScoreTextSeconds);
  EXPECT_FALSE(Drawn("300"));
  EXPECT_EQ(pools.ParkedCount(GameUI::kScoreTextPool), 12) << "and so did the score";
  EXPECT_EQ(pools.BuiltCount(GameUI::kScoreTextPool), 12);
}

// The lightning bubble's beam as drawn: a line of the bolt texture (the lightning ball's bolt is a
// sprite).
class Beams : public Hud {
 protected:
  const eng::DrawnItem* Beam() {
    for (const eng::DrawnItem& item : Draw().Items())
      if (item.kind == eng::DrawnItem::Kind::Line && item.name == "fx/lightning") return &item;
    return nullptr;
  }
};

TEST_F(Beams, TheLightningBubblesBeamRunsFromWallToWallAcrossItsRowAndGoesAway) {
  Play(ColourRows(3, 20));
  ASSERT_NE(ObjectPoolManager::Instance(), nullptr);
  // Beside the bubble it strikes, at the height of its row.
  const BaseBubble* bubble = At(1, 3);
  ASSERT_NE(bubble, nullptr);
  eng::Node* beam = eng::Pools().Spawn(kLightningRowPool, bubble->GetNode().Parent(),
                                       {0.0f, bubble->GetNode().LocalPosition().y});
  ASSERT_NE(beam, nullptr);
  harness.Steps(1);
  const eng::DrawnItem* line = Beam();
  ASSERT_NE(line, nullptr);
  EXPECT_GT(line->Size().x, 700.0f) << "wall to wall";
  // It lies over the row of the bubble it was spawned for: the ten bubbles of row 1.
  int underIt = 0;
  for (const eng::DrawnItem& item : log.Items())
    if (item.kind == eng::DrawnItem::Kind::Sprite && item.name.starts_with("bubble/") &&
        std::abs(item.Center().y - line->Center().y) < 2.0f)
      ++underIt;
  EXPECT_EQ(underIt, 10);
  Keep("lightning");
  Wait(kLightningSeconds);
  EXPECT_EQ(Beam(), nullptr);
  EXPECT_EQ(harness.Engine().Service<eng::PoolSystem>().ParkedCount(kLightningRowPool), 2);
}

}  // namespace
}  // namespace game_test
