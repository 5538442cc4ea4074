// Each model of a level draws from its own rules' stream: a player bot keeps several alive while it
// weighs aims, and one must never take the numbers of another.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "levels/xml_level.hpp"
#include "rules/level_rules.hpp"

namespace {

struct Played {
  std::vector<int> colors;  // the colour of every ball fired, in order
  int score = 0;
  GameState state = GameState::Playing;
};

// Aims spread over the cannon's range, enough to play most of a level.
std::vector<float> Shots() {
  std::vector<float> shots;
  for (int i = 0; i < 40; ++i) shots.push_back(-70.0f + static_cast<float>((i * 37) % 141));
  return shots;
}

void FireOne(LevelRules& rules, float angle, Played& played) {
  if (rules.State() != GameState::Playing) return;
  played.colors.push_back(static_cast<int>(rules.Fire(angle).ball.color));
  played.score = rules.Score();
  played.state = rules.State();
}

Played PlayAlone(const XMLLevel& level, int number, std::uint64_t seed, const std::vector<float>& shots) {
  Played played;
  LevelRules rules(level, number, seed, false);
  for (float angle : shots) FireOne(rules, angle, played);
  return played;
}

void ExpectSame(const Played& side, const Played& alone, int level) {
  EXPECT_EQ(side.colors, alone.colors) << "level " << level;
  EXPECT_EQ(side.score, alone.score) << "level " << level;
  EXPECT_EQ(side.state, alone.state) << "level " << level;
}

TEST(LevelRulesStreamsTest, TwoLiveModelsPlayAsEachWouldAlone) {
  const std::vector<float> shots = Shots();
  for (int number = 1; number <= 10; ++number) {
    const LevelLoad load = XMLLevel::Load(HEXPOP_ASSETS "/Levels/Level" + std::to_string(number) + ".xml");
    ASSERT_TRUE(load.level);
    const Played aloneA = PlayAlone(*load.level, number, 11, shots);
    const Played aloneB = PlayAlone(*load.level, number, 12, shots);

    // The same two games with their shots interleaved, the second model made once the first has
    // started.
    Played sideA;
    Played sideB;
    LevelRules a(*load.level, number, 11, false);
    FireOne(a, shots[0], sideA);
    LevelRules b(*load.level, number, 12, false);
    for (std::size_t i = 0; i < shots.size(); ++i) {
      if (i > 0) FireOne(a, shots[i], sideA);
      FireOne(b, shots[i], sideB);
    }
    ExpectSame(sideA, aloneA, number);
    ExpectSame(sideB, aloneB, number);
  }
}

}  // namespace
