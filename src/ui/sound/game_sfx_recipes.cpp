// The board's sounds: soft bubble pops, knocks and chimes, and explosions with weight but no
// harshness (everything low-passed or saturated gently, never hard-clipped).
#include "ui/sound/catalogue_recipes.hpp"
#include "ui/sound/game_sfx_controller.hpp"
#include "ui/sound/sfx_kit.hpp"

using namespace sfx;
using G = GameSfxController;

namespace {

// Layers a rumble over the whole length with a thump and a whoosh of half that length. The thump
// falls to 35% of its pitch: the single bomb (0.7 s, 110 Hz) drops to 38.5 Hz in 0.35 s. `start`
// shifts all three layers together, which lets the tri-bomb string several blasts into one recipe.
eng::SoundRecipe Explosion(float seconds, float thumpHz, float brightness, float start = 0.0f) {
  eng::SoundRecipe r = Recipe(
      {
          Rumble(seconds, brightness, 150.0f, start, 1.0f),
          Thump(thumpHz, thumpHz * 0.35f, seconds * 0.5f, start, 0.9f),
          Whoosh(1800.0f, 500.0f, seconds * 0.5f, start + 0.01f, 0.35f, 0.8f),
      },
      0.85f);
  // Drive belongs to the recipe and not to its tones, so code that copies only the tones has to
  // set it again.
  r.drive = 2.0f;
  return r;
}

// A rising bloop with a fainter, shorter one above it and a touch of noise at the onset. At 400 Hz
// the main tone climbs to 920 Hz, while the upper one enters 4 ms later and goes from 800 to 1240
// Hz.
eng::SoundRecipe Pop(float hz) {
  return Recipe(
      {
          Bloop(hz, hz * 2.3f, 0.055f, 0.0f, 1.0f),
          Bloop(hz * 2.0f, hz * 3.1f, 0.03f, 0.004f, 0.25f),
          Hiss(3500.0f, 0.012f, 0.0f, 0.25f),
      },
      0.6f, {0.045f, 0.2f, 0.12f, 0.6f});
}

// A small bubble bursting among others: a quick run of high bloops.
eng::SoundRecipe Burst(int variant) {
  // Variants 0, 1 and 2 start at 620, 710 and 800 Hz. Each bloop of the run starts 5 ms before the
  // one ahead of it has run its length (0.035 s against 0.04 s, then 0.065 s against 0.07 s), so
  // the three join into one burst.
  const float base = 620.0f + 90.0f * variant;
  return Recipe(
      {
          Bloop(base, base * 2.0f, 0.04f, 0.0f, 1.0f),
          Bloop(base * 1.25f, base * 2.4f, 0.035f, 0.035f, 0.8f),
          Bloop(base * 1.5f, base * 2.9f, 0.03f, 0.065f, 0.6f),
          Hiss(4000.0f, 0.03f, 0.0f, 0.2f),
      },
      0.7f, kRoom);
}

// The overtone at about 2.6 times the pitch hardly glides and is over in 0.02 s, so it colours
// only the knock's onset: 2132 to 2050 Hz for the 820 Hz block.
eng::SoundRecipe Woodblock(float hz) {
  return Recipe(
      {
          Tap(hz, 0.07f, 0.0f, 1.0f),
          Bloop(hz * 2.6f, hz * 2.5f, 0.02f, 0.0f, 0.35f),
          Tick(0.0f, 0.25f),
      },
      0.5f);
}

// The second bell sits at 2.76 times the first, 1711 Hz above a 620 Hz strike. That is no whole
// multiple, so the two ring as struck metal and do not blend into one musical note. It lasts half
// as long, and the thump and hiss supply the blow.
eng::SoundRecipe Metal(float hz, float seconds) {
  return Recipe(
      {
          Bell(hz, seconds, 0.0f, 1.0f, 1.41f, 2.5f),
          Bell(hz * 2.76f, seconds * 0.5f, 0.0f, 0.35f, 1.41f, 1.5f),
          Thump(220.0f, 120.0f, 0.08f, 0.0f, 0.5f),
          Hiss(5000.0f, 0.02f, 0.0f, 0.3f),
      },
      0.6f, kRoom);
}

eng::SoundRecipe Crack(int hit) {
  // The first hit cracks; the second breaks the brick apart with a crumble.
  std::vector<Tone> tones = {
      Whoosh(1300.0f, 1100.0f, 0.05f, 0.0f, 1.0f, 1.2f),
      Whoosh(2600.0f, 2200.0f, 0.04f, 0.025f, 0.7f, 1.5f),
      Thump(170.0f, 90.0f, 0.09f, 0.0f, 0.8f),
  };
  // `hit` is the list index, so 0 is the first crack. The crumble starts 0.03 s in, once the crack
  // has been heard, and its two later pieces at 0.07 and 0.12 s get lower and quieter.
  if (hit > 0) {
    tones.push_back(Rumble(0.3f, 1200.0f, 300.0f, 0.03f, 0.6f));
    tones.push_back(Whoosh(1800.0f, 900.0f, 0.04f, 0.07f, 0.6f, 1.2f));
    tones.push_back(Whoosh(1500.0f, 700.0f, 0.04f, 0.12f, 0.45f, 1.2f));
  }
  return Recipe(tones, hit > 0 ? 0.75f : 0.65f);
}

// Noise makes the break and two glass tones the ring; 1.5 times D6 is a fifth above it, close to
// the G6 beside it. A hit above 0 adds the shatter on top of the same crack.
eng::SoundRecipe IceCrack(int hit) {
  std::vector<Tone> tones = {
      Hiss(3500.0f, 0.035f, 0.0f, 1.0f),
      Glass(Hz(G6), 0.25f, 0.0f, 0.35f),
      Glass(Hz(D6) * 1.5f, 0.2f, 0.01f, 0.25f),
  };
  if (hit > 0) {
    // Shattering: tinkles falling out of the break.
    const int keys[] = {E7, B6, G6, D6 + 12, A6};
    // The tinkles start at 0.03, 0.065, 0.1, 0.135 and 0.17 s. The loop bound has to match the
    // number of keys.
    for (int i = 0; i < 5; ++i) tones.push_back(Glass(Hz(keys[i]), 0.18f, 0.03f + 0.035f * i, 0.3f));
    tones.push_back(Hiss(2500.0f, 0.2f, 0.0f, 0.6f));
  }
  return Recipe(tones, 0.8f, kRoom);
}

// Plays the keys in the order given, one every `spacing` seconds, each doubled an octave up by a
// faint bell half as long. With a decay longer than the spacing, the notes ring into each other.
// Callers may append more tones to the result; those carry their own start times, counted from the
// beginning of the clip.
eng::SoundRecipe Arpeggio(std::initializer_list<int> keys, float spacing, float decay, float peak) {
  std::vector<Tone> tones;
  float start = 0.0f;
  for (int key : keys) {
    tones.push_back(Glass(Hz(key), decay, start, 0.8f));
    tones.push_back(Bell(Hz(key) * 2.0f, decay * 0.5f, start, 0.15f));
    start += spacing;
  }
  return Recipe(tones, peak, kHall);
}

}  // namespace

