// A level with every obstacle kind, played by the careful player on the rules alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bot/player_bot.hpp"
#include "rules/event_stream.hpp"
#include "rules/level_rules.hpp"

// Each seed's game is played once by the bot for its result, then its list of shots is fired again
// on a fresh LevelRules that reports to a stream. The reactions and lost bubbles are gathered from
// that second run.
TEST(ObstacleLevel, TheCarefulPlayerWinsALevelOfEveryObstacleKindAndEachOfThemReacts) {
  const LevelLoad load = XMLLevel::Load(HEXPOP_FIXTURES "/kinds/obstacles.xml");
  ASSERT_TRUE(load.level);
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    const BotGame game = PlayCareful(*load.level, 1, seed);
    EXPECT_EQ(game.state, GameState::Win) << "after " << game.shotsUsed << " shots";
    // Its shots again, with what the rules told the presentation.
    EventStream stream;
    std::vector<Reaction> reactions;
    std::vector<BubbleType> gone;
    const EventStream::Subscription listening = stream.Subscribe([&](const GameEvent& e) {
      if (const auto* r = std::get_if<events::Reacted>(&e)) reactions.push_back(r->what);
      if (const auto* p = std::get_if<events::Popped>(&e)) gone.push_back(p->type);
      if (const auto* d = std::get_if<events::Dropped>(&e)) gone.push_back(d->type);
    });
    // Level, second argument and seed match the PlayCareful call. With another seed the recorded
    // angles could meet other balls and the replay would drift from the bot's game.
    LevelRules rules(*load.level, 1, seed, false, &stream);
    for (const std::string& shot : game.shots) {
      // An entry is either "s" for a swap or an angle as text. Testing for "s" first matters
      // because std::stof throws on text that isn't a number.
      if (shot == "s")
        rules.Swap();
      else
        rules.Fire(std::stof(shot));
      stream.Dispatch();
    }
    EXPECT_EQ(rules.State(), game.state);
    for (const Reaction what : {Reaction::Cracked, Reaction::Swallowed, Reaction::ShellBroken})
      EXPECT_NE(std::find(reactions.begin(), reactions.end(), what), reactions.end()) << ReactionName(what);
    // A type counts as gone whether it was popped or dropped, since both events feed the same
    // list.
    for (const BubbleType type : {BubbleType::Ice, BubbleType::Brick, BubbleType::Iron, BubbleType::ColorIce,
                                  BubbleType::MagicBrick, BubbleType::Bubble})
      EXPECT_NE(std::find(gone.begin(), gone.end(), type), gone.end()) << BubbleTypeName(type);
  }
}
