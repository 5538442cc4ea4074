#pragma once
// One special-ball slot of the HUD's bottom bar: a ball's picture with the count held for this
// level, or a plus button when none is held. A tap loads a held ball into the cannon (after the
// pick-power-ball advert, or at once when none is ready), or, with none held, asks for the
// power-ball advert that pays one out. The picture blinks while a ball is ready to take.
//
// Its child 1 is shown only while the cannon can take a ball (SpecialBulletBar::SetUsable).
// Advert results come through the advert manager, which outlives the scene: the slot registers a
// handle to itself, so a result arriving after the level is gone is dropped.
#include <functional>

#include "ads/result_ads_power_ball.hpp"
#include "board/bubble_types.hpp"
#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"

namespace eng {
class Label;
class Node;
class UiImage;
}  // namespace eng

class BulletSlot : public eng::Component {
 public:
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseSeconds = 0.1f;
  static constexpr int kTapPulses = 4;
  static constexpr int kGainPulses = 10;
  static constexpr float kBlinkFadeSeconds = 0.25f;
  static constexpr float kBlinkHoldSeconds = 3.0f;

  // --- scene values
  eng::Node* btnPlus = nullptr;
  eng::Label* txtNum = nullptr;
  eng::UiImage* avatar = nullptr;
  BubbleType Type = BubbleType::Shuriken;

  // --- state
  int num = 0;
  bool isRewardVideoDone = false;

  void SetUp(int count);
  int GetNum() const { return num; }
  // Bound to the slot's button.
  void OnSelect();
  // The power bar's star brought one more ball.
  void IncNum();
  // A bought pack: `count` more balls, shown at once.
  void AddBought(int count);
  void SetBlinkEffect();
  void ClearEffect();
  bool IsBlinking() const { return m_blinking; }

  // What the two advert units report; each is handled on the next frame.
  void AdCallbackhandler(ResultAdsPowerBall result);
  void AdCallbackHandlerPickPowerBall(ResultAdsPowerBall result);

 private:
  // Scales the slot up and back `times` times, then `done`.
  void Pulse(int times, std::function<void()> done);
  void ShowCount();
  void LoadIntoCannon();
  eng::Routine HandlePowerBallResult(ResultAdsPowerBall result);
  eng::Routine HandlePickResult(ResultAdsPowerBall result);

  bool m_blinking = false;
  // The held ball taken by a tap is loaded once, whatever the pick advert reports after.
  bool m_pickDone = true;
};