// Builds one entry for each name in GameSfxController, so a name added there needs a recipe here.
// Seeds are left alone, because RegisterClipCatalogue sets them from the clip names.
std::vector<CatalogueClip> GameSfxClips() {
  CatalogueBuilder b;

  b.Add(G::SfxBallShot, Recipe(
                            {
                                Whoosh(900.0f, 3200.0f, 0.14f, 0.0f, 1.0f, 1.4f),
                                Bloop(260.0f, 520.0f, 0.06f, 0.0f, 0.5f),
                            },
                            0.5f));
  b.Add(G::SfxBallPlaced, Recipe(
                              {
                                  Tap(430.0f, 0.07f, 0.0f, 1.0f),
                                  Bloop(860.0f, 800.0f, 0.02f, 0.0f, 0.25f),
                                  Tick(0.0f, 0.2f),
                              },
                              0.45f));
  b.AddList(G::SfxBallPops, [](int i) {
    // One key per variant: the array has to be at least as long as the count of SfxBallPops, or
    // the last variants would read past its end.
    const int keys[] = {G4, A4, B4, C5, D5};
    return Pop(Hz(keys[i]));
  });
  b.Add(G::SfxTargetBall, Arpeggio({C6, G6, C7}, 0.07f, 0.5f, 0.55f));
  b.AddList(G::SfxBubbles, [](int i) { return Burst(i); });

  {
    Tone rise;
    rise.wave = eng::Wave::Saw;
    rise.frequency = 220.0f;
    rise.frequencyEnd = 880.0f;
    rise.gate = 0.22f;
    rise.envelope = {0.01f, 0.3f, 0.3f, 0.1f};
    // The filter opens from 600 to 4000 Hz while the saw climbs two octaves, so the shot brightens
    // as it rises. The bloop added below makes the same climb an octave higher.
    rise.filter = {eng::FilterKind::LowPass, 600.0f, 4000.0f, 2.0f};
    b.Add(G::SfxPowerupShot, Recipe(
                                 {
                                     rise,
                                     Bloop(440.0f, 1760.0f, 0.2f, 0.0f, 0.4f),
                                     Glass(Hz(E6), 0.3f, 0.12f, 0.35f),
                                     Glass(Hz(B6), 0.3f, 0.17f, 0.3f),
                                     Whoosh(800.0f, 4000.0f, 0.25f, 0.0f, 0.4f),
                                 },
                                 0.6f, kRoom));
  }

  {
    eng::SoundRecipe dynamite = Explosion(1.1f, 120.0f, 4000.0f);
    Tone crackle = Whoosh(1500.0f, 900.0f, 0.35f, 0.02f, 0.5f, 1.0f);
    crackle.frequency = 2500.0f;  // held noise: the spitting of a fuse-lit blast
    // Added to the finished recipe, so the crackle shares the explosion's drive and peak.
    dynamite.tones.push_back(crackle);
    b.Add(G::SfxDynamite, dynamite);
  }
  b.Add(G::SfxHammer, Recipe(
                          {
                              Thump(160.0f, 60.0f, 0.16f, 0.0f, 1.0f),
                              Whoosh(1900.0f, 1500.0f, 0.06f, 0.0f, 0.7f, 2.0f),
                              Tap(320.0f, 0.12f, 0.0f, 0.6f),
                              Bell(260.0f, 0.3f, 0.0f, 0.25f, 1.41f, 2.0f),
                          },
                          0.8f));
  b.Add(G::SfxBomb, Explosion(0.7f, 110.0f, 3000.0f));
  {
    eng::SoundRecipe tri;
    const float pitches[] = {115.0f, 100.0f, 130.0f};
    for (int i = 0; i < 3; ++i) {
      // The blasts start at 0, 0.13 and 0.26 s, each at its own thump pitch so they don't sound
      // like one clip repeated. The last one's rumble ends at about 0.81 s.
      const eng::SoundRecipe one = Explosion(0.55f, pitches[i], 3000.0f, 0.13f * i);
      tri.tones.insert(tri.tones.end(), one.tones.begin(), one.tones.end());
    }
    // Only tones were copied from the blasts, so the drive that Explosion sets has to be given
    // again.
    tri.drive = 2.0f;
    // Three overlapping saturated blasts are dense; this keeps it beside the single bomb.
    tri.peak = 0.65f;
    b.Add(G::SfxTriBomb, tri);
  }
  {
    eng::SoundRecipe rainbow = Arpeggio({C5, E5, G5, C6, E6, G6, C7, E7}, 0.045f, 0.35f, 0.55f);
    Tone shimmer = Hiss(6000.0f, 0.6f, 0.0f, 0.15f);
    // Replaces the short noise burst's own envelope, so the shimmer swells in under the run of
    // notes, whose last one starts at 0.315 s.
    shimmer.envelope = Swell(0.2f, 0.6f, 0.3f);
    shimmer.gate = 0.3f;
    rainbow.tones.push_back(shimmer);
    b.Add(G::SfxRainbow, rainbow);
  }
  b.Add(G::SfxShuriken, Recipe(
                            {
                                Whoosh(1500.0f, 5000.0f, 0.16f, 0.0f, 1.0f, 3.0f),
                                Bell(Hz(E7), 0.25f, 0.02f, 0.3f, 1.41f, 2.0f),
                            },
                            0.5f));
  b.AddList(G::SfxCompleteBallShots, [](int i) {
    // The variants start at 280, 325 and 370 Hz, and each rises to three times its start, so the
    // first one ends at 840 Hz.
    const float hz = 280.0f + 45.0f * i;
    return Recipe(
        {
            Bloop(hz, hz * 3.0f, 0.15f, 0.0f, 1.0f),
            Whoosh(1000.0f, 3000.0f, 0.15f, 0.0f, 0.3f),
        },
        0.45f);
  });
  b.AddList(G::SfxCompleteBallXs, [](int i) {
    // Each variant adds a second glass tone 7 semitones, a fifth, above its key: E6 is answered by
    // B6 0.04 s later. The array needs one key for each variant of the list.
    const int keys[] = {E6, G6, A6};
    return Recipe(
        {
            Hiss(4000.0f, 0.15f, 0.0f, 0.4f),
            Bloop(500.0f, 1300.0f, 0.05f, 0.0f, 0.6f),
            Glass(Hz(keys[i]), 0.4f, 0.01f, 0.8f),
            Glass(Hz(keys[i] + 7), 0.3f, 0.05f, 0.4f),
        },
        0.65f, kHall);
  });
  b.Add(G::SfxMetal, Metal(620.0f, 0.6f));
  b.AddList(G::SfxBrickCracks, [](int i) { return Crack(i); });
  b.AddList(G::SfxIceCracks, [](int i) { return IceCrack(i); });
  {
    Tone zap;
    zap.wave = eng::Wave::Saw;
    zap.frequency = 1200.0f;
    zap.frequencyEnd = 150.0f;
    // The glide takes longer than the 0.3 s gate, so the pitch is still falling when the tone is
    // released.
    zap.glideTime = 0.35f;
    zap.vibratoRate = 30.0f;
    zap.vibratoDepth = 3.0f;
    zap.gate = 0.3f;
    zap.envelope = {0.002f, 0.4f, 0.2f, 0.12f};
    zap.filter = {eng::FilterKind::BandPass, 2200.0f, 600.0f, 1.0f};
    Tone crackle = Hiss(2500.0f, 0.4f, 0.0f, 0.5f);
    // Held noise as in the dynamite's crackle, but with a higher rate, 7000 against 2500, for a
    // finer spitting.
    crackle.frequency = 7000.0f;
    b.Add(G::SfxLightning, Recipe({zap, crackle, Rumble(0.6f, 500.0f, 120.0f, 0.05f, 0.6f)}, 0.7f));
  }
  {
    eng::SoundRecipe bloom = Arpeggio({F5, A5, C6, F6, A6}, 0.06f, 0.45f, 0.55f);
    // The pad holds the F major chord that the arpeggio spells out an octave higher. All three
    // notes start at 0 and swell in beneath it.
    for (int key : {F4, A4, C5}) {
      Tone pad = Blip(Hz(key), 0.3f, 0.0f, 0.25f);
      pad.envelope = Swell(0.12f, 0.8f, 0.3f);
      bloom.tones.push_back(pad);
    }
    b.Add(G::SfxRainbowFlower, bloom);
  }
  {
    Tone magic = Bloop(600.0f, 1800.0f, 0.35f, 0.0f, 0.6f);
    magic.vibratoRate = 8.0f;
    magic.vibratoDepth = 0.5f;
    // The swell replaces the bloop's own envelope, keeping the wobbling tone present while the
    // glass notes enter at 0.08 and 0.16 s.
    magic.envelope = Swell(0.05f, 0.7f, 0.15f);
    b.Add(G::SfxMagicBrick, Recipe(
                                {
                                    magic,
                                    Glass(Hz(A6), 0.35f, 0.08f, 0.5f),
                                    Glass(Hz(E7), 0.3f, 0.16f, 0.4f),
                                    Hiss(5000.0f, 0.3f, 0.05f, 0.12f),
                                },
                                0.55f, kHall));
  }
  {
    // The metal knock again, lower and shorter than SfxMetal (520 Hz and 0.45 s against 620 Hz and
    // 0.6 s), followed by a falling whoosh as the piece goes.
    eng::SoundRecipe vanish = Metal(520.0f, 0.45f);
    vanish.tones.push_back(Whoosh(3000.0f, 400.0f, 0.4f, 0.05f, 0.6f));
    vanish.tones.push_back(Glass(Hz(G6), 0.4f, 0.12f, 0.5f));
    // Overrides the 0.6 that Metal sets, now that two more layers are in the recipe.
    vanish.peak = 0.65f;
    b.Add(G::SfxMetalVanish, vanish);
  }
  b.Add(G::SfxExplosion1, Explosion(0.4f, 100.0f, 2500.0f));
  b.Add(G::SfxExplosion2, Explosion(0.9f, 90.0f, 3500.0f));
  // Two blips a fourth apart. The second starts at 0.05 s, after the first one's 0.04 s, so they
  // are heard as two steps.
  b.Add(G::SfxSwitchBubble, Recipe(
                                {
                                    Blip(Hz(E5), 0.04f, 0.0f, 1.0f),
                                    Blip(Hz(A5), 0.05f, 0.05f, 0.9f),
                                    Tick(0.0f, 0.15f),
                                },
                                0.45f));
  b.Add(G::SfxPowerUpAdd, Recipe(
                              {
                                  Glass(Hz(E6), 0.3f, 0.0f, 1.0f),
                                  Glass(Hz(B6), 0.45f, 0.08f, 0.9f),
                              },
                              0.55f, kHall));
  b.Add(G::SfxPowerUpFill, Recipe(
                               {
                                   Bloop(500.0f, 900.0f, 0.12f, 0.0f, 1.0f),
                                   Blip(1000.0f, 0.08f, 0.02f, 0.2f),
                               },
                               0.4f));
  {
    eng::SoundRecipe full = Arpeggio({C5, E5, G5, C6, E6}, 0.06f, 0.5f, 0.6f);
    // The whoosh sweeps upward for 0.5 s, beneath all five notes, the last of which starts at 0.24
    // s.
    Tone swell = Whoosh(500.0f, 5000.0f, 0.5f, 0.0f, 0.3f);
    full.tones.push_back(swell);
    b.Add(G::SfxPowerUpFull, full);
  }
  b.Add(G::SfxBubbleBounce, Recipe(
                                {
                                    Bloop(900.0f, 720.0f, 0.035f, 0.0f, 1.0f),
                                    Tap(1800.0f, 0.015f, 0.0f, 0.3f),
                                },
                                0.35f));
  b.Add(G::SfxBubbleBounceWooden, Woodblock(820.0f));
  b.Add(G::SfxBubbleBounceWooden2, Woodblock(620.0f));
  return b.Take();
}
