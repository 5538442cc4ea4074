/*
 * Runs the power bar in one of two looks, chosen once in Awake: a classic bar with ball slots, or
 * a monkey bar whose full charge is traded for a special ball. Present turns game events into
 * changes on the bar; taps enter through the Click methods, may pass through an advert, and end in
 * bulletBar->Deliver. isFullPowerBallOfMonkey ties this together: it is set when the bar fills,
 * holds the bar full, and is cleared as the ball is taken, so one charge pays once. BuildPowerBar
 * creates the widgets of both looks and must fill the fields before Awake reads them.
 */
#include "game/power_bar_ui.hpp"

#include "ads/ad_manager.hpp"
#include "art/figures.hpp"
#include "art/rig_anim_controller.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/game_events.hpp"
#include "engine/core/node.hpp"
#include "engine/core/random.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/rig/ui_rig_figure.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "game/game_controller.hpp"
#include "game/game_ui.hpp"
#include "game/game_ui_layout.hpp"
#include "game/power_bar_monkey.hpp"
#include "player/global.hpp"
#include "shooting/bullet_slot.hpp"
#include "shooting/cannon_controller.hpp"
#include "shooting/special_bullet_bar.hpp"
#include "shooting/special_bullet_info_helper.hpp"
#include "shooting/special_bullet_purchase_popup.hpp"
#include "shooting/touch_pad.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/sound/game_sfx_controller.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/widgets/ui_energy_bar.hpp"

