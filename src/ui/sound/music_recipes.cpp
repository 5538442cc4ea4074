// The music loops, written by a small composer: a chord progression in a key, a bass, a soft pad,
// a plucked arpeggio, drums and a melody built from two-bar motifs (A A B A'), so each loop has
// a tune that comes back. Melodies stay on chord tones on the strong beats and move by step in
// the scale elsewhere, which keeps them consonant whatever the seed.
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/random.hpp"
#include "ui/sound/catalogue_recipes.hpp"
#include "ui/sound/music_catalogue.hpp"
#include "ui/sound/sfx_kit.hpp"

namespace {

using eng::Note;
using eng::Track;

constexpr int kBars = 8;
constexpr int kStepsPerBar = 16;  // sixteenth notes

struct Theme {
  float tempo;
  int root;  // MIDI key of the tonic, around middle C
  bool minor;
  std::array<int, kBars> chords;  // scale degree (0 = tonic) of each bar's chord
  std::uint64_t seed;             // the melody
  int lead;                       // 0 bell, 1 flute, 2 marimba
  float swing;
  bool busyDrums;
};

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

int KeyOf(const Theme& theme, int degree, int octave) {
  const int* scale = theme.minor ? kMinor : kMajor;
  const int wrapped = ((degree % 7) + 7) % 7;
  const int octaves = (degree - wrapped) / 7 + octave;
  return theme.root + 12 * octaves + scale[wrapped];
}

bool IsChordTone(int degree, int chord) {
  const int d = (((degree - chord) % 7) + 7) % 7;
  return d == 0 || d == 2 || d == 4;
}

// The chord tone nearest to `degree` (ties go up, which lifts the line).
int NearestChordTone(int degree, int chord) {
  for (int distance = 0; distance < 4; ++distance) {
    if (IsChordTone(degree + distance, chord)) return degree + distance;
    if (IsChordTone(degree - distance, chord)) return degree - distance;
  }
  return degree;
}

struct MotifNote {
  int step;    // within two bars
  int length;  // steps
  int move;    // scale steps from the previous note
};

// Two bars of rhythm and contour, drawn once per motif.
std::vector<MotifNote> DrawMotif(eng::Random& random) {
  static const std::vector<std::vector<std::pair<int, int>>> kRhythms = {
      {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}, {16, 6}, {24, 2}, {26, 2}, {28, 4}},
      {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}, {16, 8}, {24, 4}, {28, 4}},
      {{0, 6}, {6, 2}, {8, 6}, {14, 2}, {16, 4}, {20, 4}, {24, 8}},
      {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 2}, {14, 2}, {16, 6}, {22, 2}, {24, 8}},
  };
  const auto& rhythm = kRhythms[static_cast<std::size_t>(random.Range(0, static_cast<int>(kRhythms.size())))];
  std::vector<MotifNote> motif;
  for (const auto& [step, length] : rhythm) {
    // Mostly steps, sometimes a leap of a third, rarely a repeat.
    static const int kMoves[] = {1, 1, -1, -1, 2, -2, 0, 1, -1, 3};
    motif.push_back({step, length, kMoves[random.Range(0, 10)]});
  }
  return motif;
}

std::vector<Note> Melody(const Theme& theme) {
  eng::Random random(theme.seed);
  const std::vector<MotifNote> a = DrawMotif(random);
  const std::vector<MotifNote> b = DrawMotif(random);
  const std::vector<MotifNote>* phrase[4] = {&a, &a, &b, &a};
  std::vector<Note> notes;
  int degree = 4;  // start on the fifth, above the tonic
  for (int part = 0; part < 4; ++part) {
    const std::vector<MotifNote>& motif = *phrase[part];
    if (part == 1 || part == 3) degree = 4;  // a repeated motif starts where it first did
    for (std::size_t i = 0; i < motif.size(); ++i) {
      const MotifNote& m = motif[i];
      const int step = part * 2 * kStepsPerBar + m.step;
      const int chord = theme.chords[static_cast<std::size_t>(step / kStepsPerBar)];
      degree = std::clamp(degree + m.move, 0, 9);
      if (m.step % 8 == 0) degree = NearestChordTone(degree, chord);
      const bool last = part == 3 && i + 1 == motif.size();
      if (last) degree = 7;  // end the loop on the tonic, an octave up
      notes.push_back({step, KeyOf(theme, degree, 1), m.length, m.step % 8 == 0 ? 0.9f : 0.75f});
    }
  }
  return notes;
}

eng::Tone Lead(int flavour) {
  switch (flavour) {
    case 0:
      return sfx::Bell(440.0f, 0.7f, 0.0f, 1.0f, 3.0f, 0.9f);
    case 1: {
      eng::Tone flute = sfx::Blip(440.0f, 0.2f);
      flute.wave = eng::Wave::Sine;
      flute.envelope = {0.03f, 0.3f, 0.7f, 0.12f};
      flute.vibratoRate = 5.0f;
      flute.vibratoDepth = 0.15f;
      flute.fmRatio = 2.0f;
      flute.fmIndex = 0.4f;
      return flute;
    }
    default:
      return sfx::Bell(440.0f, 0.35f, 0.0f, 1.0f, 4.0f, 1.4f);
  }
}

