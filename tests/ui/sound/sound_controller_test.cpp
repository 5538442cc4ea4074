#include "ui/sound/sound_controller.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/store/prefs.hpp"
#include "engine/store/scoped_data_folder.hpp"
#include "player/pref_keys.hpp"

namespace {

TEST(SoundController, StartsFromTheStoredSwitches) {
  struct Case {
    std::optional<int> sound, music;
    bool soundOn, musicOn;
  };
  const Case cases[] = {{std::nullopt, std::nullopt, true, true}, {1, 0, true, false}, {2, 1, false, true}};
  for (const Case& c : cases) {
    ScopedDataFolder folder;
    if (c.sound) eng::Prefs::Instance().SetInt(PrefKey::SoundOn, *c.sound);
    if (c.music) eng::Prefs::Instance().SetInt(PrefKey::MusicOn, *c.music);
    const SoundController sound;
    EXPECT_EQ(sound.IsSoundOn(), c.soundOn);
    EXPECT_EQ(sound.IsMusicOn(), c.musicOn);
  }
}

TEST(SoundController, TogglesStoreTheirSwitchAndSaveTheStore) {
  ScopedDataFolder folder;
  SoundController sound;
  sound.ToggleSound(false, true);
  sound.ToggleMusic(false, false);
  EXPECT_FALSE(sound.IsSoundOn());
  EXPECT_FALSE(sound.IsMusicOn());
  eng::Prefs disk(folder.File("prefs.xml"));
  disk.Load();
  EXPECT_EQ(disk.GetInt(PrefKey::SoundOn, -1), 0);
  EXPECT_EQ(disk.GetInt(PrefKey::MusicOn, -1), 0);

  sound.ToggleMusic(true, false);
  disk.Load();
  EXPECT_EQ(disk.GetInt(PrefKey::MusicOn, -1), 1);
  EXPECT_EQ(disk.GetInt(PrefKey::SoundOn, -1), 0);
}

}  // namespace
