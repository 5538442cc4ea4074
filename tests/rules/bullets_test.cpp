// The special balls on the rules alone: what each does where it comes to rest, at a bubble or at
// the top border, and how one is loaded into the cannon.
#include "rules/bullets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "levels/xml_level.hpp"
#include "rules/event_stream.hpp"
#include "rules/level_rules.hpp"

namespace {

// A board drawn as text, one string per row from the top: a colour's initial (R B Y G C O P), in
// lower case for colour ice, I for iron, anything else empty. Eleven columns; a shot straight up meets
// column 5.
XMLLevel Board(const std::vector<std::string>& rows, int shots = 20) {
  XMLLevel level;
  level.Rows = static_cast<int>(rows.size());
  level.Columns = 11;
  level.TotalBalls = shots;
  level.RatingScores = std::vector<int>{1000, 2000, 3000};
  const std::string colors = ".RBYGCOP";
  for (int row = 0; row < level.Rows; ++row) {
    for (int column = 0; column < static_cast<int>(rows[row].size()); ++column) {
      const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      const auto ice = colors.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
      if (c == 'I') {
        level.Tiles.push_back({static_cast<int>(BubbleType::Iron), 0, row, column});
      } else if (std::islower(static_cast<unsigned char>(c)) && ice != std::string::npos && ice > 0) {
        level.Tiles.push_back({static_cast<int>(BubbleType::ColorIce), static_cast<int>(ice), row, column});
      } else if (const auto at = colors.find(c); at != std::string::npos && at > 0) {
        level.Tiles.push_back({static_cast<int>(BubbleType::Color), static_cast<int>(at), row, column});
      }
    }
  }
  return level;
}

const std::vector<std::string> kThreeRows = {"RRRRRRRRRRR", "BBBBBBBBBB", "GGGGGGGGGGG"};
// Column 5 is open to the top border; the second row hangs only from the first.
const std::vector<std::string> kOpenTop = {"RRRRR.RRRRR", "BBBB..BBBB"};

struct Played {
  LevelRules::ShotReport report;
  std::vector<GameEvent> heard;
  std::vector<LevelRules::Placed> left;
  int shotsBefore = 0;
  int shotsAfter = 0;
  GameState state = GameState::Playing;

  int Count(EventKind kind) const {
    return static_cast<int>(
        std::count_if(heard.begin(), heard.end(), [&](const GameEvent& e) { return KindOf(e) == kind; }));
  }
  int Sounds(SoundCue cue) const {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const GameEvent& e) {
      const auto* sound = std::get_if<events::Sound>(&e);
      return sound && sound->cue == cue;
    }));
  }
  bool Has(Cell cell) const {
    return std::any_of(left.begin(), left.end(), [&](const LevelRules::Placed& p) { return p.cell == cell; });
  }
};

Played Fire(const XMLLevel& level, BubbleType ball, float angle = 0.0f, int levelNumber = 1) {
  EventStream stream;
  std::vector<GameEvent> heard;
  auto listening = stream.Subscribe([&](const GameEvent& e) { heard.push_back(e); });
  LevelRules rules(level, levelNumber, 7, false, &stream);
  Played played;
  played.shotsBefore = rules.ShotsLeft();
  EXPECT_TRUE(rules.LoadSpecial(ball));
  EXPECT_EQ(rules.Loaded()->type, ball);
  stream.Dispatch();
  heard.clear();
  played.report = rules.Fire(angle);
  stream.Dispatch();
  played.heard = heard;
  played.left = rules.Bubbles();
  played.shotsAfter = rules.ShotsLeft();
  played.state = rules.State();
  return played;
}

