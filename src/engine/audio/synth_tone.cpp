#include "engine/audio/synth_tone.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kMaxSeconds = 60.0f;
// Coefficients that change over a tone (filter cutoff, vibrato, FM index) are updated once per
// block: smooth to the ear, and far cheaper than per sample.
constexpr int kBlock = 32;
// -60 dB: where a decay or release counts as finished.
constexpr float kSilence = 0.001f;

float Finite(float v, float lo, float hi, float fallback) {
  if (!std::isfinite(v)) return fallback;
  return std::clamp(v, lo, hi);
}

float Seconds(float v) { return Finite(v, 0.0f, kMaxSeconds, 0.0f); }

// Glide and sweep targets: anything not a positive number means "no glide".
float Target(float v, float lo, float hi) {
  return std::isfinite(v) && v > 0.0f ? std::clamp(v, lo, hi) : 0.0f;
}

Tone Sanitized(const Tone& in, float sampleRate) {
  const float nyquist = 0.5f * sampleRate;
  Tone t = in;
  t.frequency = Finite(t.frequency, 0.1f, sampleRate, 440.0f);
  t.frequencyEnd = Target(t.frequencyEnd, 0.1f, sampleRate);
  t.glideTime = Seconds(t.glideTime);
  t.duty = Finite(t.duty, 0.01f, 0.99f, 0.5f);
  t.vibratoRate = Finite(t.vibratoRate, 0.0f, 200.0f, 0.0f);
  t.vibratoDepth = Finite(t.vibratoDepth, 0.0f, 24.0f, 0.0f);
  t.fmRatio = Finite(t.fmRatio, 0.0f, 32.0f, 0.0f);
  t.fmIndex = Finite(t.fmIndex, 0.0f, 32.0f, 0.0f);
  t.fmDecay = Seconds(t.fmDecay);
  t.envelope.attack = Seconds(t.envelope.attack);
  t.envelope.decay = Seconds(t.envelope.decay);
  t.envelope.sustain = Finite(t.envelope.sustain, 0.0f, 1.0f, 0.0f);
  t.envelope.release = Seconds(t.envelope.release);
  t.gate = Seconds(t.gate);
  t.start = Seconds(t.start);
  t.gain = Finite(t.gain, -16.0f, 16.0f, 0.0f);
  t.filter.cutoff = Finite(t.filter.cutoff, 10.0f, 0.45f * sampleRate, 1000.0f);
  t.filter.cutoffEnd = Target(t.filter.cutoffEnd, 10.0f, 0.45f * sampleRate);
  if (t.filter.cutoffEnd == 0.0f) t.filter.cutoffEnd = t.filter.cutoff;
  t.filter.resonance = Finite(t.filter.resonance, 0.3f, 30.0f, 0.707f);
  if (t.wave != Wave::Noise) t.frequency = std::min(t.frequency, nyquist);
  return t;
}

// Fractional part, also of negative phases (FM can push a phase below zero). Truncation instead of
// std::floor: floor is a library call on baseline x86-64 and this runs for every sample.
inline float Wrap(float p) {
  const float r = p - static_cast<float>(static_cast<int>(p));
  return r + static_cast<float>(r < 0.0f);  // no branch, so loops over it vectorise
}

// sin(2*pi*p) for any phase p in cycles: folded onto a quarter wave without branches and fed to
// the 9th-order Taylor polynomial (error below 4e-6), so results do not depend on the platform's
// libm. Evaluated in Estrin's order to keep the dependency chain short.
inline float Sine01(float p) {
  const float x = 1.0f - std::fabs(4.0f * Wrap(p + 0.25f) - 2.0f);  // -1 .. 1, sin(pi/2 x) is the wave
  const float z = x * (0.5f * kPi);
  const float z2 = z * z;
  const float z4 = z2 * z2;
  constexpr float c3 = -1.0f / 6.0f, c5 = 1.0f / 120.0f, c7 = -1.0f / 5040.0f, c9 = 1.0f / 362880.0f;
  return z * ((1.0f + c3 * z2) + z4 * ((c5 + c7 * z2) + z4 * c9));
}

