#pragma once
// One voice of the synthesizer: an oscillator with a pitch glide, vibrato and optional FM, shaped
// by an ADSR envelope and a swept filter. Sounds and music loops are sums of tones.
#include <cstdint>
#include <span>

namespace eng {

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

struct Envelope {
  float attack = 0.002f;  // seconds of linear rise to full level
  float decay = 0.2f;     // seconds to fall 60 dB of the way from full level to `sustain`
  float sustain = 0.0f;   // level held while the gate is open
  float release = 0.05f;  // seconds to fall 60 dB once the gate closes; the tone ends then
};

struct Filter {
  FilterKind kind = FilterKind::None;
  float cutoff = 1000.0f;    // Hz when the tone starts
  float cutoffEnd = 0.0f;    // Hz when it ends (exponential sweep); 0 keeps `cutoff`
  float resonance = 0.707f;  // Q; band-pass output is normalised to a gain of 1 at the centre
};

struct Tone {
  Wave wave = Wave::Sine;
  // Noise is sample-and-hold at this rate (at or above half the sample rate it is white).
  float frequency = 440.0f;
  float frequencyEnd = 0.0f;  // exponential glide target; 0 keeps the pitch
  float glideTime = 0.0f;     // seconds the glide takes; 0 spreads it over the gate
  float duty = 0.5f;          // square waves: the high part of the cycle
  float vibratoRate = 0.0f;   // Hz
  float vibratoDepth = 0.0f;  // semitones each way
  // Phase modulation by a sine at frequency * fmRatio; the index falls 60 dB over fmDecay
  // seconds (0 keeps it). Bells and chimes come from inharmonic ratios.
  float fmRatio = 0.0f;
  float fmIndex = 0.0f;
  float fmDecay = 0.0f;
  Envelope envelope;
  float gate = 0.1f;   // seconds the note is held before the release
  float start = 0.0f;  // seconds into the clip
  float gain = 1.0f;
  Filter filter;
};

// Seconds from the clip start to the end of the tone's release.
double ToneEnd(const Tone& tone);

// Adds the tone into `mix` (sample 0 is the clip start); samples past the end are dropped.
// Out-of-range fields are clamped, so any tone renders to something bounded.
void AddTone(const Tone& tone, int sampleRate, std::uint64_t noiseSeed, std::span<float> mix);

// Hz of a MIDI key (69 is A4, 440 Hz).
float KeyFrequency(float key);

}  // namespace eng