namespace {
constexpr eng::Vec2 kCentre{0.5f, 0.5f};
GameController* Controller() { return GameController::instance(); }

// Also given to the ball bar as onBallGranted, so balls from either source add to the same total.
void CountSpecialBall() {
  if (GameController* game = Controller()) game->totalBallSpecial += 1;
}

// Both overloads accept null, so callers need not check whether a widget was built.
void SetShown(eng::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

// Switches the graphic's whole node, children included, not just the one component.
template <class T>
void SetShown(T* graphic, bool shown) {
  if (graphic) graphic->GetNode().SetActive(shown);
}

// Gives names such as "ball/Shuriken", so each picture's name has to match what BubbleTypeName
// returns.
std::string BallPicture(BubbleType type) { return "ball/" + std::string(BubbleTypeName(type)); }

void PlayPowerUp() { SoundController::Instance().PlaySingle(GameSfxController::SfxPowerUpAdd); }

// Turns `image` by -90 degrees every `seconds`, for ever.
void Spin(eng::UiImage* image, float seconds, LoopsAtRest& loops) {
  if (!image) return;
  // Relative and incremental together make each round start where the last one ended: 0, -90, -180
  // and on, with no jump back. At 2.28 seconds a quarter, a full turn takes 9.12 seconds. The
  // tween goes into `loops` so that it can be paused and cleared with the others.
  loops.Add(eng::LocalRotateTo(image->GetNode(), -90.0f, seconds)
                .SetRelative()
                .SetEase(eng::Ease::Linear)
                .SetLoops(-1, eng::LoopType::Incremental));
}
}  // namespace

PowerBarUI::PowerBarUI() { s_instance = this; }

PowerBarUI::~PowerBarUI() {
  // The check matters when a new bar is constructed before the old one is destroyed: the old one
  // must not wipe out the new one's registration.
  if (s_instance == this) s_instance = nullptr;
}

// Picks the look and puts each widget in its resting state. The choice is read only here, so a
// later change of the global setting does not reach a bar that is already awake.
void PowerBarUI::Awake() {
  monkeyMode = Global::turnOnAnimMonkeyPowerBall;
  // Only one bar is in use; the monkey waits off stage for its entrance.
  SetShown(powerUpBarClassic, !monkeyMode);
  SetShown(powerUpBarMonkey, monkeyMode);
  SetShown(monkey, false);
  SetShown(bag, false);
  // The monkey hands its balls straight to the cannon; the slots are the classic look's.
  if (bulletBar)
    for (std::size_t i = 0; i < bulletBar->slots.size(); ++i)
      SetShown(bulletBar->slots[i], !monkeyMode && i < static_cast<std::size_t>(GameUiLayout::kShownSlots));
  // From here on the rest of the class talks to powerUpBar and need not ask which look is in use.
  powerUpBar = monkeyMode ? powerUpBarMonkey : powerUpBarClassic;
  // Taken before the entrance moves the monkey, which needs this spot to land on.
  if (monkey) m_monkeyHome = monkey->LocalPosition();
  if (powerUpBar) powerUpBar->startValue = 0.0f;
  for (eng::Node* node : {starEffect, powerBallEffect}) SetShown(node, false);
  SetShown(monkeyBarBall, false);
  SetShown(lightFill1, false);
  SetShown(lightFill2, false);
  SetShown(lightEffectPowerBall, false);
  if (lightEffect) lightEffect->SetAlpha(0.0f);
  // The label's parent is the band behind the text, so both go together.
  if (toastLabel) SetShown(toastLabel->GetNode().Parent(), false);
  if (bulletBar) {
    // Through these hooks the ball bar reaches the count, the toast, the shop and the score.
    // Without a controller the score reads as 0.
    bulletBar->onBallGranted = CountSpecialBall;
    bulletBar->showToast = [this](const std::string& text) { ShowToast(text); };
    bulletBar->hideToast = [this] { HideToast(); };
    bulletBar->openShop = [this](BubbleType type) { OpenShop(type); };
    bulletBar->gameScore = [] { return Controller() ? Controller()->GameScore : 0; };
  }
  m_events = GameEventStream().Subscribe([this](const GameEvent& event) { Present(event); });
}

// The glow loops repeat without end, so nothing but this would stop them.
void PowerBarUI::OnDestroy() { KillGlow(); }

void PowerBarUI::Update(float) {
  // The glows rest while the player is away, so a level left alone stops drawing.
  if (eng::Engine* engine = eng::Engine::Of(this)) m_loops.Update(*engine);
  // The stage came into view: the boosts are in the slots by now, and the monkey comes on.
  const GameController* game = Controller();
  const bool ready = game && game->StageReady();
  // Acts on the change from not ready to ready, not on each frame the stage is ready. If readiness
  // is lost and comes back, the slots are refreshed and the monkey enters again.
  if (ready && !m_stageWasReady) {
    if (bulletBar) bulletBar->UpdateValueSlots();
    if (monkeyMode) PlayAnimMonkeyReady();
  }
  m_stageWasReady = ready;
}

// The gate for taps and for a ball in flight: a level in play with a ball still available. No
// controller counts as not playing.
bool PowerBarUI::Playing() const {
  const GameController* game = Controller();
  return game && game->State() == GameState::Playing && game->IsBallAvailable();
}

// Sorts the events this bar cares about and lets the others pass. PowerFull matters only in the
// monkey look.
void PowerBarUI::Present(const GameEvent& event) {
  if (const auto* fill = std::get_if<events::PowerFill>(&event)) {
    UpdateCombo(fill->fill);
  } else if (std::holds_alternative<events::PowerFull>(event)) {
    if (monkeyMode) ShowEffectFullPowerMonkey();
  } else if (const auto* star = std::get_if<events::Star>(&event)) {
    ShowStarEffectFollowPowerButton(star->slot);
  } else if (const auto* buttons = std::get_if<events::PowerButtons>(&event)) {
    EnablePowerBar(buttons->shown);
  }
}

// --- the bar

void PowerBarUI::UpdateCombo(float value) {
  // A full monkey bar stays full until its ball is taken.
  if (isFullPowerBallOfMonkey && value < 1.0f) return;
  // While a ball waits, a fill of 0.4 is dropped by the test above, but 1.0 still gets through.
  if (powerUpBar) powerUpBar->UpdateValue(value);
  if (monkeyMode) EffectIncPowerBall();
}

void PowerBarUI::EnablePowerBar(bool flag) {
  if (bulletBar) bulletBar->SetUsable(flag);
}

// The light's active state doubles as a busy flag: a fill that arrives during a flash, or while
// the full bar is lit, starts no second one.
void PowerBarUI::EffectIncPowerBall() {
  if (!lightFill1 || lightFill1->GetNode().ActiveSelf()) return;
  lightFill1->GetNode().SetActive(true);
  lightFill1->SetColor(eng::Color::White().WithAlpha(0.0f));
  eng::UiImage* flash = lightFill1;
  // Two yoyo loops of half a second go up and back down, one second in all. The completion reads
  // the full flag at the end of the flash, not at its start.
  eng::FadeTo(*flash, 1.0f, 0.5f).SetLoops(2, eng::LoopType::Yoyo).OnComplete([this, flash] {
    // The full bar keeps its light on.
    if (!isFullPowerBallOfMonkey) flash->GetNode().SetActive(false);
  });
}

// --- the monkey

void PowerBarUI::PlayAnimMonkeyReady() {
  if (!monkey) return;
  // The monkey starts 200 units left of its place and 50 below it, then makes a single jump home
  // in 0.4 seconds.
  monkey->SetLocalPosition(m_monkeyHome + eng::Vec2{-200.0f, -50.0f});
  monkey->SetActive(true);
  SetShown(bag, true);
  if (powerUpBar) powerUpBar->UpdateValue(0.0f);
  eng::LocalJumpTo(*monkey, m_monkeyHome, 120.0f, 1, 0.4f).SetEase(eng::Ease::Linear).OnComplete([this] {
    // Idle is queued only if the "ready" animation could start.
    if (animMonkey && animMonkey->PlayAnim("ready", false)) animMonkey->AddAnimToQueue("idle", true);
    SetAnimLightEffect(2.0f, 3.0f);
  });
}

// Has to run before new loops are put on the same images; otherwise two sequences would set one
// alpha at the same time.
void PowerBarUI::KillGlow() {
  m_loops.Clear();
  // The glow's sequences are bound to lightEffect.
  for (eng::UiImage* glow : {lightEffect, lightEffectPowerBall}) {
    if (!glow) continue;
    eng::KillTweens(*glow);
    eng::KillTweens(glow->GetNode());
  }
}

// The calm glow of a bar that is not full. With (2, 3) a round is 3 seconds dark, 1 fading in, 2
// lit and 1 fading out, 7 in all, while the picture turns on a loop of its own.
void PowerBarUI::SetAnimLightEffect(float timeRot, float timeNoAction) {
  KillGlow();
  if (!lightEffect) return;
  // Stopping a sequence midway can leave the light half lit, so each start sets it dark.
  lightEffect->SetAlpha(0.0f);
  Spin(lightEffect, 2.28f, m_loops);
  if (lightEffectPowerBall) lightEffectPowerBall->SetAlpha(0.0f);
  eng::Sequence glow = eng::MakeSequence();
  glow.AppendInterval(timeNoAction)
      .Append(eng::FadeTo(*lightEffect, 1.0f, 1.0f))
      .AppendInterval(timeRot)
      .Append(eng::FadeTo(*lightEffect, 0.0f, 1.0f));
  m_loops.Add(glow.SetTarget(*lightEffect).SetLoops(-1));
}

// Puts the bar in its full state and draws the waiting ball. The active ring marks that state: a
// repeated PowerFull returns at once, so the ball on show is not drawn again.
void PowerBarUI::ShowEffectFullPowerMonkey() {
  if (lightFill2 && lightFill2->GetNode().ActiveSelf()) return;
  // Both glows turn and breathe.
  KillGlow();
  if (lightEffect && lightEffectPowerBall) {
    lightEffectPowerBall->GetNode().SetActive(true);
    lightEffectPowerBall->SetAlpha(0.0f);
    lightEffect->SetAlpha(0.0f);
    Spin(lightEffectPowerBall, 0.8f, m_loops);
    Spin(lightEffect, 2.28f, m_loops);
    // The two lights take turns: the ball's rays for the first 4 seconds, 2 seconds dark, then the
    // other light for 4, a round of 10 seconds.
    eng::Sequence glow = eng::MakeSequence();
    glow.Append(eng::FadeTo(*lightEffectPowerBall, 1.0f, 1.0f))
        .AppendInterval(2.0f)
        .Append(eng::FadeTo(*lightEffectPowerBall, 0.0f, 1.0f))
        .AppendInterval(2.0f)
        .Append(eng::FadeTo(*lightEffect, 1.0f, 1.0f))
        .AppendInterval(2.0f)
        .Append(eng::FadeTo(*lightEffect, 0.0f, 1.0f));
    m_loops.Add(glow.SetTarget(*lightEffect).SetLoops(-1));
  }
  // The bar lights up and its ball pulses.
  isFullPowerBallOfMonkey = true;
  if (lightFill1) {
    // A flash may still be running from the last fill; left alone, it would fade the light that
    // now has to stay on.
    eng::KillTweens(*lightFill1);
    lightFill1->GetNode().SetActive(true);
    lightFill1->SetColor(eng::Color::White());
  }
  if (lightFill2) {
    eng::Node& ring = lightFill2->GetNode();
    ring.SetActive(true);
    ring.SetLocalScale({1.0f, 1.0f});
    lightFill2->SetAlpha(0.0f);
    // The ring's size takes 0.8 seconds each way and its brightness 1 second, so the two drift
    // apart and meet again every 8 seconds.
    m_loops.Add(eng::ScaleTo(ring, 2.45f, 0.8f).SetLoops(-1, eng::LoopType::Yoyo));
    m_loops.Add(eng::FadeTo(*lightFill2, 1.0f, 1.0f).SetLoops(-1, eng::LoopType::Yoyo));
  }
  // A ball of one of the first four slots' kinds waits on the bar for a tap.
  // Which kind it is changes no board: the looks' stream draws it, so the board's game stays the
  // one the rules alone play.
  const int slot = eng::Random::Shared().Range(0, SpecialBulletBar::kRandomSlots);
  // The draw is used directly as an index, so kRandomSlots must not exceed the length of
  // kSlotTypes. The kind is kept in a field until the ball is taken.
  powerBallType = SpecialBulletBar::kSlotTypes[static_cast<std::size_t>(slot)];
  if (monkeyBarBall) {
    monkeyBarBall->SetTexture(BallPicture(powerBallType));
    monkeyBarBall->GetNode().SetActive(true);
  }
  if (animMonkey) animMonkey->PlayAnim("excited", true);
}

// Undoes the full state and brings back the calm glow with the same timing as after the entrance.
// The ring's scale is left as it is, since the next full bar resets it.
void PowerBarUI::ClearEffectFullPowerMonkey() {
  KillGlow();
  SetShown(lightEffectPowerBall, false);
  SetAnimLightEffect(2.0f, 3.0f);
  isFullPowerBallOfMonkey = false;
  for (eng::UiImage* light : {lightFill1, lightFill2}) {
    if (!light) continue;
    eng::KillTweens(*light);
    eng::KillTweens(light->GetNode());
    light->GetNode().SetActive(false);
  }
  if (monkeyBarBall) {
    monkeyBarBall->GetNode().SetActive(false);
  }
  // Goes straight to the bar rather than through UpdateCombo, which would start a flash on an
  // emptied bar.
  if (powerUpBar) powerUpBar->UpdateValue(0.0f);
  if (animMonkey) animMonkey->PlayAnim("idle", true);
}

// Trades the full bar for its ball, after an advert if there is an ad manager and at once if not.
// Both the result callback and the action passed to the show call can lead to SwitchNewPowerBall,
// which lets only the first through.
void PowerBarUI::ClickPowerBallOfMonkey() {
  if (!Playing() || !isFullPowerBallOfMonkey) return;
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    SwitchNewPowerBall();
    return;
  }
  // The advert may answer after this component is gone. The handle then gives null and the
  // callback does nothing, where a plain pointer would dangle.
  const eng::Handle<PowerBarUI> self(this);
  // Registered before the advert is shown, so that a result reported straight away is not missed.
  ads->SetCallBackInterstitialPickPowerBall([self](ResultAdsPowerBall result) {
    if (PowerBarUI* ui = self.Get()) ui->AdCallbackHandlerPickPowerBall(result);
  });
  ads->ShowInterstitialPickPowerBall([self] {
    if (PowerBarUI* ui = self.Get()) ui->SwitchNewPowerBall();
  });
}