// Band-limiting correction at a waveform step: keeps saw and square waves from aliasing.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps. The state
// update is written as a 2x2 linear map so each sample waits on one multiply-add, not five steps.
struct Svf {
  float k = 0;
  float m11 = 0, m12 = 0, m21 = 0, m22 = 0, b1 = 0, b2 = 0;  // state update
  float a1 = 0, a2 = 0, a3 = 0;                              // outputs from the old state
  float ic1 = 0, ic2 = 0;

  void Tune(float cutoff, float q, float sampleRate) {
    const float g = std::tan(kPi * cutoff / sampleRate);
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
    // v1 = a1 ic1 - a2 ic2 + a2 x, v2 = a2 ic1 + (1 - a3) ic2 + a3 x; ic = 2 v - ic.
    m11 = 2.0f * a1 - 1.0f;
    m12 = -2.0f * a2;
    m21 = 2.0f * a2;
    m22 = 1.0f - 2.0f * a3;
    b1 = 2.0f * a2;
    b2 = 2.0f * a3;
  }
  template <FilterKind K>
  void Process(float* v, int n) {
    // Locals, not members: the output buffer could alias them as far as the compiler knows.
    float c1 = ic1, c2 = ic2;
    const float n11 = m11, n12 = m12, n21 = m21, n22 = m22, d1 = b1, d2 = b2;
    const float o1 = a1, o2 = a2, o3 = 1.0f - a3, o4 = a3, kk = k;
    for (int i = 0; i < n; ++i) {
      const float x = v[i];
      const float s1 = c1, s2 = c2;
      c1 = (n11 * s1 + n12 * s2) + d1 * x;
      c2 = (n21 * s1 + n22 * s2) + d2 * x;
      const float v1 = o1 * s1 - o2 * s2 + o2 * x;
      const float v2 = o2 * s1 + o3 * s2 + o4 * x;
      if constexpr (K == FilterKind::LowPass) {
        v[i] = v2;
      } else if constexpr (K == FilterKind::HighPass) {
        v[i] = x - kk * v1 - v2;
      } else {
        v[i] = kk * v1;
      }
    }
    ic1 = c1;
    ic2 = c2;
  }
  void Process(FilterKind kind, float* v, int n) {
    switch (kind) {
      case FilterKind::LowPass:
        Process<FilterKind::LowPass>(v, n);
        break;
      case FilterKind::HighPass:
        Process<FilterKind::HighPass>(v, n);
        break;
      case FilterKind::BandPass:
        Process<FilterKind::BandPass>(v, n);
        break;
      case FilterKind::None:
        break;
    }
  }
};

template <Wave W>
float Oscillate(float p, float dt, float duty) {
  if constexpr (W == Wave::Sine) {
    return Sine01(p);
  } else if constexpr (W == Wave::Triangle) {
    return 1.0f - 4.0f * std::fabs(Wrap(p + 0.25f) - 0.5f);
  } else if constexpr (W == Wave::Saw) {
    return 2.0f * p - 1.0f - PolyBlep(p, dt);
  } else {
    float v = p < duty ? 1.0f : -1.0f;
    v += PolyBlep(p, dt);
    v -= PolyBlep(Wrap(p + 1.0f - duty), dt);
    return v;
  }
}

// The ADSR envelope, a block at a time. Inside one segment the level has a closed form (a line
// in the attack, a geometric fall in decay and release), which fills a block without a chain
// from sample to sample; blocks that cross a segment boundary step sample by sample.
class EnvelopeRunner {
 public:
  EnvelopeRunner(const Envelope& env, long gateSamples, float rate)
      : m_gate(gateSamples), m_sustain(env.sustain) {
    m_attackStep = env.attack > 0.0f ? 1.0f / (env.attack * rate) : 1.0f;
    const float decayK = env.decay > 0.0f ? std::pow(kSilence, 1.0f / (env.decay * rate)) : 0.0f;
    const float releaseK = env.release > 0.0f ? std::pow(kSilence, 1.0f / (env.release * rate)) : 0.0f;
    m_decayPow[0] = m_releasePow[0] = 1.0f;
    for (int j = 1; j <= kBlock; ++j) {
      m_decayPow[j] = m_decayPow[j - 1] * decayK;
      m_releasePow[j] = m_releasePow[j - 1] * releaseK;
    }
  }

