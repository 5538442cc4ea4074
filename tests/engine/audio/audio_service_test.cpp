/*
 * Exercises the audio service with and without an output device. Requests are recorded and
 * playback time is kept in either case, so most tests open no device and move the clock with
 * Advance or engine steps. Clips are registered first by a shared helper, and a fixed series of
 * calls is run both against a driver that can't open and against SDL's dummy driver. The rest
 * covers channel timing, volumes, music, the request history and the listener.
 */
#include "engine/audio/audio_service.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"

namespace {

using eng::AudioChannel;
using eng::AudioRequest;
using eng::AudioService;

// Points SDL at an audio driver for one test and puts the old choice back afterwards.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    // The old value is copied into a string, because the pointer from getenv may no longer hold it
    // after setenv.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) m_old = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    // An empty m_old stands for a variable that wasn't set, so it is removed instead of being left
    // behind as an empty string.
    if (m_old.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", m_old.c_str(), 1);
    }
  }

 private:
  std::string m_old;
};

eng::SoundRecipe Blip(float seconds) {
  eng::SoundRecipe r;
  eng::Tone t;
  // The gate sets how long the tone is held, and the timing tests count on clips lasting about
  // this long.
  t.gate = seconds;
  t.envelope = {0.001f, 0.0f, 1.0f, 0.0f};
  r.tones = {t};
  return r;
}

void AddClips(AudioService& audio) {
  // The lengths of 0.1 s and 0.5 s are what the timing tests calculate with. "Missing" and
  // "NoSuchSong" are deliberately not registered here.
  audio.Clips().Register("Short", Blip(0.1f));
  audio.Clips().Register("Long", Blip(0.5f));
  eng::NoteSequence loop;
  loop.tracks = {eng::Track{}};
  loop.tracks[0].notes = {{0, 60, 2, 1.0f}};
  audio.Clips().Register("Loop", loop, eng::RenderWhen::OnFirstUse);
}

// Every call the game makes, in the order a level makes them. Returns nothing: the point is
// that none of it fails, whatever the device.
void PlayALevel(AudioService& audio) {
  // Of these calls, PlayMusic, the four Play calls and StopMusic are recorded, six requests in
  // all. Mute, volume and Advance calls leave no request, so adding a play here shifts the indexes
  // the tests use.
  audio.SetMuted(true);
  audio.SetMuted(false);
  audio.PlayMusic("Loop");
  audio.Play(AudioChannel::Effect1, "Short");
  audio.Play(AudioChannel::Effect2, "Long");
  audio.SetVolume(AudioChannel::Effect1, 0.0f);
  audio.Play(AudioChannel::Effect1, "Short");
  audio.Play(AudioChannel::Effect3, "Missing");
  audio.Advance(0.2);
  audio.SetMasterVolume(0.5f);
  audio.StopMusic();
}

TEST(AudioService, GoesOnSilentlyWhenNoDeviceOpensAndStillRecordsEveryRequest) {
  // Declared before the service, so it is destroyed after it and the environment changes back once
  // the service is gone.
  AudioDriver driver("hexpop-no-such-driver");
  eng::LogCapture log;
  AudioService audio;
  AddClips(audio);
  EXPECT_FALSE(audio.OpenDevice());
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning, "playing silently"));

  PlayALevel(audio);
  const auto& requests = audio.Requests();
  ASSERT_EQ(requests.size(), 6u);
  EXPECT_EQ(requests[0].kind, AudioRequest::Kind::Music);
  EXPECT_EQ(requests[0].clip, "Loop");
  EXPECT_EQ(requests[1].channel, AudioChannel::Effect1);
  EXPECT_EQ(requests[1].volume, 1.0f);
  // Sound switched off: the clip still plays, at volume 0.
  EXPECT_EQ(requests[3].clip, "Short");
  EXPECT_EQ(requests[3].volume, 0.0f);
  EXPECT_TRUE(requests[3].known);
  // A request for an unknown clip is still recorded, marked as not known, along with a warning in
  // the log.
  EXPECT_FALSE(requests[4].known);
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning, "no clip named \"Missing\""));
  EXPECT_EQ(requests[5].kind, AudioRequest::Kind::StopMusic);
  // Both plays count, including the one made at volume 0.
  EXPECT_EQ(audio.PlayCount("Short"), 2);
  EXPECT_EQ(audio.PlayCount("Loop"), 1);
}