// A result that comes in while this node is inactive is dropped and no routine starts.
void PowerBarUI::AdCallbackHandlerPickPowerBall(ResultAdsPowerBall result) {
  if (GetNode().ActiveInHierarchy()) eng::StartRoutine(*this, CallBackHandlerPickPowerBall(result));
}

eng::Routine PowerBarUI::CallBackHandlerPickPowerBall(ResultAdsPowerBall result) {
  // Moves the work out of the advert's callback and into the next frame.
  co_await eng::NextFrame();
  if (result == ResultAdsPowerBall::AdsRewarded) SwitchNewPowerBall();
}

void PowerBarUI::SwitchNewPowerBall() {
  // One ball per full bar, however many times the advert reports.
  if (!Playing() || !isFullPowerBallOfMonkey) return;
  CountSpecialBall();
  // The board's count restarts together with the bar, which is emptied two steps below.
  if (BubbleController* board = BubbleController::Instance()) board->totalBallDestroyed = 0;
  const BubbleType type = powerBallType;
  // Clears the full flag before the flight starts, so a second tap or a second report from the
  // advert is refused while the ball is in the air. The flight gets its own copy of the kind,
  // which a refilled bar cannot change.
  ClearEffectFullPowerMonkey();
  eng::StartRoutine(*this, PowerBallFlight(type));
}

