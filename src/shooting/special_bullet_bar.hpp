#pragma once
// The HUD's bar of special-ball slots, one BulletSlot per kind. The slots take the player's
// counts when the bar is refreshed (after the boosts at level start) and then keep their own for
// the level; balls bought with coins are added on top and last the run (PlayerData::BoughtBullets).
//
// The HUD gives the bar its ways to reach the rest of the scene (the level's count of special
// balls granted, its toast, the shop); any may be missing.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/bubble_types.hpp"
#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"

class BulletSlot;
namespace eng {
class Node;
}

class SpecialBulletBar : public eng::Component {
 public:
  // The kinds of the slots, in slot order; the power bar's random picks take one of the first
  // four.
  static constexpr std::array<BubbleType, 5> kSlotTypes = {BubbleType::Shuriken, BubbleType::LightBullet,
                                                           BubbleType::Hammer, BubbleType::Bomb3,
                                                           BubbleType::Rainbow};
  static constexpr int kRandomSlots = 4;

  SpecialBulletBar();
  ~SpecialBulletBar() override;
  static SpecialBulletBar* Instance() { return s_instance; }

  // --- given by the HUD
  std::vector<BulletSlot*> slots;
  std::function<void()> onBallGranted;  // one more special ball given in this level
  std::function<void(const std::string&)> showToast;
  std::function<void()> hideToast;
  std::function<void(BubbleType)> openShop;  // the purchase popup for that kind
  std::function<int()> gameScore;            // for the advert report

  // Each slot takes the player's count of its kind (boosts and bought balls).
  void UpdateValueSlots();
  BulletSlot* GetBulletSlot(int index);
  BulletSlot* FindSlot(BubbleType type);
  // Shows each slot's child 1 while the cannon can take a ball.
  void SetUsable(bool usable);
  // A slot's count went down to `left`: bought balls are the last to go.
  void Taken(BubbleType type, int left);
  // Credits a bought pack: to the run's bought balls and to the slot on screen.
  void CreditPack(BubbleType type, int count);

  // Whether the cannon can take a special ball now: a level is being played, a shot is left, and
  // the cannon is neither swapping nor firing.
  static bool CanLoadSpecialBall();
  // The one way a special ball goes into the cannon from the HUD: as soon as the cannon can take
  // it, or never when the level ends first.
  void Deliver(BubbleType type);

 protected:
  void OnEnable() override { UpdateValueSlots(); }

 private:
  eng::Routine DeliverWhenReady(BubbleType type);
  static inline SpecialBulletBar* s_instance = nullptr;
};

// Adds a bar with one plain slot per kind under `parent` (the HUD dresses them; tests use them
// bare).
SpecialBulletBar* AddSpecialBulletBar(eng::Node& parent);
