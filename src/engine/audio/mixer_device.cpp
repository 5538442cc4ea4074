/*
 * Plays clips through SDL_mixer on numbered channels. Open yields a device only if the audio
 * really runs in the clips' own format, mono 16-bit at the given rate, because ChunkFor hands the
 * samples over without conversion. Chunks are made on a clip's first play and kept until the
 * destructor.
 */
#include "engine/audio/mixer_device.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"

namespace eng {
namespace {
// About 23 ms at 22050 Hz: short enough that a pop lands with its bubble.
constexpr int kChunkSize = 512;
}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::Open(int sampleRate, int channels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  // No format changes allowed: SDL converts the mix to whatever the hardware wants, so clips can
  // be handed to the mixer as they are.
  if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, 1, kChunkSize, nullptr, 0) != 0) {
    Log::Warning(std::string("audio: the sound device did not open (") + Mix_GetError() +
                 "); playing silently");
    // Each failure from here on has to undo what came before it, as no MixerDevice exists yet
    // whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0;
  Uint16 format = 0;
  int outputs = 0;
  if (Mix_QuerySpec(&rate, &format, &outputs) == 0 || rate != sampleRate || format != AUDIO_S16SYS ||
      outputs != 1) {
    Log::Warning("audio: the sound device runs in another format; playing silently");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL_mixer starts with 8 channels, so the wanted number has to be set before higher ones can
  // play.
  Mix_AllocateChannels(channels);
  Log::Info("audio: sound device open at " + std::to_string(sampleRate) + " Hz");
  return std::unique_ptr<MixerDevice>(new MixerDevice(sampleRate, channels));
}

MixerDevice::~MixerDevice() {
  // Stops the sound first, since a channel must not be reading a chunk while it is freed.
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : m_chunks) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerDevice::ChunkFor(const PcmClip& clip) {
  // The clip's address is the key, so a clip has to stay in place, unchanged, as long as the
  // device lives.
  auto it = m_chunks.find(&clip);
  if (it != m_chunks.end()) return it->second;
  if (clip.Empty() || clip.sampleRate != m_sampleRate) return nullptr;
  // The chunk borrows the clip's samples; SDL_mixer only reads them.
  auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip.samples.data()));
  Mix_Chunk* chunk =
      Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t)));
  if (chunk == nullptr) {
    Log::Warning(std::string("audio: the mixer refused a clip (") + Mix_GetError() + ")");
    return nullptr;
  }
  m_chunks.emplace(&clip, chunk);
  return chunk;
}

void MixerDevice::Play(int channel, const PcmClip& clip, bool loop) {
  if (channel < 0 || channel >= m_channels) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (chunk == nullptr) return;
  // A loop count of -1 repeats without end and 0 plays once; a sound already on the channel is
  // replaced.
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerDevice::Halt(int channel) {
  if (channel >= 0 && channel < m_channels) Mix_HaltChannel(channel);
}

void MixerDevice::SetVolume(int channel, float volume) {
  if (channel < 0 || channel >= m_channels) return;
  // SDL_mixer's scale ends at 128, so 0.5 becomes 64.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace eng