eng::NoteSequence Compose(const Theme& theme) {
  eng::NoteSequence s;
  s.tempo = theme.tempo;
  s.stepsPerBeat = 4;
  s.length = kBars * kStepsPerBar;
  s.swing = theme.swing;
  s.peak = 0.5f;  // music sits under the effects

  Track pad;
  pad.instrument = sfx::Blip(440.0f, 1.0f);
  pad.instrument.envelope = sfx::Swell(0.25f, 0.7f, 0.5f);
  pad.instrument.vibratoRate = 4.0f;
  pad.instrument.vibratoDepth = 0.08f;
  pad.gain = 0.22f;
  pad.legato = 0.95f;

  // Phone speakers barely reach below 200 Hz: the bass is a filtered saw whose overtones carry
  // the line where the fundamental cannot.
  Track bass;
  bass.instrument.wave = eng::Wave::Saw;
  bass.instrument.frequency = 440.0f;
  bass.instrument.envelope = {0.005f, 0.4f, 0.5f, 0.06f};
  bass.instrument.filter = {eng::FilterKind::LowPass, 900.0f, 500.0f, 1.0f};
  bass.gain = 0.4f;
  bass.legato = 0.7f;

  Track pluck;
  pluck.instrument.wave = eng::Wave::Square;
  pluck.instrument.frequency = 440.0f;
  pluck.instrument.duty = 0.35f;
  pluck.instrument.envelope = sfx::Pluck(0.18f);
  pluck.instrument.filter = {eng::FilterKind::LowPass, 2800.0f, 700.0f, 1.1f};
  pluck.gain = 0.16f;
  pluck.legato = 0.5f;

  for (int bar = 0; bar < kBars; ++bar) {
    const int chord = theme.chords[static_cast<std::size_t>(bar)];
    const int first = bar * kStepsPerBar;
    for (int tone : {0, 2, 4})
      pad.notes.push_back({first, KeyOf(theme, chord + tone, 0), kStepsPerBar, 1.0f});
    const int root = KeyOf(theme, chord, -1);
    bass.notes.push_back({first, root, 4, 1.0f});
    bass.notes.push_back({first + 6, root + 7, 2, 0.7f});
    bass.notes.push_back({first + 8, root, 4, 0.9f});
    bass.notes.push_back({first + 14, root + 12, 2, 0.6f});
    static const int kArp[8] = {0, 2, 4, 7, 4, 2, 4, 7};
    for (int i = 0; i < 8; ++i) {
      pluck.notes.push_back({first + 2 * i, KeyOf(theme, chord + kArp[i], 1), 2, i % 2 == 0 ? 1.0f : 0.7f});
    }
  }

  Track lead;
  lead.instrument = Lead(theme.lead);
  lead.gain = 0.45f;
  lead.legato = 0.85f;
  lead.notes = Melody(theme);

  Track kick;
  kick.instrument = sfx::Thump(150.0f, 50.0f, 0.22f);
  kick.gain = 0.7f;
  Track snare;
  snare.instrument = sfx::Whoosh(1800.0f, 1500.0f, 0.12f, 0.0f, 1.0f, 0.9f);
  snare.instrument.envelope = sfx::Pluck(0.12f, 0.001f);
  snare.gain = 0.22f;
  Track hat;
  hat.instrument = sfx::Hiss(7000.0f, 0.04f);
  hat.gain = 0.12f;
  for (int bar = 0; bar < kBars; ++bar) {
    const int first = bar * kStepsPerBar;
    kick.notes.push_back({first, eng::kOwnPitch, 1, 1.0f});
    kick.notes.push_back({first + 8, eng::kOwnPitch, 1, 0.9f});
    if (theme.busyDrums) kick.notes.push_back({first + 10, eng::kOwnPitch, 1, 0.6f});
    snare.notes.push_back({first + 4, eng::kOwnPitch, 1, 1.0f});
    snare.notes.push_back({first + 12, eng::kOwnPitch, 1, 1.0f});
    for (int i = 0; i < kStepsPerBar; i += theme.busyDrums ? 1 : 2) {
      hat.notes.push_back({first + i, eng::kOwnPitch, 1, i % 4 == 2 ? 1.0f : 0.55f});
    }
  }

  s.tracks = {pad, bass, pluck, lead, kick, snare, hat};
  s.echo = {static_cast<float>(eng::StepSeconds(s) * 3.0), 0.3f, 0.18f, 0.5f};
  return s;
}

}  // namespace

std::vector<CatalogueClip> MusicClips() {
  using sfx::A3, sfx::C4, sfx::D4, sfx::F3, sfx::G3;
  CatalogueBuilder b;
  constexpr auto kLater = eng::RenderWhen::OnFirstUse;
  b.Add(MusicCatalogue::Home, Compose({112.0f, F3, false, {0, 5, 3, 4, 0, 5, 3, 4}, 11, 0, 0.1f, false}),
        kLater);
  b.Add(MusicCatalogue::Map, Compose({100.0f, C4, false, {0, 3, 5, 4, 0, 3, 1, 4}, 23, 2, 0.15f, false}),
        kLater);
  {
    // The save-me offer counts down: minor, quicker, busier.
    eng::NoteSequence saveMe = Compose({132.0f, A3, true, {0, 5, 6, 0, 0, 5, 6, 4}, 37, 1, 0.0f, true});
    b.Add(MusicCatalogue::SaveMe, saveMe, kLater);
  }
  const Theme backgrounds[] = {
      {118.0f, C4, false, {0, 4, 5, 3, 0, 4, 3, 4}, 101, 0, 0.1f, true},
      {108.0f, D4, false, {0, 3, 0, 4, 5, 3, 1, 4}, 202, 2, 0.12f, false},
      {124.0f, G3, false, {0, 5, 1, 4, 0, 5, 3, 4}, 303, 1, 0.0f, true},
      {104.0f, A3, true, {0, 5, 2, 6, 0, 5, 3, 4}, 404, 0, 0.1f, false},
      {116.0f, F3, false, {0, 2, 3, 4, 0, 2, 3, 0}, 505, 2, 0.08f, true},
  };
  b.AddList(
      MusicCatalogue::Backgrounds, [&](int i) { return Compose(backgrounds[i]); }, kLater);
  return b.Take();
}
