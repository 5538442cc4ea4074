/*
 * Checks the clip catalogue against the names the game and the screens ask for, then measures the
 * rendered samples themselves. The first two tests share one bank, filled and rendered on its
 * first use, while the tests on start-up rendering and repeated registration build their own
 * because they depend on a bank's untouched state. The last test needs no catalogue bank: it
 * covers how a ClipList turns an index or a random draw into a variant's name.
 */
#include "ui/sound/clip_catalogue.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/pcm_analysis.hpp"
#include "engine/core/log.hpp"
#include "ui/sound/game_sfx_controller.hpp"
#include "ui/sound/music_catalogue.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace {

using G = GameSfxController;
using U = UISfxController;

// rfind with start position 0 can match only at index 0, so this is a prefix test: a name with
// "Bgm" further in gives npos and counts as an effect.
bool IsMusic(const std::string& name) { return name.rfind("Bgm", 0) == 0; }

// One bank for the whole suite: rendering every clip once is the expensive part.
eng::ClipBank& Bank() {
  static eng::ClipBank bank;
  // The lambda runs as the initialiser of a function-local static, so registration and rendering
  // happen on the first call and later calls go straight to the filled bank. The bank is declared
  // first because the lambda uses it.
  static const bool ready = [] {
    RegisterClipCatalogue(bank);
    bank.RenderStartUpClips();
    return true;
  }();
  EXPECT_TRUE(ready);
  return bank;
}

TEST(ClipCatalogue, EveryNameTheGameAndScreensPlayIsRegistered) {
  const std::string_view singles[] = {G::SfxBallShot,
                                      G::SfxBallPlaced,
                                      G::SfxTargetBall,
                                      G::SfxPowerupShot,
                                      G::SfxDynamite,
                                      G::SfxHammer,
                                      G::SfxBomb,
                                      G::SfxTriBomb,
                                      G::SfxRainbow,
                                      G::SfxShuriken,
                                      G::SfxMetal,
                                      G::SfxLightning,
                                      G::SfxRainbowFlower,
                                      G::SfxMagicBrick,
                                      G::SfxMetalVanish,
                                      G::SfxExplosion1,
                                      G::SfxExplosion2,
                                      G::SfxSwitchBubble,
                                      G::SfxPowerUpAdd,
                                      G::SfxPowerUpFill,
                                      G::SfxPowerUpFull,
                                      G::SfxBubbleBounce,
                                      G::SfxBubbleBounceWooden,
                                      G::SfxBubbleBounceWooden2,
                                      U::SfxSettingOn,
                                      U::SfxHomeButton,
                                      U::SfxSettingSound,
                                      U::SfxSettingMusic,
                                      U::SfxComboButton,
                                      U::SfxPowerupChosen,
                                      U::SfxVictory,
                                      U::SfxReplayButton,
                                      U::SfxShareButton,
                                      U::SfxNextButton,
                                      U::SfxFailed,
                                      U::SfxComboPack,
                                      U::SfxBackButton,
                                      U::SfxPopupClose,
                                      U::SfxPopupYes,
                                      U::SfxPopupNo,
                                      U::SfxShopButton,
                                      U::SfxLifeButton,
                                      U::SfxCoinButton,
                                      U::SfxLevelSelectButton,
                                      U::SfxShopCharacterTransition,
                                      U::SfxBuyButton,
                                      U::SfxBuySuccess,
                                      U::SfxBuyNotEnoughCoin,
                                      U::SfxBuyNotEnoughCoinOK,
                                      U::SfxQuitGamePopup,
                                      U::SfxSaveMe,
                                      U::SfxScreenSwitchingIn,
                                      U::SfxScreenSwitchingOut,
                                      U::SfxComboFill,
                                      U::SfxWarning,
                                      U::SfxIAPComplete,
                                      U::SfxBoostReceived,
                                      U::SfxHomeSocial,
                                      U::SfxHomeFacebook,
                                      U::SfxHomeGoogle,
                                      U::SfxHomeLike,
                                      U::SfxPopUpShow,
                                      U::SfxPopUpHide,
                                      MusicCatalogue::Home,
                                      MusicCatalogue::Map,
                                      MusicCatalogue::SaveMe};
  for (std::string_view name : singles) EXPECT_TRUE(Bank().Has(name)) << name;

  const ClipList lists[] = {
      G::SfxBallPops,    G::SfxBubbles,         G::SfxCompleteBallShots,    G::SfxCompleteBallXs,
      G::SfxBrickCracks, G::SfxIceCracks,       U::SfxRatingStars,          U::SfxVoiceVictory,
      U::SfxVoiceFailed, U::SfxVoiceCharacters, MusicCatalogue::Backgrounds};
  for (const ClipList& list : lists) {
    // An empty list would slip through the rest of this loop, since no name would be looked up and
    // 0 distinct clips would equal a count of 0; hence the hard stop here.
    ASSERT_GT(list.count, 0) << list.name;
    for (int i = 0; i < list.count; ++i) EXPECT_TRUE(Bank().Has(list[i])) << list[i];
    // Variants that are copies of each other would make the random pick pointless.
    std::set<std::vector<std::int16_t>> distinct;
    for (int i = 0; i < list.count; ++i) distinct.insert(Bank().Find(list[i])->samples);
    // The set compares whole sample vectors, so two variants merge only if they match sample for
    // sample. A list of three with one such copy gives 2 here against a count of 3.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(list.count)) << list.name;
  }
  EXPECT_EQ(Bank().Names().size(), CatalogueClipNames().size()) << "no name registered twice";
}

