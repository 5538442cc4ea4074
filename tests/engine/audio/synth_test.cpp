/*
 * Builds sound recipes from tones, renders them to PCM and measures the result instead of
 * comparing it with stored audio. Level, pitch, envelope, filter and echo are judged through
 * peaks, crossing rates and brightness over chosen time windows, so those windows depend on each
 * tone's start, gate and release. Expected levels are either exact sample values derived from the
 * recipe's peak or ratios to another part of the same clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/pcm_analysis.hpp"
#include "engine/audio/sound_recipe.hpp"
#include "engine/core/log.hpp"

namespace {

using eng::FilterKind;
using eng::RenderSound;
using eng::SoundRecipe;
using eng::Tone;
using eng::Wave;

// The envelope is nearly a plain gate: 5 ms attack, no decay, full sustain, 50 ms release. Tests
// that depend on the tail's length override the release.
Tone Plain(Wave wave, float frequency, float gate) {
  Tone t;
  t.wave = wave;
  t.frequency = frequency;
  t.gate = gate;
  t.envelope = {0.005f, 0.0f, 1.0f, 0.05f};
  return t;
}

SoundRecipe Single(const Tone& tone, float peak = 0.7f) {
  SoundRecipe r;
  r.tones = {tone};
  r.peak = peak;
  return r;
}

struct WaveCase {
  Wave wave;
  int rate;
};

// Holds no state of its own; each test reads its wave and sample rate from GetParam().
class EveryWave : public testing::TestWithParam<WaveCase> {};

TEST_P(EveryWave, LastsUntilTheReleaseAndPeaksExactlyAtTheRequestedLevel) {
  Tone t = Plain(GetParam().wave, 330.0f, 0.2f);
  t.start = 0.1f;
  t.envelope.release = 0.1f;
  const eng::PcmClip clip = RenderSound(Single(t, 0.8f), GetParam().rate);

  EXPECT_EQ(clip.sampleRate, GetParam().rate);
  // start + gate + release; the last few samples of the release may round to silence.
  EXPECT_NEAR(clip.Seconds(), 0.4, 0.003);
  // 0.8 * 32767 = 26213.6 rounds to 26214. The match is exact, so whatever the wave's natural
  // crest, the clip has to be scaled to the requested level.
  EXPECT_EQ(pcm::Peak(clip), std::lround(0.8 * 32767));
  EXPECT_EQ(pcm::Peak(clip, 0.0, 0.099), 0) << "nothing before the tone starts";
}

INSTANTIATE_TEST_SUITE_P(Synth, EveryWave,
                         testing::Values(WaveCase{Wave::Sine, 22050}, WaveCase{Wave::Square, 22050},
                                         WaveCase{Wave::Triangle, 22050}, WaveCase{Wave::Saw, 22050},
                                         WaveCase{Wave::Noise, 22050}, WaveCase{Wave::Sine, 44100},
                                         WaveCase{Wave::Saw, 48000}));

TEST(Synth, LoudLayersAreScaledDownInsteadOfClipping) {
  SoundRecipe r;
  for (int i = 0; i < 8; ++i) {
    Tone t = Plain(Wave::Square, 110.0f * (i + 1), 0.3f);
    t.gain = 4.0f;
    r.tones.push_back(t);
  }
  r.drive = 3.0f;
  r.peak = 0.9f;
  r.echo = {0.05f, 0.8f, 0.9f, 0.0f};
  const eng::PcmClip clip = RenderSound(r, 22050);
  // Eight layers at gain 4, then drive and a strong echo, could sum far beyond full scale. The
  // peak still has to be 29490, so the level must be settled after all of them have been added.
  EXPECT_EQ(pcm::Peak(clip), std::lround(0.9 * 32767));
}

TEST(Synth, SameRecipeGivesTheSameBytesAndTheSeedChangesTheNoise) {
  SoundRecipe r;
  Tone noise = Plain(Wave::Noise, 20000.0f, 0.2f);
  noise.filter = {FilterKind::BandPass, 500.0f, 4000.0f, 2.0f};
  Tone bell = Plain(Wave::Sine, 880.0f, 0.3f);
  bell.fmRatio = 3.5f;
  bell.fmIndex = 2.0f;
  bell.fmDecay = 0.3f;
  bell.vibratoRate = 6.0f;
  bell.vibratoDepth = 0.3f;
  r.tones = {noise, bell};
  r.echo = {0.08f, 0.4f, 0.3f, 0.3f};
  r.seed = 7;

  // Noise, a swept filter, FM, vibrato and a damped echo are all active, so state kept between
  // renders by any of them would separate a from b.
  const eng::PcmClip a = RenderSound(r, 22050);
  const eng::PcmClip b = RenderSound(r, 22050);
  EXPECT_EQ(a.samples, b.samples);
  r.seed = 8;
  EXPECT_NE(RenderSound(r, 22050).samples, a.samples);
}

TEST(Synth, PitchFollowsTheFrequencyAndItsGlide) {
  const eng::PcmClip steady = RenderSound(Single(Plain(Wave::Sine, 440.0f, 0.5f)), 22050);
  EXPECT_NEAR(pcm::CrossingRate(steady, 0.05, 0.45), 440.0, 8.0);

  Tone glide = Plain(Wave::Triangle, 200.0f, 0.5f);
  glide.frequencyEnd = 800.0f;
  glide.glideTime = 0.2f;
  const eng::PcmClip rising = RenderSound(Single(glide), 22050);
  // The pitch is already moving in this window. A straight-line glide would go from 200 Hz to 350
  // Hz in 0.05 s and average 275 Hz, hence a bound of 300 and not a value near 200.
  EXPECT_LT(pcm::CrossingRate(rising, 0.0, 0.05), 300.0);
  EXPECT_NEAR(pcm::CrossingRate(rising, 0.25, 0.5), 800.0, 12.0) << "holds the target after the glide";
}

TEST(Synth, EnvelopeRisesDecaysToSustainAndReleasesToSilence) {
  Tone t = Plain(Wave::Sine, 500.0f, 0.5f);
  // Attack ends at 0.1 s, decay at 0.2 s, the gate at 0.5 s and the release at 0.6 s; the windows
  // below follow these times. At 500 Hz, even a 20 ms window holds ten cycles, so its peak reaches
  // the envelope's level.
  t.envelope = {0.1f, 0.1f, 0.5f, 0.1f};
  const eng::PcmClip clip = RenderSound(Single(t), 22050);
  const double full = pcm::Peak(clip);
  EXPECT_LT(pcm::Peak(clip, 0.0, 0.02), 0.25 * full) << "attack";
  EXPECT_NEAR(pcm::Peak(clip, 0.09, 0.11), full, 0.02 * full) << "top of the attack";
  EXPECT_NEAR(pcm::Peak(clip, 0.3, 0.5), 0.5 * full, 0.02 * full) << "sustain";
  // A straight-line release would still be at 0.3 * 0.5 = 0.15 of full at 0.57 s, so this bound
  // requires one that drops faster at first.
  EXPECT_LT(pcm::Peak(clip, 0.57, 0.6), 0.02 * full) << "release";
}

TEST(Synth, FiltersShapeTheSpectrum) {
  Tone noise = Plain(Wave::Noise, 30000.0f, 0.3f);
  // The unfiltered noise is the yardstick, so it has to be measured before the same tone is given
  // a filter.
  const double white = pcm::Brightness(RenderSound(Single(noise), 22050));
  noise.filter = {FilterKind::LowPass, 400.0f, 0.0f, 0.707f};
  const double low = pcm::Brightness(RenderSound(Single(noise), 22050));
  noise.filter = {FilterKind::HighPass, 4000.0f, 0.0f, 0.707f};
  const double high = pcm::Brightness(RenderSound(Single(noise), 22050));
  EXPECT_LT(low, 0.3 * white);
  EXPECT_GT(high, white);

  // A swept band-pass moves the pitch centre of noise upwards.
  noise.filter = {FilterKind::BandPass, 300.0f, 3000.0f, 8.0f};
  const eng::PcmClip swept = RenderSound(Single(noise), 22050);
  EXPECT_LT(pcm::CrossingRate(swept, 0.0, 0.08), pcm::CrossingRate(swept, 0.22, 0.3));
}

TEST(Synth, EchoRepeatsTheSoundAndRingsOn) {
  Tone click = Plain(Wave::Sine, 1000.0f, 0.02f);
  click.envelope.release = 0.01f;
  SoundRecipe r = Single(click);
  const double dry = RenderSound(r, 22050).Seconds();
  r.echo = {0.2f, 0.5f, 0.5f, 0.0f};
  const eng::PcmClip wet = RenderSound(r, 22050);
  const double first = pcm::Peak(wet, 0.0, 0.05);
  EXPECT_EQ(pcm::Peak(wet, 0.05, 0.19), 0);
  // The mix of 0.5 sets the first repeat at 0.2 s to half level; the feedback of 0.5 halves it
  // again at 0.4 s.
  EXPECT_NEAR(pcm::Peak(wet, 0.19, 0.25), 0.5 * first, 0.03 * first);
  EXPECT_NEAR(pcm::Peak(wet, 0.39, 0.45), 0.25 * first, 0.03 * first);
  // The sixth repeat, at 1.2 s, is still 1/64 of the original, far above one sample unit, so the
  // clip may not be cut before it.
  EXPECT_GT(wet.Seconds(), dry + 1.0);

  // Damping darkens each repeat a little more; without it the fourth repeat is as bright as the first.
  Tone noise = Plain(Wave::Noise, 30000.0f, 0.02f);
  noise.envelope.release = 0.005f;
  r = Single(noise);
  // With a delay of 0.1 s, the windows at 0.1 s and 0.4 s hold the first and fourth repeats; each
  // burst lasts 0.025 s and fits its 0.03 s window.
  r.echo = {0.1f, 0.7f, 0.5f, 1.0f};
  const eng::PcmClip damped = RenderSound(r, 22050);
  EXPECT_LT(pcm::Brightness(damped, 0.4, 0.43), 0.75 * pcm::Brightness(damped, 0.1, 0.13));
  r.echo.damping = 0.0f;
  const eng::PcmClip plain = RenderSound(r, 22050);
  EXPECT_NEAR(pcm::Brightness(plain, 0.4, 0.43), pcm::Brightness(plain, 0.1, 0.13), 0.05);
}

TEST(Synth, NonsenseFieldsRenderSomethingBounded) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Only bounds are checked: an endless gate and release must still give at most 60 s, and a peak
  // of 3.0 must not exceed the 16-bit maximum. How each bad field is replaced is left open.
  Tone t;
  t.frequency = nan;
  t.frequencyEnd = -5.0f;
  t.gate = inf;
  t.start = -1.0f;
  t.envelope = {nan, -1.0f, 7.0f, inf};
  t.filter = {FilterKind::LowPass, inf, nan, 0.0f};
  t.fmRatio = 1e9f;
  t.fmIndex = nan;
  SoundRecipe r = Single(t);
  r.peak = 3.0f;
  r.echo = {nan, 5.0f, inf, -2.0f};
  const eng::PcmClip clip = RenderSound(r, 8000);
  EXPECT_LE(clip.Seconds(), 60.0);
  EXPECT_LE(pcm::Peak(clip), 32767);

  // The capture must exist before the render with a rate of 0, or the error it logs would be
  // missed.
  eng::LogCapture log;
  EXPECT_TRUE(RenderSound(Single(Plain(Wave::Sine, 440.0f, 0.1f)), 0).Empty());
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "sample rate"));
  EXPECT_TRUE(RenderSound(SoundRecipe{}, 22050).Empty()) << "no tones, no samples";
}

}  // namespace