// Shows the throw, flies the ball to the cannon's storage and only then delivers it. The effect
// node is reused from flight to flight, so it has to end where it began.
eng::Routine PowerBarUI::PowerBallFlight(BubbleType type) {
  if (!powerBallEffect) co_return;
  eng::Node& effect = *powerBallEffect;
  const eng::Vec2 home = effect.LocalPosition();
  if (powerBallEffectPicture) powerBallEffectPicture->SetTexture(BallPicture(type));
  effect.SetActive(true);
  if (auto* sparks = effect.GetComponentInChildren<eng::ParticleBurst>()) sparks->Play();
  if (animMonkey) animMonkey->PlayAnim("throw", false);
  co_await eng::Wait(kFlightDelay);
  // If the HUD, the cannon or its storage cannot be found, the ball stays where it is for the
  // length of the flight and is still delivered.
  eng::Vec2 to = home;
  const CannonController* cannon = CannonController::Instance();
  // The storage is part of the scene and the effect moves on the canvas, hence the conversion by
  // CanvasPoint.
  if (const GameUI* hud = GameUI::Instance(); hud && cannon && cannon->Storage)
    to = hud->CanvasPoint(cannon->Storage->Position());
  eng::TweenHandle flight = eng::LocalMoveTo(effect, to, kFlightSeconds);
  // Waits for the tween itself rather than a fixed time, so the routine also goes on if the tween
  // is stopped early.
  co_await eng::Until([flight] { return !flight.IsActive(); });
  effect.SetLocalPosition(home);
  effect.SetActive(false);
  if (animMonkey) animMonkey->PlayAnim("idle", true);
  // A level that ended during the flight gets no ball.
  if (!Playing()) co_return;
  if (bulletBar) bulletBar->Deliver(type);
  PlayPowerUp();
}