TEST(Bullets, EachBallActsOnTheBubbleItHits) {
  struct Case {
    BubbleType ball;
    int popped;
    int dropped;
    SoundCue sound;
  };
  // The shot meets the green bubble in the middle of the third row, (2, 5).
  const Case cases[] = {
      {BubbleType::Bomb, 5, 0, SoundCue::Bomb},           // it and the four of its six neighbours there are
      {BubbleType::Dynamite, 12, 0, SoundCue::Dynamite},  // two rings
      {BubbleType::Hammer, 0, 12, SoundCue::Hammer},      // two rings, knocked off
      {BubbleType::Shuriken, 3, 0, SoundCue::Shuriken},   // the column up to the top
      {BubbleType::LightBullet, 11, 0, SoundCue::LightningBall},  // the third row
  };
  for (const Case& c : cases) {
    const Played played = Fire(Board(kThreeRows), c.ball);
    SCOPED_TRACE(std::string(BubbleTypeName(c.ball)));
    EXPECT_EQ(played.report.popped, c.popped);
    EXPECT_EQ(played.report.dropped, c.dropped);
    ASSERT_TRUE(played.report.cell.has_value());
    EXPECT_EQ(*played.report.cell, (Cell{2, 5}));
    EXPECT_FALSE(played.Has({2, 5}));
    EXPECT_EQ(static_cast<int>(played.left.size()), 32 - c.popped - c.dropped);
    EXPECT_GE(played.Sounds(c.sound), 1);
    EXPECT_EQ(played.Count(EventKind::Popped), c.popped);
    EXPECT_EQ(played.Count(EventKind::Dropped), c.dropped);
    // A special ball costs no shot of the level's own.
    EXPECT_EQ(played.shotsAfter, played.shotsBefore);
    EXPECT_EQ(played.state, GameState::Playing);
  }
}

TEST(Bullets, TheBombTakesTheHitBubbleAndItsNeighboursOnly) {
  const Played played = Fire(Board(kThreeRows), BubbleType::Bomb);
  for (const Cell gone : {Cell{2, 5}, Cell{2, 4}, Cell{2, 6}, Cell{1, 4}, Cell{1, 5}})
    EXPECT_FALSE(played.Has(gone));
  for (const Cell kept : {Cell{2, 3}, Cell{2, 7}, Cell{1, 3}, Cell{1, 6}, Cell{0, 5}})
    EXPECT_TRUE(played.Has(kept));
  ASSERT_EQ(played.Count(EventKind::BallEffect), 1);
}

TEST(Bullets, ABlastBreaksColourIceAsAPoppedClusterDoes) {
  // The colour-ice bubble at (1, 5) is in the bomb's reach: it loses its shell and stays.
  const Played played = Fire(Board({"RRRRRRRRRRR", "BBBBBbBBBB", "GGGGGGGGGGG"}), BubbleType::Bomb);
  EXPECT_TRUE(played.Has({1, 5}));
  EXPECT_FALSE(played.Has({1, 4}));
  EXPECT_EQ(played.report.popped, 4);
  EXPECT_TRUE(std::any_of(played.heard.begin(), played.heard.end(), [](const GameEvent& e) {
    const auto* reacted = std::get_if<events::Reacted>(&e);
    return reacted && reacted->what == Reaction::ShellBroken && reacted->cell == Cell{1, 5};
  }));
  // The bubble the bomb hit goes outright, shell and all.
  const Played hit = Fire(Board({"RRRRRRRRRRR", "BBBBBBBBBB", "GGGGGgGGGGG"}), BubbleType::Bomb);
  EXPECT_FALSE(hit.Has({2, 5}));
  EXPECT_EQ(hit.report.popped, 5);
}