TEST(ClipCatalogue, EveryClipIsAudibleBelowFullScaleAndOfASensibleLength) {
  for (const std::string& name : CatalogueClipNames()) {
    SCOPED_TRACE(name);
    // Start-up rendering leaves music out, as the next test shows, so for a "Bgm" name this lookup
    // has to yield finished samples that Bank() did not prepare.
    const eng::PcmClip* clip = Bank().Find(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, eng::kAudioSampleRate);
    const int peak = pcm::Peak(*clip);
    // Integer division gives 8191, and 20*log10(8191/32767) is about -12.04, which is the -12 dBFS
    // of the message.
    EXPECT_GE(peak, 32767 / 4) << "louder than -12 dBFS at its peak";
    EXPECT_LT(peak, 32767) << "never at full scale";
    // Peak alone would accept a lone spike. One sample of 16000 among 10000 otherwise silent ones
    // passes the peak check, yet its RMS is 16000/100 = 160, well under the 655 asked for here.
    EXPECT_GT(pcm::Rms(*clip), 32767 * 0.02) << "not a click in silence";
    if (IsMusic(name)) {
      EXPECT_GT(clip->Seconds(), 8.0);
      EXPECT_LT(clip->Seconds(), 30.0);
    } else {
      EXPECT_GT(clip->Seconds(), 0.04);
      EXPECT_LT(clip->Seconds(), 4.0);
    }
  }
}

TEST(ClipCatalogue, EffectsRenderAtStartUpAndMusicWaitsForItsFirstPlay) {
  // A bank of its own, because the length test looks music up in the shared one, and those lookups
  // may already have rendered it there.
  eng::ClipBank bank;
  RegisterClipCatalogue(bank);
  bank.RenderStartUpClips();
  for (const std::string& name : CatalogueClipNames())
    EXPECT_EQ(bank.IsRendered(name), !IsMusic(name)) << name;
}

TEST(ClipCatalogue, SecondRegistrationAddsNothingAndKeepsTheClips) {
  eng::ClipBank bank;
  const int first = RegisterClipCatalogue(bank);
  EXPECT_EQ(static_cast<std::size_t>(first), CatalogueClipNames().size());
  // A copy, not a reference, so the later comparison sets the samples from before the second
  // registration against those after it.
  const std::vector<std::int16_t> pop = bank.Find(G::SfxBallPops[0])->samples;
  // Capturing starts after the first registration, so the warning found below must come from the
  // second one.
  eng::LogCapture log;
  EXPECT_EQ(RegisterClipCatalogue(bank), 0);
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning, "registered already"));
  EXPECT_EQ(bank.Find(G::SfxBallPops[0])->samples, pop);
  EXPECT_EQ(Bank().Find(G::SfxBallPops[0])->samples, pop) << "a fresh bank renders the same bytes";
}

TEST(ClipList, NamesItsVariantsAndKeepsIndicesInRange) {
  constexpr ClipList cracks{"SfxIceCracks", 2};
  struct Case {
    int index;
    const char* expected;
  };
  // Indices are clamped to 0..count-1: with a count of 2, index 2 falls back to 1 and -1 rises to
  // 0.
  for (const Case& c : {Case{0, "SfxIceCracks[0]"}, Case{1, "SfxIceCracks[1]"}, Case{2, "SfxIceCracks[1]"},
                        Case{-1, "SfxIceCracks[0]"}}) {
    EXPECT_EQ(cracks[c.index], c.expected) << c.index;
  }
  // The fixed seed makes the 200 draws the same on each run, so this cannot pass or fail by
  // chance.
  eng::Random random(5);
  std::set<std::string> picked;
  for (int i = 0; i < 200; ++i) picked.insert(G::SfxBallPops.Pick(random));
  EXPECT_EQ(picked.size(), static_cast<std::size_t>(G::SfxBallPops.count));
  EXPECT_TRUE(picked.count(G::SfxBallPops[0]) && picked.count(G::SfxBallPops[G::SfxBallPops.count - 1]));
}

}  // namespace
