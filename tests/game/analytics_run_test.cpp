#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/stepping.hpp"
#include "engine/services/analytics.hpp"
#include "game/save_me_ui.hpp"
#include "game_scene_fixture.hpp"

namespace game_test {
namespace {

// One row of three red bubbles in the middle: a shot straight up clears it.
XMLLevel ThreeReds(int shots) {
  XMLLevel level;
  level.Rows = 1;
  level.Columns = 11;
  level.TotalBalls = shots;
  level.RatingScores = std::vector<int>{100, 200, 300};
  for (const int column : {4, 5, 6})
    level.Tiles.push_back(
        {static_cast<int>(BubbleType::Color), static_cast<int>(BubbleColor::Red), 0, column});
  return level;
}

// What a reader of the file sees in one line: its kind and name, and the values of an event.
struct Line {
  std::string type;
  std::string name;
  std::vector<std::string> values;  // event parameters, or the property's value
  bool operator==(const Line&) const = default;
};

std::vector<nlohmann::json> ReadLines(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string text; std::getline(in, text);) lines.push_back(nlohmann::json::parse(text));
  return lines;
}

class AnalyticsRun : public GameScene {
 protected:
  void ShootStraightUp() {
    const long long release = harness.Drag({360.0f, 500.0f}, {360.0f, 1000.0f}, 6);
    harness.Steps(static_cast<int>(release - harness.Now()));
  }
  void OpenAndWait(const XMLLevel& level) {
    harness.OpenText(WriteLevelDocument(level), {Global::Level, 3});
    ASSERT_TRUE(harness.WaitForStage());
  }
};

// Level 1 won and left for the next, level 2 lost twice (the offer declined) and replayed, then won
// and left for the map: the file holds every screen, property and event in the order they happened.
TEST_F(AnalyticsRun, ThreeLevelsWriteTheLinesAReaderExpectsInOrder) {
  const std::string path = folder.Path() + "/analytics.jsonl";
  // The game's own sink in place of the harness's memory (whose view is not used here).
  harness.Engine().Service<eng::Analytics>().SetSink(std::make_unique<eng::JsonLinesAnalyticsSink>(path));

  Global::Level = 1;
  OpenAndWait(ThreeReds(5));
  ShootStraightUp();
  ASSERT_TRUE(harness.RunUntil([&] { return Ui().endState == GameState::Win; }, eng::StepsFor(15.0)));
  const int firstScore = harness.Rules().score;
  Game().NextLevel();   // the victory screen's next button
  harness.RunFor(0.5);  // under the scene switcher's cover
  ASSERT_TRUE(harness.WaitForStage());
  EXPECT_EQ(Global::Level, 2);

  Game().EndGame(GameState::Lose);  // as the cannon does with no shot left
  Ui().SaveMePopup()->OnIgnore();
  ASSERT_EQ(Ui().endState, GameState::Lose);
  Game().OnReplayButton();
  harness.RunFor(0.5);
  ASSERT_TRUE(harness.WaitForStage());

  ShootStraightUp();
  ASSERT_TRUE(harness.RunUntil([&] { return Ui().endState == GameState::Win; }, eng::StepsFor(15.0)));
  const int thirdScore = harness.Rules().score;
  Game().BackToHome();

  std::vector<Line> lines;
  std::vector<std::string> playTimes;
  for (const nlohmann::json& j : ReadLines(path)) {
    Line line{j.at("type"), j.at("name"), {}};
    if (line.type == "event") {
      for (const nlohmann::json& p : j.at("params")) {
        line.values.push_back(
            p.at("name").get<std::string>() + "=" +
            (p.at("value").is_string() ? p.at("value").get<std::string>() : p.at("value").dump()));
      }
      // Play time is measured; check it separately.
      playTimes.push_back(line.values.at(2));
      line.values.erase(line.values.begin() + 2);
    } else if (line.type == "user_property") {
      line.values.push_back(j.at("value"));
    } else {
      line.values.push_back(j.at("class"));
    }
    lines.push_back(std::move(line));
  }
  auto finished = [](int level, int won, int action, int score, int stars, int remain) {
    return Line{"event",
                "level_finish_state",
                {"level_finished=" + std::to_string(level), "level_finished=" + std::to_string(won),
                 "level_character_name=Hamster", "level_finish_state_user_do=" + std::to_string(action),
                 "level_finish_state_score=" + std::to_string(score),
                 "level_finish_state_stars=" + std::to_string(stars),
                 "level_finish_numball_remain=" + std::to_string(remain), "level_finish_numballspec_remain=0",
                 "level_finish_numballspec_used=0"}};
  };
  const std::vector<Line> expected = {
      {"screen", "Game Screen", {"GameUI"}},
      {"user_property", "current_level_score", {std::to_string(firstScore)}},
      {"screen", "Victory Screen", {"VictoryPopup"}},
      finished(1, 1, 1, firstScore, 3, 4),
      {"screen", "Game Screen", {"GameUI"}},
      {"screen", "Save Me Screen", {"SaveMeUI"}},
      {"screen", "Level Failed Screen", {"DefeatPopup"}},
      finished(2, 0, 3, 0, 0, 0),
      {"screen", "Game Screen", {"GameUI"}},
      {"user_property", "current_level_score", {std::to_string(thirdScore)}},
      {"screen", "Victory Screen", {"VictoryPopup"}},
      finished(2, 1, 2, thirdScore, 3, 4),
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(firstScore, 300 + 4 * 250) << "three popped and four shots summed up";
  ASSERT_EQ(playTimes.size(), 3u);
  std::vector<long long> milliseconds;
  for (const std::string& time : playTimes) {
    ASSERT_EQ(time.rfind("time_level_play_value=", 0), 0u) << time;
    milliseconds.push_back(std::stoll(time.substr(22)));
  }
  EXPECT_GT(milliseconds[0], 100) << "a shot and its pop took game time";
  EXPECT_EQ(milliseconds[1], 0) << "lost the moment play began";
  EXPECT_EQ(milliseconds[2], milliseconds[0]) << "the same shot in game time";
}

}  // namespace
}  // namespace game_test
