/*
 * Builds and runs the offer of more shots for an advert, shown while a clock counts down. Build
 * lays out the nodes once; SetUpSaveMe then readies them for each offer, storing the two handlers
 * and starting the count. Three paths lead to an end: the decline button, the clock running out
 * and the advert's result. They all pass through Hide, which starts the fades, and Gone, which
 * switches the nodes off. The stored handlers are emptied before either is called, so one offer
 * gives one answer.
 */
#include "game/save_me_ui.hpp"

#include <cmath>

#include "ads/ad_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/sound/music_catalogue.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/ui_sfx_controller.hpp"
#include "ui/widgets/digital_clock.hpp"

namespace {
using ui::AddLabel;
using ui::AddRect;

// Shared by Build and SetUpSaveMe, since Hide fades the cover's alpha to 0 and the next offer has
// to put the 190 back.
constexpr eng::Color kCoverColour = eng::Color::RGBA8(8, 6, 30, 190);
}  // namespace

SaveMeUI* SaveMeUI::Build(eng::Node& root) {
  eng::Node* saveMe = root.CreateChild("SaveMe");
  saveMe->AddComponent<eng::RectTransform>()->Stretch();
  saveMe->SetActive(false);
  auto* offer = saveMe->AddComponent<SaveMeUI>();
  offer->cover = ui::AddBackdrop(*saveMe, "Cover", "ui/cover");
  offer->cover->SetColor(kCoverColour);
  eng::Node* panel = AddRect(*saveMe, "Content", {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 580.0f});
  // The fade group lets Hide dim the whole panel and shut off its touches in one place, buttons
  // included.
  offer->content = panel->AddComponent<eng::FadeGroup>();
  ui::AddBackdrop(*panel, "Panel", "ui/panel");
  eng::Node* ribbon = AddRect(*panel, "Ribbon", {0.5f, 1.0f}, {}, {660.0f, 112.0f});
  ribbon->AddComponent<eng::UiImage>()->SetTexture("ui/ribbon");
  ribbon->GetComponent<eng::UiImage>()->SetType(eng::ImageType::Sliced);
  AddLabel(*ribbon, "Title", {0.5f, 0.5f}, {0.0f, 4.0f}, {540.0f, 70.0f}, 44.0f)->SetText("OUT OF SHOTS");
  // The seconds left, big in a round badge.
  eng::Node* clock = AddRect(*panel, "Clock", {0.5f, 0.5f}, {0.0f, 145.0f}, {120.0f, 120.0f});
  clock->AddComponent<eng::UiImage>()->SetTexture("ui/button/round");
  offer->clockLabel = AddLabel(*clock, "Seconds", {0.5f, 0.5f}, {0.0f, 4.0f}, {100.0f, 80.0f}, 64.0f);
  eng::Label* text =
      AddLabel(*panel, "Text", {0.5f, 0.5f}, {0.0f, 30.0f}, {520.0f, 100.0f}, 38.0f, ui::kPanelText);
  text->SetText("Watch an advert for 5 more shots?");
  text->SetWordWrap(true);
  text->SetShrinkToFit(true);
  ui::AddButton(*panel, "Save", "Save me", {0.0f, -90.0f}, {360.0f, 100.0f}, ui::kGreenButton,
                [offer] { offer->OnSave(); });
  ui::AddButton(*panel, "NoThanks", "No, thanks", {0.0f, -195.0f}, {300.0f, 84.0f}, ui::kBlueButton,
                [offer] { offer->OnIgnore(); });
  // The toast: a dark band under the panel.
  eng::Node* toast = AddRect(*saveMe, "Toast", {0.5f, 0.5f}, {0.0f, -360.0f}, {520.0f, 76.0f});
  auto* band = toast->AddComponent<eng::UiImage>();
  band->SetTexture("ui/cover");
  band->SetType(eng::ImageType::Sliced);
  band->SetColor(eng::Color::RGBA8(20, 14, 40, 230));
  // The band is only a message, so it must not catch touches.
  band->SetRaycastTarget(false);
  eng::Label* toastText = AddLabel(*toast, "Text", {0.5f, 0.5f}, {}, {490.0f, 60.0f}, 34.0f);
  toastText->SetShrinkToFit(true);
  offer->toastLabel = toastText;
  toast->SetActive(false);
  return offer;
}

// Resets everything an earlier offer may have changed, so the same nodes serve again. It does not
// activate the root node; that is left to the caller.
void SaveMeUI::SetUpSaveMe(float seconds, std::function<void()> onSaveDone, std::function<void()> onIgnore) {
  m_onSaveDone = std::move(onSaveDone);
  m_onIgnore = std::move(onIgnore);
  clockSeconds = seconds;
  clockPaused = false;
  isClicked = false;
  isRewardVideoDone = false;
  toast.clear();
  SetToastShown(false);
  // Back in full, taking touches, whatever a hide before left.
  m_hiding = false;
  if (cover) {
    // The fade of an earlier hide may still be running and would pull the alpha down again.
    // m_hiding is already false here, so a late Gone does nothing either.
    eng::Tweens().KillTweensOf(*cover);
    cover->GetNode().SetActive(true);
    cover->SetColor(kCoverColour);
    cover->SetRaycastTarget(true);
  }
  if (content) {
    eng::Tweens().KillTweensOf(*content);
    content->GetNode().SetActive(true);
    content->SetAlpha(1.0f);
    content->SetBlocksRaycasts(true);
    content->SetInteractable(true);
  }
  // Two counts at once would both take time off clockSeconds.
  m_clock.Stop();
  m_clock = eng::StartRoutine(*this, CountDown());
  // The offer has its own music; the game controller starts the level's again when it is over.
  SoundController::Instance().PlayMusic(MusicCatalogue::SaveMe);
}

