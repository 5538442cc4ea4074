// A shot's outcome is decided when it is fired and shown over the next second: the events say
// when. The ball lands, its cluster pops one member at a time, and only then does what the
// cluster held fall; each score comes with the bubble that earned it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "levels/xml_level.hpp"
#include "rules/level_rules.hpp"

namespace {

constexpr float kStep = 1.0f / 120.0f;

std::vector<GameEvent> FireAndHear(LevelRules& rules, EventStream& stream, float angle) {
  std::vector<GameEvent> heard;
  EventStream::Subscription listening = stream.Subscribe([&](const GameEvent& e) { heard.push_back(e); });
  rules.Fire(angle);
  stream.Dispatch();
  return heard;
}

// Checks the timing of one shot's events and counts what it popped and dropped.
void ExpectTimedInOrder(const std::vector<GameEvent>& heard, int& popped, int& dropped,
                        const std::string& where) {
  std::optional<float> landed;
  std::optional<float> lastPop;
  std::optional<float> lastRemoval;
  std::optional<float> firstDrop;
  int popsInCluster = 0;
  for (const GameEvent& event : heard) {
    if (const auto* e = std::get_if<events::Landed>(&event)) {
      landed = e->time;
      EXPECT_GE(e->time, 0.0f) << where;
    } else if (const auto* p = std::get_if<events::Popped>(&event)) {
      ASSERT_TRUE(landed) << where << ": a pop before the ball landed";
      EXPECT_GT(p->time, *landed) << where;
      // The cluster's members go 0.05 s apart; the ball the shot before hung pops at 57 steps,
      // whenever that falls.
      const auto hungBall = [](float t) { return std::abs(t - 57 * kStep) < 1e-4f; };
      if (lastPop && !firstDrop && popsInCluster > 0 && !hungBall(p->time) && !hungBall(*lastPop)) {
        EXPECT_NEAR(p->time - *lastPop, 6 * kStep, 1e-4f) << where;
      }
      if (!firstDrop) ++popsInCluster;
      lastPop = p->time;
      lastRemoval = p->time;
      ++popped;
    } else if (const auto* d = std::get_if<events::Dropped>(&event)) {
      ASSERT_TRUE(lastRemoval) << where << ": a drop before anything that held it went";
      EXPECT_GE(d->time, *lastRemoval) << where << ": a bubble falls before what held it went";
      if (!firstDrop) firstDrop = d->time;
      lastRemoval = d->time;
      ++dropped;
    } else if (const auto* s = std::get_if<events::Scored>(&event)) {
      ASSERT_TRUE(lastRemoval) << where;
      EXPECT_EQ(s->time, *lastRemoval) << where << ": a score shows with the bubble that earned it";
    }
  }
}

TEST(LevelRulesTiming, ShotsLandThenPopOneByOneThenDropWhatTheyHeld) {
  int popped = 0;
  int dropped = 0;
  for (int number = 1; number <= 10; ++number) {
    const LevelLoad load = XMLLevel::Load(HEXPOP_ASSETS "/Levels/Level" + std::to_string(number) + ".xml");
    ASSERT_TRUE(load.level);
    EventStream stream;
    LevelRules rules(*load.level, number, 5, false, &stream);
    for (int i = 0; i < 40 && rules.State() == GameState::Playing; ++i) {
      const float angle = -60.0f + static_cast<float>((i * 37) % 121);
      ExpectTimedInOrder(FireAndHear(rules, stream, angle), popped, dropped,
                         "Level" + std::to_string(number) + " shot " + std::to_string(i + 1));
    }
  }
  // The levels' shots did pop and drop, so the checks above had something to look at.
  EXPECT_GT(popped, 100);
  EXPECT_GT(dropped, 10);
}

TEST(LevelRulesTiming, TheSumUpScoresEachShotLeftAsItBursts) {
  const LevelLoad load = XMLLevel::Load(HEXPOP_FIXTURES "/sim/win_with_shots_left.xml");
  ASSERT_TRUE(load.level);
  EventStream stream;
  LevelRules rules(*load.level, 1, 2, false, &stream);
  rules.Fire(0.0f);
  ASSERT_EQ(rules.State(), GameState::Win);
  stream.Dispatch();
  std::vector<float> times;
  EventStream::Subscription listening = stream.Subscribe([&](const GameEvent& e) {
    if (const auto* s = std::get_if<events::Scored>(&e)) times.push_back(s->time);
  });
  rules.FinishLevel();
  stream.Dispatch();
  // Three shots left: they leave 0.1 s apart and burst 0.4 s after leaving.
  ASSERT_EQ(times.size(), 3u);
  for (std::size_t k = 0; k < times.size(); ++k)
    EXPECT_NEAR(times[k], 0.4f + 0.1f * static_cast<float>(k), 1e-5f);
}

TEST(LevelRulesTiming, AHugeSumUpShowsABoundedShowerAndScoresEveryShot) {
  // A million shots left must neither publish a million scores nor lose any of their points.
  const LevelLoad load = XMLLevel::Load(HEXPOP_FIXTURES "/sim/win_with_shots_left.xml");
  ASSERT_TRUE(load.level);
  EventStream stream;
  LevelRules rules(*load.level, 1, 2, false, &stream);
  rules.AddShots(1'000'000);
  rules.Fire(0.0f);
  ASSERT_EQ(rules.State(), GameState::Win);
  const int before = rules.Score();
  stream.Dispatch();
  int scores = 0;
  EventStream::Subscription listening = stream.Subscribe([&](const GameEvent& e) {
    if (std::holds_alternative<events::Scored>(e)) ++scores;
  });
  const int left = rules.ShotsLeft();
  rules.FinishLevel();
  stream.Dispatch();
  EXPECT_EQ(scores, 100);
  EXPECT_EQ(rules.Score(), before + left * 250);
  EXPECT_EQ(rules.Score(), rules.GameScore());
}

}  // namespace
