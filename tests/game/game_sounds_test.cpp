// The game scene's sounds as a player hears them, read from the audio service's requests: a
// scripted win of the first level, and the clip each of the rules' sound cues plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "bubbles/bubble_controller.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/core/stepping.hpp"
#include "game/save_me_ui.hpp"
#include "game_scene_fixture.hpp"
#include "rules/game_event.hpp"
#include "shooting/cannon_controller.hpp"
#include "shooting/touch_pad.hpp"
#include "ui/sound/game_sfx_controller.hpp"
#include "ui/sound/game_sound_presenter.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace game_test {
namespace {

using G = GameSfxController;
using U = UISfxController;

// A clip from a list is named by the list's name and an index in brackets. Including the bracket
// in the prefix keeps apart lists whose names begin alike: a list named "A" matches "A[0]" but not
// "AB[0]".
bool IsOf(const std::string& clip, const ClipList& list) {
  return clip.rfind(std::string(list.name) + "[", 0) == 0;
}

class GameSounds : public GameScene {
 protected:
  CannonController& Cannon() { return *CannonController::Instance(); }
  // Every effect the scene asked for so far, in order.
  std::vector<std::string> Effects() const {
    std::vector<std::string> clips;
    for (const HarnessSound& s : harness.Sounds())
      if (s.request.kind == eng::AudioRequest::Kind::Effect) clips.push_back(s.request.clip);
    return clips;
  }
  // A tap counts as a shot only when the game is running and the cannon is idle with a bubble
  // loaded. Shoot waits for all of this, so that no tap is lost between turns.
  bool ReadyToShoot() {
    CannonController& cannon = Cannon();
    return harness.Rules().running && cannon.canShoot && cannon.isPrepareBallDone && !cannon.isPending &&
           !cannon.isSwitching && cannon.GetBubble(CannonController::currentBallIndex) != nullptr;
  }
  // Aims with a tap on the pad and waits until the shot's turn is over; returns what it popped.
  int Shoot(float angle) {
    // Failures here are EXPECT, because googletest's ASSERT macros return without a value and
    // cannot be used in a function that returns one.
    EXPECT_TRUE(harness.RunUntil([this] { return ReadyToShoot(); }, eng::StepsFor(10.0)));
    // The counter is read before the tap, so a turn that ends quickly is still noticed as an
    // increase.
    const long long turns = Cannon().checkedTurns;
    harness.Tap(TouchPad::ScreenPointForAngle(angle));
    EXPECT_TRUE(harness.RunUntil([&] { return Cannon().checkedTurns > turns; }, eng::StepsFor(10.0)));
    // lastShot is read only after the turn has been checked, so it describes this shot and not the
    // one before.
    return harness.BoardController()->lastShot.popped;
  }
};

TEST_F(GameSounds, AWonFirstLevelPlaysShotsPopsTheSumUpAndThenTheVictory) {
  // This opens the level's own file instead of a made one. The angles below fit only this layout
  // with seed 1, and a change to the level or to the way colours are drawn calls for new angles.
  harness.OpenLevel({1, 1});
  ASSERT_TRUE(harness.WaitForStage());
  // Found with the simulator: these eight shots clear the first level with seed 1.
  const float angles[] = {-2.5f, -15.0f, -35.0f, 7.5f, 12.5f, -12.5f, -75.0f, 7.5f};
  std::vector<std::size_t> shotAt;  // where each shot's sounds begin
  std::vector<int> popped;
  for (float angle : angles) {
    // The number of effects so far is the index of this shot's first sound. It stays valid in the
    // list read at the end because effects are only added behind it.
    shotAt.push_back(Effects().size());
    popped.push_back(Shoot(angle));
  }
  ASSERT_EQ(harness.Rules().state, GameState::Win);
  // Marks where play stops and the sum-up begins, and also closes the range of the last shot,
  // which has no next shot to end it.
  const std::size_t playEnd = Effects().size();
  ASSERT_TRUE(harness.RunUntil([&] { return Ui().endState == GameState::Win; }, eng::StepsFor(30.0)));
  // The extra half second lets the voice that follows the jingle be requested before the list is
  // read.
  harness.RunFor(0.5);
  const std::vector<std::string> clips = Effects();

  for (std::size_t i = 0; i < shotAt.size(); ++i) {
    const auto from = clips.begin() + static_cast<long>(shotAt[i]);
    const auto to = i + 1 < shotAt.size() ? clips.begin() + static_cast<long>(shotAt[i + 1])
                                          : clips.begin() + static_cast<long>(playEnd);
    EXPECT_EQ(std::count(from, to, std::string(G::SfxBallShot)), 1) << "shot " << i;
    EXPECT_EQ(std::count(from, to, std::string(G::SfxBallPlaced)), 1) << "shot " << i << " comes to rest";
    const auto pops = std::count_if(from, to, [](const std::string& c) { return IsOf(c, G::SfxBallPops); });
    // The expected pops follow what the board reported for the shot. A cluster may make one sound
    // or several, so only the lower bound is fixed, while a shot that popped nothing has to be
    // silent.
    if (popped[i] > 0) {
      EXPECT_GE(pops, 1) << "shot " << i << " popped a cluster";
    } else {
      EXPECT_EQ(pops, 0) << "shot " << i << " popped nothing";
    }
  }

  // After the last shot's turn: a flight and a burst per remaining shot (and a few more for the
  // show), then the victory screen's jingle and a voice.
  const int shotsLeft = harness.Rules().totalShots - static_cast<int>(std::size(angles));
  ASSERT_GT(shotsLeft, 0);
  const auto after = clips.begin() + static_cast<long>(playEnd);
  const auto count = [&](const ClipList& list) {
    return std::count_if(after, clips.end(), [&](const std::string& c) { return IsOf(c, list); });
  };
  EXPECT_GE(count(G::SfxCompleteBallShots), shotsLeft);
  EXPECT_EQ(count(G::SfxCompleteBallXs), count(G::SfxCompleteBallShots)) << "every flight ends in a burst";
  const auto victory = std::find(after, clips.end(), std::string(U::SfxVictory));
  ASSERT_NE(victory, clips.end()) << "the victory sound";
  // The search runs backwards to find the last sound of the sum-up, whichever of the two kinds it
  // is.
  const auto lastSumUp = std::find_if(clips.rbegin(), clips.rend(), [](const std::string& c) {
    return IsOf(c, G::SfxCompleteBallShots) || IsOf(c, G::SfxCompleteBallXs);
  });
  // base() of a reverse iterator points one place past the element found. If the last sum-up clip
  // is at index 20, base() gives 21, and the victory has to be at 22 or later.
  EXPECT_LT(lastSumUp.base() - clips.begin(), victory - clips.begin())
      << "the sum-up ends before the victory";
  // The victory iterator is the first match after play, so counting from there to the end shows
  // that the jingle is not repeated.
  EXPECT_EQ(std::count(victory, clips.end(), std::string(U::SfxVictory)), 1) << "once";
  EXPECT_TRUE(
      std::any_of(after, clips.end(), [](const std::string& c) { return IsOf(c, U::SfxVoiceVictory); }));
  // The pops draw different variants.
  std::set<std::string> variants;
  for (const std::string& c : clips)
    if (IsOf(c, G::SfxBallPops)) variants.insert(c);
  // The set keeps each name once, so more than one entry means that the pops did not all use the
  // same clip.
  EXPECT_GT(variants.size(), 1u);
}

TEST_F(GameSounds, ALostLevelPlaysTheSaveMeCallThenTheDefeatJingleAndAVoice) {
  Play(ColourRows(2, 10));
  Game().EndGame(GameState::Lose);
  // Two steps pass with the offer open before it is declined, so its call can be requested ahead
  // of the defeat.
  harness.Steps(2);
  Ui().SaveMePopup()->OnIgnore();
  ASSERT_TRUE(harness.RunUntil([&] { return Ui().endState == GameState::Lose; }, eng::StepsFor(5.0)));
  harness.RunFor(0.5);
  const std::vector<std::string> clips = Effects();
  const auto call = std::find(clips.begin(), clips.end(), std::string(U::SfxSaveMe));
  const auto jingle = std::find(clips.begin(), clips.end(), std::string(U::SfxFailed));
  // Both sounds have to be found before their positions are compared, since a missing one would
  // give the end iterator.
  ASSERT_NE(call, clips.end());
  ASSERT_NE(jingle, clips.end());
  EXPECT_LT(call, jingle);
  EXPECT_EQ(std::count(clips.begin(), clips.end(), std::string(U::SfxFailed)), 1);
  // The search starts at the save-me call, so a voice requested earlier would not count.
  EXPECT_TRUE(
      std::any_of(call, clips.end(), [](const std::string& c) { return IsOf(c, U::SfxVoiceFailed); }));
  EXPECT_EQ(std::count(clips.begin(), clips.end(), std::string(U::SfxVictory)), 0);
}

// Runs the presenter on a bare engine with a hand-fed stream, so each request can be traced to one
// published event. Of the six events, four make a sound: Landed and Combo have clips of their own
// beside the two Sound cues, while Scored and Won add nothing.
TEST(GameSoundPresenter, PlaysTheStreamsSoundsInOrderAndNothingForWhatOthersShow) {
  ScopedDataFolder folder;
  eng::Engine engine;
  auto& audio = engine.Service<eng::AudioService>();
  EventStream stream;
  auto* presenter = engine.CreateNode("GameSounds")->AddComponent<GameSoundPresenter>();
  presenter->Listen(stream);
  stream.Publish(events::Sound{SoundCue::BallShot});
  stream.Publish(events::Landed{});
  stream.Publish(events::Combo{2, {}});
  stream.Publish(events::Scored{});
  stream.Publish(events::Won{5000, 3});  // the victory screen plays its own jingle as it opens
  stream.Publish(events::Sound{SoundCue::TargetBall});
  // The requests are read after Dispatch, which hands the published events to the presenter in
  // their order.
  stream.Dispatch();
  std::vector<std::string> played;
  for (const eng::AudioRequest& r : audio.Requests()) played.push_back(r.clip);
  EXPECT_EQ(played, (std::vector<std::string>{std::string(G::SfxBallShot), std::string(G::SfxBallPlaced),
                                              std::string(U::SfxComboFill), std::string(G::SfxTargetBall)}));

  // Gone with its node: the stream plays nothing more.
  presenter->GetNode().Destroy();
  // The step lets the node's removal finish before the next event is published.
  engine.Step();
  stream.Publish(events::Sound{SoundCue::BallShot});
  stream.Dispatch();
  // The count must still be four. A presenter still listening would have added a fifth request.
  EXPECT_EQ(audio.Requests().size(), played.size());
}

TEST(GameSoundPresenter, EveryCueHasAClipOfTheCatalogue) {
  // A fixed seed makes the variants drawn below the same in every run.
  eng::Random random(3);
  const std::pair<SoundCue, std::string_view> singles[] = {
      {SoundCue::BallShot, G::SfxBallShot},         {SoundCue::PowerupShot, G::SfxPowerupShot},
      {SoundCue::BubbleBounce, G::SfxBubbleBounce}, {SoundCue::TargetBall, G::SfxTargetBall},
      {SoundCue::SwitchBubble, G::SfxSwitchBubble}, {SoundCue::PowerUpFill, G::SfxPowerUpFill},
      {SoundCue::PowerUpFull, G::SfxPowerUpFull}};
  // These cues have one clip each, so the random source must make no difference to the result.
  for (const auto& [cue, clip] : singles)
    EXPECT_EQ(GameSoundPresenter::ClipFor(cue, random), clip) << SoundCueName(cue);
  const std::pair<SoundCue, ClipList> lists[] = {{SoundCue::BallPop, G::SfxBallPops},
                                                 {SoundCue::CompleteBallShot, G::SfxCompleteBallShots},
                                                 {SoundCue::CompleteBallX, G::SfxCompleteBallXs}};
  for (const auto& [cue, list] : lists) {
    std::set<std::string> drawn;
    // A hundred draws give each variant ample chance to come up, and the set drops the repeats.
    for (int i = 0; i < 100; ++i) drawn.insert(GameSoundPresenter::ClipFor(cue, random));
    // The size shows that as many names were drawn as the list holds, and the prefix check after
    // it shows that they belong to that list. Neither check would be enough alone.
    EXPECT_EQ(drawn.size(), static_cast<std::size_t>(list.count)) << SoundCueName(cue) << ": every variant";
    for (const std::string& c : drawn) EXPECT_TRUE(IsOf(c, list)) << c;
  }
}

}  // namespace
}  // namespace game_test
