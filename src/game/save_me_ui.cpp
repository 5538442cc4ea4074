#include "game/save_me_ui.hpp"

#include <cmath>

#include "ads/ad_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/label.hpp"
#include "ui/sound/music_catalogue.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/widgets/digital_clock.hpp"

void SaveMeUI::SetUpSaveMe(float seconds, std::function<void()> onSaveDone, std::function<void()> onIgnore) {
  m_onSaveDone = std::move(onSaveDone);
  m_onIgnore = std::move(onIgnore);
  clockSeconds = seconds;
  clockPaused = false;
  isClicked = false;
  isRewardVideoDone = false;
  toast.clear();
  SetToastShown(false);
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
    if (clockLabel) clockLabel->SetText(DigitalClock::Format(static_cast<int>(clockSeconds), "0"));
  }
  // A second more to press save, then the offer declines itself.
  co_await eng::Wait(1.0f);
  if (!isRewardVideoDone) OnIgnore();
}

void SaveMeUI::OnSave() {
  if (isClicked) return;
  isClicked = true;
  AdManager* ads = AdManager::Instance();
  if (ads) {
    ads->setCallBackInterstitalPowerBall([this](ResultAdsPowerBall result) { AdCallbackhandler(result); });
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
  m_toast.Stop();
  m_toast = eng::StartRoutine(*this, HideToastLater());
}

eng::Routine SaveMeUI::HideToastLater() {
  co_await eng::Wait(kToastSeconds);
  SetToastShown(false);
}

void SaveMeUI::AdCallbackhandler(ResultAdsPowerBall result) {
  if (GetNode().ActiveInHierarchy()) eng::StartRoutine(*this, HandleResult(result));
}

eng::Routine SaveMeUI::HandleResult(ResultAdsPowerBall result) {
  co_await eng::NextFrame();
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
  auto ignore = std::move(m_onIgnore);
  m_onIgnore = nullptr;
  m_onSaveDone = nullptr;
  Hide();
  if (ignore) ignore();
}

void SaveMeUI::Hide() {
  m_clock.Stop();
  GetNode().SetActive(false);
}