eng::Routine SaveMeUI::CountDown() {
  const float dt = eng::Engine::Current().DeltaTime();
  while (clockSeconds > 0.0f) {
    co_await eng::NextFrame();
    if (!clockPaused) clockSeconds = std::max(0.0f, clockSeconds - dt);
    // The cast drops the fraction, so 4.9 shows as 4, and 0 is on screen for the last part second.
    if (clockLabel) clockLabel->SetText(DigitalClock::Format(static_cast<int>(clockSeconds), "0"));
  }
  // A second more to press save, then the offer declines itself.
  co_await eng::Wait(1.0f);
  if (!isRewardVideoDone) OnIgnore();
}

void SaveMeUI::OnSave() {
  // Ignores further presses while an advert is being asked for; the function given to the show
  // call makes the button usable again.
  if (isClicked) return;
  isClicked = true;
  AdManager* ads = AdManager::Instance();
  if (ads) {
    // The result handler and the toast hook are set before the advert is shown, so an answer that
    // comes during that call finds them.
    ads->SetCallBackInterstitialPowerBall([this](ResultAdsPowerBall result) { AdCallbackhandler(result); });
    ads->showToast = [this](const std::string& text) { ShowToast(text); };
    ads->ShowInterstitialPowerBall([this] {
      isClicked = false;
      isRewardVideoDone = false;
    });
  } else {
    isClicked = false;
  }
  // Once save was pressed the offer ends only by the advert's result or by the decline.
  clockPaused = true;
}

void SaveMeUI::SetToastShown(bool shown) {
  // The label sits on its band: both come and go together.
  eng::Node* band = toastLabel ? toastLabel->GetNode().Parent() : nullptr;
  if (band) band->SetActive(shown);
}

void SaveMeUI::ShowToast(const std::string& text) {
  toast = text;
  if (!toastLabel) return;
  toastLabel->SetText(text);
  SetToastShown(true);
  // Restarts the wait, so a new message gets its full time: one shown 1.5 s after another stays
  // until 3.5 s, not 2 s.
  m_toast.Stop();
  m_toast = eng::StartRoutine(*this, HideToastLater());
}

eng::Routine SaveMeUI::HideToastLater() {
  co_await eng::Wait(kToastSeconds);
  SetToastShown(false);
}

void SaveMeUI::AdCallbackhandler(ResultAdsPowerBall result) {
  // A result that arrives when the offer is off screen is dropped.
  if (GetNode().ActiveInHierarchy()) eng::StartRoutine(*this, HandleResult(result));
}

eng::Routine SaveMeUI::HandleResult(ResultAdsPowerBall result) {
  co_await eng::NextFrame();
  // Checked after the wait, so a close that follows the reward, even in the same frame, cannot
  // decline an offer already paid.
  if (isRewardVideoDone) co_return;
  switch (result) {
    case ResultAdsPowerBall::AdsFailedToLoad:
      ShowToast("Failed to load ads");
      break;
    case ResultAdsPowerBall::AdsClosed:
      OnIgnore();
      break;
    case ResultAdsPowerBall::AdsRewarded: {
      isRewardVideoDone = true;
      // Moved to a local because the members are emptied before the call; the handler runs last,
      // when the offer already counts as closed and may be set up anew.
      auto done = std::move(m_onSaveDone);
      m_onSaveDone = nullptr;
      m_onIgnore = nullptr;
      Hide();
      if (done) done();
      break;
    }
    default:
      break;
  }
}

void SaveMeUI::OnIgnore() {
  clockSeconds = 0.0f;
  // A second call finds no handler and does nothing more. A moved-from std::function has no
  // guaranteed state, hence the explicit null.
  auto ignore = std::move(m_onIgnore);
  m_onIgnore = nullptr;
  m_onSaveDone = nullptr;
  Hide();
  if (ignore) ignore();
}

void SaveMeUI::Hide() {
  m_clock.Stop();
  // Keeps a second call from replaying the sound and restarting the fades.
  if (m_hiding || !GetNode().ActiveSelf()) return;
  m_hiding = true;
  SoundController::Instance().PlaySingle(UISfxController::SfxPopUpHide);
  // With neither part there is no fade whose end could call Gone.
  if (!cover && !content) {
    Gone();
    return;
  }
  // The fades run on unscaled time: an advert that pauses play must not hold the offer on screen.
  // The cover goes at once, the panel a moment later; the offer is gone when the last fade ends.
  if (cover) {
    eng::Tweens().KillTweensOf(*cover);
    cover->SetRaycastTarget(false);
    auto fade = eng::FadeTo(*cover, 0.0f, kCoverFadeSeconds).SetUnscaled();
    // Only the last fade may finish the hide: the cover's ends at 0.1 s, the panel's at 0.2 + 0.1
    // = 0.3 s, so the cover reports only when there is no panel.
    if (!content) fade.OnComplete([this] { Gone(); });
  }
  if (content) {
    eng::Tweens().KillTweensOf(*content);
    content->SetBlocksRaycasts(false);
    content->SetInteractable(false);
    eng::FadeTo(*content, 0.0f, kPanelFadeSeconds).SetDelay(kPanelFadeDelay).SetUnscaled().OnComplete([this] {
      Gone();
    });
  }
}

void SaveMeUI::Gone() {
  // Leaves the nodes alone if the offer was set up again before the fade ended.
  if (!m_hiding) return;
  m_hiding = false;
  if (cover) cover->GetNode().SetActive(false);
  if (content) content->GetNode().SetActive(false);
  GetNode().SetActive(false);
}