TEST(AudioService, PlaysThroughTheDummyDevice) {
  AudioDriver driver("dummy");
  AudioService audio;
  AddClips(audio);
  ASSERT_TRUE(audio.OpenDevice());
  EXPECT_TRUE(audio.HasDevice());
  PlayALevel(audio);
  EXPECT_EQ(audio.Requests().size(), 6u);
  // Music asked for before the device opened starts when it does.
  audio.CloseDevice();
  // With the device closed the request is still remembered as the current music, and reopening
  // must not lose it.
  audio.PlayMusic("Loop");
  EXPECT_TRUE(audio.OpenDevice());
  EXPECT_EQ(audio.CurrentMusic(), "Loop");
}

TEST(AudioService, ChannelIsBusyUntilItsLastOneShotEnds) {
  AudioService audio;
  AddClips(audio);
  EXPECT_FALSE(audio.IsPlaying(AudioChannel::Effect1));
  // The long clip runs from 0 to 0.5 s and the short one from 0.05 to 0.15 s. At 0.45 s the long
  // one still holds the channel, and at 0.51 s both are over. If the later clip replaced the
  // earlier one, the check at 0.45 s would fail.
  audio.Play(AudioChannel::Effect1, "Long");
  audio.Advance(0.05);
  audio.Play(AudioChannel::Effect1, "Short");  // layered over the long one
  EXPECT_TRUE(audio.IsPlaying(AudioChannel::Effect1));
  EXPECT_FALSE(audio.IsPlaying(AudioChannel::Effect2));
  audio.Advance(0.4);
  EXPECT_TRUE(audio.IsPlaying(AudioChannel::Effect1));
  audio.Advance(0.06);
  EXPECT_FALSE(audio.IsPlaying(AudioChannel::Effect1));

  // More one-shots than voices: the extra ones take over voices instead of being dropped.
  for (int i = 0; i < AudioService::kVoicesPerChannel + 2; ++i) audio.Play(AudioChannel::Effect3, "Short");
  EXPECT_TRUE(audio.IsPlaying(AudioChannel::Effect3));
  // All these shots started together and last 0.1 s, so 0.11 s ends them, the ones that took over
  // a voice included.
  audio.Advance(0.11);
  EXPECT_FALSE(audio.IsPlaying(AudioChannel::Effect3));
}

TEST(AudioService, EngineStepsMoveThePlaybackClock) {
  eng::Engine engine;
  AudioService& audio = engine.Service<AudioService>();
  AddClips(audio);
  audio.Play(AudioChannel::Effect2, "Short");
  // 11 / 120 is about 0.092 s, just inside the 0.1 s clip. The two steps below bring it to 13 /
  // 120, about 0.108 s, so they have to count even with a time scale of 0.
  engine.Steps(11);  // 11 / 120 s
  EXPECT_TRUE(audio.IsPlaying(AudioChannel::Effect2));
  engine.MutableTime().timeScale = 0.0f;  // a paused game does not hold sounds back
  engine.Steps(2);
  EXPECT_FALSE(audio.IsPlaying(AudioChannel::Effect2));
}

