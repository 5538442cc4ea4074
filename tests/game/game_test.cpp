/*
 * Checks what a new game record starts with and what activating boosts does to it. Boosts land in
 * two places: Plus3 raises the record's own shot counts, while the special-ball boosts set entries
 * in the stock that DataController holds for the player. That stock and the global boost list
 * outlive a test, so the fixture zeroes the one and the last test resets the other.
 */
#include "game/game.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "player/data_controller.hpp"
#include "player/global.hpp"
#include "shooting/bullet_slot.hpp"
#include "shooting/special_bullet_bar.hpp"

namespace {

struct BoostFixture : ::testing::Test {
  eng::Engine engine;
  SpecialBulletBar* bar = nullptr;
  std::vector<int>& bullets = DataController::Instance().Player.SpecialBullets;

  void SetUp() override {
    // One entry per kind, so that Owned can index with the enum's value; on a shorter vector it
    // would read out of range.
    bullets.assign(kBubbleTypeCount, 0);
    bar = AddSpecialBulletBar(*engine.CreateNode("Bar"));
  }
  int Owned(BubbleType type) const { return bullets[static_cast<std::size_t>(type)]; }
};

TEST(GameRecord, StartsWithTheLevelsShots) {
  const Game game(12, GameMode::Normal, 3, 25);
  EXPECT_EQ(game.CurrentBallCount(), 25);
  EXPECT_EQ(game.TotalBallCount(), 25);
  EXPECT_EQ(game.Score(), 0);
  EXPECT_EQ(game.Rate(), 0);
  EXPECT_EQ(game.State(), GameState::Playing);
  EXPECT_EQ(game.Stage(), 12);
  EXPECT_EQ(game.Character(), 3);
  EXPECT_EQ(game.StoreBallCount(), 2);
  EXPECT_EQ(game.ScoreExplosion() + game.ScoreDrop() + game.ScoreRemain(), 100 + 200 + 250);
}

TEST_F(BoostFixture, PlusThreeTwiceAddsSixShots) {
  Game game(1, GameMode::Normal, 0, 20);
  // A boost listed twice counts twice: 20 + 3 + 3 = 26.
  game.ActivateBoosts({GameBoost::Plus3, GameBoost::Plus3});
  EXPECT_EQ(game.TotalBallCount(), 26);
  EXPECT_EQ(game.CurrentBallCount(), 26);
}

TEST_F(BoostFixture, EachSpecialBoostSetsItsKindToExactlyOne) {
  const std::pair<GameBoost, BubbleType> table[] = {{GameBoost::Fire, BubbleType::Shuriken},
                                                    {GameBoost::Lightning, BubbleType::LightBullet},
                                                    {GameBoost::Hammer, BubbleType::Hammer},
                                                    {GameBoost::TripleBomb, BubbleType::Bomb3},
                                                    {GameBoost::Rainbow, BubbleType::Rainbow}};
  for (const auto& [boost, kind] : table) {
    bullets.assign(kBubbleTypeCount, 0);
    // Starting from 2 tells setting from adding: adding would give 3 and leaving it alone 2, so
    // only a plain set gives 1.
    bullets[static_cast<std::size_t>(kind)] = 2;
    Game game(1, GameMode::Normal, 0, 20);
    game.ActivateBoosts({boost});
    EXPECT_EQ(Owned(kind), 1) << BubbleTypeName(kind);
    EXPECT_EQ(game.CurrentBallCount(), 20);
  }
}

TEST_F(BoostFixture, EmptiesTheChosenListAndRefreshesTheBar) {
  bullets[static_cast<std::size_t>(BubbleType::Hammer)] = 0;
  Global::GameBoosts = std::vector<GameBoost>{GameBoost::Hammer};
  Game game(1, GameMode::Normal, 0, 20);
  game.ActivateBoosts(*Global::GameBoosts);
  // The optional must still hold a list, now empty; dereferencing it without a value would be
  // undefined.
  ASSERT_TRUE(Global::GameBoosts.has_value());
  EXPECT_TRUE(Global::GameBoosts->empty());
  EXPECT_EQ(bar->GetBulletSlot(2)->Type, BubbleType::Hammer);
  EXPECT_EQ(bar->GetBulletSlot(2)->num, 1) << "the bar copies the counts after the boosts";

  game.ActivateBoosts({});
  EXPECT_EQ(game.CurrentBallCount(), 20);
  Global::GameBoosts.reset();
}

}  // namespace
