// Cost of rendering clips with the synthesizer, per kind of clip, at the game's rate and at 44.1 kHz.
#include <benchmark/benchmark.h>

#include "engine/audio/sequence.hpp"
#include "engine/audio/sound_recipe.hpp"

namespace {

// Two layered tones: a body gliding from 400 up to 1100, and a much shorter noise click whose
// high-pass filter keeps only its bright part.
eng::SoundRecipe Pop() {
  eng::SoundRecipe r;
  eng::Tone body;
  body.frequency = 400.0f;
  body.frequencyEnd = 1100.0f;
  body.gate = 0.05f;
  body.envelope = {0.002f, 0.08f, 0.0f, 0.04f};
  eng::Tone click;
  click.wave = eng::Wave::Noise;
  click.frequency = 20000.0f;
  click.gate = 0.01f;
  click.envelope = {0.0005f, 0.01f, 0.0f, 0.01f};
  click.filter = {eng::FilterKind::HighPass, 2000.0f, 0.0f, 0.7f};
  r.tones = {body, click};
  return r;
}

eng::SoundRecipe Bell() {
  eng::SoundRecipe r;
  for (int i = 0; i < 3; ++i) {
    eng::Tone t;
    t.frequency = 1046.5f * (1.0f + 0.5f * i);
    t.fmRatio = 3.5f;
    t.fmIndex = 1.5f;
    t.fmDecay = 0.4f;
    t.gate = 0.6f;
    t.start = 0.08f * i;
    t.envelope = {0.002f, 0.6f, 0.0f, 0.2f};
    r.tones.push_back(t);
  }
  r.echo = {0.12f, 0.35f, 0.3f, 0.4f};
  return r;
}

// A long stretch of low-passed noise over a thump falling from 110 to 40. The drive belongs to the
// recipe, not to either tone.
eng::SoundRecipe Explosion() {
  eng::SoundRecipe r;
  eng::Tone rumble;
  rumble.wave = eng::Wave::Noise;
  rumble.frequency = 20000.0f;
  rumble.gate = 0.9f;
  rumble.envelope = {0.003f, 0.9f, 0.0f, 0.2f};
  rumble.filter = {eng::FilterKind::LowPass, 3000.0f, 120.0f, 1.0f};
  eng::Tone thump;
  thump.frequency = 110.0f;
  thump.frequencyEnd = 40.0f;
  thump.gate = 0.4f;
  thump.envelope = {0.002f, 0.4f, 0.0f, 0.1f};
  r.tones = {rumble, thump};
  r.drive = 2.0f;
  return r;
}

// Eight bars at 112 bpm: pad chords, bass, arpeggio, melody and drums, about 17 s.
eng::NoteSequence Song() {
  eng::NoteSequence s;
  s.tempo = 112.0f;
  // Counted in sixteenth steps: 8 bars of 16 make 128. Four steps to a beat give 32 beats, and 32
  // * 60 / 112 is about 17.1 s. Change it together with the bar loop below.
  s.length = 128;
  eng::Track pad, bass, arp, lead, hat;
  pad.instrument.wave = eng::Wave::Saw;
  pad.instrument.filter = {eng::FilterKind::LowPass, 1200.0f, 0.0f, 0.7f};
  pad.instrument.envelope = {0.3f, 1.0f, 0.6f, 0.6f};
  bass.instrument.wave = eng::Wave::Triangle;
  bass.instrument.envelope = {0.005f, 0.3f, 0.4f, 0.08f};
  arp.instrument.wave = eng::Wave::Square;
  arp.instrument.filter = {eng::FilterKind::LowPass, 2500.0f, 800.0f, 0.9f};
  arp.instrument.envelope = {0.002f, 0.15f, 0.0f, 0.05f};
  lead.instrument.fmRatio = 2.0f;
  lead.instrument.fmIndex = 0.8f;
  lead.instrument.envelope = {0.01f, 0.3f, 0.5f, 0.15f};
  hat.instrument.wave = eng::Wave::Noise;
  hat.instrument.frequency = 20000.0f;
  hat.instrument.filter = {eng::FilterKind::HighPass, 7000.0f, 0.0f, 0.7f};
  hat.instrument.envelope = {0.001f, 0.04f, 0.0f, 0.02f};
  // One root per bar, a four-bar pattern played twice. The loop indexes this array by bar, so it
  // needs at least as many entries as there are bars.
  const int roots[] = {60, 57, 53, 55, 60, 57, 53, 55};
  for (int bar = 0; bar < 8; ++bar) {
    const int root = roots[bar];
    // The root with the notes 4 and 7 above it, held for the whole bar: bar 1 starts at step 16
    // with 57, 61 and 64.
    for (int k : {0, 4, 7}) pad.notes.push_back({bar * 16, root + k, 16, 0.4f});
    // Four notes a bar, 24 below the root; a length of 3 in every 4 steps leaves a gap before the
    // next one.
    for (int b = 0; b < 4; ++b) bass.notes.push_back({bar * 16 + b * 4, root - 24, 3, 1.0f});
    // Cycles through 0, 4 and 8 above the raised root. 16 is not a multiple of 3, so step 15 lands
    // on 0 again and the cycle restarts at the next bar.
    for (int i = 0; i < 16; ++i) arp.notes.push_back({bar * 16 + i, root + 12 + (i % 3) * 4, 1, 0.5f});
    for (int i = 0; i < 16; i += 2) hat.notes.push_back({bar * 16 + i, eng::kOwnPitch, 1, 0.4f});
    // Starts at steps 0, 3, 6, 9 and 12; the last note ends at step 14, inside its bar.
    for (int i = 0; i < 5; ++i) lead.notes.push_back({bar * 16 + i * 3, root + 12 + i * 2, 2, 0.8f});
  }
  // The braced list copies the tracks, so every note has to be pushed before this line.
  s.tracks = {pad, bass, arp, lead, hat};
  s.echo = {0.4f, 0.3f, 0.2f, 0.5f};
  return s;
}

// The recipe is built once, outside the timed loop, so only the rendering is measured. The
// benchmark argument is the sample rate.
void BM_Pop(benchmark::State& state) {
  const eng::SoundRecipe recipe = Pop();
  for (auto _ : state) benchmark::DoNotOptimize(eng::RenderSound(recipe, static_cast<int>(state.range(0))));
}
void BM_Bell(benchmark::State& state) {
  const eng::SoundRecipe recipe = Bell();
  for (auto _ : state) benchmark::DoNotOptimize(eng::RenderSound(recipe, static_cast<int>(state.range(0))));
}
void BM_Explosion(benchmark::State& state) {
  const eng::SoundRecipe recipe = Explosion();
  for (auto _ : state) benchmark::DoNotOptimize(eng::RenderSound(recipe, static_cast<int>(state.range(0))));
}
void BM_MusicLoop(benchmark::State& state) {
  const eng::NoteSequence song = Song();
  for (auto _ : state) benchmark::DoNotOptimize(eng::RenderSequence(song, static_cast<int>(state.range(0))));
}

BENCHMARK(BM_Pop)->Arg(22050)->Arg(44100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bell)->Arg(22050)->Arg(44100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explosion)->Arg(22050)->Arg(44100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MusicLoop)->Arg(22050)->Arg(44100)->Unit(benchmark::kMillisecond);

}  // namespace
