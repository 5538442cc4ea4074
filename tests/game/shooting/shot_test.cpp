// Shots fired through the touch pad in the real game scene.
#include <gtest/gtest.h>

#include "game/shooting/shooting_scene.hpp"

namespace {

using shooting_test::ShootingScene;

using Shot = ShootingScene;

TEST_F(Shot, StraightUpLandsUnderTheBubbleAbove) {
  Open({"R R R R R R R R R R R"}, 5);
  ASSERT_TRUE(Shoot(0.0f, BubbleColor::Blue));
  const auto& shot = Bubbles().lastShot;
  EXPECT_TRUE(shot.landed);
  EXPECT_EQ(shot.landing.row, 1);
  EXPECT_EQ(harness.Rules().shotsLeft, 4);
}

}  // namespace
