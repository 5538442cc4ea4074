#pragma once
// The save-me offer: a count-down, a save button paid by the power-ball advert, and a decline.
// Each of the two actions runs at most once; advert results are acted on one frame after they
// arrive, inside the main loop. When it is answered it goes in a short fade (the cover at once,
// the panel a moment later) and takes no touch meanwhile, so play under it is free at once.
#include <functional>
#include <optional>

#include "ads/result_ads_power_ball.hpp"
#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"
#include "engine/routine/routine_system.hpp"

namespace eng {
class FadeGroup;
class Label;
class Node;
class UiImage;
}  // namespace eng

class SaveMeUI : public eng::Component {
 public:
  static constexpr float kCoverFadeSeconds = 0.1f;
  static constexpr float kPanelFadeDelay = 0.2f;
  static constexpr float kPanelFadeSeconds = 0.1f;

  // Builds the offer's look under `parent`, inactive until it is offered.
  static SaveMeUI* Build(eng::Node& parent);

  eng::UiImage* cover = nullptr;
  eng::FadeGroup* content = nullptr;  // the panel
  eng::Label* clockLabel = nullptr;   // shows the whole seconds left
  eng::Label* toastLabel = nullptr;   // the message under the panel, for a couple of seconds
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
  // On screen and not yet going.
  bool IsOpen() const { return GetNode().ActiveSelf() && !m_hiding; }

 private:
  eng::Routine CountDown();
  eng::Routine HandleResult(ResultAdsPowerBall result);
  eng::Routine HideToastLater();
  void SetToastShown(bool shown);
  void Hide();
  void Gone();

  std::function<void()> m_onSaveDone;
  std::function<void()> m_onIgnore;
  eng::RoutineHandle m_clock;
  eng::RoutineHandle m_toast;
  bool m_hiding = false;
};
