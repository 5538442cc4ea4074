/*
 * Turns a few musical parameters into synthesizer tones and bundles them into recipes. Each tone
 * builder fills a fresh Tone with a wave, pitch, gate and envelope, some adding a filter or FM,
 * and returns it by value, so calls share no state. Some builders take their gate and envelope
 * from Percussive, while the others set both by hand. Recipe then packs the finished tones with a
 * peak and an echo.
 */
#include "ui/sound/sfx_kit.hpp"

namespace sfx {

using eng::FilterKind;
using eng::Wave;

float Hz(int key) { return eng::KeyFrequency(static_cast<float>(key)); }

eng::Envelope Pluck(float decay, float attack) { return {attack, decay, 0.0f, decay * kPluckTail}; }

// Gate and release add up to `decay`: for 0.4 s the gate closes at 0.3 s and the release takes the
// last 0.1 s. Both come from kPluckTail, so changing it keeps the total length.
void Percussive(Tone& t, float decay, float attack) {
  t.envelope = Pluck(decay, attack);
  t.gate = decay * (1.0f - kPluckTail);
}

// The attack time is used twice: the fall from the peak to `sustain` takes as long as the rise.
eng::Envelope Swell(float attack, float sustain, float release) { return {attack, attack, sustain, release}; }

Tone Bloop(float from, float to, float seconds, float start, float gain) {
  Tone t;
  t.wave = Wave::Sine;
  t.frequency = from;
  t.frequencyEnd = to;
  t.glideTime = seconds * 0.6f;
  t.gate = seconds;
  t.start = start;
  t.gain = gain;
  // The decay is longer than the gate, so the bubble is still sounding when it closes. For 0.1 s
  // the pitch arrives at 0.06 s, the gate closes at 0.1 s and a 0.03 s release ends it.
  t.envelope = {0.003f, seconds * 1.4f, 0.0f, seconds * 0.3f};
  return t;
}

Tone Tap(float hz, float decay, float start, float gain) {
  Tone t;
  t.wave = Wave::Triangle;
  t.frequency = hz;
  t.frequencyEnd = hz * 0.8f;
  t.start = start;
  t.gain = gain;
  Percussive(t, decay, 0.001f);
  // The cutoffs follow the pitch, so high and low taps share one colour: 400 Hz gives a sweep from
  // 1600 to 600 Hz.
  t.filter = {FilterKind::LowPass, hz * 4.0f, hz * 1.5f, 0.7f};
  return t;
}

Tone Tick(float start, float gain) {
  Tone t;
  t.wave = Wave::Noise;
  t.frequency = 30000.0f;
  t.gate = 0.006f;
  t.start = start;
  t.gain = gain;
  t.envelope = {0.0005f, 0.008f, 0.0f, 0.004f};
  t.filter = {FilterKind::BandPass, 4500.0f, 2500.0f, 1.2f};
  return t;
}

Tone Bell(float hz, float decay, float start, float gain, float ratio, float index) {
  Tone t;
  t.wave = Wave::Sine;
  t.frequency = hz;
  t.fmRatio = ratio;
  t.fmIndex = index;
  t.fmDecay = decay * 0.5f;
  t.start = start;
  t.gain = gain;
  Percussive(t, decay, 0.002f);
  return t;
}

Tone Glass(float hz, float decay, float start, float gain) {
  // A whole-number ratio keeps the FM side tones harmonic, and the index is half of Bell's
  // default, so fewer of them are heard.
  return Bell(hz, decay, start, gain, 2.0f, 0.6f);
}

Tone Whoosh(float fromHz, float toHz, float seconds, float start, float gain, float q) {
  Tone t;
  t.wave = Wave::Noise;
  t.frequency = 30000.0f;
  t.gate = seconds * 0.5f;
  t.start = start;
  t.gain = gain;
  // Gate and release each take half of `seconds`, so the sound ends on time, and the rise finishes
  // inside the gate.
  t.envelope = {seconds * 0.3f, seconds, 0.4f, seconds * 0.5f};
  t.filter = {FilterKind::BandPass, fromHz, toHz, q};
  return t;
}

Tone Hiss(float cutoff, float decay, float start, float gain) {
  Tone t;
  t.wave = Wave::Noise;
  t.frequency = 30000.0f;
  t.start = start;
  t.gain = gain;
  Percussive(t, decay, 0.001f);
  t.filter = {FilterKind::HighPass, cutoff, 0.0f, 0.7f};
  return t;
}

Tone Thump(float fromHz, float toHz, float seconds, float start, float gain) {
  Tone t;
  t.wave = Wave::Sine;
  t.frequency = fromHz;
  t.frequencyEnd = toHz;
  t.glideTime = seconds * 0.7f;
  t.start = start;
  t.gain = gain;
  Percussive(t, seconds, 0.002f);
  return t;
}

Tone Rumble(float seconds, float fromCutoff, float toCutoff, float start, float gain) {
  Tone t;
  t.wave = Wave::Noise;
  t.frequency = 30000.0f;
  t.start = start;
  t.gain = gain;
  Percussive(t, seconds, 0.003f);
  t.filter = {FilterKind::LowPass, fromCutoff, toCutoff, 0.9f};
  return t;
}

Tone Blip(float hz, float seconds, float start, float gain) {
  Tone t;
  t.wave = Wave::Triangle;
  t.frequency = hz;
  t.gate = seconds;
  t.start = start;
  t.gain = gain;
  t.envelope = {0.003f, seconds * 2.0f, 0.3f, 0.06f};
  return t;
}

Tone Formant(float fromHz, float toHz, float seconds, float formantFrom, float formantTo, float start,
             float gain) {
  Tone t;
  t.wave = Wave::Saw;
  t.frequency = fromHz;
  t.frequencyEnd = toHz;
  t.vibratoRate = 5.5f;
  t.vibratoDepth = 0.25f;
  t.gate = seconds;
  t.start = start;
  t.gain = gain;
  t.envelope = {0.03f, 0.2f, 0.8f, 0.08f};
  t.filter = {FilterKind::BandPass, formantFrom, formantTo, 5.0f};
  return t;
}

std::vector<Tone> Syllable(float fromHz, float toHz, float seconds, float f1From, float f1To, float f2From,
                           float f2To, float start, float gain) {
  // The low formant carries the vowel's body; a little of the raw source through a gentle
  // low-pass keeps the voice from sounding hollow.
  Tone body = Formant(fromHz, toHz, seconds, f1From, f1To, start, gain);
  Tone colour = Formant(fromHz, toHz, seconds, f2From, f2To, start, gain * 0.6f);
  Tone chest = Formant(fromHz, toHz, seconds, 1200.0f, 900.0f, start, gain * 0.15f);
  // Formant built a narrow band-pass. Changing only the filter leaves pitch, vibrato and envelope
  // equal to the other two tones, so the three blend into one voice.
  chest.filter.kind = FilterKind::LowPass;
  chest.filter.resonance = 0.7f;
  return {body, colour, chest};
}

eng::SoundRecipe Recipe(std::initializer_list<Tone> tones, float peak, eng::Echo echo) {
  // The explicit vector selects the overload below; passing `tones` on as it is would call this
  // function again without end.
  return Recipe(std::vector<Tone>(tones), peak, echo);
}

eng::SoundRecipe Recipe(std::vector<Tone> tones, float peak, eng::Echo echo) {
  eng::SoundRecipe r;
  r.tones = std::move(tones);
  r.peak = peak;
  r.echo = echo;
  return r;
}

}  // namespace sfx
