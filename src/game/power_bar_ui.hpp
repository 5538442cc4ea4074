#pragma once
// The power bar of the game screen, the second half of the HUD, in one of two looks chosen by
// Global::turnOnAnimMonkeyPowerBall when the scene wakes:
//   monkey  (the default) a monkey beside the bar holds the reward: the full bar glows and a tap
//           on it (after the pick advert, or at once with none ready) flies its power ball into
//           the cannon; the monkey's bag opens a menu of five power balls, each paid by an advert.
//   classic the full bar sends a star to one of the special-ball slots, which gains a ball.
// It presents what the board reports (PowerFill, PowerFull, Star, PowerButtons) and owns the
// bottom bar's special-ball slots, the shop and the toast of their adverts.
#include <array>
#include <string>

#include "ads/result_ads_power_ball.hpp"
#include "board/bubble_types.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "rules/event_stream.hpp"
#include "ui/effects/loops_at_rest.hpp"

namespace eng {
class Label;
class Node;
class ParticleBurst;
class UiImage;
}  // namespace eng
class PowerBarMonkey;
class RigAnimController;
class SpecialBulletBar;
class SpecialBulletPurchasePopup;
class UIEnergyBar;

class PowerBarUI : public eng::Component {
 public:
  // The menu's five power balls, in button order.
  static constexpr std::array<BubbleType, 5> kMenuBalls = {BubbleType::Shuriken, BubbleType::LightBullet,
                                                           BubbleType::Rainbow, BubbleType::Hammer,
                                                           BubbleType::Bomb3};
  static constexpr float kFlightDelay = 0.6f;
  static constexpr float kFlightSeconds = 1.0f;
  static constexpr float kToastSeconds = 2.0f;

  // --- the widgets, given by the scene (any may be missing)
  UIEnergyBar* powerUpBarClassic = nullptr;
  UIEnergyBar* powerUpBarMonkey = nullptr;
  eng::Node* monkey = nullptr;
  RigAnimController* animMonkey = nullptr;
  eng::Node* bag = nullptr;
  PowerBarMonkey* powerBarMonkeyField = nullptr;
  SpecialBulletBar* bulletBar = nullptr;
  SpecialBulletPurchasePopup* purchasePopup = nullptr;
  eng::Node* starEffect = nullptr;
  eng::Node* powerBallEffect = nullptr;
  eng::UiImage* powerBallEffectPicture = nullptr;
  eng::UiImage* monkeyBarBall = nullptr;  // the full bar's power ball, the bar's child 1
  eng::UiImage* lightEffect = nullptr;
  eng::UiImage* lightEffectPowerBall = nullptr;
  eng::UiImage* lightFill1 = nullptr;
  eng::UiImage* lightFill2 = nullptr;
  eng::Label* toastLabel = nullptr;

  // --- state
  bool monkeyMode = true;
  UIEnergyBar* powerUpBar = nullptr;  // the bar in use
  bool isFullPowerBallOfMonkey = false;
  bool isInstertitalPowerBallLoaded = false;
  BubbleType powerBallType = BubbleType::Shuriken;
  BubbleType powerBallTypeForCallBack = BubbleType::Shuriken;
  std::string toast;  // the toast on screen, empty when none

  static PowerBarUI* Instance() { return s_instance; }
  PowerBarUI();
  ~PowerBarUI() override;

  void UpdateCombo(float value);
  void EnablePowerBar(bool flag);
  void ShowStarEffectFollowPowerButton(int indexPowerUpBtn);
  void ShowEffectFullPowerMonkey();
  void ClearEffectFullPowerMonkey();
  void PlayAnimMonkeyReady();
  void SetAnimLightEffect(float timeRot, float timeNoAction);
  void EffectIncPowerBall();
  void ClickPowerBallOfMonkey();
  void SwitchNewPowerBall();
  void ClickBagOfMonkey();
  // A menu button: its ball is paid by the power-ball advert.
  void ClickMenuPowerBall(BubbleType type);
  void SwitchPowerBall(BubbleType type);
  void OpenShop(BubbleType type);
  void ShowToast(const std::string& text);
  void HideToast();

  void AdCallbackHandlerPickPowerBall(ResultAdsPowerBall result);
  void AdCallbackHandlerPowerBall(ResultAdsPowerBall result);

 protected:
  void Awake() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  void Present(const GameEvent& event);
  bool Playing() const;
  eng::Routine StarFlight(int slot);
  eng::Routine PowerBallFlight(BubbleType type);
  eng::Routine CallBackHandlerPickPowerBall(ResultAdsPowerBall result);
  eng::Routine CallBackHandlerPowerBall(ResultAdsPowerBall result);
  eng::Routine HideToastLater();
  void KillGlow();

  static inline PowerBarUI* s_instance = nullptr;
  EventStream::Subscription m_events;
  bool m_stageWasReady = false;
  eng::Vec2 m_monkeyHome;
  LoopsAtRest m_loops;  // the glows' endless turns and breaths
  eng::RoutineHandle m_toast;
};

// Builds the power bar, the slots and the toast under the HUD canvas `root` (the slots go into
// `bottomBar`); the shop is built with the other popups, over everything (purchasePopup).
PowerBarUI* BuildPowerBar(eng::Node& root, eng::Node& bottomBar);
