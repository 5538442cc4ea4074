#include "engine/audio/synth_mix.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr double kMaxTail = 4.0;

float Finite(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }

// Work in fixed chunks: loops with a known trip count are the ones compilers vectorise.
constexpr std::size_t kChunk = 32;

// A non-finite sample counts as silence.
float Clean(float x) { return std::fabs(x) <= 3.0e38f ? x : 0.0f; }

struct EchoTaps {
  float newer, older, feedback, wet;
};

// One chunk of the echo where the samples read lie wholly before or after the ones written.
// The pointers are parameters because that is where compilers honour `restrict`.
void EchoChunk(const float* __restrict past, float* __restrict line, float* __restrict out, EchoTaps taps) {
  for (std::size_t j = 0; j < kChunk; ++j) {
    const float repeat = taps.newer * past[j + 1] + taps.older * past[j];
    line[j] = out[j] + taps.feedback * repeat;
    out[j] += taps.wet * repeat;
  }
}

// Round half up by hand (lround is a library call, and this runs for every sample); the offset
// keeps the value positive so truncation is a floor.
std::int16_t ToSample(float x, float scale) {
  const float y = std::min(32767.0f, std::max(-32767.0f, Clean(x) * scale));
  return static_cast<std::int16_t>(static_cast<int>(y + 32768.5f) - 32768);
}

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
  const std::size_t size = mix.size();
  if (sampleRate <= 0 || size == 0 || delay <= 0.0f || wet <= 0.0f) return;
  const auto lag = static_cast<std::size_t>(std::lround(delay * sampleRate));
  if (lag < 2 || lag >= size) return;
  const float feedback = Finite(echo.feedback, 0.0f, 0.95f);
  // Each repeat goes through a two-tap average, so later repeats come back darker. Being a
  // feed-forward filter, it keeps every sample independent of the others inside one delay.
  const float older = 0.5f * Finite(echo.damping, 0.0f, 1.0f);
  const float newer = 1.0f - older;

  // The delay line holds the whole clip: line[n] = x[n] + feedback * repeat[n], where repeat[n]
  // is read `lag` samples back. Indices wrap, so a looped clip hears the repeats of its end at
  // its start; a one-shot reads zeros there, as nothing has been written yet.
  std::vector<float> line(size, 0.0f);
  int passes = 1;
  if (looped) {
    // Run the loop round until the repeats reach their steady state, then mix the last pass in.
    const double period = static_cast<double>(size) / sampleRate;
    passes = std::min(5, 2 + static_cast<int>(std::ceil(EchoTail(echo) / period)));
  }
  float* data = line.data();
  for (int pass = 0; pass < passes; ++pass) {
    const float dryGain = pass + 1 == passes ? wet : 0.0f;  // only the last pass is heard
    for (std::size_t n0 = 0; n0 < size; n0 += kChunk) {
      const std::size_t len = std::min(kChunk, size - n0);
      const std::size_t from = (n0 + size - lag - 1) % size;  // the older tap of sample n0
      const bool contiguous = from + len + 1 <= size;
      const bool apart = from + len + 1 <= n0 || from >= n0 + len;
      if (len == kChunk && contiguous && apart) {
        EchoChunk(data + from, data + n0, mix.data() + n0, EchoTaps{newer, older, feedback, dryGain});
      } else {
        for (std::size_t j = 0; j < len; ++j) {
          const std::size_t n = n0 + j;
          const std::size_t back = (n + size - lag) % size;
          const float repeat = newer * data[back] + older * data[back == 0 ? size - 1 : back - 1];
          data[n] = mix[n] + feedback * repeat;
          mix[n] += dryGain * repeat;
        }
      }
    }
  }
}

void Saturate(std::span<float> mix, float drive) {
  const float d = Finite(drive, 0.0f, 50.0f);
  if (d <= 0.0f) return;
  // x (1 + d) / (1 + d |x|): exactly 1 at full scale, gentler than a hard clip below it.
  for (float& x : mix) x = x * (1.0f + d) / (1.0f + d * std::fabs(x));
}

PcmClip ToPcm(std::span<const float> mix, int sampleRate, float peak, bool trimSilence) {
  PcmClip clip;
  clip.sampleRate = sampleRate;
  if (sampleRate <= 0) return clip;
  const std::size_t size = mix.size();
  const std::size_t whole = size - size % kChunk;
  float lanes[kChunk] = {};
  for (std::size_t i = 0; i < whole; i += kChunk) {
    for (std::size_t j = 0; j < kChunk; ++j) lanes[j] = std::max(lanes[j], std::fabs(Clean(mix[i + j])));
  }
  float largest = *std::max_element(std::begin(lanes), std::end(lanes));
  for (std::size_t i = whole; i < size; ++i) largest = std::max(largest, std::fabs(Clean(mix[i])));

  const float target = Finite(peak, 0.0f, 1.0f) * 32767.0f;
  const float scale = largest > 0.0f ? target / largest : 0.0f;
  clip.samples.resize(size);
  std::int16_t* out = clip.samples.data();
  for (std::size_t i = 0; i < whole; i += kChunk) {
    for (std::size_t j = 0; j < kChunk; ++j) out[i + j] = ToSample(mix[i + j], scale);
  }
  for (std::size_t i = whole; i < size; ++i) out[i] = ToSample(mix[i], scale);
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
