#pragma once
// The home screen: the name slides down, the play button rises and pulses, the settings panel
// comes up in its corner; play opens the level map (once, however often it is tapped). The
// back key asks whether to quit, unless the settings panel is open or the question is already up.
// We have no store or social pages of our own, so the home screen has no links to them.
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "ui/popups/xml_rate.hpp"

namespace eng {
class Node;
}
class QuitAppPopup;
class SettingField;

class HomeUI : public eng::Component {
 public:
  static constexpr float kBackdropRise = 1500.0f;
  static constexpr float kPlayRise = 1000.0f;
  static constexpr float kButtonRise = 500.0f;

  eng::Node* forceBG = nullptr;
  eng::Node* playBtn = nullptr;
  std::vector<eng::Node*> buttons;
  SettingField* settingField = nullptr;
  QuitAppPopup* confirmPopup = nullptr;
  bool isTapped = false;
  bool isShowingExitAds = false;

  void OnTapToStart();
  bool CanShowExit() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;
};
