#include "app/startup.hpp"

#include <cstdlib>
#include <future>
#include <optional>

#include "ads/advert_setup.hpp"
#include "app/assets_folder.hpp"
#include "app/sandbox_scene.hpp"
#include "app/save_problem_notice.hpp"
#include "art/art_library.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/core/executable_folder.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/core/log.hpp"
#include "engine/render/message_box.hpp"
#include "engine/render/texture_library.hpp"
#include "engine/services/ad_settings.hpp"
#include "engine/store/prefs.hpp"
#include "engine/store/text_resource.hpp"
#include "game/game_scenes.hpp"
#include "levels/ai_level_manager.hpp"
#include "levels/test_play.hpp"
#include "player/data_controller.hpp"
#include "player/global.hpp"
#include "ui/editor/editor_scenes.hpp"
#include "ui/editor/map_editor.hpp"
#include "ui/effects/fps_display.hpp"
#include "ui/flow/flow_scenes.hpp"
#include "ui/sound/clip_catalogue.hpp"
#include "ui/sound/sound_controller.hpp"

namespace {
// Draws the art into the texture library; returns the names of the pictures.
std::vector<std::string> LoadArt(eng::Engine& engine) {
  return art::AddToTextures(art::MakeArtLibrary(), engine.Service<eng::TextureLibrary>());
}

// The window's hold on the data folder, for the life of the process.
std::optional<eng::FolderLock> g_windowLock;

// False when another copy of the game holds the data folder; a folder that cannot be locked at all
// (read-only, say) is said in the log and does not stop the game.
bool LockDataFolder() {
  g_windowLock.emplace(eng::DataPath("hexpop.lock"));
  if (g_windowLock->Held()) return true;
  if (!g_windowLock->Busy()) {
    eng::Log::Warning("cannot lock the data folder (" + g_windowLock->Path() + ": " +
                      g_windowLock->Problem() + "); a second copy of the game would not be stopped");
    return true;
  }
  const int holder = g_windowLock->HolderProcess();
  std::string folder = eng::DataFolder();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  eng::ShowMessage("Hexpop", "Hexpop is already running" +
                                 (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
                                 " with the data folder " + folder +
                                 "; close it before starting another copy");
  eng::Log::Info("another copy of the game holds " + g_windowLock->Path() + "; this one leaves");
  return false;
}
}  // namespace

bool UseAssetsFolder(bool required) {
  const AssetsSearch search = FindAssetsFolder(std::getenv("HEXPOP_ASSETS"), eng::ExecutableFolder());
  if (search.folder) {
    eng::SetAssetsRoot(*search.folder);
    eng::Log::Info("assets from " + *search.folder);
    return true;
  }
  if (required) eng::ShowMessage("Hexpop", MissingAssetsMessage(search));
  return false;
}

bool StartUp(eng::Engine& engine, const AppOptions& options) {
  if (!UseAssetsFolder(true)) return false;
  if (!options.headless && !LockDataFolder()) return false;
  AddSaveProblemNotice(engine);
  DataController::StartUp();
  AILevelManager::StartUp(eng::Prefs::Instance(),
                          options.level.value_or(DataController::Instance().Player.CurrentLevel));
  SoundController::Instance().ApplyStoredSwitches();

  // The sounds render on their own thread while the art is drawn; music renders on first play.
  auto& audio = engine.Service<eng::AudioService>();
  RegisterClipCatalogue(audio.Clips());
  auto sounds = std::async(std::launch::async, [&audio] { audio.Clips().RenderStartUpClips(); });
  std::vector<std::string> pictures = LoadArt(engine);
  sounds.wait();
  if (!options.headless) audio.OpenDevice();

  // The advert stand-in as the player set it up: the data folder's file, then the command line.
  engine.Service<eng::LocalAdNetwork>().SetPolicy(options.ads.Applied(eng::ReadAdSettings()));
  SetUpAdverts(engine);
  AddFpsDisplay(engine);

  Global::turnOnAnimMonkeyPowerBall = !options.classicPowerBar;
  RegisterSandboxScene(engine, std::move(pictures));
  // A seed gives every level the simulator's game for the same seed and shots.
  GameSceneOptions scenes;
  scenes.seed = options.seed;
  scenes.tutorials = options.shots.empty();
  // An editor's test play puts the file it saved in place of the shipped level of that number.
  scenes.levelSource = LoadLevelForPlay;
  RegisterGameScenes(engine, std::move(scenes));
  RegisterEditorScenes(engine);
  RegisterFlowScenes(engine);
  if (options.editor) {
    engine.LoadScene(kMapEditorScene);
  } else if (options.patternEditor) {
    engine.LoadScene(kPatternEditorScene);
  } else if (options.sandbox) {
    engine.LoadScene(kSandboxScene);
  } else if (options.level) {
    Global::Level = *options.level;
    engine.LoadScene(kGameScene);
  } else {
    engine.LoadScene(kSplashScene);
  }
  return true;
}
