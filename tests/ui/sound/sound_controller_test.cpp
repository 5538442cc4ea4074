/*
 * Checks that the sound and music switches survive in the stored preferences and that playing goes
 * on while they are off, with only the volume dropping to zero. The switch tests write through
 * Prefs in a scoped data folder and read the file back with a second Prefs object. The playing
 * tests make a Room, whose audio service records the requests, and a SoundController, which finds
 * that engine without being handed it. The recorded requests then show the clip, channel and
 * volume the controller asked for.
 */
#include "ui/sound/sound_controller.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/audio_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/store/prefs.hpp"
#include "engine/store/scoped_data_folder.hpp"
#include "player/pref_keys.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace {

using eng::AudioChannel;
using eng::AudioRequest;

// An engine whose bank holds a few plain clips of known lengths, and the requests it saw.
struct Room {
  eng::Engine engine;
  eng::AudioService& audio = engine.Service<eng::AudioService>();
  Room() {
    const std::pair<std::string_view, float> clips[] = {{"Pop", 0.3f},
                                                        {"Song", 2.0f},
                                                        {UISfxController::SfxSettingSound, 0.1f},
                                                        {UISfxController::SfxSettingMusic, 0.1f}};
    for (const auto& [name, seconds] : clips) Add(name, seconds);
  }
  // A single tone whose gate carries the wanted length; the channel test relies on "Pop" being
  // over after 0.31 s.
  void Add(std::string_view name, float seconds) {
    eng::SoundRecipe recipe;
    eng::Tone tone;
    tone.gate = seconds;
    tone.envelope = {0.001f, 0.0f, 1.0f, 0.0f};
    recipe.tones = {tone};
    audio.Clips().Register(std::string(name), recipe);
  }
  const AudioRequest& Last() const { return audio.Requests().back(); }
};

TEST(SoundController, StartsFromTheStoredSwitches) {
  struct Case {
    std::optional<int> sound, music;
    bool soundOn, musicOn;
  };
  // A missing value counts as on, while of the stored ones just 1 does: 2 reads as off.
  const Case cases[] = {{std::nullopt, std::nullopt, true, true}, {1, 0, true, false}, {2, 1, false, true}};
  for (const Case& c : cases) {
    // A new folder for each case keeps the values stored by the one before from reaching it.
    ScopedDataFolder folder;
    if (c.sound) eng::Prefs::Instance().SetInt(PrefKey::SoundOn, *c.sound);
    if (c.music) eng::Prefs::Instance().SetInt(PrefKey::MusicOn, *c.music);
    const SoundController sound;
    EXPECT_EQ(sound.IsSoundOn(), c.soundOn);
    EXPECT_EQ(sound.IsMusicOn(), c.musicOn);
  }
}

