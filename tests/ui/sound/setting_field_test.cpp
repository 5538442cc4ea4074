// The settings panel in a test scene, pressed as a player presses it: what it draws, what it plays
// and what it stores.
#include "ui/sound/setting_field.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_service.hpp"
#include "engine/store/prefs.hpp"
#include "engine/store/scoped_data_folder.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "player/pref_keys.hpp"
#include "ui/sound/clip_catalogue.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/sound_switch.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace {

using eng::test::Rgba;
using eng::test::UiScene;
using U = UISfxController;

// Where the panel sits and where its widgets open to, in screen points.
constexpr eng::Vec2 kGear{90.0f, 90.0f};
// Widgets open one kRise apart, counted from the gear: sound at 1, music at 2, home at 3.
constexpr eng::Vec2 kSoundAt{90.0f, 90.0f + SettingField::kRise};
constexpr eng::Vec2 kMusicAt{90.0f, 90.0f + 2 * SettingField::kRise};
constexpr eng::Vec2 kHomeAt{90.0f, 90.0f + 3 * SettingField::kRise};
// A point on a widget's button outside its icon.
constexpr eng::Vec2 kRim{0.0f, 45.0f};

// Four distinct flat colours, so that one pixel tells the button, an icon that is on, an icon that
// is off and the empty background apart.
constexpr Rgba kButton{200, 40, 40, 255};
constexpr Rgba kOn{40, 200, 40, 255};
constexpr Rgba kOff{40, 40, 200, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// Builds the panel on a canvas with solid-colour art. The data folder is a member, so it exists
// before the constructor body stores the switches.
struct Panel : UiScene {
  ScopedDataFolder folder;
  eng::AudioService& audio = engine.Service<eng::AudioService>();
  SettingField* field = nullptr;

  explicit Panel(bool withHome = false) {
    // The controller is one instance shared by the tests and may hold a switch an earlier test
    // left off, so both are turned on first. Passing false asks for no confirmation clip, and the
    // play counts start from zero.
    SoundController::Instance().ToggleSound(true, false);
    SoundController::Instance().ToggleMusic(true, false);
    RegisterClipCatalogue(audio.Clips());
    AddSolid(SoundSwitchArt::kButton, kButton);
    AddSolid("ui/icon/settings", kOn);
    AddSolid("ui/icon/home", kOn);
    for (SoundSwitch s : {SoundSwitch::Sound, SoundSwitch::Music}) {
      AddSolid(SoundSwitchArt::OnIcon(s), kOn);
      AddSolid(SoundSwitchArt::OffIcon(s), kOff);
    }
    // An empty scene under the home name is enough: the panel offers its home button only where
    // that scene is registered.
    if (withHome) engine.RegisterScene(SettingField::kHomeScene, [](eng::Engine&, eng::Node&) {});
    System();
    field = &BuildSettingField(AddCanvas()->GetNode(), {0.0f, 0.0f}, kGear);
    engine.Steps(2);
  }
  Rgba Pixel(eng::Vec2 at) { return AtScreen(Frame(), at); }
  // 120 steps make a second, and the added 0.5 rounds to the nearest step: 0.08 s is 9.6, so 10
  // steps, where plain truncation would run 9.
  void Wait(double seconds) { engine.Steps(static_cast<int>(seconds * 120.0 + 0.5)); }
  int Played(std::string_view clip) const { return audio.PlayCount(clip); }
};

TEST(SettingField, OpensItsSwitchesOutOfTheGearAndPlaysItsClip) {
  Panel p;
  EXPECT_EQ(p.Pixel(kGear), kOn) << "the gear's icon";
  EXPECT_EQ(p.Pixel(kSoundAt + kRim), kBlack) << "closed: nothing above the gear";
  EXPECT_EQ(p.Played(U::SfxSettingOn), 0);

  p.Tap(kGear);
  EXPECT_TRUE(p.field->IsOpen());
  EXPECT_EQ(p.Played(U::SfxSettingOn), 1);
  p.Wait(0.3);
  EXPECT_EQ(p.Pixel(kSoundAt + kRim), kButton);
  EXPECT_EQ(p.Pixel(kSoundAt), kOn) << "sound is on";
  EXPECT_EQ(p.Pixel(kMusicAt), kOn);
  EXPECT_EQ(p.Pixel(kHomeAt + kRim), kBlack) << "no home screen in this run, so no home button";
  EXPECT_EQ(p.field->WidgetPositions(), (std::vector<float>{SettingField::kRise, 2 * SettingField::kRise}));
}

TEST(SettingField, ASecondPressDuringTheCloseDoesNothingAndTheNextOneOpensAgain) {
  Panel p;
  p.Tap(kGear);
  p.Wait(0.3);
  p.Tap(kGear);  // starts the close, which takes 0.21 s for two widgets
  EXPECT_TRUE(p.field->IsTweening());
  p.Wait(0.08);
  p.Tap(kGear);  // during the close: ignored, neither reopening nor starting the close again
  EXPECT_TRUE(p.field->IsOpen()) << "still closing, not reopened";
  EXPECT_EQ(p.Played(U::SfxSettingOn), 1);
  // The two waits add 10 and 16 steps, about 0.217 s, just past the close's 0.21 s. Had the
  // ignored press restarted the close, the 0.133 s waited here would not have finished it.
  p.Wait(0.13);
  EXPECT_FALSE(p.field->IsOpen()) << "closed on the first close's time";
  EXPECT_FALSE(p.field->IsTweening());
  EXPECT_EQ(p.Pixel(kSoundAt + kRim), kBlack) << "the widgets are in and hidden";

  p.Tap(kGear);
  EXPECT_TRUE(p.field->IsOpen());
  // Only opening plays the clip: the close and the ignored press left the count at 1.
  EXPECT_EQ(p.Played(U::SfxSettingOn), 2);
  p.Wait(0.3);
  EXPECT_EQ(p.Pixel(kMusicAt + kRim), kButton);
}

TEST(SettingField, ALockedPanelIgnoresPresses) {
  Panel p;
  p.field->SetCanToggle(false);
  p.Tap(kGear);
  EXPECT_FALSE(p.field->IsOpen());
  p.field->SetCanToggle(true);
  p.Tap(kGear);
  EXPECT_TRUE(p.field->IsOpen());
}

TEST(SettingField, TheSwitchesFlipStoreConfirmAndShowTheirState) {
  Panel p;
  p.Tap(kGear);
  p.Wait(0.3);
  p.Tap(kSoundAt);
  EXPECT_FALSE(SoundController::Instance().IsSoundOn());
  // The default of -1 cannot be mistaken for a stored 0, so a switch that was never written fails
  // here.
  EXPECT_EQ(eng::Prefs::Instance().GetInt(PrefKey::SoundOn, -1), 0);
  EXPECT_EQ(p.Pixel(kSoundAt), kOff);
  EXPECT_EQ(p.audio.Requests().back().clip, U::SfxSettingSound);
  EXPECT_EQ(p.audio.Requests().back().volume, 0.0f) << "it confirms at the new volume";
  EXPECT_EQ(p.audio.EffectiveVolume(eng::AudioChannel::Effect1), 0.0f);

  p.Tap(kMusicAt);
  EXPECT_FALSE(SoundController::Instance().IsMusicOn());
  EXPECT_EQ(eng::Prefs::Instance().GetInt(PrefKey::MusicOn, -1), 0);
  EXPECT_EQ(p.Pixel(kMusicAt), kOff);
  EXPECT_EQ(p.audio.Requests().back().clip, U::SfxSettingMusic);
  EXPECT_EQ(p.audio.EffectiveVolume(eng::AudioChannel::Music), 0.0f);

  // Switched back from elsewhere (another screen's switch): the panel shows it when it opens.
  SoundController::Instance().ToggleSound(true, false);
  // This press closes the open panel and the one after the wait opens it, because the icon is
  // expected to catch up with the controller on opening.
  p.Tap(kGear);
  p.Wait(0.5);
  p.Tap(kGear);
  p.Wait(0.3);
  EXPECT_EQ(p.Pixel(kSoundAt), kOn);
  EXPECT_EQ(p.Pixel(kMusicAt), kOff);
}

TEST(SettingField, TheHomeButtonOpensTheHomeScreenWhereThereIsOne) {
  Panel p(true);
  p.Tap(kGear);
  p.Wait(0.3);
  EXPECT_EQ(p.Pixel(kHomeAt), kOn);
  p.Tap(kHomeAt);
  EXPECT_EQ(p.engine.ActiveSceneName(), SettingField::kHomeScene);
  EXPECT_EQ(p.Played(U::SfxHomeButton), 1);
}

}  // namespace
