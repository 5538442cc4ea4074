#pragma once
// A rendered sound: mono 16-bit samples at one sample rate. Clips are made once by the synthesizer
// and then only read (the mixer plays straight from this memory).
#include <cstdint>
#include <vector>

namespace eng {

// The rate every clip of the game is rendered at and the mixer runs at.
inline constexpr int kAudioSampleRate = 22050;

struct PcmClip {
  int sampleRate = 0;
  std::vector<std::int16_t> samples;

  bool Empty() const { return samples.empty() || sampleRate <= 0; }
  double Seconds() const { return Empty() ? 0.0 : static_cast<double>(samples.size()) / sampleRate; }
};

}  // namespace eng