// What start-up does once the player's data is loaded; a first run stores both switches on.
TEST(SoundController, StoredSwitchesAreAppliedAndStoredBackAsOneOrZero) {
  struct Case {
    std::optional<int> stored;
    bool on;
    int storedBack;
  };
  const Case cases[] = {{std::nullopt, true, 1}, {1, true, 1}, {0, false, 0}, {2, false, 0}, {-1, false, 0}};
  for (const Case& c : cases) {
    ScopedDataFolder folder;
    eng::Prefs& prefs = eng::Prefs::Instance();
    if (c.stored) prefs.SetInt(PrefKey::SoundOn, *c.stored);
    if (c.stored) prefs.SetInt(PrefKey::MusicOn, *c.stored);
    // Saving and then reloading makes the shared instance take its values from the file, as it
    // would at start-up, instead of from what SetInt left in memory.
    ASSERT_TRUE(prefs.Save());
    eng::Prefs::ReloadInstance();

    // The shared controller may have been built in an earlier case, so its switches follow the new
    // store only once ApplyStoredSwitches reads them.
    SoundController& sound = SoundController::Instance();
    sound.ApplyStoredSwitches();
    EXPECT_EQ(sound.IsSoundOn(), c.on);
    EXPECT_EQ(sound.IsMusicOn(), c.on);
    eng::Prefs disk(folder.File("prefs.xml"));
    disk.Load();
    // 7 is neither 0 nor 1, so a key missing from the file fails. A stored 2 shows the
    // normalising: it reads as off and goes back as 0.
    EXPECT_EQ(disk.GetInt(PrefKey::SoundOn, 7), c.storedBack);
    EXPECT_EQ(disk.GetInt(PrefKey::MusicOn, 7), c.storedBack);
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

  // Only music is toggled here, so the sound switch must still read 0 after the file is loaded
  // again.
  sound.ToggleMusic(true, false);
  disk.Load();
  EXPECT_EQ(disk.GetInt(PrefKey::MusicOn, -1), 1);
  EXPECT_EQ(disk.GetInt(PrefKey::SoundOn, -1), 0);
}

TEST(SoundController, SoundOffKeepsPlayingHarmlessAtVolumeZero) {
  ScopedDataFolder folder;
  Room room;
  SoundController sound;
  sound.ToggleSound(false, false);
  EXPECT_TRUE(room.audio.Requests().empty()) << "no confirmation asked for";
  sound.PlaySingle("Pop");
  ASSERT_EQ(room.audio.Requests().size(), 1u);
  EXPECT_EQ(room.Last().clip, "Pop");
  EXPECT_TRUE(room.Last().known);
  EXPECT_EQ(room.Last().volume, 0.0f);
  for (AudioChannel c : {AudioChannel::Effect1, AudioChannel::Effect2, AudioChannel::Effect3})
    EXPECT_EQ(room.audio.EffectiveVolume(c), 0.0f);
  EXPECT_EQ(room.audio.EffectiveVolume(AudioChannel::Music), SoundController::kMixLevel) << "music has its own switch";

  sound.ToggleSound(true, true);
  EXPECT_EQ(room.Last().clip, UISfxController::SfxSettingSound);
  EXPECT_EQ(room.Last().volume, SoundController::kMixLevel);
}

TEST(SoundController, MusicOffKeepsTheLoopGoingSilentlyUntilItIsOnAgain) {
  ScopedDataFolder folder;
  Room room;
  SoundController sound;
  sound.ToggleMusic(false, true);
  EXPECT_EQ(room.Last().clip, UISfxController::SfxSettingMusic) << "the confirmation is an effect";
  EXPECT_EQ(room.Last().volume, SoundController::kMixLevel);
  sound.PlayMusic("Song");
  EXPECT_EQ(room.Last().kind, AudioRequest::Kind::Music);
  EXPECT_EQ(room.Last().volume, 0.0f);
  EXPECT_EQ(room.audio.CurrentMusic(), "Song");
  sound.ToggleMusic(true, false);
  EXPECT_EQ(room.audio.EffectiveVolume(AudioChannel::Music), SoundController::kMixLevel);
  EXPECT_EQ(room.audio.CurrentMusic(), "Song");
}

TEST(SoundController, TakesTheFirstFreeChannelAndLayersTheRestOnTheThird) {
  ScopedDataFolder folder;
  Room room;
  SoundController sound;
  // The four pops start with no time passing between them, so channels 1 to 3 fill in turn and the
  // fourth finds none free and joins the third.
  for (int i = 0; i < 4; ++i) sound.PlaySingle("Pop");
  ASSERT_EQ(room.audio.Requests().size(), 4u);
  const AudioChannel expected[] = {AudioChannel::Effect1, AudioChannel::Effect2, AudioChannel::Effect3,
                                   AudioChannel::Effect3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(room.audio.Requests()[i].channel, expected[i]) << i;
  EXPECT_TRUE(room.audio.IsPlaying(AudioChannel::Effect3));

  // Once the first channel's pop has ended it is free again, though the others still sound.
  room.audio.Advance(0.31);
  sound.PlaySingle("Pop");
  EXPECT_EQ(room.Last().channel, AudioChannel::Effect1);
  sound.PlaySingle("Pop");
  EXPECT_EQ(room.Last().channel, AudioChannel::Effect2);
}

TEST(SoundController, AFreshEngineObeysTheSwitchesFromItsFirstRequest) {
  ScopedDataFolder folder;
  // The controller comes first and the engine second, so the switches cannot have been pushed to
  // this engine when they were set; they must reach it by its first request.
  SoundController sound;
  sound.ToggleSound(false, false);
  sound.ToggleMusic(false, false);
  Room room;  // made after the switches were set, as a scene reload or a test makes its own
  sound.PlaySingle("Pop");
  EXPECT_EQ(room.Last().volume, 0.0f);
  sound.PlayMusic("Song");
  EXPECT_EQ(room.Last().volume, 0.0f);
}

TEST(SoundController, DrawsAListsVariantFromTheGivenStream) {
  ScopedDataFolder folder;
  Room room;
  constexpr ClipList kPops{"Pops", 3};
  for (int i = 0; i < 3; ++i) room.Add(kPops[i], 0.1f);
  SoundController sound;
  // Two streams with the same seed: the controller draws from a, and b replays the picks directly.
  // The lists match only if PlayRandom takes the same draws from its stream as one Pick does for
  // each play.
  eng::Random a(7), b(7);
  for (int i = 0; i < 5; ++i) sound.PlayRandom(kPops, a);
  std::vector<std::string> played;
  for (const AudioRequest& r : room.audio.Requests()) played.push_back(r.clip);
  std::vector<std::string> again;
  for (int i = 0; i < 5; ++i) again.push_back(kPops.Pick(b));
  EXPECT_EQ(played, again);
}

}  // namespace
