/*
 * Renders short note sequences and inspects the samples by time window: a peak where a note must
 * sound, exact silence where none may, and the crossing rate for pitch. The tests build tracks,
 * place them in a two-second sequence, adjust fields such as echo, swing or loop, and call
 * RenderSequence. Silent windows must clear the gate, release and echo of the notes before them,
 * so changing a timing here means recomputing those windows.
 */
#include "engine/audio/sequence.hpp"

#include <gtest/gtest.h>

#include "engine/audio/pcm_analysis.hpp"

namespace {

using eng::Note;
using eng::NoteSequence;
using eng::Track;

constexpr int kRate = 22050;

// Full sustain and a legato of 1 hold the level for the note's whole length, so sound ends at its
// last step plus the release.
Track SineTrack(std::vector<Note> notes, float release = 0.02f) {
  Track track;
  track.instrument.wave = eng::Wave::Sine;
  track.instrument.frequency = 440.0f;
  track.instrument.envelope = {0.005f, 0.0f, 1.0f, release};
  track.notes = std::move(notes);
  track.legato = 1.0f;
  return track;
}

// 120 bpm, four steps a beat: 0.125 s a step, 16 steps = 2 s.
NoteSequence TwoSeconds(std::vector<Track> tracks) {
  NoteSequence s;
  s.tempo = 120.0f;
  s.stepsPerBeat = 4;
  s.length = 16;
  s.tracks = std::move(tracks);
  return s;
}

TEST(NoteSequence, LoopIsExactlyItsLengthAndLateTailsComeBackAtTheStart) {
  // Step 15 starts at 1.875 s and its gate closes at 2.0 s; the release runs to 2.5 s and its echo
  // to 2.75 s, which wraps to 0.75 s in the loop.
  NoteSequence s = TwoSeconds({SineTrack({{15, 69, 1, 1.0f}}, 0.5f)});
  s.echo = {0.25f, 0.0f, 0.4f, 0.2f};  // one repeat, so the quiet middle is truly silent
  const eng::PcmClip loop = eng::RenderSequence(s, kRate);
  ASSERT_EQ(loop.samples.size(), 2u * kRate);
  EXPECT_GT(pcm::Peak(loop, 0.0, 0.1), 0) << "the last note's release and echo wrap around";
  EXPECT_EQ(pcm::Peak(loop, 1.2, 1.8), 0) << "before the note and after the echo has died";

  s.loop = false;
  const eng::PcmClip jingle = eng::RenderSequence(s, kRate);
  EXPECT_EQ(pcm::Peak(jingle, 0.0, 0.1), 0);
  EXPECT_GT(jingle.Seconds(), 2.5) << "a one-shot rings out past its last step";
}

TEST(NoteSequence, NotesSoundAtTheirStepKeyAndLength) {
  // Key 81 is A5 (880 Hz) on an instrument tuned to 440 Hz; two steps long from step 4.
  NoteSequence s = TwoSeconds({SineTrack({{4, 81, 2, 1.0f}})});
  const eng::PcmClip clip = eng::RenderSequence(s, kRate);
  EXPECT_EQ(pcm::Peak(clip, 0.0, 0.499), 0);
  EXPECT_GT(pcm::Peak(clip, 0.5, 0.52), 0);
  // The window stays inside the gate, 0.5 s to 0.75 s, clear of attack and release.
  EXPECT_NEAR(pcm::CrossingRate(clip, 0.52, 0.74), 880.0, 12.0);
  EXPECT_EQ(pcm::Peak(clip, 0.78, 2.0), 0) << "gate of 0.25 s plus a 0.02 s release";

  // The own-pitch marker plays the instrument untransposed (drums).
  s.tracks[0].notes = {{0, eng::kOwnPitch, 4, 1.0f}};
  EXPECT_NEAR(pcm::CrossingRate(eng::RenderSequence(s, kRate), 0.05, 0.45), 440.0, 10.0);
}

TEST(NoteSequence, SwingDelaysEveryOtherStep) {
  NoteSequence s = TwoSeconds({SineTrack({{0, 69, 1, 1.0f}, {1, 69, 1, 1.0f}})});
  // A gate of 0.2 * 0.125 = 0.025 s plus the 0.02 s release silences step 0 by 0.045 s, before the
  // window that must be empty.
  s.tracks[0].legato = 0.2f;
  s.swing = 0.5f;
  const eng::PcmClip clip = eng::RenderSequence(s, kRate);
  EXPECT_GT(pcm::Peak(clip, 0.0, 0.02), 0);
  EXPECT_EQ(pcm::Peak(clip, 0.06, 0.186), 0) << "step 1 moved from 0.125 s to 0.1875 s";
  EXPECT_GT(pcm::Peak(clip, 0.19, 0.2), 0);
}

TEST(NoteSequence, SameSequenceGivesTheSameBytes) {
  Track hat;
  hat.instrument.wave = eng::Wave::Noise;
  hat.instrument.frequency = 20000.0f;
  hat.instrument.envelope = {0.001f, 0.05f, 0.0f, 0.02f};
  for (int step = 0; step < 16; step += 2) hat.notes.push_back({step, eng::kOwnPitch, 1, 0.5f});
  NoteSequence s = TwoSeconds({hat, SineTrack({{0, 60, 4, 1.0f}, {8, 67, 4, 1.0f}})});
  s.echo = {0.375f, 0.4f, 0.3f, 0.5f};
  // Noise state carried over from one render to the next would make these differ.
  EXPECT_EQ(eng::RenderSequence(s, kRate).samples, eng::RenderSequence(s, kRate).samples);
}

}  // namespace
