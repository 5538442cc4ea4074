/*
 * Keeps the book on which sounds are on and passes them to a mixer if one is open. Play and
 * PlayMusic look the clip up, record the request, update the voice or music state and only then
 * touch the device, so that state is the same with or without sound. Busy voices are judged by end
 * times against m_now, which Step moves on.
 */
#include "engine/audio/audio_service.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer_device.hpp"
#include "engine/core/log.hpp"

namespace eng {
namespace {
constexpr int kEffectChannels = kAudioChannelCount - 1;
// Three effect channels of four voices take mixer channels 0 to 11 and music takes 12, which makes
// 13 in all.
constexpr int kMixerChannels = kEffectChannels * AudioService::kVoicesPerChannel + 1;

// NaN would pass through std::clamp, so values that are not finite, infinity included, become 0.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

AudioService::AudioService() = default;
// Defined here because destroying m_device needs the full MixerDevice type. The device goes before
// m_clips, declared ahead of it, whose samples its chunks borrow.
AudioService::~AudioService() = default;

bool AudioService::OpenDevice() {
  if (m_device) return true;
  m_device = MixerDevice::Open(m_clips.SampleRate(), kMixerChannels);
  if (!m_device) return false;
  ApplyVolumes();
  // Music that was asked for while silent starts now; effects already under way are skipped.
  if (const PcmClip* clip = m_music.empty() ? nullptr : m_clips.Find(m_music)) {
    m_device->Play(MixerChannel(AudioChannel::Music, 0), *clip, true);
  }
  return true;
}

void AudioService::CloseDevice() { m_device.reset(); }

int AudioService::MixerChannel(AudioChannel channel, int voice) {
  // Effect2's voice 3 is 1 * 4 + 3 = 7. Music has to stay last in the enum, as it gets one mixer
  // channel and not four.
  return Index(channel) * kVoicesPerChannel + (channel == AudioChannel::Music ? 0 : voice);
}

void AudioService::Play(AudioChannel channel, std::string_view clip) {
  if (channel == AudioChannel::Music) {
    Log::Warning("audio: one-shots go on an effect channel, not the music channel");
    return;
  }
  const PcmClip* pcm = m_clips.Find(clip);
  Record(AudioRequest::Kind::Effect, channel, clip, pcm != nullptr);
  if (pcm == nullptr) {
    WarnUnknown(clip);
    return;
  }
  Voice* voices = m_voices[Index(channel)];
  // A free voice ended in the past, so it sorts ahead of the busy ones: at m_now 10, end times 12,
  // 9, 11 and 15 give the second.
  Voice* chosen = std::min_element(voices, voices + kVoicesPerChannel,
                                   [](const Voice& a, const Voice& b) { return a.endsAt < b.endsAt; });
  chosen->endsAt = m_now + pcm->Seconds();
  if (m_device) m_device->Play(MixerChannel(channel, static_cast<int>(chosen - voices)), *pcm, false);
}

bool AudioService::IsPlaying(AudioChannel channel) const {
  if (channel == AudioChannel::Music) return !m_music.empty();
  const Voice* voices = m_voices[Index(channel)];
  return std::any_of(voices, voices + kVoicesPerChannel, [&](const Voice& v) { return v.endsAt > m_now; });
}

void AudioService::PlayMusic(std::string_view clip) {
  const PcmClip* pcm = m_clips.Find(clip);
  Record(AudioRequest::Kind::Music, AudioChannel::Music, clip, pcm != nullptr);
  if (pcm == nullptr) {
    WarnUnknown(clip);
    m_music.clear();
    if (m_device) m_device->Halt(MixerChannel(AudioChannel::Music, 0));
    return;
  }
  m_music = std::string(clip);
  if (m_device) m_device->Play(MixerChannel(AudioChannel::Music, 0), *pcm, true);
}

void AudioService::StopMusic() {
  // Recorded before the name is cleared, so the request says which clip was stopped.
  Record(AudioRequest::Kind::StopMusic, AudioChannel::Music, m_music, !m_music.empty());
  m_music.clear();
  if (m_device) m_device->Halt(MixerChannel(AudioChannel::Music, 0));
}

void AudioService::SetVolume(AudioChannel channel, float volume) {
  m_volumes[Index(channel)] = Unit(volume);
  ApplyVolumes();
}

float AudioService::Volume(AudioChannel channel) const { return m_volumes[Index(channel)]; }

void AudioService::SetMasterVolume(float volume) {
  m_master = Unit(volume);
  ApplyVolumes();
}

void AudioService::SetMuted(bool muted) {
  m_muted = muted;
  ApplyVolumes();
}

float AudioService::EffectiveVolume(AudioChannel channel) const {
  return m_muted ? 0.0f : m_master * m_volumes[Index(channel)];
}

void AudioService::Advance(double seconds) {
  // The clock never runs back, or ended voices would count as busy again.
  if (std::isfinite(seconds) && seconds > 0.0) m_now += seconds;
}

void AudioService::Step(Engine& /*engine*/, Phase phase) {
  // Sound runs on real time: the unscaled step, whatever the game's time scale.
  if (phase == Phase::EndOfFrame) Advance(Clock::kStep);
}

int AudioService::PlayCount(std::string_view clip) const {
  return static_cast<int>(std::count_if(m_requests.begin(), m_requests.end(), [&](const AudioRequest& r) {
    // A stop request also carries a clip name, so it has to be left out; requests for unknown
    // clips do count.
    return r.kind != AudioRequest::Kind::StopMusic && r.clip == clip;
  }));
}

void AudioService::Record(AudioRequest::Kind kind, AudioChannel channel, std::string_view clip, bool known) {
  if (m_requests.size() == kRequestHistory) m_requests.pop_front();
  m_requests.push_back(AudioRequest{kind, channel, std::string(clip), EffectiveVolume(channel), known});
  if (m_listener) m_listener(m_requests.back());
}

void AudioService::ApplyVolumes() {
  if (!m_device) return;
  for (int c = 0; c < kAudioChannelCount; ++c) {
    const auto channel = static_cast<AudioChannel>(c);
    const int voices = channel == AudioChannel::Music ? 1 : kVoicesPerChannel;
    for (int v = 0; v < voices; ++v) m_device->SetVolume(MixerChannel(channel, v), EffectiveVolume(channel));
  }
}

void AudioService::WarnUnknown(std::string_view clip) {
  // Once per name: a missing clip that plays every shot must not flood the log.
  if (m_warned.insert(std::string(clip)).second) {
    Log::Warning("audio: no clip named \"" + std::string(clip) + "\"");
  }
}

}  // namespace eng
