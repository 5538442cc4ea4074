#pragma once
// Measurements on rendered clips shared by the audio tests: levels, windows and pitch.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/pcm_clip.hpp"

namespace pcm {

inline int Peak(const eng::PcmClip& clip, double from = 0.0, double to = 1e9) {
  const auto begin = static_cast<std::size_t>(std::max(0.0, from * clip.sampleRate));
  const auto end = std::min(clip.samples.size(), static_cast<std::size_t>(to * clip.sampleRate));
  int peak = 0;
  for (std::size_t i = begin; i < end; ++i)
    peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
  return peak;
}

inline double Rms(const eng::PcmClip& clip, double from = 0.0, double to = 1e9) {
  const auto begin = static_cast<std::size_t>(std::max(0.0, from * clip.sampleRate));
  const auto end = std::min(clip.samples.size(), static_cast<std::size_t>(to * clip.sampleRate));
  if (end <= begin) return 0.0;
  double sum = 0.0;
  for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
  return std::sqrt(sum / static_cast<double>(end - begin));
}

// Upward zero crossings per second inside [from, to): the pitch of a plain tone.
inline double CrossingRate(const eng::PcmClip& clip, double from, double to) {
  const auto begin = static_cast<std::size_t>(std::max(1.0, from * clip.sampleRate));
  const auto end = std::min(clip.samples.size(), static_cast<std::size_t>(to * clip.sampleRate));
  int crossings = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (clip.samples[i - 1] < 0 && clip.samples[i] >= 0) ++crossings;
  }
  return end > begin ? crossings * clip.sampleRate / static_cast<double>(end - begin) : 0.0;
}

// RMS of the sample-to-sample difference over the RMS of the signal inside [from, to): high for
// bright sounds, low for dull ones.
inline double Brightness(const eng::PcmClip& clip, double from = 0.0, double to = 1e9) {
  const auto begin = static_cast<std::size_t>(std::max(1.0, from * clip.sampleRate));
  const auto end = std::min(clip.samples.size(), static_cast<std::size_t>(to * clip.sampleRate));
  double diff = 0.0, level = 0.0;
  for (std::size_t i = begin; i < end; ++i) {
    const double d = static_cast<double>(clip.samples[i]) - clip.samples[i - 1];
    diff += d * d;
    level += static_cast<double>(clip.samples[i]) * clip.samples[i];
  }
  return level > 0.0 ? std::sqrt(diff / level) : 0.0;
}

// A level in decibels against full scale (32767); silence reads -inf.
inline double Dbfs(double level) { return 20.0 * std::log10(level / 32767.0); }

// The loudest stretch: the RMS of the loudest `window`-second piece, stepping by a quarter window.
inline double LoudestRms(const eng::PcmClip& clip, double window) {
  double loudest = 0.0;
  for (double from = 0.0; from < std::max(clip.Seconds() - window, 0.0) + 1e-9; from += window / 4)
    loudest = std::max(loudest, Rms(clip, from, from + window));
  return loudest;
}

// The largest jump between neighbouring samples inside the clip.
inline int LargestStep(const eng::PcmClip& clip) {
  int largest = 0;
  for (std::size_t i = 1; i < clip.samples.size(); ++i)
    largest = std::max(largest, std::abs(clip.samples[i] - clip.samples[i - 1]));
  return largest;
}

// The jump a loop makes where its last sample meets its first again.
inline int SeamStep(const eng::PcmClip& clip) {
  return clip.samples.empty() ? 0 : std::abs(clip.samples.front() - clip.samples.back());
}

}  // namespace pcm
