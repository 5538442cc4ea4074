#pragma once
// The player's character beside the cannon: it hands balls over and cheers or sulks at the end.
// Its figure is a skeletal animation played through AnimController; it also keeps the name of the
// animation it was last asked to play, which is what the game decides.
#include <string>
#include <vector>

#include "art/rig_anim_controller.hpp"
#include "bubbles/animated_entity.hpp"
#include "bubbles/bubble_color_helper.hpp"

class BaseCharacter : public AnimatedEntity {
 public:
  BubbleColorHelper::SpriteSet ColorBallSets = BubbleColorHelper::DefaultColorSprites();
  std::vector<std::string> WinAnims = {"win", "win2", "win3"};
  std::string PlaceAnim = "placeball";
  std::string CarryAnimPrefix = "carryball_";
  float PlaceAnimDelay = 0.1f;
  // The hand that holds the carry ball; without one the carry ball waits at the storage point.
  eng::Node* HandField = nullptr;

  // The figure's animation player on the same node; without one the character is only a name.
  RigAnimController* AnimController = nullptr;

  void PlayAnimation(const std::string& name, bool loop) {
    currentAnimation = name;
    currentLoops = loop;
    if (AnimController) AnimController->PlayAnim(name, loop);
  }
  std::string currentAnimation = "idle";
  bool currentLoops = true;
};
