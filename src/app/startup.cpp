#include "app/startup.hpp"

#include <future>

#include "app/sandbox_scene.hpp"
#include "app/save_problem_notice.hpp"
#include "art/art_library.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/core/log.hpp"
#include "engine/render/texture_library.hpp"
#include "game/game_scenes.hpp"
#include "player/data_controller.hpp"
#include "player/global.hpp"
#include "ui/sound/clip_catalogue.hpp"
#include "ui/sound/sound_controller.hpp"

namespace {
// Draws the art into the texture library; returns the names of the pictures.
std::vector<std::string> LoadArt(eng::Engine& engine) {
  const art::ArtLibrary library = art::MakeArtLibrary();
  auto& textures = engine.Service<eng::TextureLibrary>();
  std::vector<std::string> names;
  for (std::string_view name : library.Names()) {
    const art::Picture& picture = *library.Find(name);
    names.emplace_back(name);
    textures.Add(names.back(), picture.image);
    if (picture.slice.Any()) {
      const art::Slice& s = picture.slice;
      textures.SetBorder(names.back(), {static_cast<float>(s.left), static_cast<float>(s.bottom),
                                        static_cast<float>(s.right), static_cast<float>(s.top)});
    }
  }
  return names;
}
}  // namespace

void StartUp(eng::Engine& engine, const AppOptions& options) {
  AddSaveProblemNotice(engine);
  DataController::StartUp();
  SoundController::Instance().ApplyStoredSwitches();

  // The sounds render on their own thread while the art is drawn; music renders on first play.
  auto& audio = engine.Service<eng::AudioService>();
  RegisterClipCatalogue(audio.Clips());
  auto sounds = std::async(std::launch::async, [&audio] { audio.Clips().RenderStartUpClips(); });
  std::vector<std::string> pictures = LoadArt(engine);
  sounds.wait();
  if (!options.headless) audio.OpenDevice();

  RegisterSandboxScene(engine, std::move(pictures));
  RegisterGameScenes(engine);
  if (options.sandbox) {
    engine.LoadScene(kSandboxScene);
  } else if (options.level) {
    Global::Level = *options.level;
    engine.LoadScene(kGameScene);
  } else {
    engine.LoadScene(kMapScene);
  }
}
