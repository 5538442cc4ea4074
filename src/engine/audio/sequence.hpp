#pragma once
// A step sequencer: tracks of notes on a grid of steps, each track played by one instrument tone.
// Music loops and jingles are sequences; a looped sequence renders to exactly its length, with
// the tails of late notes and the echo folded back to the start so it repeats without a seam.
#include <cstdint>
#include <vector>

#include "engine/audio/pcm_clip.hpp"
#include "engine/audio/synth_mix.hpp"
#include "engine/audio/synth_tone.hpp"

namespace eng {

// Plays the instrument at its own pitch instead of a key.
inline constexpr int kOwnPitch = -1;

struct Note {
  int step = 0;
  int key = 60;    // MIDI key (60 is middle C), or kOwnPitch (drums)
  int length = 1;  // steps
  float velocity = 1.0f;
};

struct Track {
  // The instrument is transposed so that its `frequency` sounds at each note's key (its glide
  // target moves with it); `start` and `gate` come from the note.
  Tone instrument;
  std::vector<Note> notes;
  float gain = 1.0f;
  float legato = 0.8f;  // fraction of the note's length the gate stays open
};

struct NoteSequence {
  float tempo = 120.0f;  // beats per minute
  int stepsPerBeat = 4;
  int length = 16;     // steps
  float swing = 0.0f;  // 0 .. 0.5: how far every second step is pushed late, in steps
  bool loop = true;    // false: a one-shot jingle that rings out past its last step
  std::vector<Track> tracks;
  Echo echo;
  float drive = 0.0f;
  float peak = 0.7f;
  std::uint64_t seed = 1;
};

double StepSeconds(const NoteSequence& sequence);

PcmClip RenderSequence(const NoteSequence& sequence, int sampleRate);

}  // namespace eng
