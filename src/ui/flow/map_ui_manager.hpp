#pragma once
// The level map's screen: its music, the level-info popup for a chosen node, the level-number
// input that starts any level, the settings panel, and the back key (the home screen, or on the
// second start-up the rating prompt once).
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "ui/popups/xml_rate.hpp"

namespace eng {
class Label;
class Node;
class TextField;
}  // namespace eng
class LevelInfo;
class RateGamePopup;
class SettingField;

class MapUIManagerUnLimitLevel : public eng::Component {
 public:
  static MapUIManagerUnLimitLevel* Instance() { return s_instance; }

  SettingField* settingField = nullptr;
  LevelInfo* lvInfoPopup = nullptr;
  eng::Node* characterLevel = nullptr;
  eng::TextField* inpPreselectLevel = nullptr;
  eng::Label* txtPreselectStatus = nullptr;
  RateGamePopup* rateGamePopup = nullptr;
  int preselectLevel = 0;
  static inline XMLRate rateLanguage;

  void OnLevelSelect(int level, int rate);
  // Moves the marker onto a node (world position), keeping its depth in the tree.
  void SetCharacterAvatar(eng::Vec2 pos);
  void OnPreselectLevel(const std::string& text);
  void OnPreselectPlayButton();
  // The back key and the settings panel's home button.
  void OnHomeRequest();

  bool IsSecondTimePlayGame();
  void ShowRateGame();
  void OnRateMeButton();
  void OnDislikeButton();
  void OnNoThanks();

 protected:
  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  void Answer(int stored, int choice);
  static inline MapUIManagerUnLimitLevel* s_instance = nullptr;
};