// --- the monkey's menu

void PowerBarUI::ClickBagOfMonkey() {
  // Outside play the tap is ignored, whether the menu is open or closed.
  if (!Playing() || !powerBarMonkeyField) return;
  powerBarMonkeyField->Toggle();
}

void PowerBarUI::ClickMenuPowerBall(BubbleType type) {
  if (!Playing()) return;
  // The advert's result does not say which ball was asked for, so the choice waits in this field.
  // The flag on the next line opens the way for one reward per tap.
  powerBallTypeForCallBack = type;
  isInstertitalPowerBallLoaded = false;
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  const eng::Handle<PowerBarUI> self(this);
  ads->SetCallBackInterstitialPowerBall([self](ResultAdsPowerBall result) {
    if (PowerBarUI* ui = self.Get()) ui->AdCallbackHandlerPowerBall(result);
  });
  ads->showToast = [self](const std::string& text) {
    if (PowerBarUI* ui = self.Get()) ui->ShowToast(text);
  };
  // No action is passed here, unlike with the full bar's ball: the reward comes through the result
  // callback alone.
  ads->ShowInterstitialPowerBall(nullptr);
}

void PowerBarUI::AdCallbackHandlerPowerBall(ResultAdsPowerBall result) {
  if (GetNode().ActiveInHierarchy()) eng::StartRoutine(*this, CallBackHandlerPowerBall(result));
}

// Handles each report of the menu's advert one frame later. After a reward the flag makes further
// reports clear the toast and stop, until the next tap on a menu ball resets it.
eng::Routine PowerBarUI::CallBackHandlerPowerBall(ResultAdsPowerBall result) {
  co_await eng::NextFrame();
  // A load that follows "Ads was not loaded !" leaves it up to be read.
  if (result == ResultAdsPowerBall::AdsLoaded) co_return;
  // Takes down the earlier message before a failure puts up its own.
  HideToast();
  if (isInstertitalPowerBallLoaded) co_return;
  if (result == ResultAdsPowerBall::AdsFailedToLoad) {
    ShowToast("Failed to load Video!");
  } else if (result == ResultAdsPowerBall::AdsRewarded) {
    SwitchPowerBall(powerBallTypeForCallBack);
    isInstertitalPowerBallLoaded = true;
  }
}

// Delivers without a flight. IsOpen is false while the menu is folding, so a fold already under
// way is left alone.
void PowerBarUI::SwitchPowerBall(BubbleType type) {
  CountSpecialBall();
  if (bulletBar) bulletBar->Deliver(type);
  if (powerBarMonkeyField && powerBarMonkeyField->IsOpen()) powerBarMonkeyField->Hide();
}

// --- classic: the star

void PowerBarUI::ShowStarEffectFollowPowerButton(int indexPowerUpBtn) {
  eng::StartRoutine(*this, StarFlight(indexPowerUpBtn));
}

eng::Routine PowerBarUI::StarFlight(int slot) {
  // Looks the slot up before the flight; an index without a slot ends the routine with nothing
  // shown or counted.
  BulletSlot* target = bulletBar ? bulletBar->GetBulletSlot(slot) : nullptr;
  if (!starEffect || !target) {
    // Without a star to fly, the slot still gets its ball, only without the show.
    if (target) target->IncNum();
    co_return;
  }
  eng::Node& star = *starEffect;
  const eng::Vec2 home = star.LocalPosition();
  star.SetActive(true);
  if (auto* sparks = star.GetComponentInChildren<eng::ParticleBurst>()) sparks->Play();
  co_await eng::Wait(kFlightDelay);
  // The slot hangs under another parent than the star, so the flight uses world positions, while
  // the way home uses the star's local one.
  eng::TweenHandle flight = eng::MoveTo(star, target->GetNode().Position(), kFlightSeconds);
  co_await eng::Until([flight] { return !flight.IsActive(); });
  star.SetLocalPosition(home);
  star.SetActive(false);
  // Counted on arrival, so the number changes as the star reaches the slot.
  target->IncNum();
  PlayPowerUp();
}

// --- the shop and the toast

void PowerBarUI::OpenShop(BubbleType type) {
  // Not every type need have an entry in the shop. Without one, or with the popup already open,
  // the request is ignored. SetUp runs before ShowUp so that the popup opens on the right item.
  const std::optional<int> index = SpecialBulletInfoHelper::FindIndex(type);
  if (!purchasePopup || !index || purchasePopup->IsOpen()) return;
  purchasePopup->SetUp(*index);
  purchasePopup->ShowUp();
}

