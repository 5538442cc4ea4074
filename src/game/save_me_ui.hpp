#pragma once
// The save-me offer: a count-down, a save button paid by the power-ball advert, and a decline.
// Each of the two actions runs at most once; advert results are acted on one frame after they
// arrive, inside the main loop.
#include <functional>
#include <optional>

#include "ads/result_ads_power_ball.hpp"
#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"
#include "engine/routine/routine_system.hpp"

namespace eng {
class Label;
}

class SaveMeUI : public eng::Component {
 public:
  eng::Label* clockLabel = nullptr;  // shows the whole seconds left
  eng::Label* toastLabel = nullptr;  // the message under the panel, for a couple of seconds
  static constexpr float kToastSeconds = 2.0f;
  float clockSeconds = 0.0f;  // what the count-down shows
  bool clockPaused = false;
  bool isClicked = false;
  bool isRewardVideoDone = false;
  std::string toast;  // the last message shown

  // "Ads was not loaded !" and the like, under the panel for kToastSeconds.
  void ShowToast(const std::string& text);

  void SetUpSaveMe(float seconds, std::function<void()> onSaveDone, std::function<void()> onIgnore);
  void OnSave();
  void OnIgnore();
  void AdCallbackhandler(ResultAdsPowerBall result);
  bool IsOpen() const { return GetNode().ActiveSelf(); }

 private:
  eng::Routine CountDown();
  eng::Routine HandleResult(ResultAdsPowerBall result);
  eng::Routine HideToastLater();
  void SetToastShown(bool shown);
  void Hide();

  std::function<void()> m_onSaveDone;
  std::function<void()> m_onIgnore;
  eng::RoutineHandle m_clock;
  eng::RoutineHandle m_toast;
};
