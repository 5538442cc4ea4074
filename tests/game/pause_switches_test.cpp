// The sound and music switches in the game's pause menu, pressed as a player presses them.
#include <gtest/gtest.h>

#include "engine/store/prefs.hpp"
#include "hud_fixture.hpp"
#include "player/pref_keys.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/sound_switch.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace game_test {
namespace {

class PauseSwitches : public Hud {
 protected:
  // Taps the middle of the picture drawn with this texture; false when none is drawn.
  bool TapPicture(const char* texture) {
    // Searching by texture also checks the state shown: a tap on the on icon fails if the switch
    // is already drawn crossed out.
    const eng::DrawnItem* item = Draw().FindPicture(texture);
    if (!item) return false;
    // Drawn items measure y downwards from the top, Tap measures it upwards from the bottom, so a
    // picture centred at y 300 is tapped at 980.
    harness.Tap({item->Center().x, 1280.0f - item->Center().y});
    harness.Steps(2);
    return true;
  }
  const eng::AudioService& Audio() { return harness.Engine().Service<eng::AudioService>(); }
};

TEST_F(PauseSwitches, TurnSoundAndMusicOffAndOnAgainAndShowIt) {
  // The controller is a shared instance, so both switches are set to on first; the first taps look
  // for the on icons.
  SoundController::Instance().ToggleSound(true, false);
  SoundController::Instance().ToggleMusic(true, false);
  Play(ColourRows(3, 20));
  Ui().OnPauseButton();
  Wait(0.5);

  ASSERT_TRUE(TapPicture(SoundSwitchArt::OnIcon(SoundSwitch::Sound)));
  EXPECT_FALSE(SoundController::Instance().IsSoundOn());
  // The fallback of -1 matches neither stored value, so a key that was not written cannot pass for
  // 0.
  EXPECT_EQ(eng::Prefs::Instance().GetInt(PrefKey::SoundOn, -1), 0);
  // The switch's own clip is still requested last, although the effect channel is silent by now.
  EXPECT_EQ(Audio().Requests().back().clip, UISfxController::SfxSettingSound);
  EXPECT_EQ(Audio().EffectiveVolume(eng::AudioChannel::Effect1), 0.0f);
  EXPECT_NE(Draw().FindPicture(SoundSwitchArt::OffIcon(SoundSwitch::Sound)), nullptr) << "crossed out";

  ASSERT_TRUE(TapPicture(SoundSwitchArt::OnIcon(SoundSwitch::Music)));
  EXPECT_FALSE(SoundController::Instance().IsMusicOn());
  EXPECT_EQ(eng::Prefs::Instance().GetInt(PrefKey::MusicOn, -1), 0);
  EXPECT_EQ(Audio().EffectiveVolume(eng::AudioChannel::Music), 0.0f) << "the level's music goes quiet";
  EXPECT_NE(Draw().FindPicture(SoundSwitchArt::OffIcon(SoundSwitch::Music)), nullptr);

  // Sound goes first and music second, which is why the newest request at the end is the music
  // switch's clip.
  ASSERT_TRUE(TapPicture(SoundSwitchArt::OffIcon(SoundSwitch::Sound)));
  ASSERT_TRUE(TapPicture(SoundSwitchArt::OffIcon(SoundSwitch::Music)));
  EXPECT_TRUE(SoundController::Instance().IsSoundOn());
  EXPECT_TRUE(SoundController::Instance().IsMusicOn());
  EXPECT_GT(Audio().EffectiveVolume(eng::AudioChannel::Music), 0.0f) << "and comes back";
  EXPECT_EQ(Audio().Requests().back().clip, UISfxController::SfxSettingMusic);
}

}  // namespace
}  // namespace game_test
