// The score bags under the board, read from what the game scene draws and plays: each basket shows
// its points, and a bag score makes that bag (and only that one) burst, hop and knock, when the
// rules say the bubble lands.
#include "rules/score_bags.hpp"

#include <gtest/gtest.h>

#include "bubbles/game_events.hpp"
#include "hud_fixture.hpp"
#include "ui/sound/game_sfx_controller.hpp"

namespace game_test {
namespace {

class Bags : public Hud {
 protected:
  // Pixel x of a bag's middle on the 720 x 1280 frame.
  static float BagPixelX(int bag) { return 360.0f + ScoreBags::kBags[static_cast<std::size_t>(bag)].x; }
  // Star particles drawn over bag `bag`.
  int StarsOver(int bag) {
    int stars = 0;
    for (const eng::DrawnItem& item : Draw().Items())
      if (item.name == "fx/star" && std::abs(item.Center().x - BagPixelX(bag)) < ScoreBags::kWidth &&
          item.Center().y > 900.0f)
        ++stars;
    return stars;
  }
  // The width bag `bag` is drawn at.
  float BagWidth(int bag) {
    for (const eng::DrawnItem& item : Draw().Items())
      if (item.name == "ui/bag" && std::abs(item.Center().x - BagPixelX(bag)) < 10.0f) return item.Size().x;
    return 0.0f;
  }
  void Catch(int bag, float delay = 0.0f) {
    const ScoreBag& place = ScoreBags::kBags[static_cast<std::size_t>(bag)];
    PublishGameEvent(events::Scored{place.score, 1000, {place.x, 0.0f}, delay, true});
  }
  int Knocks() { return Played(std::string(GameSfxController::SfxBubbleBounceWooden)); }
};

TEST_F(Bags, ThreeBasketsStandAlongTheBottomWithTheirPoints) {
  Play(ColourRows(3, 20));
  const eng::DrawLog& drawn = Draw();
  ASSERT_EQ(drawn.CountPictures("ui/bag"), 3);
  for (int bag = 0; bag < 3; ++bag) {
    const std::string points = std::to_string(ScoreBags::kBags[static_cast<std::size_t>(bag)].score);
    EXPECT_EQ(TextAt({BagPixelX(bag), 1280.0f - 48.0f}), points) << "bag " << bag;
  }
  for (const eng::DrawnItem& item : drawn.Items())
    if (item.name == "ui/bag") {
      EXPECT_GT(item.min.y, 1280.0f - 130.0f) << "at the very bottom";
    }
  EXPECT_EQ(StarsOver(0) + StarsOver(1) + StarsOver(2), 0) << "quiet until something lands";
}

TEST_F(Bags, ALandingMakesItsBagBurstHopAndKnockAndNoOther) {
  Play(ColourRows(3, 20));
  const float rest = BagWidth(1);
  ASSERT_GT(rest, 0.0f);
  const int knocks = Knocks();
  Catch(1);
  Wait(0.08);
  EXPECT_GT(StarsOver(1), 0) << "stars fly out of the middle bag";
  EXPECT_NE(BagWidth(1), rest) << "it hops";
  EXPECT_EQ(StarsOver(0) + StarsOver(2), 0);
  EXPECT_EQ(BagWidth(0), rest);
  EXPECT_EQ(Knocks(), knocks + 1);
  Keep("bag_catch");
  Wait(1.0);
  EXPECT_FLOAT_EQ(BagWidth(1), rest) << "and settles";
  EXPECT_EQ(StarsOver(1), 0);
}

TEST_F(Bags, ALandingShowsWhenTheRulesSayAndOtherScoresLeaveTheBagsAlone) {
  Play(ColourRows(3, 20));
  const int knocks = Knocks();
  PublishGameEvent(events::Scored{200, 200, {ScoreBags::kBags[2].x, 0.0f}, 0.0f, false});
  Catch(2, 0.5f);
  Wait(0.3);
  EXPECT_EQ(Knocks(), knocks) << "a board score is no catch, and the catch waits its delay";
  EXPECT_EQ(StarsOver(2), 0);
  Wait(0.3);
  EXPECT_EQ(Knocks(), knocks + 1);
  EXPECT_GT(StarsOver(2), 0);
}

}  // namespace
}  // namespace game_test
