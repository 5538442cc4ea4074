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

Tone Sanitized(const Tone& in, float sampleRate) {
  const float nyquist = 0.5f * sampleRate;
  Tone t = in;
  t.frequency = Finite(t.frequency, 0.1f, sampleRate, 440.0f);
  t.frequencyEnd = t.frequencyEnd == 0.0f ? 0.0f : Finite(t.frequencyEnd, 0.1f, sampleRate, 0.0f);
  t.glideTime = Finite(t.glideTime, 0.0f, kMaxSeconds, 0.0f);
  t.duty = Finite(t.duty, 0.01f, 0.99f, 0.5f);
  t.vibratoRate = Finite(t.vibratoRate, 0.0f, 200.0f, 0.0f);
  t.vibratoDepth = Finite(t.vibratoDepth, 0.0f, 24.0f, 0.0f);
  t.fmRatio = Finite(t.fmRatio, 0.0f, 32.0f, 0.0f);
  t.fmIndex = Finite(t.fmIndex, 0.0f, 32.0f, 0.0f);
  t.fmDecay = Finite(t.fmDecay, 0.0f, kMaxSeconds, 0.0f);
  t.envelope.attack = Finite(t.envelope.attack, 0.0f, kMaxSeconds, 0.0f);
  t.envelope.decay = Finite(t.envelope.decay, 0.0f, kMaxSeconds, 0.0f);
  t.envelope.sustain = Finite(t.envelope.sustain, 0.0f, 1.0f, 0.0f);
  t.envelope.release = Finite(t.envelope.release, 0.0f, kMaxSeconds, 0.0f);
  t.gate = Finite(t.gate, 0.0f, kMaxSeconds, 0.0f);
  t.start = Finite(t.start, 0.0f, kMaxSeconds, 0.0f);
  t.gain = Finite(t.gain, -16.0f, 16.0f, 0.0f);
  t.filter.cutoff = Finite(t.filter.cutoff, 10.0f, 0.45f * sampleRate, 1000.0f);
  t.filter.cutoffEnd = t.filter.cutoffEnd == 0.0f
                           ? t.filter.cutoff
                           : Finite(t.filter.cutoffEnd, 10.0f, 0.45f * sampleRate, 1000.0f);
  t.filter.resonance = Finite(t.filter.resonance, 0.3f, 30.0f, 0.707f);
  if (t.wave != Wave::Noise) t.frequency = std::min(t.frequency, nyquist);
  return t;
}

// sin(2*pi*p) for p in [0, 1): folded onto the quarter wave and a 9th-order odd polynomial
// (error below 4e-6), so results do not depend on the platform's libm.
float Sine01(float p) {
  float x = p < 0.5f ? p : p - 1.0f;
  if (x > 0.25f) {
    x = 0.5f - x;
  } else if (x < -0.25f) {
    x = -0.5f - x;
  }
  const float z = x * kTwoPi;
  const float z2 = z * z;
  return z * (1.0f - z2 / 6.0f * (1.0f - z2 / 20.0f * (1.0f - z2 / 42.0f * (1.0f - z2 / 72.0f))));
}

float Wrap(float p) { return p - std::floor(p); }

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

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
struct Svf {
  float a1 = 0, a2 = 0, a3 = 0, k = 0;
  float ic1 = 0, ic2 = 0;

