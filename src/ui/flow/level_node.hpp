#pragma once
// One node of the level map: its picture (lit for a finished level, grey for the current one and
// those after it), the level number, the stars earned and a lock where the level cannot be
// played (its file is missing or broken). The button's press actions open the level; the map's
// touch pad runs them, since it sits above the nodes and takes every touch.
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {
class Button;
class Label;
class Node;
class UiImage;
}  // namespace eng
class UIRate;

// The node button's press animation: darker, 5 units lower and a little smaller while held.
class UIButtonLevelNode : public eng::Component {
 public:
  static constexpr float kSeconds = 0.1f;
  static constexpr float kDarken = 0.8f;
  static constexpr float kDrop = 5.0f;
  static constexpr float kShrink = 0.98f;

  eng::UiImage* animatedImage = nullptr;  // the button's own image when not given

 protected:
  void Start() override;

 private:
  void PressDown();
  void PressUp();

  eng::Vec2 m_scale{1.0f, 1.0f};
  eng::Color m_color;
  float m_height = 0.0f;
  bool m_held = false;
};

class LevelNode : public eng::Component {
 public:
  static constexpr const char* kActiveSprite = "map/node/active";
  static constexpr const char* kGraySprite = "map/node/gray";
  static constexpr float kSize = 112.0f;

  UIRate* rateStar = nullptr;
  eng::UiImage* Avatar = nullptr;
  eng::Label* txtLevel = nullptr;
  eng::Node* imgLock = nullptr;
  eng::Button* buttonLevel = nullptr;
  std::string sprtGray = kGraySprite;
  std::string sprtActive = kActiveSprite;

  int Level = 0;
  int Rate = -1;

  void SetUp(int level, int rate, bool isUnlocked);
  // A level that cannot be played shows a lock and takes no presses.
  void SetPlayable(bool playable);
  void SetOnSelect(std::function<void()> callback);
  void RemoveListener();

  // "07" below 100, "123" from there.
  static std::string LevelText(int level);
};

// Builds a node under `parent` at `at` (the parent's local space, from its centre).
LevelNode& BuildLevelNode(eng::Node& parent, const char* name, eng::Vec2 at);
