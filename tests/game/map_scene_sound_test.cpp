// The level map as a player meets it: its music, the settings gear, a node's level-info popup and
// its play button, read from the audio service's request log.
#include <gtest/gtest.h>

#include "engine/audio/audio_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/input_queue.hpp"
#include "engine/store/scoped_data_folder.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "game/game_scenes.hpp"
#include "player/data_controller.hpp"
#include "ui/flow/flow_scenes.hpp"
#include "ui/flow/level_info.hpp"
#include "ui/flow/map_ui_manager.hpp"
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
  RegisterFlowScenes(engine);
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

  const auto onScreen = [](const char* path) {
    return eng::UiCanvas::LocalToScreen(*eng::Engine::Current().Find(path), {});
  };
  tap(onScreen("Map UI/ScrollRect/Map/Piece0/Node1"));  // level 1
  engine.Steps(90);  // the node opens a quarter of a second after the release, and slides in
  EXPECT_EQ(audio.PlayCount(U::SfxLevelSelectButton), 1);
  ASSERT_TRUE(MapUIManagerUnLimitLevel::Instance()->lvInfoPopup->IsActive);
  tap(eng::UiCanvas::LocalToScreen(MapUIManagerUnLimitLevel::Instance()->lvInfoPopup->btnYes->GetNode(), {}));
  EXPECT_EQ(audio.PlayCount(U::SfxScreenSwitchingIn), 1) << "the cover closes over the map";
  engine.Steps(60);
  EXPECT_EQ(engine.ActiveSceneName(), kGameScene);
  for (const eng::AudioRequest& r : audio.Requests())
    EXPECT_TRUE(r.known) << r.clip << " is in the catalogue";
}

}  // namespace