  void Tune(float cutoff, float q, float sampleRate) {
    const float g = std::tan(kPi * cutoff / sampleRate);
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  float Process(FilterKind kind, float x) {
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    switch (kind) {
      case FilterKind::LowPass:
        return v2;
      case FilterKind::HighPass:
        return x - k * v1 - v2;
      case FilterKind::BandPass:
        return k * v1;
      case FilterKind::None:
        break;
    }
    return x;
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

template <Wave W>
void Render(const Tone& t, float rate, std::uint64_t noiseSeed, std::span<float> mix) {
  const auto begin = static_cast<std::size_t>(std::lround(t.start * rate));
  if (begin >= mix.size()) return;
  const long gateSamples = std::lround(t.gate * rate);
  const long total = gateSamples + std::lround(t.envelope.release * rate);
  const long count = std::min<long>(total, static_cast<long>(mix.size() - begin));
  float* out = mix.data() + begin;

  const Envelope& env = t.envelope;
  const float attackStep = env.attack > 0.0f ? 1.0f / (env.attack * rate) : 1.0f;
  const float decayK = env.decay > 0.0f ? std::pow(kSilence, 1.0f / (env.decay * rate)) : 0.0f;
  const float releaseK = env.release > 0.0f ? std::pow(kSilence, 1.0f / (env.release * rate)) : 0.0f;

  const float glideEnd = t.frequencyEnd > 0.0f ? t.frequencyEnd : t.frequency;
  const float glideSeconds = t.glideTime > 0.0f ? t.glideTime : std::max(t.gate, 1.0f / rate);
  const long glideSamples = std::max(1L, std::lround(glideSeconds * rate));
  const float glideK = std::pow(glideEnd / t.frequency, 1.0f / static_cast<float>(glideSamples));
  const float seconds = static_cast<float>(std::max(total, 1L)) / rate;
  const float cutoffRatio = t.filter.cutoffEnd / t.filter.cutoff;
  const bool fm = t.fmRatio > 0.0f && t.fmIndex > 0.0f;
  // The FM index is given in radians; the phase here is in cycles.
  const float fmDepth = t.fmIndex / kTwoPi;

  Random noise(noiseSeed);
  float held = 0.0f;
  float freq = t.frequency;
  float phase = 0.0f;
  float modPhase = 0.0f;
  float level = 0.0f;
  bool attacking = true;
  Svf svf;

  for (long b0 = 0; b0 < count; b0 += kBlock) {
    const long b1 = std::min<long>(count, b0 + kBlock);
    const float time = static_cast<float>(b0) / rate;
    float pitch = 1.0f;
    if (t.vibratoDepth > 0.0f && t.vibratoRate > 0.0f) {
      pitch = std::exp2(t.vibratoDepth / 12.0f * Sine01(Wrap(t.vibratoRate * time)));
    }
    if (t.filter.kind != FilterKind::None) {
      svf.Tune(t.filter.cutoff * std::pow(cutoffRatio, time / seconds), t.filter.resonance, rate);
    }
    float index = fmDepth;
    if (fm && t.fmDecay > 0.0f) index *= std::pow(kSilence, time / t.fmDecay);

    for (long i = b0; i < b1; ++i) {
      if (i < gateSamples) {
        if (attacking) {
          level += attackStep;
          if (level >= 1.0f) {
            level = 1.0f;
            attacking = false;
          }
        } else {
          level = env.sustain + (level - env.sustain) * decayK;
        }
      } else {
        level *= releaseK;
      }
      if (i < glideSamples) freq *= glideK;
      const float dt = std::min(freq * pitch / rate, 0.5f);

      float v;
      if constexpr (W == Wave::Noise) {
        phase += dt;
        if (phase >= 1.0f || i == 0 || dt >= 0.5f) {
          phase -= std::floor(phase);
          held = noise.Value() * 2.0f - 1.0f;
        }
        v = held;
      } else {
        float p = phase;
        if (fm) {
          p = Wrap(p + index * Sine01(modPhase));
          modPhase = Wrap(modPhase + dt * t.fmRatio);
        }
        v = Oscillate<W>(p, dt, t.duty);
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
      }
      if (t.filter.kind != FilterKind::None) v = svf.Process(t.filter.kind, v);
      out[i] += v * level * t.gain;
    }
  }
}

}  // namespace

double ToneEnd(const Tone& tone) {
  const Tone t = Sanitized(tone, 48000.0f);
  return static_cast<double>(t.start) + t.gate + t.envelope.release;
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
