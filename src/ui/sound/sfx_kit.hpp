#pragma once
// The building blocks the game's clips are made of: a bubble "bloop", a soft click, a bell, a
// whoosh, a boom, a formant voice. Each returns synthesizer tones the recipes layer and time.
#include <initializer_list>
#include <vector>

#include "engine/audio/sound_recipe.hpp"

namespace sfx {

using eng::Tone;

// Note names as MIDI keys, for readable recipes.
enum Key : int {
  C3 = 48,
  D3 = 50,
  E3 = 52,
  F3 = 53,
  G3 = 55,
  A3 = 57,
  B3 = 59,
  C4 = 60,
  D4 = 62,
  E4 = 64,
  F4 = 65,
  Fs4 = 66,
  G4 = 67,
  A4 = 69,
  B4 = 71,
  C5 = 72,
  D5 = 74,
  E5 = 76,
  F5 = 77,
  G5 = 79,
  A5 = 81,
  B5 = 83,
  C6 = 84,
  D6 = 86,
  E6 = 88,
  F6 = 89,
  G6 = 91,
  A6 = 93,
  B6 = 95,
  C7 = 96,
  E7 = 100,
  G7 = 103,
};
float Hz(int key);

// A percussive envelope: quick rise, then a fall of 60 dB over `decay` seconds; the last
// quarter of it is a faster release, so no time is spent rendering the inaudible end.
inline constexpr float kPluckTail = 0.25f;
eng::Envelope Pluck(float decay, float attack = 0.002f);
// Gives the tone the pluck envelope and the gate that goes with it: it lasts `decay` seconds.
void Percussive(Tone& tone, float decay, float attack = 0.002f);
// A held envelope: rise over `attack`, hold at `sustain`, fade over `release`.
eng::Envelope Swell(float attack, float sustain, float release);

// A bubble: a sine whose pitch leaps up as it closes.
Tone Bloop(float from, float to, float seconds, float start = 0.0f, float gain = 1.0f);
// A short, dull tap for buttons and wall hits.
Tone Tap(float hz, float decay, float start = 0.0f, float gain = 1.0f);
// The click of a fingertip on glass: a very short burst of bright noise.
Tone Tick(float start = 0.0f, float gain = 0.3f);
// A bell or chime: FM with an inharmonic ratio, the brightness dying faster than the tone.
Tone Bell(float hz, float decay, float start = 0.0f, float gain = 1.0f, float ratio = 3.5f,
          float index = 1.2f);
// A glassy, rounder chime (softer FM) for stars and rewards.
Tone Glass(float hz, float decay, float start = 0.0f, float gain = 1.0f);
// Air moving: band-passed noise sweeping from one centre to another.
Tone Whoosh(float fromHz, float toHz, float seconds, float start = 0.0f, float gain = 1.0f, float q = 1.5f);
// Bright noise burst (sparkle, crackle, shatter).
Tone Hiss(float cutoff, float decay, float start = 0.0f, float gain = 1.0f);
// The low body of an explosion or knock: a sine falling in pitch.
Tone Thump(float fromHz, float toHz, float seconds, float start = 0.0f, float gain = 1.0f);
// The rumble of an explosion: low-passed noise closing down.
Tone Rumble(float seconds, float fromCutoff, float toCutoff, float start = 0.0f, float gain = 1.0f);
// A soft synth note (triangle or filtered square) for melodic blips.
Tone Blip(float hz, float seconds, float start = 0.0f, float gain = 1.0f);

// One formant of a cartoon voice; a voice is the same pitch contour through two or three of
// these, each with its own vowel resonance sweep.
Tone Formant(float fromHz, float toHz, float seconds, float formantFrom, float formantTo, float start = 0.0f,
             float gain = 1.0f);
// A syllable: pitch contour and vowel sweep (two formants each way), as three tones.
std::vector<Tone> Syllable(float fromHz, float toHz, float seconds, float f1From, float f1To, float f2From,
                           float f2To, float start = 0.0f, float gain = 1.0f);

// Tones into a recipe, with an optional echo; `peak` is the clip's loudest sample.
eng::SoundRecipe Recipe(std::initializer_list<Tone> tones, float peak, eng::Echo echo = {});
eng::SoundRecipe Recipe(std::vector<Tone> tones, float peak, eng::Echo echo = {});

// A little room around bright clips.
inline constexpr eng::Echo kRoom{0.07f, 0.25f, 0.18f, 0.5f};
inline constexpr eng::Echo kHall{0.12f, 0.4f, 0.3f, 0.4f};

}  // namespace sfx
