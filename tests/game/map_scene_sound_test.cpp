// The level map as a player meets it: its music, the settings gear and the play button's sound,
// read from the audio service's request log.
#include <gtest/gtest.h>

#include "engine/audio/audio_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/input_queue.hpp"
#include "engine/store/scoped_data_folder.hpp"
#include "engine/ui/input_system.hpp"
#include "game/game_scenes.hpp"
#include "player/data_controller.hpp"
#include "ui/sound/clip_catalogue.hpp"
#include "ui/sound/music_catalogue.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace {

using U = UISfxController;

TEST(MapScene, PlaysItsMusicAndTheSoundsOfItsButtons) {
  ScopedDataFolder folder;
  DataController::StartUp();
  SoundController::Instance().ToggleSound(true, false);
  eng::Engine engine;
  auto& audio = engine.Service<eng::AudioService>();
  RegisterClipCatalogue(audio.Clips());
  engine.Service<eng::InputSystem>();
  RegisterGameScenes(engine);
  engine.LoadScene(kMapScene);
  engine.Steps(2);
  EXPECT_EQ(audio.CurrentMusic(), MusicCatalogue::Map);

  auto& input = engine.Service<eng::InputQueue>();
  const auto tap = [&](eng::Vec2 at) {
    input.ScheduleTap(engine.Time().frameCount + 1, at);
    engine.Steps(3);
  };
  tap({90.0f, 90.0f});  // the settings gear in the bottom-left corner
  EXPECT_EQ(audio.PlayCount(U::SfxSettingOn), 1);

  tap({360.0f, 640.0f});  // "Play level 1"
  EXPECT_EQ(audio.PlayCount(U::SfxLevelSelectButton), 1);
  EXPECT_EQ(engine.ActiveSceneName(), kGameScene);
  for (const eng::AudioRequest& r : audio.Requests())
    EXPECT_TRUE(r.known) << r.clip << " is in the catalogue";
}

}  // namespace