TEST(Bullets, AtTheTopBorder) {
  struct Case {
    BubbleType ball;
    int popped;
    int dropped;
  };
  // Nothing in the way of a shot straight up: the ball reaches the top border at (0, 5).
  const Case cases[] = {
      {BubbleType::Bomb, 0, 0},  // bursts alone
      {BubbleType::Dynamite, 0, 0},
      {BubbleType::Hammer, 0, 0},  // just goes
      {BubbleType::Shuriken, 0, 0},
      {BubbleType::LightBullet, 10, 8},  // clears the top row, and the row below falls
      {BubbleType::Rainbow, 10, 8},      // settles between two reds and completes the whole row
  };
  for (const Case& c : cases) {
    const Played played = Fire(Board(kOpenTop), c.ball);
    SCOPED_TRACE(std::string(BubbleTypeName(c.ball)));
    EXPECT_EQ(played.report.popped, c.popped);
    EXPECT_EQ(played.report.dropped, c.dropped);
    EXPECT_EQ(static_cast<int>(played.left.size()), 18 - c.popped - c.dropped);
    // The shot is over either way: the cannon is loaded again and the level goes on.
    EXPECT_EQ(played.shotsAfter, played.shotsBefore);
    EXPECT_TRUE(played.left.empty() ? played.state == GameState::Win : played.state == GameState::Playing);
  }
  EXPECT_EQ(Fire(Board(kOpenTop), BubbleType::Bomb).Sounds(SoundCue::Bomb), 1) << "heard at the top too";
  EXPECT_EQ(Fire(Board(kOpenTop), BubbleType::Dynamite).Sounds(SoundCue::Dynamite), 1);
}

TEST(Bullets, TheHammersBubblesFallAfterItsSwing) {
  const Played played = Fire(Board(kThreeRows), BubbleType::Hammer);
  const auto swing = std::find_if(played.heard.begin(), played.heard.end(),
                                  [](const GameEvent& e) { return KindOf(e) == EventKind::BallEffect; });
  ASSERT_NE(swing, played.heard.end());
  const float struck = std::get<events::BallEffect>(*swing).time;
  int dropped = 0;
  for (const GameEvent& e : played.heard) {
    if (const auto* d = std::get_if<events::Dropped>(&e)) {
      EXPECT_NEAR(d->time - struck, BulletTimes::kHammerDelay, 0.01f);
      ++dropped;
    }
    if (const auto* s = std::get_if<events::Scored>(&e)) {
      EXPECT_EQ(s->value, 200) << "a knocked bubble scores as a dropped one";
      EXPECT_NEAR(s->time - struck, BulletTimes::kHammerDelay, 0.01f);
    }
  }
  EXPECT_EQ(dropped, 12);
  EXPECT_EQ(played.Count(EventKind::Popped), 0);
}

TEST(Bullets, TheRainbowBallsColoursDependOnTheLevel) {
  struct Case {
    int level;
    char color;
    bool pops;
  };
  const Case cases[] = {
      {25, 'B', false},  {25, 'Y', false}, {25, 'R', true},  {25, 'P', false}, {26, 'P', true},
      {100, 'B', false}, {101, 'B', true}, {101, 'Y', true}, {300, 'P', true},
  };
  for (const Case& c : cases) {
    std::string top(11, c.color);
    top[5] = '.';
    const Played played = Fire(Board({top}), BubbleType::Rainbow, 0.0f, c.level);
    SCOPED_TRACE("level " + std::to_string(c.level) + " colour " + c.color);
    EXPECT_EQ(played.report.popped, c.pops ? 10 : 0);
    EXPECT_EQ(played.Sounds(SoundCue::Rainbow), c.pops ? 1 : 0);
    // Popping or not, the ball does not stay on the board.
    EXPECT_FALSE(played.Has({0, 5}));
    EXPECT_EQ(static_cast<int>(played.left.size()), c.pops ? 0 : 10);
  }
}

