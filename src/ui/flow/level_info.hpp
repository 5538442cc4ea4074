#pragma once
// The level-info popup: "Level N", the stars earned there (three empty slots for a level not yet
// won), the best score, and the play button that starts the level through the scene switcher.
#include "ui/popups/simple_popup.hpp"

namespace eng {
class Label;
class Node;
}  // namespace eng
class TouchPadSelectLevel;
class UIRate;

class LevelInfo : public SimplePopup {
 public:
  eng::Label* txtLevel = nullptr;
  UIRate* rate = nullptr;
  TouchPadSelectLevel* touchPadSelectLevel = nullptr;

  void SetUp(int level, int rating);
  void OnPlay();
  void OnYesButton() override;
};

LevelInfo& BuildLevelInfo(eng::Node& canvas);
