#pragma once
// The player's character beside the cannon: it hands balls over and cheers or sulks at the end.
// Its figure is a skeletal animation; until the rig runtime draws it, the character keeps the
// name of the animation it is playing, which is what the game decides.
#include <string>
#include <vector>

#include "bubbles/animated_entity.hpp"
#include "bubbles/bubble_color_helper.hpp"

class BaseCharacter : public AnimatedEntity {
 public:
  BubbleColorHelper::SpriteSet ColorBallSets = BubbleColorHelper::DefaultColorSprites();
  std::vector<std::string> WinAnims = {"win", "win2"};
  std::string PlaceAnim = "placeball";
  std::string CarryAnimPrefix = "carryball_";
  float PlaceAnimDelay = 0.1f;
  // The hand that holds the carry ball; without one the carry ball waits at the storage point.
  eng::Node* HandField = nullptr;

  void PlayAnimation(const std::string& name, bool loop) {
    currentAnimation = name;
    currentLoops = loop;
  }
  std::string currentAnimation = "idle";
  bool currentLoops = true;
};
