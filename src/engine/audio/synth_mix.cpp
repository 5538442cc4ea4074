#include "engine/audio/synth_mix.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr double kMaxTail = 4.0;

float Finite(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }

// Feedback comb with a one-pole low-pass inside the loop; returns the wet signal one sample at a time.
class DelayLine {
 public:
  DelayLine(std::size_t length, float feedback, float damping)
      : m_line(length, 0.0f), m_feedback(feedback), m_damping(damping) {}
  float Push(float x) {
    const float delayed = m_line[m_pos];
    m_low += (1.0f - m_damping) * (delayed - m_low);
    m_line[m_pos] = x + m_feedback * m_low;
    if (++m_pos == m_line.size()) m_pos = 0;
    return m_low;
  }

 private:
  std::vector<float> m_line;
  std::size_t m_pos = 0;
  float m_low = 0.0f;
  float m_feedback;
  float m_damping;
};

}  // namespace

double EchoTail(const Echo& echo) {
  const float delay = Finite(echo.delay, 0.0f, 2.0f);
  if (delay <= 0.0f || Finite(echo.mix, 0.0f, 1.0f) <= 0.0f) return 0.0;
  const float feedback = Finite(echo.feedback, 0.0f, 0.95f);
  const double repeats = feedback > 0.0f ? std::ceil(std::log(0.001) / std::log(feedback)) : 1.0;
  return std::min(kMaxTail, repeats * delay);
}

void ApplyEcho(std::span<float> mix, const Echo& echo, int sampleRate, bool looped) {
  const float delay = Finite(echo.delay, 0.0f, 2.0f);
  const float wet = Finite(echo.mix, 0.0f, 1.0f);
  if (sampleRate <= 0 || mix.empty() || delay <= 0.0f || wet <= 0.0f) return;
  const auto length = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(delay * sampleRate)));
  DelayLine line(length, Finite(echo.feedback, 0.0f, 0.95f), Finite(echo.damping, 0.0f, 0.99f));
  if (looped) {
    // Run the loop through the delay until the repeats reach their steady state, then mix the
    // last pass in: the clip joins itself without a seam.
    const double period = static_cast<double>(mix.size()) / sampleRate;
    const int warmPasses = std::min(4, 1 + static_cast<int>(std::ceil(EchoTail(echo) / period)));
    for (int pass = 0; pass < warmPasses; ++pass) {
      for (float x : mix) line.Push(x);
    }
  }
  for (float& x : mix) x += wet * line.Push(x);
}

void Saturate(std::span<float> mix, float drive) {
  const float d = Finite(drive, 0.0f, 50.0f);
  if (d <= 0.0f) return;
  // x (1 + d) / (1 + d |x|): unity at full scale, gentler than a hard clip below it.
  for (float& x : mix) x = x * (1.0f + d) / (1.0f + d * std::fabs(x));
}

PcmClip ToPcm(std::span<const float> mix, int sampleRate, float peak, bool trimSilence) {
  PcmClip clip;
  clip.sampleRate = sampleRate;
  if (sampleRate <= 0) return clip;
  float largest = 0.0f;
  for (float x : mix) {
    if (std::isfinite(x)) largest = std::max(largest, std::fabs(x));
  }
  const float target = Finite(peak, 0.0f, 1.0f) * 32767.0f;
  const float scale = largest > 0.0f ? target / largest : 0.0f;
  clip.samples.resize(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    const float x = std::isfinite(mix[i]) ? mix[i] * scale : 0.0f;
    clip.samples[i] = static_cast<std::int16_t>(std::clamp(std::lround(x), -32767L, 32767L));
  }
  if (trimSilence) {
    auto last =
        std::find_if(clip.samples.rbegin(), clip.samples.rend(), [](std::int16_t s) { return s != 0; });
    clip.samples.erase(last.base(), clip.samples.end());
  }
  return clip;
}

std::uint64_t SeedFor(std::uint64_t seed, std::uint64_t stream) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (stream + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace eng
