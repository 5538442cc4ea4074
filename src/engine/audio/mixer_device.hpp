#pragma once
// The sound card, through SDL_mixer: one mixer channel per voice, chunks that play straight from
// rendered clips. Only the audio service uses it; nothing else touches SDL_mixer.
#include <map>
#include <memory>

#include "engine/audio/pcm_clip.hpp"

struct Mix_Chunk;

namespace eng {

class MixerDevice {
 public:
  // Opens the default device for mono 16-bit at `sampleRate` with `channels` mixer channels.
  // Null, with a log line, when there is no device (or no usable one).
  static std::unique_ptr<MixerDevice> Open(int sampleRate, int channels);
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  // Starts `clip` on a mixer channel, replacing what played there. The clip must outlive the
  // device (the clip bank guarantees it).
  void Play(int channel, const PcmClip& clip, bool loop);
  void Halt(int channel);
  void SetVolume(int channel, float volume);

 private:
  MixerDevice(int sampleRate, int channels) : m_sampleRate(sampleRate), m_channels(channels) {}
  Mix_Chunk* ChunkFor(const PcmClip& clip);

  int m_sampleRate;
  int m_channels;
  std::map<const PcmClip*, Mix_Chunk*> m_chunks;
};

}  // namespace eng
