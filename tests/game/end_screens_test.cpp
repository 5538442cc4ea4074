// The end of a level as the player sees and hears it: the victory screen's stars pop in one by
// one with their sounds while the score counts up, the best-score badge lands on a new best, and
// the defeat screen shows the level with its answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_service.hpp"
#include "hud_fixture.hpp"
#include "player/global.hpp"
#include "ui/popups/defeat_popup.hpp"
#include "ui/popups/victory_popup.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace game_test {
namespace {

using U = UISfxController;

class EndScreens : public Hud {
 protected:
  // The big stars drawn at least half visible.
  int StarsShown() {
    // A star counts once its alpha passes 0.5, so one that is still fading in is not counted yet.
    int shown = 0;
    for (const eng::DrawnItem& item : Draw().Items())
      if (item.name == "ui/star/on" && item.color.a > 0.5f) ++shown;
    return shown;
  }
  // The number the victory screen's gold score line shows, or -1 when it shows none.
  int ScoreShown() {
    // The point is the place of the score line on the screen, x 360 and y 682.
    const std::string text = TextAt({360.0f, 640.0f - 30.0f + 72.0f});
    if (text.empty()) return -1;
    std::string digits;
    // Keeping only the digits drops the thousands dot, so "12.000" reads as 12000.
    for (char c : text)
      if (c >= '0' && c <= '9') digits += c;
    // std::stoi throws on an empty string, so a text without digits gives -1 as well.
    return digits.empty() ? -1 : std::stoi(digits);
  }
  // Clip names of the effect requests in the order they were made; other kinds of request are left
  // out. Tests call ClearRequests first when they want the end screen's sounds alone.
  std::vector<std::string> EffectsPlayed() {
    std::vector<std::string> clips;
    for (const eng::AudioRequest& r : harness.Engine().Service<eng::AudioService>().Requests())
      if (r.kind == eng::AudioRequest::Kind::Effect) clips.push_back(r.clip);
    return clips;
  }
};

TEST_F(EndScreens, VictoryStarsPopOneAfterAnotherEachWithItsSound) {
  Play(ColourRows(3, 20));
  // Play opened level 1, so the title "Level 4" can only come from Global::Level.
  Global::Level = 4;
  harness.Engine().Service<eng::AudioService>().ClearRequests();
  Ui().ShowGameEndState(GameState::Win, 3, 12000, false);
  // Sampled over the pops: the count of stars shown only ever grows, one at a time, to three.
  std::vector<int> seen;
  // Forty samples 0.05 s apart cover two seconds.
  for (int i = 0; i < 40; ++i) {
    Wait(0.05);
    const int shown = StarsShown();
    // Only changes are recorded, so samples of 0, 0, 1, 1, 2, 3 become 0, 1, 2, 3. Two stars
    // landing between samples, or one vanishing, would give a different list.
    if (seen.empty() || seen.back() != shown) seen.push_back(shown);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(Drawn("Level 4"));
  const std::vector<std::string> clips = EffectsPlayed();
  std::vector<std::string> starSounds;
  for (const std::string& clip : clips)
    if (clip.starts_with(U::SfxRatingStars.name)) starSounds.push_back(clip);
  EXPECT_EQ(starSounds,
            (std::vector<std::string>{U::SfxRatingStars[0], U::SfxRatingStars[1], U::SfxRatingStars[2]}));
  EXPECT_EQ(std::count(clips.begin(), clips.end(), std::string(U::SfxVictory)), 1);
  EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [](const std::string& c) {
    return c.starts_with(U::SfxVoiceVictory.name);
  })) << "a voice cheers";
  Keep("victory_stars");
}

TEST_F(EndScreens, OnlyTheEarnedStarsPop) {
  struct Case {
    int rating;
    int shown;
  };
  Play(ColourRows(3, 20));
  // The popup is shown three times in one scene. Rating 0 comes after 2, so stars left over from
  // the earlier showing would be counted and fail the case.
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{0, 0}}) {
    Ui().ShowGameEndState(GameState::Win, c.rating, 3000, false);
    Wait(2.0);
    EXPECT_EQ(StarsShown(), c.shown) << c.rating << " stars";
    EXPECT_EQ(Draw().CountPictures("ui/star/off"), 3) << "the empty places stay";
    // The popup is hidden and given half a second before the next case shows it again.
    Ui().victoryPopup->Hide();
    Wait(0.5);
  }
}