TEST(Bullets, ARainbowBallThatCompletesNothingGoes) {
  // A pair of reds and a lone blue around the ball's cell: nothing reaches three but the reds.
  const Played pair = Fire(Board({"GGGGR.RGGGG"}), BubbleType::Rainbow);
  EXPECT_EQ(pair.report.popped, 2) << "the two reds and the ball make three";
  const Played none = Fire(Board({"GGGGB.RGGGG"}), BubbleType::Rainbow);
  EXPECT_EQ(none.report.popped, 0);
  EXPECT_EQ(none.left.size(), 10u);
  ASSERT_TRUE(none.report.cell.has_value());
  EXPECT_EQ(*none.report.cell, (Cell{0, 5}));
  // Beside an iron bubble the ball is swallowed, and nothing else changes either.
  const Played iron = Fire(Board({"BBBBBIBBBBB"}), BubbleType::Rainbow);
  EXPECT_EQ(iron.report.popped, 0);
  EXPECT_TRUE(std::any_of(iron.heard.begin(), iron.heard.end(), [](const GameEvent& e) {
    const auto* reacted = std::get_if<events::Reacted>(&e);
    return reacted && reacted->what == Reaction::Swallowed && reacted->cell == Cell{0, 5};
  })) << "the iron takes the ball in";
  EXPECT_EQ(iron.left.size(), 11u);
  EXPECT_TRUE(std::none_of(iron.left.begin(), iron.left.end(),
                           [](const LevelRules::Placed& p) { return p.type == BubbleType::Rainbow; }));
}

TEST(Bullets, TheSpinnerCutsFiveCellsUpward) {
  // A column of seven: the spinner meets (6, 5) and cuts it and the four above it.
  std::vector<std::string> rows(7, std::string(11, 'G'));
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = r % 2 ? std::string(10, 'B') : std::string(11, 'G');
  const Played played = Fire(Board(rows), BubbleType::Shuriken);
  for (int row = 2; row <= 6; ++row) EXPECT_FALSE(played.Has({row, 5})) << row;
  EXPECT_TRUE(played.Has({1, 5}));
  EXPECT_TRUE(played.Has({0, 5}));
  EXPECT_EQ(played.report.popped, 5);
  EXPECT_EQ(played.Sounds(SoundCue::Shuriken), 4) << "one for each step up";
  EXPECT_EQ(played.Count(EventKind::BallEffect), 4);
}

TEST(Bullets, TheTripleBombFiresThreeBombsForOneShot) {
  const Played played =
      Fire(Board({"RRRRRRRRRRR", "BBBBBBBBBB", "GGGGGGGGGGG", "YYYYYYYYYY"}), BubbleType::Bomb3);
  EXPECT_EQ(played.Sounds(SoundCue::TriBomb), 3);
  EXPECT_EQ(played.Count(EventKind::BallEffect), 3);
  EXPECT_GT(played.report.popped, 5) << "more than one bomb's blast";
  EXPECT_EQ(played.shotsAfter, played.shotsBefore);
}

TEST(Bullets, ASpecialBallComesInAheadOfTheQueue) {
  const XMLLevel level = Board(kThreeRows);
  LevelRules rules(level, 1, 3, false);
  const LevelRules::Ball current = *rules.Loaded();
  const LevelRules::Ball carried = *rules.Carried();
  const int shots = rules.ShotsLeft();
  ASSERT_TRUE(rules.LoadSpecial(BubbleType::Hammer));
  EXPECT_EQ(rules.ShotsLeft(), shots + 1);
  EXPECT_EQ(rules.Loaded()->type, BubbleType::Hammer);
  EXPECT_EQ(rules.Carried()->color, carried.color) << "the old carry ball stays in the hand";
  rules.Swap();
  EXPECT_EQ(rules.Loaded()->color, carried.color);
  EXPECT_EQ(rules.Carried()->color, current.color) << "the old loaded ball comes round last";
  EXPECT_FALSE(rules.LoadSpecial(BubbleType::Color)) << "only a special ball is put in";

  // With one shot left the special ball is loaded and the last ball waits in the hand.
  LevelRules last(Board(kThreeRows, 1), 1, 3, false);
  const LevelRules::Ball only = *last.Loaded();
  ASSERT_FALSE(last.Carried().has_value());
  ASSERT_TRUE(last.LoadSpecial(BubbleType::Bomb));
  EXPECT_EQ(last.Loaded()->type, BubbleType::Bomb);
  EXPECT_EQ(last.Carried()->color, only.color);
  EXPECT_EQ(last.ShotsLeft(), 2);
}

}  // namespace
