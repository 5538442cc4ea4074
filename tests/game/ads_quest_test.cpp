// The question before a rewarded advert, in the game scene: the gift's picture and two answers,
// each heard once; the back key is a no.
#include <gtest/gtest.h>

#include "ads/ads_quest_popup.hpp"
#include "engine/ui/button.hpp"
#include "hud_fixture.hpp"

namespace game_test {
namespace {

class AdsQuest : public Hud {
 protected:
  void Ask(int index) {
    Ui().ShowAdsQuest(
        index, [this] { ++watched; }, [this] { ++declined; });
    Wait(0.5);
  }
  AdsQuestPopup& Quest() { return *Ui().adsQuestPopup; }
  int watched = 0;
  int declined = 0;
};

TEST_F(AdsQuest, ShowsTheGiftAndWatchRunsTheAdvertOnce) {
  Play(ColourRows(3, 20));
  Ask(2);
  const eng::DrawLog& drawn = Draw();
  for (const char* text : {"FREE GIFT", "Watch", "No, thanks"})
    EXPECT_NE(drawn.FindText(text), nullptr) << text;
  EXPECT_NE(drawn.FindPicture(Quest().sprites[2]), nullptr) << "the gift's picture";
  Keep("ads_quest");
  Quest().btnYes->Press();
  Quest().btnYes->Press();  // already going: no second advert
  Wait(0.5);
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(declined, 0);
  EXPECT_FALSE(Quest().IsOpen());
  EXPECT_FALSE(Drawn("FREE GIFT"));
}

TEST_F(AdsQuest, AGiftOutsideTheListShowsNoPictureAndTheBackKeyDeclines) {
  Play(ColourRows(3, 20));
  Ask(99);
  for (const std::string& sprite : Quest().sprites) EXPECT_EQ(Draw().FindPicture(sprite), nullptr) << sprite;
  Back();
  Wait(0.5);
  EXPECT_EQ(declined, 1);
  EXPECT_EQ(watched, 0);
  EXPECT_FALSE(Quest().IsOpen());
  EXPECT_TRUE(Ui().confirmText.empty()) << "the back key closed the question, not the level";
}

}  // namespace
}  // namespace game_test