TEST_F(EndScreens, TheScoreCountsUpAndTheBadgeLandsOnANewBest) {
  Play(ColourRows(3, 20));
  Ui().ShowGameEndState(GameState::Win, 2, 12000, true);
  Wait(0.1);
  EXPECT_EQ(ScoreShown(), 0) << "the count starts from nothing";
  std::vector<int> counted;
  // Thirty waits of 1/30 s follow the count for one second.
  for (int i = 0; i < 30; ++i) {
    Wait(1.0 / 30.0);
    if (const int shown = ScoreShown(); shown >= 0) counted.push_back(shown);  // the panel may be on its way
  }
  // is_sorted accepts equal neighbours, so the number may stand still between samples but may not
  // fall.
  EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end())) << "it only counts up";
  EXPECT_TRUE(std::any_of(counted.begin(), counted.end(), [](int v) { return v > 0 && v < 12000; }))
      << "the player sees numbers on the way";
  Wait(0.5);
  EXPECT_TRUE(Drawn("12.000")) << "and it ends on the score, with its dot";
  EXPECT_EQ(ScoreShown(), 12000);
  EXPECT_NE(Draw().FindPicture("ui/badge/best"), nullptr);
  Keep("victory_best");

  Ui().victoryPopup->Hide();
  Wait(0.5);
  // The same popup opens again with the best-score argument false, so a badge kept from the first
  // showing would be found here. A score of 900 is below a thousand and has no dot.
  Ui().ShowGameEndState(GameState::Win, 2, 900, false);
  Wait(1.5);
  EXPECT_TRUE(Drawn("900"));
  EXPECT_EQ(Draw().FindPicture("ui/badge/best"), nullptr) << "no badge below the best";
}

TEST_F(EndScreens, TheMapButtonOfTheVictoryGoesBackWithTheBackSound) {
  Play(ColourRows(3, 20));
  Ui().ShowGameEndState(GameState::Win, 1, 1500, false);
  Wait(1.0);
  ASSERT_NE(Draw().FindPicture("ui/icon/home"), nullptr);
  // The sound is compared with its count from before the call, so earlier plays do not matter. The
  // handler is called directly; the check above only makes sure the home icon is drawn.
  const int before = Played(std::string(U::SfxBackButton));
  Ui().victoryPopup->OnQuit();
  EXPECT_EQ(Played(std::string(U::SfxBackButton)), before + 1);
}

TEST_F(EndScreens, TheDefeatShowsTheLevelItsGreyStarsAndTheTwoAnswers) {
  Play(ColourRows(3, 20));
  Global::Level = 9;
  // Sounds from opening the level are dropped, so the counts below belong to the defeat screen.
  harness.Engine().Service<eng::AudioService>().ClearRequests();
  Ui().ShowGameEndState(GameState::Lose, 0, 0, false);
  Wait(0.6);
  const eng::DrawLog& drawn = Draw();
  for (const char* text : {"LEVEL FAILED", "Level 9", "Retry", "Map"})
    EXPECT_NE(drawn.FindText(text), nullptr) << text;
  EXPECT_EQ(drawn.CountPictures("ui/star/off"), 3);
  EXPECT_EQ(drawn.CountPictures("ui/star/on"), 0);
  const std::vector<std::string> clips = EffectsPlayed();
  EXPECT_EQ(std::count(clips.begin(), clips.end(), std::string(U::SfxFailed)), 1);
  // The voice may be any variant of its list, so only the start of the clip name is compared.
  EXPECT_TRUE(std::any_of(clips.begin(), clips.end(),
                          [](const std::string& c) { return c.starts_with(U::SfxVoiceFailed.name); }));
  Keep("defeat_screen");
}

}  // namespace
}  // namespace game_test
