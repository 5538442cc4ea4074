// The save-me offer's sounds in the game scene, read from the audio service's request log.
#include <gtest/gtest.h>

#include "engine/audio/audio_service.hpp"
#include "game/save_me_ui.hpp"
#include "game_scene_fixture.hpp"
#include "ui/sound/music_catalogue.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace game_test {
namespace {

// The music the scene asked for last (the harness renders no clips, so the request log says it).
std::string LastMusic(const eng::AudioService& audio) {
  for (auto r = audio.Requests().rbegin(); r != audio.Requests().rend(); ++r)
    if (r->kind == eng::AudioRequest::Kind::Music) return r->clip;
  return {};
}

TEST_F(GameScene, TheSaveMeOfferCallsWithItsOwnMusicAndTheLevelsComesBack) {
  Play(ColourRows(2, 10));
  const eng::AudioService& audio = harness.Engine().Service<eng::AudioService>();
  EXPECT_EQ(LastMusic(audio), MusicCatalogue::Backgrounds[0]);
  Game().EndGame(GameState::Lose);
  harness.Steps(2);
  EXPECT_EQ(audio.PlayCount(UISfxController::SfxSaveMe), 1);
  EXPECT_EQ(LastMusic(audio), MusicCatalogue::SaveMe);
  Ui().SaveMePopup()->OnIgnore();
  harness.Steps(2);
  EXPECT_EQ(LastMusic(audio), MusicCatalogue::Backgrounds[0]);
}

}  // namespace
}  // namespace game_test