// Shows a message for kToastSeconds. The text is also kept in `toast`, even when there is no label
// to show it.
void PowerBarUI::ShowToast(const std::string& text) {
  toast = text;
  if (!toastLabel) return;
  toastLabel->SetText(text);
  SetShown(toastLabel->GetNode().Parent(), true);
  // Without this the timer of an earlier message would take the new one down too soon.
  m_toast.Stop();
  m_toast = eng::StartRoutine(*this, HideToastLater());
}

eng::Routine PowerBarUI::HideToastLater() {
  co_await eng::Wait(kToastSeconds);
  HideToast();
}

// Leaves a pending timer running: it would only hide what is already hidden, and ShowToast stops
// it before the next message.
void PowerBarUI::HideToast() {
  toast.clear();
  if (toastLabel) SetShown(toastLabel->GetNode().Parent(), false);
}

// --- the widgets

namespace {
using Layout = GameUiLayout;

// A bottom-left point of the screen in the canvas's centred space.
eng::Vec2 Canvas(eng::Vec2 fromBottomLeft) { return fromBottomLeft - eng::Vec2{360.0f, 640.0f}; }

// The caller gets the burst back but need not keep it: the flights find it again among the
// children of their effect node.
eng::ParticleBurst* AddSparks(eng::Node& parent, eng::Color colour) {
  auto* burst = parent.CreateChild("Sparks")->AddComponent<eng::ParticleBurst>();
  eng::ParticleSettings& s = burst->Settings();
  s.count = 18;
  s.texture = "fx/spark";
  s.startColor = colour;
  s.speedMin = 80.0f;
  s.speedMax = 220.0f;
  s.lifetimeMin = 0.4f;
  s.lifetimeMax = 0.8f;
  s.sizeMin = 14.0f;
  s.sizeMax = 26.0f;
  s.spread = 360.0f;
  // The sparks live in the node's own space, so they travel along with the flying star or ball.
  s.worldSpace = false;
  burst->SetSeed(23);
  return burst;
}

// A frame with a fill that runs inside it.
UIEnergyBar* AddBar(eng::Node& root, const char* name) {
  // The slot (536, 208) becomes (176, -432) in centred coordinates. At 212 wide the bar spans 430
  // to 642 from the left edge of the screen.
  eng::Node* bar =
      ui::AddRect(root, name, {0.5f, 0.5f}, Canvas(Layout::kPowerBarSlot), Layout::kPowerBarSize);
  auto* frame = bar->AddComponent<eng::UiImage>();
  frame->SetTexture("ui/bar/frame");
  frame->SetType(eng::ImageType::Sliced);
  // The frame takes no touches by default; the monkey's bar turns them on again for its button.
  frame->SetRaycastTarget(false);
  const eng::Vec2 well = Layout::kPowerBarSize - eng::Vec2{16.0f, 16.0f};
  auto* fill = ui::AddRect(*bar, "Fill", {0.5f, 0.5f}, {}, well)->AddComponent<eng::UiImage>();
  fill->SetTexture("ui/bar/fill/power");
  fill->SetType(eng::ImageType::Filled);
  fill->SetFillMethod(eng::FillMethod::Horizontal);
  fill->SetRaycastTarget(false);
  auto* energy = bar->AddComponent<UIEnergyBar>();
  energy->fill = fill;
  energy->startValue = 0.0f;
  return energy;
}

// Places the slots inside the bottom bar, whose centre is (360, 95) on the reference screen. Slot
// 0 at (56, 146) thus lands at (-304, 51) from that centre. Slots past kShownSlots are not placed,
// and Awake hides them.
void BuildSlots(eng::Node& bottomBar, PowerBarUI& ui) {
  SpecialBulletBar* bar = AddSpecialBulletBar(bottomBar);
  const eng::Vec2 centre{360.0f, Layout::kBottomBarHeight * 0.5f};
  for (std::size_t i = 0; i < bar->slots.size(); ++i) {
    eng::Node& slot = bar->slots[i]->GetNode();
    if (i < static_cast<std::size_t>(Layout::kShownSlots))
      slot.GetComponent<eng::RectTransform>()->SetAnchoredPosition(Layout::kBottomSlots[i] - centre);
  }
  ui.bulletBar = bar;
}

void BuildMonkeyBar(eng::Node& root, PowerBarUI& ui) {
  // Works out to 76 units right of the bar's centre: half of 212, less 30. Glow, ball and ring
  // share this point.
  const eng::Vec2 ballAt = Layout::kPowerBallOnBar;
  // The glows stand behind the bar, round the ball at its end.
  eng::Node* glows =
      ui::AddRect(root, "PowerGlow", {0.5f, 0.5f}, Canvas(Layout::kPowerBarSlot) + ballAt, {1, 1});
  ui.lightEffect = ui::AddPicture(*glows, "Light", "fx/glow", kCentre, {}, {170.0f, 170.0f});
  ui.lightEffect->SetColor(eng::Color::RGBA8(255, 230, 120));
  ui.lightEffectPowerBall = ui::AddPicture(*glows, "Rays", "fx/star", kCentre, {}, {150.0f, 150.0f});
  ui.lightEffectPowerBall->SetColor(eng::Color::RGBA8(255, 250, 200));

  UIEnergyBar* bar = AddBar(root, "PowerBarMonkey");
  eng::Node& node = bar->GetNode();
  // The whole bar takes the tap that hands its ball over; its ball reaches above the cannon's
  // mouth and takes none, so an aim along the bar's top still starts.
  node.GetComponent<eng::UiImage>()->SetRaycastTarget(true);
  // The button is live at any fill; ClickPowerBallOfMonkey turns away taps on a bar that is not
  // full.
  node.AddComponent<eng::Button>()->AddListener([&ui] { ui.ClickPowerBallOfMonkey(); });
  ui.lightFill1 = ui::AddPicture(node, "Flash", "ui/bar/fill", kCentre, {},
                                 Layout::kPowerBarSize - eng::Vec2{16.0f, 16.0f});
  ui.lightFill1->SetType(eng::ImageType::Sliced);
  // The picture is only a start: the drawn kind replaces it when the bar fills.
  ui.monkeyBarBall = ui::AddPicture(node, "Ball", "ball/Shuriken", kCentre, ballAt, {66.0f, 66.0f});
  ui.lightFill2 = ui::AddPicture(node, "Ring", "fx/ring", kCentre, ballAt, {66.0f, 66.0f});
  ui.powerUpBarMonkey = bar;

  // The monkey, its bag and the menu that folds out of the bag.
  eng::Node* monkey =
      ui::AddRect(root, "Monkey", {0.5f, 0.5f}, Canvas(Layout::kMonkeyFeet), {150.0f, 180.0f});
  // With the pivot at the bottom centre, kMonkeyFeet is the point the monkey stands on, and
  // scaling shrinks it towards its feet.
  monkey->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0.0f});
  monkey->SetLocalScale({Layout::kMonkeyScale, Layout::kMonkeyScale});
  auto* figure = monkey->AddComponent<eng::UiRigFigure>();
  figure->SetRaycastTarget(false);
  art::ShowFigure(figure->Player(), art::kMonkey);
  auto* anim = monkey->AddComponent<RigAnimController>();
  anim->isGraphic = true;
  anim->animatorGraphic = figure;
  ui.monkey = monkey;
  ui.animMonkey = anim;

  // The bag of power balls: a round button with a plus, unlike the score bags' baskets.
  eng::Node* bag = ui::AddRect(root, "Bag", {0.5f, 0.5f}, Canvas(Layout::kMonkeyBag), {60.0f, 60.0f});
  bag->AddComponent<eng::UiImage>()->SetTexture("ui/button/round");
  bag->AddComponent<eng::Button>()->AddListener([&ui] { ui.ClickBagOfMonkey(); });
  ui::AddPicture(*bag, "Icon", "ui/icon/plus", kCentre, {0.0f, 2.0f}, {34.0f, 34.0f});
  ui.bag = bag;

  eng::Node* menu = ui::AddRect(root, "PowerBallMenu", {0.5f, 0.5f},
                                Canvas({Layout::kMonkeyBag.x, Layout::kMenuRowY}), {1, 1});
  auto* field = menu->AddComponent<PowerBarMonkey>();
  // The row gets a node of its own so that it can be switched off while the menu's component stays
  // active.
  eng::Node* content = ui::AddRect(*menu, "Content", {0.5f, 0.5f}, {}, {1, 1});
  field->content = content;
  const std::size_t count = PowerBarUI::kMenuBalls.size();
  for (std::size_t i = 0; i < count; ++i) {
    const BubbleType type = PowerBarUI::kMenuBalls[i];
    // The last ball stands straight above the bag and the others follow to the left, 86 units
    // apart. With five they sit at -344, -258, -172, -86 and 0.
    const float x = -86.0f * static_cast<float>(count - 1 - i);
    eng::Node* widget = ui::AddRect(*content, "PowerBall", {0.5f, 0.5f}, {x, 0.0f}, {80.0f, 80.0f});
    widget->SetName("PowerBall" + std::string(BubbleTypeName(type)));
    widget->AddComponent<eng::UiImage>()->SetTexture("ui/button/round");
    // The type is copied into the callback, since the loop's variable is gone by the time of a
    // tap.
    widget->AddComponent<eng::Button>()->AddListener([&ui, type] { ui.ClickMenuPowerBall(type); });
    ui::AddPicture(*widget, "Ball", BallPicture(type).c_str(), kCentre, {0.0f, 3.0f}, {58.0f, 58.0f});
    // A small play mark: an advert pays for it.
    ui::AddPicture(*widget, "Advert", "ui/icon/play", kCentre, {28.0f, -28.0f}, {30.0f, 30.0f});
    // One group fades the button, the ball and the mark together. The order of this list sets the
    // stagger, so the leftmost ball moves first.
    field->widgets.push_back(widget->AddComponent<eng::FadeGroup>());
  }
  ui.powerBarMonkeyField = field;
}

