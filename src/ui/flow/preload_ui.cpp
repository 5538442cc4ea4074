/*
 * Builds the loading scene and runs its start-up work as a routine. BuildPreloadScene wires the
 * bar and the list of figure names into the component; Start then launches WarmUp, which loads the
 * rigs and moves the bar. WarmUp ends in Done, directly or through the bar's callback, and Done
 * restores the sound that Awake muted and changes scene.
 */
#include "ui/flow/preload_ui.hpp"

#include "ads/ad_manager.hpp"
#include "art/figures.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/rig/rig_library.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "player/global.hpp"
#include "player/pref_keys.hpp"
#include "ui/flow/flow_scenes.hpp"
#include "ui/flow/scene_names.hpp"
#include "ui/flow/title_screen.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/widgets/ui_energy_bar.hpp"

void PreloadUI::Awake() { eng::Engine::Current().Service<eng::AudioService>().SetMasterVolume(0.0f); }

void PreloadUI::Start() {
  if (AdManager* ads = AdManager::Instance()) ads->RequestInterstitialOpenGame();
  // Taken once, so the list has to be filled before Start runs. An empty list gives 0, but
  // WarmUp's loop, the only place that divides by it, is then skipped.
  totalProgress = static_cast<float>(skeletonsToLoad.size());
  eng::StartRoutine(*this, WarmUp());
  auto& prefs = eng::Prefs::Instance();
  prefs.SetInt(PrefKey::CountOpenGames, prefs.GetInt(PrefKey::CountOpenGames, 0) + 1);
  prefs.Save();
}

eng::Routine PreloadUI::WarmUp() {
  auto& rigs = eng::Engine::Current().Service<eng::RigLibrary>();
  for (std::string_view name : skeletonsToLoad) {
    // Giving up a frame before each load lets the bar be redrawn between figures instead of
    // blocking through the whole list.
    co_await eng::NextFrame();
    rigs.Load(name);
    ++effectLoaded;
    // With 4 names the bar gets 0.25, 0.5, 0.75 and 1.
    if (loadBar) loadBar->UpdateValue(static_cast<float>(effectLoaded) / totalProgress);
  }
  if (loadBar) {
    // Done is passed as the bar's callback, so the scene changes when the bar calls it; the lambda
    // holds a raw `this`, so the component must still exist then.
    loadBar->UpdateValue(1.0f, nullptr, [this] { Done(); });
  } else {
    Done();
  }
}

void PreloadUI::Done() {
  eng::Engine::Current().Service<eng::AudioService>().SetMasterVolume(SoundController::kMixLevel);
  eng::StopAllRoutines(*this);
  eng::Engine::Current().LoadScene(Global::isActiveHomeScene ? kHomeScene : kMapScene);
}

void BuildPreloadScene(eng::Engine& engine) {
  eng::Node& canvas = BuildTitleCanvas(engine);
  BuildTitle(canvas, 120.0f);
  // The loading bar under the name: a frame, and the fill growing from the left.
  eng::Node* bar = ui::AddRect(canvas, "LoadBar", {0.5f, 0.5f}, {0.0f, -200.0f}, {460.0f, 56.0f});
  bar->SetActive(false);
  ui::AddBackdrop(*bar, "Frame", "ui/bar/frame");
  eng::Node* fillNode = ui::AddRect(*bar, "Fill", {0.5f, 0.5f}, {}, {440.0f, 38.0f});
  auto* fill = fillNode->AddComponent<eng::UiImage>();
  fill->SetTexture("ui/bar/fill");
  fill->SetType(eng::ImageType::Filled);
  fill->SetFillMethod(eng::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  auto* energy = bar->AddComponent<UIEnergyBar>();
  energy->fill = fill;
  energy->startValue = 0.0f;
  energy->animDuration = 0.1f;  // the bar fills briskly: the figures read in a few steps
  bar->SetActive(true);
  ui::AddLabel(canvas, "Loading", {0.5f, 0.5f}, {0.0f, -260.0f}, {400.0f, 50.0f}, 30.0f)
      ->SetText("Loading...");

  eng::Node* root = engine.CreateNode("PreloadUI");
  // Kept inactive until the bar and the names are set, since Start and WarmUp read both.
  root->SetActive(false);
  auto* preload = root->AddComponent<PreloadUI>();
  preload->loadBar = energy;
  // The list holds string views, not copies, so the names must outlive the component.
  for (const art::FigureInfo& figure : art::kFigures) preload->skeletonsToLoad.push_back(figure.name);
  root->SetActive(true);
}
