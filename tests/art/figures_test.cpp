// The shipped figures: they read, every picture they name is drawn, and they have every animation
// the game plays on them.
#include "art/figures.hpp"

#include <gtest/gtest.h>

#include <string>

#include "art/art_library.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/rig/rig_anim_state.hpp"
#include "engine/rig/rig_library.hpp"
#include "engine/rig/rig_pose.hpp"

namespace art {
namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own engine and rig
// library and no figure loaded by an earlier test.
class FiguresTest : public ::testing::Test {
 protected:
  // The capture is opened before the load, so a complaint made while reading fails the test even
  // if data comes back. The first line is read only when the expectation fails, which means there
  // is one. The result may still be null, so callers assert on it.
  std::shared_ptr<const eng::RigData> Load(const FigureInfo& figure) {
    eng::LogCapture log;
    auto data = engine.Service<eng::RigLibrary>().Load(figure.name);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    return data;
  }
  // The picture slot `slot` shows once `animation` has played `seconds`.
  static std::string Shown(const eng::RigData& data, const std::string& animation, const char* slot,
                           float seconds = 0.05f) {
    // Plays the animation on a state of its own, outside any scene: set it on track 0, advance the
    // time, then apply it to a fresh pose. The order matters, since the pose shows only what the
    // state held when it was applied.
    eng::RigAnimState state(data, data.name);
    eng::RigPlay cut;
    // No blend, so the slot shows this animation's picture from the start.
    cut.mix = 0.0f;
    EXPECT_TRUE(state.SetAnimation(0, animation, true, cut));
    state.Update(seconds);
    eng::RigPose pose(data);
    state.Apply(pose);
    // The slot must exist in the figure, because its index is used directly below.
    const int index = data.FindSlot(slot);
    // A negative attachment means the slot shows nothing, which is returned as an empty string;
    // the empty hands test relies on that.
    const int attachment = pose.Slots()[static_cast<std::size_t>(index)].attachment;
    return attachment < 0 ? std::string{}
                          : data.slots[static_cast<std::size_t>(index)]
                                .attachments[static_cast<std::size_t>(attachment)]
                                .picture;
  }

  eng::Engine engine;
};

TEST_F(FiguresTest, EveryFigureReadsAndNamesOnlyPicturesTheArtDraws) {
  static const ArtLibrary library = MakeArtLibrary();
  for (const FigureInfo& figure : kFigures) {
    const auto data = Load(figure);
    ASSERT_NE(data, nullptr) << figure.name;
    EXPECT_NE(library.Find(figure.still), nullptr) << figure.still;
    for (const eng::RigSlotData& slot : data->slots)
      for (const eng::RigAttachmentData& attachment : slot.attachments)
        EXPECT_NE(library.Find(attachment.picture), nullptr)
            << figure.name << " " << slot.name << " " << attachment.picture;
  }
}

TEST_F(FiguresTest, TheHamsterCarriesEveryBallTheCannonHandsIt) {
  const auto hamster = Load(kHamster);
  ASSERT_NE(hamster, nullptr);
  struct Case {
    const char* carry;
    const char* picture;
  };
  // The carry name completes "carryball_" and need not match the picture's name: "mine" shows
  // "ball/Dynamite" and "multi_bomb" shows "ball/Bomb3".
  const Case cases[] = {
      {"red", "bubble/Red"},        {"blue", "bubble/Blue"},      {"yellow", "bubble/Yellow"},
      {"green", "bubble/Green"},    {"cyan", "bubble/Cyan"},      {"orange", "bubble/Orange"},
      {"purple", "bubble/Purple"},  {"mine", "ball/Dynamite"},    {"hammer", "ball/Hammer"},
      {"bomb", "ball/Bomb"},        {"multi_bomb", "ball/Bomb3"}, {"rainbow", "ball/Rainbow"},
      {"shuriken", "ball/Shuriken"}};
  for (const Case& c : cases)
    EXPECT_EQ(Shown(*hamster, std::string("carryball_") + c.carry, "ball"), c.picture);
  // The hand the cannon aims the carry ball at.
  EXPECT_GE(hamster->FindBone("ball"), 0);
}

TEST_F(FiguresTest, TheHamsterHasEmptyHandsWhenNotCarrying) {
  const auto hamster = Load(kHamster);
  ASSERT_NE(hamster, nullptr);
  for (const char* animation : {"idle", "placeball", "win", "win2", "win3", "lose"}) {
    // Checked first, so that an empty slot cannot come from an animation that does not exist.
    ASSERT_NE(hamster->FindAnimation(animation), nullptr) << animation;
    EXPECT_EQ(Shown(*hamster, animation, "ball"), "") << animation;
  }
  // The face changes by swapping the picture in the eye slot, so the same helper can read the
  // mood.
  EXPECT_EQ(Shown(*hamster, "lose", "eyeL"), "rig/eye/sad");
  EXPECT_EQ(Shown(*hamster, "win", "eyeL"), "rig/eye/happy");
}

// Looks the animations up by name without playing them, so a missing one is reported here but its
// motion is not judged.
TEST_F(FiguresTest, TheMonkeyHasItsEntranceIdleAndReactions) {
  const auto monkey = Load(kMonkey);
  ASSERT_NE(monkey, nullptr);
  for (const char* animation : {"ready", "idle", "happy", "excited", "throw"})
    EXPECT_NE(monkey->FindAnimation(animation), nullptr) << animation;
}

}  // namespace
}  // namespace art
