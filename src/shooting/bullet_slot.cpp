/*
 * Turns taps, gifts and purchases into a count of held balls, and hands single balls to the
 * SpecialBulletBar for the cannon. A tap splits on the count: at zero the result of an advert
 * decides whether a ball is delivered, otherwise a held ball is spent and goes through
 * LoadIntoCannon. Advert results come back through callbacks holding a handle to the slot, and a
 * routine acts on them one frame later. Two flags, isRewardVideoDone and m_pickDone, keep one tap
 * from delivering twice, so each must be reset before its advert is shown.
 */
#include "shooting/bullet_slot.hpp"

#include <string>

#include "ads/ad_manager.hpp"
#include "engine/core/node.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "player/global.hpp"
#include "shooting/special_bullet_bar.hpp"

namespace {
SpecialBulletBar* Bar() { return SpecialBulletBar::Instance(); }

void Toast(const std::string& text) {
  if (SpecialBulletBar* bar = Bar(); bar && bar->showToast) bar->showToast(text);
}

void HideToast() {
  if (SpecialBulletBar* bar = Bar(); bar && bar->hideToast) bar->hideToast();
}

// Reports a ball gained through IncNum or a rewarded advert; bought packs don't pass through here.
void CountGranted() {
  if (SpecialBulletBar* bar = Bar(); bar && bar->onBallGranted) bar->onBallGranted();
}
}  // namespace

// --- the count

void BulletSlot::SetUp(int count) {
  num = count;
  ShowCount();
}

// Hides the label's parent rather than the label, so whatever sits around the number goes with it.
void BulletSlot::ShowCount() {
  const bool held = num > 0;
  if (btnPlus) btnPlus->SetActive(!held);
  if (txtNum) {
    txtNum->GetNode().Parent()->SetActive(held);
    if (held) txtNum->SetText(std::to_string(num));
  }
}

void BulletSlot::AddBought(int count) {
  // Compares by subtraction so the sum can't overflow, and caps at 9999: holding 9990 and buying
  // 20, 9990 > 9979 gives 9999.
  num = num > 9999 - count ? 9999 : num + count;
  ShowCount();
  SetBlinkEffect();
}

void BulletSlot::IncNum() {
  CountGranted();
  SetUp(num + 1);
  ClearEffect();
  Pulse(kGainPulses, [this] { SetBlinkEffect(); });
}

// --- looks

void BulletSlot::Pulse(int times, std::function<void()> done) {
  eng::KillTweens(GetNode());
  // A pulse cut off halfway leaves the slot enlarged, so each one starts again from normal size.
  GetNode().SetLocalScale({1.0f, 1.0f});
  eng::ScaleTo(GetNode(), kPulseScale, kPulseSeconds)
      .SetLoops(times, eng::LoopType::Yoyo)
      .OnComplete([this, done = std::move(done)] {
        GetNode().SetLocalScale({1.0f, 1.0f});
        if (done) done();
      });
}

void BulletSlot::SetBlinkEffect() {
  // Stops a blink already running, so two sequences never fight over the alpha.
  ClearEffect();
  if (!avatar) return;
  eng::Sequence blink = eng::MakeSequence();
  for (int pass = 0; pass < 2; ++pass) {
    blink.Append(eng::FadeTo(*avatar, 0.0f, kBlinkFadeSeconds));
    blink.Append(eng::FadeTo(*avatar, 1.0f, kBlinkFadeSeconds));
  }
  // Two fades out and in take 4 x 0.25 = 1 second; with the 3 second hold the cycle lasts 4.
  blink.AppendInterval(kBlinkHoldSeconds);
  // Bound to the picture, so ClearEffect's kill stops it.
  blink.SetTarget(*avatar).SetLoops(-1, eng::LoopType::Restart);
  m_blinking = true;
}

void BulletSlot::ClearEffect() {
  m_blinking = false;
  if (!avatar) return;
  eng::KillTweens(*avatar);
  // The kill can land mid-fade, so the colour is put back to opaque white.
  avatar->SetColor(eng::Color::White());
}

// --- a tap

void BulletSlot::OnSelect() {
  // The slot answers every tap.
  Pulse(kTapPulses, nullptr);
  // Nothing more while the cannon swaps or fires, or once the level is over: a ball given
  // then would be lost.
  if (!SpecialBulletBar::CanLoadSpecialBall()) return;
  AdManager* ads = AdManager::Instance();
  const eng::Handle<BulletSlot> self(this);
  if (num <= 0) {
    // None held: the power-ball advert pays one out.
    if (!ads) return;
    ads->SetCallBackInterstitialPowerBall([self](ResultAdsPowerBall result) {
      if (BulletSlot* slot = self.Get()) slot->AdCallbackhandler(result);
    });
    ads->showToast = [](const std::string& text) { Toast(text); };
    isRewardVideoDone = false;
    ads->ShowInterstitialPowerBall(nullptr);
    SpecialBulletBar* bar = Bar();
    ads->LogEventTally(Global::Level, 3, 1, 0, 0, bar && bar->gameScore ? bar->gameScore() : 0);
    return;
  }
  // Take one of the held balls; with no pick advert ready it goes in at once.
  m_pickDone = false;
  if (ads) {
    ads->SetCallBackInterstitialPickPowerBall([self](ResultAdsPowerBall result) {
      if (BulletSlot* slot = self.Get()) slot->AdCallbackHandlerPickPowerBall(result);
    });
    ads->ShowInterstitialPickPowerBall([self] {
      if (BulletSlot* slot = self.Get()) slot->LoadIntoCannon();
    });
  } else {
    LoadIntoCannon();
  }
  // The count drops at the tap, without waiting for the advert's result: with 3 held, the bar is
  // told 2 remain.
  SetUp(num - 1);
  if (num <= 0) ClearEffect();
  if (SpecialBulletBar* bar = Bar()) bar->Taken(Type, num);
}

// Reached from the advert's callback, from its reward, or directly without a manager; the first
// call wins and later ones do nothing.
void BulletSlot::LoadIntoCannon() {
  if (m_pickDone) return;
  m_pickDone = true;
  if (SpecialBulletBar* bar = Bar()) bar->Deliver(Type);
}

// --- advert results

void BulletSlot::AdCallbackhandler(ResultAdsPowerBall result) {
  if (GetNode().ActiveInHierarchy()) eng::StartRoutine(*this, HandlePowerBallResult(result));
}

eng::Routine BulletSlot::HandlePowerBallResult(ResultAdsPowerBall result) {
  co_await eng::NextFrame();
  // A load that follows "Ads was not loaded !" leaves it up to be read.
  if (result == ResultAdsPowerBall::AdsLoaded) co_return;
  HideToast();
  // Once the reward is paid, further reports for the same advert are ignored.
  if (isRewardVideoDone) co_return;
  if (result == ResultAdsPowerBall::AdsFailedToLoad) {
    Toast("Failed to load Video!");
  } else if (result == ResultAdsPowerBall::AdsRewarded) {
    isRewardVideoDone = true;
    CountGranted();
    // The rewarded ball goes straight to the bar, so num stays as it was.
    if (SpecialBulletBar* bar = Bar()) bar->Deliver(Type);
    SetBlinkEffect();
  }
}

void BulletSlot::AdCallbackHandlerPickPowerBall(ResultAdsPowerBall result) {
  if (GetNode().ActiveInHierarchy()) eng::StartRoutine(*this, HandlePickResult(result));
}

eng::Routine BulletSlot::HandlePickResult(ResultAdsPowerBall result) {
  co_await eng::NextFrame();
  if (result == ResultAdsPowerBall::AdsRewarded) LoadIntoCannon();
}