  // Levels of samples b0 .. b0 + n - 1 (entries up to kBlock are always written).
  void Fill(long b0, int n, float gain, float* levels) {
    // Locals, so the compiler need not fear that writing a level changes the envelope.
    const float level = m_level, sustain = m_sustain, step = m_attackStep;
    float decay[kBlock + 1], release[kBlock + 1];
    std::copy(std::begin(m_decayPow), std::end(m_decayPow), decay);
    std::copy(std::begin(m_releasePow), std::end(m_releasePow), release);
    const long end = b0 + n;
    if (m_attacking && end <= m_gate && level + static_cast<float>(n) * step < 1.0f) {
      for (int j = 0; j < kBlock; ++j) levels[j] = gain * (level + static_cast<float>(j + 1) * step);
      m_level = level + static_cast<float>(n) * step;
    } else if (!m_attacking && end <= m_gate) {
      const float above = level - sustain;
      for (int j = 0; j < kBlock; ++j) levels[j] = gain * (sustain + above * decay[j + 1]);
      m_level = sustain + above * decay[n];
    } else if (b0 >= m_gate) {
      for (int j = 0; j < kBlock; ++j) levels[j] = gain * level * release[j + 1];
      m_level = level * release[n];
    } else {
      for (int j = 0; j < n; ++j) levels[j] = gain * Step(b0 + j);
    }
  }

 private:
  float Step(long i) {
    if (i >= m_gate) return m_level *= m_releasePow[1];
    if (!m_attacking) return m_level = m_sustain + (m_level - m_sustain) * m_decayPow[1];
    m_level += m_attackStep;
    if (m_level >= 1.0f) {
      m_level = 1.0f;
      m_attacking = false;
    }
    return m_level;
  }

  long m_gate;
  float m_sustain;
  float m_attackStep = 1.0f;
  float m_decayPow[kBlock + 1];
  float m_releasePow[kBlock + 1];
  float m_level = 0.0f;
  bool m_attacking = true;
};

// White or sample-and-hold noise. Each 64-bit draw gives two samples (24 bits each).
class NoiseSource {
 public:
  explicit NoiseSource(std::uint64_t seed) : m_random(seed) {}

  void Fill(float dt, int n, float* out) {
    float phase = m_phase, held = m_held;
    for (int j = 0; j < n; ++j) {
      phase += dt;
      if (phase >= 1.0f || m_first || dt >= 0.5f) {
        phase = Wrap(phase);
        m_first = false;
        held = Next();
      }
      out[j] = held;
    }
    m_phase = phase;
    m_held = held;
  }

 private:
  float Next() {
    if (!m_spare) {
      m_bits = m_random.NextU64();
      m_spare = true;
      return Unit(m_bits >> 40);
    }
    m_spare = false;
    return Unit((m_bits >> 8) & 0xFFFFFF);
  }
  static float Unit(std::uint64_t bits24) { return static_cast<float>(bits24) * (2.0f / 16777216.0f) - 1.0f; }

  Random m_random;
  std::uint64_t m_bits = 0;
  bool m_spare = false;
  bool m_first = true;
  float m_phase = 0.0f;
  float m_held = 0.0f;
};

