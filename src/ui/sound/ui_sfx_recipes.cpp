// The interface's sounds: rounded clicks, airy whooshes, bright chimes, coins, the win and lose
// jingles and the characters' little voices.
#include "ui/sound/catalogue_recipes.hpp"
#include "ui/sound/sfx_kit.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

using namespace sfx;
using U = UISfxController;

namespace {

// A button press: a soft tap with a little glass on top; `glide` above 1 lifts it (forward),
// below 1 lowers it (back).
eng::SoundRecipe Click(float hz, float glide = 1.0f) {
  // The glassy layer starts an octave above the tap and slides by `glide`: Click(700, 0.7) takes
  // it from 1400 down to 980 Hz. Tap and tick ignore `glide`, so this layer alone carries the
  // direction.
  return Recipe(
      {
          Tap(hz, 0.06f, 0.0f, 1.0f),
          Bloop(hz * 2.0f, hz * 2.0f * glide, 0.03f, 0.0f, 0.3f),
          Tick(0.0f, 0.2f),
      },
      0.5f);
}

// `gap` counts from the start of the sound, not from the end of the first note. The glass enters
// with the second note, an octave above it.
eng::SoundRecipe TwoNotes(int first, int second, float gap, float peak) {
  return Recipe(
      {
          Blip(Hz(first), 0.06f, 0.0f, 1.0f),
          Blip(Hz(second), 0.1f, gap, 1.0f),
          Glass(Hz(second) * 2.0f, 0.15f, gap, 0.15f),
      },
      peak);
}

// `start` shifts the whole sound, so that several coins can be laid into one recipe.
eng::SoundRecipe Coin(float start = 0.0f, int low = B5, int high = E6) {
  Tone first;
  first.wave = eng::Wave::Square;
  first.duty = 0.3f;
  first.frequency = Hz(low);
  first.gate = 0.06f;
  first.start = start;
  first.envelope = {0.001f, 0.2f, 0.6f, 0.02f};
  first.filter = {eng::FilterKind::LowPass, 4500.0f, 0.0f, 0.7f};
  // Copied once the first tone is complete, so both share wave, duty and filter. The 0.06 added to
  // the start equals the first note's gate: the second takes over just as the first is released.
  Tone second = first;
  second.frequency = Hz(high);
  second.start = start + 0.06f;
  second.gate = 0.08f;
  second.envelope = {0.001f, 0.35f, 0.0f, 0.25f};
  return Recipe({first, second, Glass(Hz(high) * 2.0f, 0.3f, start + 0.06f, 0.25f)}, 0.45f, kRoom);
}

// Key n starts at n * `spacing`: four keys at 0.07 enter at 0, 0.07, 0.14 and 0.21 s, and a
// spacing of 0 strikes them together. Each glass tone has a fainter, shorter bell an octave above
// it.
eng::SoundRecipe Chord(std::initializer_list<int> keys, float spacing, float decay, float peak) {
  std::vector<Tone> tones;
  float start = 0.0f;
  for (int key : keys) {
    tones.push_back(Glass(Hz(key), decay, start, 0.8f));
    tones.push_back(Bell(Hz(key) * 2.0f, decay * 0.4f, start, 0.12f));
    start += spacing;
  }
  return Recipe(tones, peak, kHall);
}

// Lays `b` over `a` without moving it in time, so any delay must already be in b's tones. Only
// those tones are taken: the peak and the other settings stay a's, which makes the order of the
// arguments matter.
eng::SoundRecipe Join(eng::SoundRecipe a, const eng::SoundRecipe& b) {
  a.tones.insert(a.tones.end(), b.tones.begin(), b.tones.end());
  return a;
}

// The bloop gives the air some pitch: the same sweep at half the frequency, over after 0.6 of the
// time. For 2000 to 500 Hz in 0.14 s that is 1000 to 250 Hz in 0.084 s.
eng::SoundRecipe Swoosh(float fromHz, float toHz, float seconds, float peak) {
  return Recipe(
      {
          Whoosh(fromHz, toHz, seconds, 0.0f, 1.0f, 1.2f),
          Bloop(fromHz * 0.5f, toHz * 0.5f, seconds * 0.6f, 0.0f, 0.35f),
      },
      peak);
}

// Flattens the syllables into one list and leaves their times alone, so one follows another only
// when its tones carry a later start.
eng::SoundRecipe Voice(std::vector<std::vector<Tone>> syllables, float peak) {
  std::vector<Tone> tones;
  for (auto& s : syllables) tones.insert(tones.end(), s.begin(), s.end());
  return Recipe(tones, peak, {0.06f, 0.15f, 0.12f, 0.6f});
}

// Vowel resonances (first and second formant, Hz), a touch high for a cartoon voice.
constexpr float kA1 = 850.0f, kA2 = 1300.0f;
constexpr float kE1 = 500.0f, kE2 = 2100.0f;
constexpr float kO1 = 500.0f, kO2 = 850.0f;
constexpr float kU1 = 350.0f, kU2 = 800.0f;

eng::NoteSequence Fanfare() {
  // Up the C major chord in quick steps, then a held chord with a twinkle.
  eng::NoteSequence s;
  s.tempo = 140.0f;
  s.stepsPerBeat = 4;
  s.length = 16;
  s.loop = false;
  eng::Track lead;
  lead.instrument = Blip(440.0f, 0.1f);
  lead.instrument.envelope = {0.004f, 0.5f, 0.5f, 0.25f};
  lead.legato = 0.9f;
  lead.notes = {{0, G4, 1, 0.8f}, {1, C5, 1, 0.85f}, {2, E5, 1, 0.9f}, {3, G5, 1, 0.95f},
                {4, E5, 1, 0.8f}, {5, G5, 1, 0.9f},  {6, C6, 10, 1.0f}};
  eng::Track bells;
  bells.instrument = Glass(440.0f, 0.6f);
  bells.notes = {{6, C6, 1, 0.6f}, {8, E6, 1, 0.5f}, {10, G6, 1, 0.5f}, {12, C7, 1, 0.45f}};
  eng::Track pad;
  pad.instrument.wave = eng::Wave::Saw;
  pad.instrument.frequency = 440.0f;
  pad.instrument.envelope = Swell(0.08f, 0.7f, 0.5f);
  pad.instrument.filter = {eng::FilterKind::LowPass, 2500.0f, 900.0f, 0.8f};
  pad.legato = 1.0f;
  pad.gain = 0.3f;
  pad.notes = {{6, C4, 10, 1.0f}, {6, E4, 10, 1.0f}, {6, G4, 10, 1.0f}, {6, C3, 10, 1.2f}};
  s.tracks = {lead, bells, pad};
  s.echo = {0.16f, 0.35f, 0.25f, 0.5f};
  s.peak = 0.7f;
  return s;
}

// Two steps a beat at 100 beats a minute make a step 0.3 s and the whole 2.4 s. The horn falls by
// semitones from G4 to E4, and the last note holds steps 3 to 6.
eng::NoteSequence SadTrombone() {
  // Four falling notes, the last one drooping with a wobble: a gentle "aww", not a buzzer.
  eng::NoteSequence s;
  s.tempo = 100.0f;
  s.stepsPerBeat = 2;
  s.length = 8;
  s.loop = false;
  eng::Track horn;
  horn.instrument.wave = eng::Wave::Saw;
  horn.instrument.frequency = 440.0f;
  horn.instrument.envelope = Swell(0.04f, 0.8f, 0.2f);
  horn.instrument.filter = {eng::FilterKind::LowPass, 1400.0f, 700.0f, 1.2f};
  horn.legato = 0.85f;
  horn.notes = {{0, G4, 1, 1.0f}, {1, Fs4, 1, 1.0f}, {2, F4, 1, 1.0f}};
  // A track of its own, because vibrato and sag belong to the instrument and would bend the first
  // three notes too. The copy brings those notes along, so the list must be replaced as a whole or
  // they would play twice.
  eng::Track last = horn;
  last.instrument.vibratoRate = 5.0f;
  last.instrument.vibratoDepth = 0.4f;
  last.instrument.frequencyEnd = 415.0f;  // sags a semitone as it fades
  last.notes = {{3, E4, 4, 1.0f}};
  eng::Track bass;
  bass.instrument = Blip(440.0f, 0.2f);
  bass.gain = 0.5f;
  // Silent on step 2, then back together with the last horn note, a semitone below C3.
  bass.notes = {{0, C3, 2, 1.0f}, {3, C3 - 1, 4, 1.0f}};
  s.tracks = {horn, last, bass};
  s.echo = {0.2f, 0.25f, 0.2f, 0.6f};
  s.peak = 0.6f;
  return s;
}

}  // namespace

