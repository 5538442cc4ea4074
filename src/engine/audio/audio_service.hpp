#pragma once
// The game's sound output: three effect channels and one music channel, each with its volume,
// under a listener (master) volume and a mute. It owns the clip bank.
//
// Without a sound device (none opened, or it failed to open) every call still does its
// bookkeeping and is recorded; only the mixer is skipped. Which voices are busy is tracked on
// the engine clock either way, so a headless game makes the same channel choices as a windowed one.
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip_bank.hpp"
#include "engine/core/engine.hpp"

namespace eng {

class MixerDevice;

enum class AudioChannel { Effect1, Effect2, Effect3, Music };
inline constexpr int kAudioChannelCount = 4;

// What the game asked for, as the service saw it.
struct AudioRequest {
  enum class Kind { Effect, Music, StopMusic };
  Kind kind = Kind::Effect;
  AudioChannel channel = AudioChannel::Effect1;
  std::string clip;
  float volume = 0.0f;  // the channel's effective volume at the time
  bool known = false;   // the clip exists in the bank
};

class AudioService : public System {
 public:
  // Several one-shots can sound at once on an effect channel: each channel has this many voices.
  static constexpr int kVoicesPerChannel = 4;
  static constexpr std::size_t kRequestHistory = 256;

  AudioService();
  ~AudioService() override;

  // Opens the sound device (main does this; headless runs and tests need not). False when there
  // is none: the game then carries on silently.
  bool OpenDevice();
  void CloseDevice();
  bool HasDevice() const { return m_device != nullptr; }

  ClipBank& Clips() { return m_clips; }

  // Plays a clip once on an effect channel, layered over what already sounds there (when all
  // its voices are busy, the one nearest its end gives way). The music channel is refused with
  // a log line.
  void Play(AudioChannel channel, std::string_view clip);
  // Whether anything still sounds on the channel (music: whether a music clip is on).
  bool IsPlaying(AudioChannel channel) const;

  // Makes `clip` the music and starts it from the beginning, looping; an unknown clip stops it.
  void PlayMusic(std::string_view clip);
  void StopMusic();
  const std::string& CurrentMusic() const { return m_music; }

  void SetVolume(AudioChannel channel, float volume);  // clamped to 0 .. 1
  float Volume(AudioChannel channel) const;
  void SetMasterVolume(float volume);
  float MasterVolume() const { return m_master; }
  void SetMuted(bool muted);
  bool Muted() const { return m_muted; }
  // What the mixer gets for the channel: 0 when muted, else master times channel volume.
  float EffectiveVolume(AudioChannel channel) const;

  // Moves the playback clock on; the engine does it once per step.
  void Advance(double seconds);
  void Step(Engine& engine, Phase phase) override;

  // The latest requests, oldest first (the first ones drop out past kRequestHistory).
  const std::deque<AudioRequest>& Requests() const { return m_requests; }
  // How many of the kept requests played this clip (effects and music).
  int PlayCount(std::string_view clip) const;
  void ClearRequests() { m_requests.clear(); }
  // Hears every request as it is recorded (the simulator's trace prints them); an empty function
  // stops it.
  void SetRequestListener(std::function<void(const AudioRequest&)> listener) {
    m_listener = std::move(listener);
  }

 private:
  struct Voice {
    double endsAt = 0.0;
  };
  static int Index(AudioChannel channel) { return static_cast<int>(channel); }
  static int MixerChannel(AudioChannel channel, int voice);
  void Record(AudioRequest::Kind kind, AudioChannel channel, std::string_view clip, bool known);
  void ApplyVolumes();
  void WarnUnknown(std::string_view clip);

  ClipBank m_clips;
  std::unique_ptr<MixerDevice> m_device;
  double m_now = 0.0;
  Voice m_voices[kAudioChannelCount - 1][kVoicesPerChannel];
  std::string m_music;
  float m_volumes[kAudioChannelCount] = {1.0f, 1.0f, 1.0f, 1.0f};
  float m_master = 1.0f;
  bool m_muted = false;
  std::deque<AudioRequest> m_requests;
  std::function<void(const AudioRequest&)> m_listener;
  std::set<std::string, std::less<>> m_warned;
};

}  // namespace eng
