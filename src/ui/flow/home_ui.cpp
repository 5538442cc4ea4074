/*
 * Builds the home screen and runs its entrance, its play button and its quit question.
 * BuildHomeScene fills the component's pointers while the canvas is inactive, so Awake finds them
 * set and can shift the parts out of view. Start then tweens them back by the same distances, each
 * stage launched by the end of the one before. Two flags guard against repeats: isTapped stays set
 * after the first tap, while isShowingExitAds is released when the quit popup hides.
 */
#include "ui/flow/home_ui.hpp"

#include "ads/ad_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/services/analytics.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/label.hpp"
#include "ui/flow/flow_scenes.hpp"
#include "ui/flow/scene_names.hpp"
#include "ui/flow/title_screen.hpp"
#include "ui/flow/ui_controller.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/popups/quit_app_popup.hpp"
#include "ui/popups/simple_popup.hpp"
#include "ui/sound/music_catalogue.hpp"
#include "ui/sound/setting_field.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/widgets/ball_scroll_ui.hpp"

namespace {
void Lift(eng::Node& node, float by) { node.SetLocalPosition(node.LocalPosition() + eng::Vec2{0.0f, by}); }
}  // namespace

// The built positions are the resting places, and Start undoes exactly these shifts, so both must
// use the same constants. A play button built at y = -120 waits at -1120 and comes back to -120.
void HomeUI::Awake() {
  if (forceBG) Lift(*forceBG, kBackdropRise);
  if (playBtn) Lift(*playBtn, -kPlayRise);
  for (eng::Node* button : buttons) Lift(*button, -kButtonRise);
}

void HomeUI::Start() {
  eng::Engine::Current().Service<eng::Analytics>().SetCurrentScreen("Home Screen", "HomeUI");
  SoundController::Instance().PlayMusic(MusicCatalogue::Home);
  if (AdManager* ads = AdManager::Instance()) {
    ads->HideBanner();
    ads->ShowInterstitialQuitGame({});
    ads->ShowInterstitialOpenGame();
  }
  // The whole entrance hangs on the backdrop's move, so the play button and the corner buttons
  // need forceBG to be set to come back into view.
  if (!forceBG) return;
  eng::LocalMoveYTo(*forceBG, forceBG->LocalPosition().y - kBackdropRise, 0.5f).OnComplete([this] {
    if (!playBtn) return;
    eng::LocalMoveYTo(*playBtn, playBtn->LocalPosition().y + kPlayRise, 0.28f)
        .SetEase(eng::Ease::Linear)
        .OnComplete([this] {
          eng::ScaleTo(*playBtn, 1.2f, 1.0f).SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Yoyo);
          // Button i sets off 0.25 s times i after the play button has landed: at 0, 0.25, 0.5 and
          // so on.
          for (std::size_t i = 0; i < buttons.size(); ++i) {
            eng::LocalMoveYTo(*buttons[i], buttons[i]->LocalPosition().y + kButtonRise, 0.6f)
                .SetDelay(0.25f * static_cast<float>(i));
          }
        });
  });
}

void HomeUI::OnTapToStart() {
  if (isTapped) return;
  isTapped = true;
  if (AdManager* ads = AdManager::Instance()) ads->HideBanner();
  UIController::Instance().SwitchScene(kMapScene);
}

bool HomeUI::CanShowExit() const {
  // An open popup (the question itself while it slides away) takes the back key for itself.
  if (isShowingExitAds || SimplePopup::OpenCount() > 0) return false;
  return !(settingField && settingField->IsOpen());
}

void HomeUI::Update(float /*deltaTime*/) {
  auto* input = eng::Engine::Current().FindService<eng::InputSystem>();
  if (!input || !input->BackPressed() || !CanShowExit() || !confirmPopup) return;
  // Raised before the popup is shown and lowered only by its hidden callback, so a back press in
  // between cannot ask the question twice.
  isShowingExitAds = true;
  confirmPopup->GetNode().SetActive(true);
  confirmPopup->SetOnHidden([this] { isShowingExitAds = false; });
  confirmPopup->ShowUp({}, true, false, false);
  eng::Engine::Current().Service<eng::Analytics>().SetCurrentScreen("Exit Game Popup", "ExitGamePopup");
}

void BuildHomeScene(eng::Engine& engine) {
  eng::Node& canvas = BuildTitleCanvas(engine);
  canvas.SetActive(false);  // the screen moves its parts out of view when it wakes
  auto* home = canvas.AddComponent<HomeUI>();
  home->forceBG = &BuildTitle(canvas, 260.0f);
  home->playBtn =
      &ui::AddButton(canvas, "Play", "Play", {0.0f, -120.0f}, {320.0f, 120.0f}, ui::kGreenButton, [home] {
         home->OnTapToStart();
       })->GetNode();
  // A row of the game's bubbles rolls along under the play button; a tug sends it racing.
  BuildBallStrip(canvas, -390.0f,
                 {"bubble/Red", "bubble/Yellow", "bubble/Blue", "bubble/Green", "bubble/Orange",
                  "bubble/Purple", "bubble/Cyan"});
  home->settingField = &BuildSettingField(canvas, {0.0f, 0.0f}, {90.0f, 90.0f}, false);
  // The field's parent goes into the list, so Awake and Start move that node with everything under
  // it.
  home->buttons.push_back(home->settingField->GetNode().Parent());

  ui::PopupLook look;
  look.size = {560.0f, 380.0f};
  look.title = "Quit";
  auto* quit = ui::BuildPopup<QuitAppPopup>(canvas, "QuitPopup", look);
  quit->IsClosedOnEsc = true;
  if (quit->txtContent) quit->txtContent->SetText("Leave the game?");
  quit->GetNode().SetActive(true);
  home->confirmPopup = quit;
  // Must stay last: waking the canvas runs HomeUI::Awake, which needs forceBG, playBtn and buttons
  // filled in.
  canvas.SetActive(true);
}