TEST(AudioService, VolumesMultiplyUnderTheListenerAndMute) {
  AudioService audio;
  struct Case {
    float channel, master;
    bool muted;
    float expected;
  };
  // The result is channel times master, or 0 when muted: 0.5 x 0.5 = 0.25. A channel volume
  // outside 0 to 1 is clamped, so 2.0 acts as 1 and -1.0 as 0.
  const Case cases[] = {{1.0f, 1.0f, false, 1.0f}, {0.5f, 0.5f, false, 0.25f}, {1.0f, 1.0f, true, 0.0f},
                        {2.0f, 1.0f, false, 1.0f}, {-1.0f, 1.0f, false, 0.0f}, {0.8f, 0.0f, false, 0.0f}};
  for (const Case& c : cases) {
    audio.SetVolume(AudioChannel::Effect2, c.channel);
    audio.SetMasterVolume(c.master);
    audio.SetMuted(c.muted);
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(AudioChannel::Effect2), c.expected)
        << c.channel << " x " << c.master << (c.muted ? " muted" : "");
  }
  // The last case left the master volume at 0, which would hide the difference between channels.
  audio.SetMuted(false);
  audio.SetMasterVolume(1.0f);
  audio.SetVolume(AudioChannel::Music, 0.0f);
  EXPECT_EQ(audio.EffectiveVolume(AudioChannel::Music), 0.0f);
  EXPECT_EQ(audio.EffectiveVolume(AudioChannel::Effect1), 1.0f) << "channels are independent";
}

TEST(AudioService, MusicLoopsUntilStoppedOrReplacedByAnUnknownClip) {
  AudioService audio;
  AddClips(audio);
  EXPECT_FALSE(audio.Clips().IsRendered("Loop"));
  audio.PlayMusic("Loop");
  EXPECT_TRUE(audio.Clips().IsRendered("Loop")) << "long clips render when first played";
  audio.Advance(30.0);
  EXPECT_TRUE(audio.IsPlaying(AudioChannel::Music));
  EXPECT_EQ(audio.CurrentMusic(), "Loop");

  // An unknown name doesn't leave the old song running: the music channel falls silent.
  audio.PlayMusic("NoSuchSong");
  EXPECT_FALSE(audio.IsPlaying(AudioChannel::Music));
  audio.PlayMusic("Loop");
  audio.StopMusic();
  EXPECT_FALSE(audio.IsPlaying(AudioChannel::Music));
  EXPECT_EQ(audio.CurrentMusic(), "");

  eng::LogCapture log;
  // One-shots are refused on the music channel with a warning, even for a clip that exists.
  audio.Play(AudioChannel::Music, "Short");
  EXPECT_FALSE(audio.IsPlaying(AudioChannel::Music));
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning, "music channel"));
}

TEST(AudioService, KeepsABoundedHistory) {
  AudioService audio;
  AddClips(audio);
  // Goes 10 over the limit, and "Long" adds one more. The size must stay at the limit with the
  // newest request at the back, so the oldest ones make room.
  for (std::size_t i = 0; i < AudioService::kRequestHistory + 10; ++i)
    audio.Play(AudioChannel::Effect1, "Short");
  audio.Play(AudioChannel::Effect1, "Long");
  EXPECT_EQ(audio.Requests().size(), AudioService::kRequestHistory);
  EXPECT_EQ(audio.Requests().back().clip, "Long");
  audio.ClearRequests();
  // Clearing the history also takes the play counts back to zero.
  EXPECT_EQ(audio.PlayCount("Short"), 0);
}

TEST(AudioService, TellsItsListenerEveryRequestBeyondTheHistory) {
  AudioService audio;
  AddClips(audio);
  std::vector<std::string> heard;
  audio.SetRequestListener([&](const AudioRequest& r) { heard.push_back(r.clip); });
  // Fills the history exactly, so the three calls after it go beyond the limit and must still
  // reach the listener.
  for (std::size_t i = 0; i < AudioService::kRequestHistory; ++i) audio.Play(AudioChannel::Effect1, "Short");
  audio.PlayMusic("Loop");
  audio.Play(AudioChannel::Effect2, "Missing");
  audio.StopMusic();
  ASSERT_EQ(heard.size(), AudioService::kRequestHistory + 3);
  // The stop request carries the name of the music it ended, hence the second "Loop".
  EXPECT_EQ(std::vector<std::string>(heard.end() - 3, heard.end()),
            (std::vector<std::string>{"Loop", "Missing", "Loop"}));
  // An empty function removes the listener, so the play after it leaves heard unchanged.
  audio.SetRequestListener({});
  audio.Play(AudioChannel::Effect1, "Short");
  EXPECT_EQ(heard.size(), AudioService::kRequestHistory + 3);
}

}  // namespace
