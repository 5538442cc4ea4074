// The rules' events reach the scene when they are to be seen: each at its time on the shot's
// clock, in the rules' order, and the level's end only once the scene has shown it.
#include "game/timed_event_player.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Heard {
  std::vector<EventKind> kinds;
  void Take(const GameEvent& e) { kinds.push_back(KindOf(e)); }
};

TEST(TimedEventPlayer, HandsOnEachEventAtItsTimeInTheRulesOrder) {
  EventStream rules;
  TimedEventPlayer player(rules);
  Heard heard;
  const auto show = [&](const GameEvent& e) { heard.Take(e); };
  player.StartClock(10.0);
  rules.Publish(events::ShotFired{});
  rules.Publish(events::Landed{{1, 1}, BubbleType::Color, BubbleColor::Red, 0.3f});
  rules.Publish(events::Popped{{0, 1}, BubbleType::Color, BubbleColor::Red, {}, 0.35f});
  rules.Publish(events::Sound{SoundCue::BallPop});  // no time: right after the pop before it
  rules.Publish(events::Dropped{{2, 2}, BubbleType::Color, BubbleColor::Blue, {}, 0.4f});
  rules.Dispatch();
  const struct {
    double now;
    std::vector<EventKind> heard;
    bool idle;
  } table[] = {
      {10.0, {EventKind::ShotFired}, false},
      {10.29, {EventKind::ShotFired}, false},
      {10.3, {EventKind::ShotFired, EventKind::Landed}, false},
      {10.36, {EventKind::ShotFired, EventKind::Landed, EventKind::Popped, EventKind::Sound}, false},
      {10.4,
       {EventKind::ShotFired, EventKind::Landed, EventKind::Popped, EventKind::Sound, EventKind::Dropped},
       true},
  };
  for (const auto& row : table) {
    player.Play(row.now, show);
    EXPECT_EQ(heard.kinds, row.heard) << "at " << row.now;
    EXPECT_EQ(player.Idle(), row.idle) << "at " << row.now;
  }
}

TEST(TimedEventPlayer, TheEndWaitsUntilItIsShownAndHoldsWhatComesAfter) {
  EventStream rules;
  TimedEventPlayer player(rules);
  Heard heard;
  const auto show = [&](const GameEvent& e) { heard.Take(e); };
  player.StartClock(0.0);
  rules.Publish(events::Scored{250, 250, {}, 0.0f, false, 0.4f});
  rules.Publish(events::Won{250, 1});
  rules.Dispatch();
  player.Play(5.0, show);
  EXPECT_EQ(heard.kinds, std::vector{EventKind::Scored});
  EXPECT_TRUE(player.Idle()) << "only the end is held";
  player.ReleaseEnd();
  player.Play(5.0, show);
  EXPECT_EQ(heard.kinds, (std::vector{EventKind::Scored, EventKind::Won}));
}

TEST(TimedEventPlayer, ALaterShotsEventsNeverOvertakeAnEarlierShots) {
  // A new clock starts while the last shot's slow pop is still held: the new shot's events come
  // after it, not before.
  EventStream rules;
  TimedEventPlayer player(rules);
  Heard heard;
  const auto show = [&](const GameEvent& e) { heard.Take(e); };
  player.StartClock(0.0);
  rules.Publish(events::Popped{{0, 0}, BubbleType::Color, BubbleColor::Red, {}, 2.0f});
  rules.Dispatch();
  player.StartClock(1.0);
  rules.Publish(events::Landed{{1, 1}, BubbleType::Color, BubbleColor::Red, 0.1f});
  rules.Dispatch();
  player.Play(1.5, show);
  EXPECT_TRUE(heard.kinds.empty());
  player.Play(2.0, show);
  EXPECT_EQ(heard.kinds, (std::vector{EventKind::Popped, EventKind::Landed}));
}

}  // namespace
