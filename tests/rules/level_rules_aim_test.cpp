// Asking where an aim lands must agree with firing it, or a bot plans on a board it never plays.
#include <gtest/gtest.h>

#include "levels/xml_level.hpp"
#include "rules/level_rules.hpp"

namespace {

TEST(LevelRulesAimTest, AnAimLandsWhereTheShotAtItLands) {
  const LevelLoad load = XMLLevel::Load(HEXPOP_ASSETS "/Levels/Level7.xml");
  ASSERT_TRUE(load.level);
  for (float angle = -74.0f; angle <= 74.0f; angle += 7.4f) {
    LevelRules rules(*load.level, 7, 3, false);
    // A few shots first, so the board is not the one the level starts with.
    for (float first : {20.0f, -35.0f, 5.0f}) rules.Fire(first);
    ASSERT_EQ(rules.State(), GameState::Playing);
    const std::optional<Cell> aimed = rules.Aim(angle);
    const LevelRules::ShotReport fired = rules.Fire(angle);
    ASSERT_TRUE(aimed.has_value()) << angle;
    ASSERT_TRUE(fired.cell.has_value()) << angle;
    EXPECT_EQ(aimed->row, fired.cell->row) << angle;
    EXPECT_EQ(aimed->column, fired.cell->column) << angle;
  }
}

TEST(LevelRulesAimTest, TheCarriedBallIsTheOneASwapLoads) {
  const LevelLoad load = XMLLevel::Load(HEXPOP_ASSETS "/Levels/Level7.xml");
  ASSERT_TRUE(load.level);
  LevelRules rules(*load.level, 7, 3, false);
  const std::optional<LevelRules::Ball> carried = rules.Carried();
  ASSERT_TRUE(carried.has_value());
  rules.Swap();
  ASSERT_TRUE(rules.Loaded().has_value());
  EXPECT_EQ(rules.Loaded()->type, carried->type);
  EXPECT_EQ(rules.Loaded()->color, carried->color);
}

}  // namespace
