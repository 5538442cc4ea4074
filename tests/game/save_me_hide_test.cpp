// The save-me offer leaves as the player sees it: once answered, its cover fades first, the panel a
// moment later, and then it is gone, with the popup-hide sound.
#include <gtest/gtest.h>

#include "game/save_me_ui.hpp"
#include "hud_fixture.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace game_test {
namespace {

class SaveMeHide : public Hud {
 protected:
  // The alpha of the offer's dimming cover as drawn (0 when it is not drawn).
  float CoverAlpha() {
    float alpha = 0.0f;
    for (const eng::DrawnItem& item : Draw().Items())
      if (item.name == "ui/cover" && item.Size().x >= 719.0f && item.Size().y >= 1279.0f)
        alpha = std::max(alpha, item.color.a);
    return alpha;
  }
  // The alpha of the panel's save button text as drawn (0 when it is not drawn).
  float PanelAlpha() {
    const eng::DrawnItem* text = Draw().FindText("Save me");
    return text ? text->color.a : 0.0f;
  }
  SaveMeUI& Offer() { return *Ui().SaveMePopup(); }
};

TEST_F(SaveMeHide, ADeclinedOfferFadesItsCoverThenItsPanelAndIsGone) {
  Play(ColourRows(3, 20));
  Game().EndGame(GameState::Lose);
  Wait(0.2);
  const float cover = CoverAlpha();
  ASSERT_GT(cover, 0.5f) << "the offer dims the board";
  ASSERT_FLOAT_EQ(PanelAlpha(), 1.0f);
  const int hides = Played(std::string(UISfxController::SfxPopUpHide));

  Offer().OnIgnore();
  EXPECT_FALSE(Offer().IsOpen()) << "answered: it no longer holds the back key or the touches";
  Wait(0.06);
  EXPECT_LT(CoverAlpha(), cover) << "the cover fades first";
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f) << "while the panel waits";
  Wait(0.19);
  const float panel = PanelAlpha();
  EXPECT_GT(panel, 0.0f);
  EXPECT_LT(panel, 1.0f) << "then the panel fades";
  Keep("save_me_hiding");
  Wait(0.1);
  EXPECT_FALSE(Drawn("Save me")) << "and it is gone";
  EXPECT_FALSE(Offer().GetNode().ActiveSelf());
  EXPECT_EQ(Played(std::string(UISfxController::SfxPopUpHide)), hides + 1);
}

TEST_F(SaveMeHide, AnAcceptedOfferFadesTooAndPlayGoesOnUnderIt) {
  Play(ColourRows(3, 20));
  Game().EndGame(GameState::Lose);
  Wait(0.2);
  ASSERT_TRUE(Drawn("Save me"));
  Offer().AdCallbackhandler(ResultAdsPowerBall::AdsRewarded);
  Wait(0.1);
  EXPECT_EQ(Game().State(), GameState::Playing) << "five more shots";
  EXPECT_GT(PanelAlpha(), 0.0f) << "the panel is still on its way out";
  Wait(0.4);
  EXPECT_FALSE(Drawn("Save me"));
  EXPECT_FALSE(Drawn("LEVEL FAILED"));
}

TEST_F(SaveMeHide, ASecondOfferComesBackWhole) {
  Play(ColourRows(3, 20));
  Game().EndGame(GameState::Lose);
  Wait(0.2);
  Offer().OnIgnore();
  Wait(0.1);  // halfway out
  Offer().GetNode().SetActive(true);
  Offer().SetUpSaveMe(10.0f, nullptr, nullptr);
  Wait(0.5);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
  EXPECT_GT(CoverAlpha(), 0.5f);
  EXPECT_TRUE(Offer().IsOpen());
}

}  // namespace
}  // namespace game_test
