#pragma once
// The stages a mix of tones goes through before it becomes a clip: saturation, echo, and the
// conversion to 16-bit samples at a chosen peak level.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/pcm_clip.hpp"

namespace eng {

// A feedback delay. Off while `delay` is 0.
struct Echo {
  float delay = 0.0f;     // seconds between repeats
  float feedback = 0.0f;  // level of each repeat relative to the one before (0 .. 0.95)
  float mix = 0.0f;       // level of the repeats against the dry sound
  float damping = 0.0f;   // 0 .. 1: how much each repeat is darkened
};

// Seconds the echo rings on after the dry sound ends (until -60 dB, at most a few seconds).
double EchoTail(const Echo& echo);

// Adds the echo in place. `looped` treats the buffer as one period of an endless loop, so the
// repeats that run past the end come back in at the start.
void ApplyEcho(std::span<float> mix, const Echo& echo, int sampleRate, bool looped);

// Soft saturation (0 leaves the mix alone): rounds off peaks, gives explosions their weight.
void Saturate(std::span<float> mix, float drive);

// Scales the mix so its largest sample is `peak` of full scale (0 .. 1) and converts it. With
// `trimSilence` the trailing samples that round to zero are dropped.
PcmClip ToPcm(std::span<const float> mix, int sampleRate, float peak, bool trimSilence);

// Mixes a 64-bit seed with a stream index: every tone of a clip gets its own noise.
std::uint64_t SeedFor(std::uint64_t seed, std::uint64_t stream);

}  // namespace eng