// The classic bar has no button, and its frame keeps ignoring touches. The star marks its left
// end, 106 units from the centre.
void BuildClassicBar(eng::Node& root, PowerBarUI& ui) {
  UIEnergyBar* bar = AddBar(root, "PowerBarClassic");
  const eng::Vec2 starAt{-Layout::kPowerBarSize.x * 0.5f, 0.0f};
  ui::AddPicture(bar->GetNode(), "Star", "ui/star/small/on", kCentre, starAt, {56.0f, 56.0f});
  ui.powerUpBarClassic = bar;
}

// Places the two flying effects at their starting points: the star over the classic bar's star,
// the ball over the monkey bar's ball. The flights read these positions as home. Built after the
// bars, the effects pass in front of them.
void BuildFlights(eng::Node& root, PowerBarUI& ui) {
  const eng::Vec2 bar = Canvas(Layout::kPowerBarSlot);
  eng::Node* star = ui::AddRect(root, "StarEffect", {0.5f, 0.5f},
                                bar - eng::Vec2{Layout::kPowerBarSize.x * 0.5f, 0.0f}, {64.0f, 64.0f});
  AddSparks(*star, eng::Color::RGBA8(255, 230, 120));
  ui::AddPicture(*star, "Star", "ui/star/on", kCentre, {}, {64.0f, 64.0f});
  ui.starEffect = star;

  eng::Node* ball =
      ui::AddRect(root, "PowerBallEffect", {0.5f, 0.5f}, bar + Layout::kPowerBallOnBar, {70.0f, 70.0f});
  AddSparks(*ball, eng::Color::RGBA8(255, 250, 210));
  ui::AddPicture(*ball, "Glow", "fx/glow", kCentre, {}, {120.0f, 120.0f})
      ->SetColor(eng::Color::RGBA8(255, 240, 160, 200));
  // Kept so that each flight can put on the picture of the ball it carries.
  ui.powerBallEffectPicture = ui::AddPicture(*ball, "Ball", "ball/Shuriken", kCentre, {}, {66.0f, 66.0f});
  ui.powerBallEffect = ball;
}

