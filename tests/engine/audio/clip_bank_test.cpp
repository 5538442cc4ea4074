/*
 * Checks when the clip bank turns registered recipes into samples and how it guards its names.
 * Registering stores a recipe, and rendering follows either from RenderStartUpClips or from the
 * first Find. A refused registration must leave the earlier clip untouched.
 */
#include "engine/audio/clip_bank.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace {

eng::SoundRecipe Beep(float frequency) {
  eng::SoundRecipe r;
  eng::Tone t;
  t.frequency = frequency;
  t.gate = 0.05f;
  r.tones = {t};
  return r;
}

eng::NoteSequence Loop() {
  eng::NoteSequence s;
  eng::Track track;
  track.notes = {{0, 60, 4, 1.0f}};
  s.tracks = {track};
  return s;
}

TEST(ClipBank, RendersStartUpClipsAtOnceAndTheRestOnFirstUse) {
  eng::ClipBank bank(22050);
  ASSERT_TRUE(bank.Register("Pop", Beep(600.0f)));
  ASSERT_TRUE(bank.Register("Music", Loop(), eng::RenderWhen::OnFirstUse));
  EXPECT_FALSE(bank.IsRendered("Pop"));

  bank.RenderStartUpClips();
  EXPECT_TRUE(bank.IsRendered("Pop"));
  EXPECT_FALSE(bank.IsRendered("Music"));

  const eng::PcmClip* music = bank.Find("Music");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->sampleRate, 22050);
  // The loop's single note is 4 steps long, which comes to 2 s at the sequence's default tempo.
  EXPECT_NEAR(music->Seconds(), 2.0, 1e-3);
  EXPECT_EQ(bank.Find("Music"), music) << "rendered once, then kept";
  EXPECT_EQ(bank.Find("Nothing"), nullptr);
  // Names come back sorted, not in the order of registration.
  EXPECT_EQ(bank.Names(), (std::vector<std::string>{"Music", "Pop"}));
}

TEST(ClipBank, RefusesEmptyAndRepeatedNamesAndKeepsTheFirstRecipe) {
  eng::ClipBank bank;
  ASSERT_TRUE(bank.Register("Pop", Beep(600.0f)));
  const eng::PcmClip* first = bank.Find("Pop");
  // The samples are copied, because comparing through the pointer alone would miss a clip that was
  // rendered again in place.
  const std::vector<std::int16_t> samples = first->samples;

  eng::LogCapture log;
  EXPECT_FALSE(bank.Register("Pop", Beep(1200.0f)));
  EXPECT_FALSE(bank.Register("", Beep(600.0f)));
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "\"Pop\" is registered twice"));
  EXPECT_EQ(bank.Find("Pop"), first);
  EXPECT_EQ(first->samples, samples);
  EXPECT_FALSE(bank.Has(""));
}

}  // namespace