template <Wave W>
void Render(const Tone& t, float rate, std::uint64_t noiseSeed, std::span<float> mix) {
  const auto begin = static_cast<std::size_t>(std::lround(t.start * rate));
  if (begin >= mix.size()) return;
  const long gateSamples = std::lround(t.gate * rate);
  const long total = gateSamples + std::lround(t.envelope.release * rate);
  const long count = std::min<long>(total, static_cast<long>(mix.size() - begin));
  float* out = mix.data() + begin;

  // Pitch, vibrato, filter cutoff and FM depth move once per block (1.5 ms at 22 kHz): far below
  // what an ear resolves, and it lets the phase of a block be a straight ramp.
  const float glideEnd = t.frequencyEnd > 0.0f ? t.frequencyEnd : t.frequency;
  const float glideSeconds = t.glideTime > 0.0f ? t.glideTime : std::max(t.gate, 1.0f / rate);
  const long glideSamples = std::max(1L, std::lround(glideSeconds * rate));
  const float glideK = std::pow(glideEnd / t.frequency, 1.0f / static_cast<float>(glideSamples));
  const float glidePerBlock = std::pow(glideK, static_cast<float>(kBlock));
  const float seconds = static_cast<float>(std::max(total, 1L)) / rate;
  const float cutoffRatio = t.filter.cutoffEnd / t.filter.cutoff;
  const bool fm = t.fmRatio > 0.0f && t.fmIndex > 0.0f;
  // The FM index is given in radians; the phase here is in cycles.
  float index = t.fmIndex / kTwoPi;
  const float indexPerBlock =
      t.fmDecay > 0.0f ? std::pow(kSilence, static_cast<float>(kBlock) / (t.fmDecay * rate)) : 1.0f;

  EnvelopeRunner envelope(t.envelope, gateSamples, rate);
  NoiseSource noise(noiseSeed);
  Svf svf;
  float freq = t.frequency * std::pow(glideK, 0.5f * kBlock);  // mid-block pitch of the first block
  float phase = 0.0f;
  float modPhase = 0.0f;
  float ramp[kBlock];
  for (int j = 0; j < kBlock; ++j) ramp[j] = static_cast<float>(j);
  float phases[kBlock] = {}, modPhases[kBlock] = {}, levels[kBlock] = {}, wave[kBlock] = {};

  for (long b0 = 0; b0 < count; b0 += kBlock) {
    const int n = static_cast<int>(std::min<long>(count - b0, kBlock));
    const float time = static_cast<float>(b0) / rate;
    float pitch = 1.0f;
    if (t.vibratoDepth > 0.0f && t.vibratoRate > 0.0f) {
      pitch = std::exp2(t.vibratoDepth / 12.0f * Sine01(t.vibratoRate * time));
    }
    if (t.filter.kind != FilterKind::None) {
      svf.Tune(t.filter.cutoff * std::pow(cutoffRatio, time / seconds), t.filter.resonance, rate);
    }
    const float blockFreq = b0 + kBlock / 2 < glideSamples ? freq : glideEnd;
    const float dt = std::min(blockFreq * pitch / rate, 0.5f);
    freq *= glidePerBlock;

    envelope.Fill(b0, n, t.gain, levels);
    if constexpr (W == Wave::Noise) {
      noise.Fill(dt, n, wave);
    } else {
      // Whole blocks even at the end (the unused tail holds stale but finite values): a fixed
      // trip count is what lets the compiler vectorise these loops.
      for (int j = 0; j < kBlock; ++j) phases[j] = phase + ramp[j] * dt;
      phase = Wrap(phase + static_cast<float>(n) * dt);
      if (fm) {
        const float modDt = dt * t.fmRatio;
        for (int j = 0; j < kBlock; ++j) modPhases[j] = modPhase + ramp[j] * modDt;
        modPhase = Wrap(modPhase + static_cast<float>(n) * modDt);
        for (int j = 0; j < kBlock; ++j) phases[j] += index * Sine01(modPhases[j]);
        index *= indexPerBlock;
      }
      for (int j = 0; j < kBlock; ++j) wave[j] = Oscillate<W>(Wrap(phases[j]), dt, t.duty);
    }
    svf.Process(t.filter.kind, wave, n);
    float* dst = out + b0;
    if (n == kBlock) {
      for (int j = 0; j < kBlock; ++j) dst[j] += wave[j] * levels[j];
    } else {
      for (int j = 0; j < n; ++j) dst[j] += wave[j] * levels[j];
    }
  }
}

}  // namespace

double ToneEnd(const Tone& tone) {
  return static_cast<double>(Seconds(tone.start)) + Seconds(tone.gate) + Seconds(tone.envelope.release);
}

void AddTone(const Tone& tone, int sampleRate, std::uint64_t noiseSeed, std::span<float> mix) {
  if (sampleRate <= 0 || mix.empty()) return;
  const float rate = static_cast<float>(sampleRate);
  const Tone t = Sanitized(tone, rate);
  switch (t.wave) {
    case Wave::Sine:
      Render<Wave::Sine>(t, rate, noiseSeed, mix);
      break;
    case Wave::Square:
      Render<Wave::Square>(t, rate, noiseSeed, mix);
      break;
    case Wave::Triangle:
      Render<Wave::Triangle>(t, rate, noiseSeed, mix);
      break;
    case Wave::Saw:
      Render<Wave::Saw>(t, rate, noiseSeed, mix);
      break;
    case Wave::Noise:
      Render<Wave::Noise>(t, rate, noiseSeed, mix);
      break;
  }
}

float KeyFrequency(float key) { return 440.0f * std::exp2((key - 69.0f) / 12.0f); }

}  // namespace eng
