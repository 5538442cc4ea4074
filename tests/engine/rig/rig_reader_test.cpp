/*
 * Feeds JSON text to ReadRig and checks either the data it yields or the error it names. The
 * shared test figure serves twice: read whole, it must give the expected bones, slots and
 * animations, and with one piece swapped by Broken it must be refused with a message that points
 * to the changed place. Two further tests build their own text to go over the limits on keys and
 * on size. No files are involved, so these tests cover the reader apart from the library.
 */
#include "engine/rig/rig_reader.hpp"

#include <gtest/gtest.h>

#include <string>

#include "rig_test_figure.hpp"

namespace eng {
namespace {

TEST(RigReaderTest, ReadsBonesSlotsAttachmentsAndAnimations) {
  const RigData data = test::TestFigure();
  ASSERT_EQ(data.bones.size(), 3u);
  // Parents are stored as indexes into the bone list: the hand's 1 is the arm. The hand's y isn't
  // given in the text and reads as 0.
  EXPECT_EQ(data.bones[2].parent, 1);
  EXPECT_EQ(data.bones[2].position, (Vec2{20, 0}));
  ASSERT_EQ(data.slots.size(), 3u);
  EXPECT_EQ(data.slots[1].attachments[0].picture, "green");
  EXPECT_EQ(data.slots[1].attachments[0].size, (Vec2{20, 6}));
  // The ball names no attachment to start with, which is stored as -1.
  EXPECT_EQ(data.slots[2].attachment, -1);
  EXPECT_FLOAT_EQ(data.defaultMix, 0.2f);
  const RigAnimation* swap = data.FindAnimation("swap");
  ASSERT_NE(swap, nullptr);
  // The given duration of 1 holds, although the last key, an event, is at 0.75.
  EXPECT_FLOAT_EQ(swap->duration, 1.0f);
  const RigAnimation* carry = data.FindAnimation("carry_blue");
  ASSERT_NE(carry, nullptr);
  EXPECT_EQ(carry->curves.size(), 2u);  // the arm from "low", the ball's colour from "carry"
  // The blue key replaces the inherited red one instead of joining it, so one attachment timeline
  // is left.
  EXPECT_EQ(carry->attachments.size(), 1u);
  // Its own key is at 0; the half second comes from the inherited keys.
  EXPECT_FLOAT_EQ(carry->duration, 0.5f);
}

// A valid figure with `replace` swapped in for `find`, to break it in one place.
std::string Broken(const std::string& find, const std::string& replace) {
  std::string text = test::kTestFigure;
  // Only the first match is replaced. The search texts contain the figure's exact spacing, and one
  // spans a line break, so reformatting the figure makes them miss.
  const std::size_t at = text.find(find);
  // A miss must fail here, since the unchanged figure is valid and would confuse the caller's
  // check. ASSERT_NE can't be used in a function that returns a value.
  EXPECT_NE(at, std::string::npos) << find;
  if (at != std::string::npos) text.replace(at, find.size(), replace);
  return text;
}

TEST(RigReaderTest, RefusesBrokenFiguresNamingThePlace) {
  struct Case {
    std::string json;
    std::string error;
  };
  // The numbers sit just past a rule. The slot "back" is first of three, so offset 2 makes it last
  // and 3 leaves the list. Forty balanced brackets exceed the depth of 32. Making "carry" like
  // "carry_blue", which is itself like "carry", closes a loop. Moving "stomp" to 0.1 puts it
  // before "clap" at 0.25.
  const Case cases[] = {
      {"", "not valid JSON"},
      {"{\"version\": 1, \"bones\": [", "not valid JSON"},
      {"[1, 2]", "the document is not an object"},
      {std::string(40, '[') + std::string(40, ']'), "nested deeper than 32"},
      {Broken("\"version\": 1", "\"version\": 2"), "version: must be 1"},
      {Broken("\"mix\": 0.2", "\"mix\": -1"), "figure.mix: out of range 0 .. 10"},
      {Broken("\"mix\": 0.2", "\"mix\": 1e999"), "not valid JSON"},  // no infinity gets through
      {Broken("\"mix\": 0.2", "\"mix\": \"fast\""), "figure.mix: not a number"},
      {R"({"version": 1, "bones": []})", "bones: a figure needs at least one bone"},
      {Broken("\"parent\": \"arm\"", "\"parent\": \"foot\""),
       "bones[2].parent: \"foot\" is not an earlier bone"},
      {Broken("{\"name\": \"hand\"", "{\"name\": \"arm\""), "bones[2].name: \"arm\" is used twice"},
      {Broken("{\"name\": \"root\"}", "{\"name\": \"\"}"),
       "bones[0].name: a name must have 1 to 64 characters"},
      {Broken("\"bone\": \"hand\"", "\"bone\": \"leg\""), "slots[2].bone: no bone \"leg\""},
      {Broken("\"attachment\": \"plate\"", "\"attachment\": \"cup\""),
       "slots[0].attachment: the slot has no attachment \"cup\""},
      {Broken("\"width\": 40", "\"width\": 4e5"), "slots[0].attachments.plate.width: out of range"},
      {Broken("{\"picture\": \"green\", ", "{"), "slots[1].attachments.arm.picture: missing"},
      {Broken("\"bones\": {\"arm\": {\"rotate\": [{\"time\": 0, \"angle\": 10}",
              "\"bones\": {\"leg\": {\"rotate\": [{\"time\": 0, \"angle\": 10}"),
       "animations.low.bones.leg: no such bone"},
      {Broken("{\"time\": 1, \"angle\": 100}]}}},\n    \"eased\"",
              "{\"time\": -1, \"angle\": 100}]}}},\n    \"eased\""),
       "animations.ramp.bones.arm.rotate[1].time: out of range"},
      {Broken("[{\"time\": 0, \"angle\": 50}, {\"time\": 0.5, \"angle\": 50}]",
              "[{\"time\": 0.5, \"angle\": 50}, {\"time\": 0.25, \"angle\": 50}]"),
       "animations.high.bones.arm.rotate[1].time: keys must be in time order"},
      {Broken("\"curve\": \"stepped\"", "\"curve\": \"wobbly\""),
       "animations.stepped.bones.arm.rotate[0].curve"},
      {Broken("\"color\": \"ffffff00\"", "\"color\": \"white\""),
       "animations.carry.slots.ball.color[1].color"},
      {Broken("{\"time\": 0, \"name\": \"blue\"}", "{\"time\": 0, \"name\": \"green\"}"),
       "animations.carry_blue.slots.ball.attachment[0].name: the slot has no attachment \"green\""},
      {Broken("\"like\": \"low\"", "\"like\": \"carry_blue\""), "\"like\" comes back to itself"},
      {Broken("\"like\": \"low\"", "\"like\": \"jump\""), "animations.carry.like: no animation \"jump\""},
      {Broken("\"offset\": 2", "\"offset\": 3"), "moves outside the order"},
      {Broken("\"offset\": 2", "\"offset\": 1.5"), "not a whole number"},
      {Broken("{\"time\": 0.75, \"name\": \"stomp\"}", "{\"time\": 0.1, \"name\": \"stomp\"}"),
       "animations.swap.events[1].time: keys must be in time order"},
  };
  for (const Case& c : cases) {
    const RigReadResult read = ReadRig(c.json, "test");
    EXPECT_FALSE(read.data) << c.error;
    // The expected text may be any part of the message, so a case can give just the piece that
    // identifies its rule.
    EXPECT_NE(read.error.find(c.error), std::string::npos)
        << "wanted \"" << c.error << "\", got \"" << read.error << "\"";
  }
}

TEST(RigReaderTest, RefusesTooManyKeys) {
  std::string keys;
  // The comma goes before each key but the first, which keeps the JSON valid. 1100 keys come to
  // about 13,000 characters, far below the size cap, so the count is what gets refused.
  for (int i = 0; i < 1100; ++i) keys += (i ? "," : "") + std::string("{\"time\": 0}");
  const std::string json =
      R"({"version": 1, "bones": [{"name": "b"}], "animations": {"a": {"bones": {"b": {"rotate": [)" + keys +
      "]}}}}}";
  const RigReadResult read = ReadRig(json, "test");
  EXPECT_FALSE(read.data);
  EXPECT_NE(read.error.find("animations.a.bones.b.rotate: more than 1024 entries"), std::string::npos)
      << read.error;
}

TEST(RigReaderTest, RefusesATextOverTheSizeCap) {
  // The padding alone fills the cap, and the JSON around it takes the text over. The text is well
  // formed, so its size is the reason expected for the refusal.
  const std::string json =
      R"({"version": 1, "bones": [{"name": "b"}], "pad": ")" + std::string(kMaxRigFileBytes, ' ') + "\"}";
  const RigReadResult read = ReadRig(json, "test");
  EXPECT_FALSE(read.data);
  EXPECT_EQ(read.error, "the file is larger than 1 MiB");
}

}  // namespace
}  // namespace eng