// The band is centred 450 units above the bottom edge and ignores touches, so it does not block
// aiming. The label must remain its direct child, because showing and hiding work on the label's
// parent.
void BuildToast(eng::Node& root, PowerBarUI& ui) {
  eng::Node* toast = ui::AddRect(root, "PowerToast", {0.5f, 0.5f}, Canvas({360.0f, 450.0f}), {540.0f, 76.0f});
  auto* band = toast->AddComponent<eng::UiImage>();
  band->SetTexture("ui/cover");
  band->SetType(eng::ImageType::Sliced);
  band->SetColor(eng::Color::RGBA8(20, 14, 40, 230));
  band->SetRaycastTarget(false);
  ui.toastLabel = ui::AddLabel(*toast, "Text", {0.5f, 0.5f}, {}, {510.0f, 60.0f}, 34.0f);
  ui.toastLabel->SetShrinkToFit(true);
}
}  // namespace

// Call this while the root is inactive, so that Awake finds the fields filled, and after the touch
// pad has been added, since it is looked up here. The slots go under the bottom bar; the rest goes
// under a node stretched over the canvas, which keeps the centred coordinates valid.
PowerBarUI* BuildPowerBar(eng::Node& root, eng::Node& bottomBar) {
  eng::Node* node = root.CreateChild("PowerBar");
  node->AddComponent<eng::RectTransform>()->Stretch();
  auto* ui = node->AddComponent<PowerBarUI>();
  BuildSlots(bottomBar, *ui);
  BuildClassicBar(*node, *ui);
  BuildMonkeyBar(*node, *ui);
  BuildFlights(*node, *ui);
  BuildToast(*node, *ui);
  // The touch pad lets go of the bag and the full bar while a finger aims across them.
  if (TouchPad* pad = root.GetComponentInChildren<TouchPad>(true)) {
    pad->imgButtonBagOfMonkey = ui->bag ? ui->bag->GetComponent<eng::UiImage>() : nullptr;
    pad->imgPowerBallOfMonkey = ui->powerUpBarMonkey->GetNode().GetComponent<eng::UiImage>();
    // The pad asks for the flag each time instead of holding a copy, since it changes with every
    // charge.
    pad->isFullPowerBallOfMonkey = [ui] { return ui->isFullPowerBallOfMonkey; };
  }
  return ui;
}