std::vector<CatalogueClip> UISfxClips() {
  CatalogueBuilder b;
  b.Add(U::SfxSettingOn, Join(Swoosh(600.0f, 2400.0f, 0.16f, 0.45f), TwoNotes(E5, B5, 0.05f, 0.45f)));
  b.Add(U::SfxHomeButton, Click(700.0f));
  b.Add(U::SfxSettingSound, TwoNotes(E5, B5, 0.07f, 0.45f));
  b.Add(U::SfxSettingMusic, Chord({G5, C6}, 0.08f, 0.35f, 0.55f));
  b.Add(U::SfxComboButton, Click(880.0f, 1.2f));
  b.Add(U::SfxPowerupChosen,
        Join(Chord({A5, E6, A6}, 0.04f, 0.35f, 0.5f), Recipe({Hiss(6000.0f, 0.25f, 0.0f, 0.1f)}, 0.5f)));
  b.Add(U::SfxVictory, Fanfare());
  b.Add(U::SfxReplayButton, Click(620.0f, 1.25f));
  b.Add(U::SfxShareButton, Click(990.0f));
  b.Add(U::SfxNextButton, Click(760.0f, 1.5f));
  b.Add(U::SfxFailed, SadTrombone());
  b.Add(U::SfxComboPack, Chord({C6, E6, G6, C7}, 0.05f, 0.5f, 0.55f));
  b.Add(U::SfxBackButton, Click(700.0f, 0.7f));
  b.Add(U::SfxPopupClose, Swoosh(2000.0f, 500.0f, 0.14f, 0.4f));
  b.Add(U::SfxPopupYes, TwoNotes(E5, A5, 0.07f, 0.5f));
  b.Add(U::SfxPopupNo, TwoNotes(A4, E4, 0.08f, 0.5f));
  b.Add(U::SfxShopButton, Click(740.0f));
  b.Add(U::SfxLifeButton, Join(Click(520.0f), Recipe({Tap(660.0f, 0.06f, 0.09f, 0.8f)}, 0.5f)));
  b.Add(U::SfxCoinButton, Coin());
  {
    eng::SoundRecipe select = Join(Click(800.0f), Chord({C6}, 0.0f, 0.3f, 0.5f));
    select.peak = 0.6f;  // the chime's long tail would otherwise leave it the quietest button
    b.Add(U::SfxLevelSelectButton, select);
  }
  b.Add(U::SfxShopCharacterTransition, Swoosh(400.0f, 3000.0f, 0.35f, 0.5f));
  b.Add(U::SfxBuyButton, Click(820.0f));
  {
    // Four coin notes 0.06 s apart: B5 and E6, then E6 and A6 at 0.12 and 0.18 s. The glass
    // follows at 0.2 s, and the peak set below replaces the 0.45 that came from the first coin.
    eng::SoundRecipe kaChing = Join(Coin(0.0f), Coin(0.12f, E6, A6));
    kaChing.tones.push_back(Hiss(6000.0f, 0.4f, 0.1f, 0.12f));
    kaChing.tones.push_back(Glass(Hz(E7), 0.4f, 0.2f, 0.3f));
    kaChing.peak = 0.6f;
    b.Add(U::SfxBuySuccess, kaChing);
  }
  {
    Tone low;
    low.wave = eng::Wave::Square;
    low.frequency = 220.0f;
    low.gate = 0.09f;
    low.envelope = {0.004f, 0.3f, 0.7f, 0.05f};
    low.filter = {eng::FilterKind::LowPass, 1200.0f, 700.0f, 0.8f};
    // 185 / 220 is about three semitones down. The first gate closes at 0.09 s and this note
    // starts at 0.12 s, which keeps the two apart.
    Tone lower = low;
    lower.frequency = 185.0f;
    lower.start = 0.12f;
    lower.gate = 0.16f;
    // Two held square notes are dense: kept low so the refusal is not the loudest thing in the shop.
    b.Add(U::SfxBuyNotEnoughCoin, Recipe({low, lower}, 0.28f));
  }
  b.Add(U::SfxBuyNotEnoughCoinOK, Click(660.0f));
  b.Add(U::SfxQuitGamePopup, Join(Swoosh(1600.0f, 700.0f, 0.15f, 0.45f), TwoNotes(G5, D5, 0.08f, 0.45f)));
  {
    // Friendly urgency: a rising two-note call, three times, the last one with a chime.
    std::vector<Tone> call;
    for (int i = 0; i < 3; ++i) {
      call.push_back(Blip(Hz(E5), 0.07f, 0.2f * i, 0.9f));
      call.push_back(Blip(Hz(A5), 0.07f, 0.2f * i + 0.09f, 1.0f));
    }
    // 0.49 is the start of the last A5, 0.2 * 2 + 0.09, so the chime lands on it; it has to move
    // whenever the loop's timing does.
    call.push_back(Glass(Hz(A6), 0.4f, 0.49f, 0.5f));
    b.Add(U::SfxSaveMe, Recipe(call, 0.55f, kRoom));
  }
  b.Add(U::SfxScreenSwitchingIn, Swoosh(300.0f, 3000.0f, 0.3f, 0.5f));
  b.Add(U::SfxScreenSwitchingOut, Swoosh(3000.0f, 300.0f, 0.3f, 0.5f));
  b.Add(U::SfxComboFill, Recipe({Bloop(600.0f, 1200.0f, 0.08f, 0.0f, 1.0f)}, 0.4f));
  b.AddList(U::SfxRatingStars, [](int i) {
    // One key per star, so `i` must stay within 0 to 2. The key's octave follows 0.03 s later: the
    // first star is E6, then E7.
    const int keys[] = {E6, G6, C7};
    eng::SoundRecipe star = Chord({keys[i], keys[i] + 12}, 0.03f, 0.6f, 0.55f);
    star.tones.push_back(Hiss(5000.0f, 0.2f, 0.0f, 0.2f));
    return star;
  });
  b.AddList(U::SfxVoiceVictory, [](int i) {
    // The vowel values come as start and end of the first formant, then of the second: here E
    // opens into A. Any index but 0 gets the other voice.
    if (i == 0) return Voice({Syllable(300.0f, 460.0f, 0.3f, kE1, kA1, kE2, kA2)}, 0.6f);  // "yay!"
    return Voice({Syllable(330.0f, 400.0f, 0.18f, kU1, kU1, kU2, kU2),                     // "woo-
                  Syllable(420.0f, 520.0f, 0.25f, kU1, kO1, kU2, kO2, 0.22f)},             //  hoo!"
                 0.6f);
  });
  b.AddList(U::SfxVoiceFailed, [](int i) {
    if (i == 0) return Voice({Syllable(340.0f, 220.0f, 0.5f, kA1, kO1, kA2, kO2)}, 0.55f);  // "aww"
    return Voice({Syllable(320.0f, 300.0f, 0.16f, kO1, kO1, kO2, kO2),                      // "oh
                  Syllable(300.0f, 210.0f, 0.35f, kO1, kO1, 1400.0f, kO2, 0.2f)},           //  no"
                 0.55f);
  });
  b.AddList(U::SfxVoiceCharacters, [](int i) {
    switch (i) {
      case 0:
        return Voice({Syllable(250.0f, 360.0f, 0.22f, kU1, kU1, kU2, 1000.0f)}, 0.5f);  // "hm?"
      case 1:
        return Voice({Syllable(400.0f, 320.0f, 0.2f, kE1, kE1, kE2, 1900.0f)}, 0.5f);  // "hey!"
      // Any index other than 0 and 1 ends here, so a longer list would repeat this voice.
      default:
        return Voice({Syllable(300.0f, 420.0f, 0.3f, kO1, kU1, kO2, kU2)}, 0.5f);  // "ooh"
    }
  });
  b.Add(U::SfxWarning, Recipe(
                           {
                               Blip(Hz(A5), 0.09f, 0.0f, 1.0f),
                               Blip(Hz(A5), 0.09f, 0.18f, 1.0f),
                           },
                           0.5f));
  // The coin waits until the chord's last note has entered at 0.21 s, and it takes on the chord's
  // peak because the chord is Join's first argument.
  b.Add(U::SfxIAPComplete, Join(Chord({C5, E5, G5, C6}, 0.07f, 0.5f, 0.6f), Coin(0.3f, E6, A6)));
  {
    Tone rise = Bloop(400.0f, 1600.0f, 0.35f, 0.0f, 0.5f);
    rise.vibratoRate = 9.0f;
    rise.vibratoDepth = 0.4f;
    rise.envelope = Swell(0.05f, 0.7f, 0.15f);
    b.Add(U::SfxBoostReceived, Join(Recipe({rise}, 0.55f, kHall), Chord({G5, D6, G6}, 0.08f, 0.45f, 0.55f)));
  }
  b.Add(U::SfxHomeSocial, Click(600.0f));
  b.Add(U::SfxHomeFacebook, Click(700.0f, 1.1f));
  b.Add(U::SfxHomeGoogle, Click(800.0f, 1.1f));
  b.Add(U::SfxHomeLike, Chord({G5, C6}, 0.07f, 0.4f, 0.5f));
  b.Add(U::SfxPopUpShow, Swoosh(500.0f, 1800.0f, 0.14f, 0.4f));
  b.Add(U::SfxPopUpHide, Swoosh(1800.0f, 500.0f, 0.14f, 0.4f));
  return b.Take();
}
