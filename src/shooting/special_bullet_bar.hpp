#pragma once
// The HUD's bar of special-ball slots: how many balls of each special kind the player holds in
// this level. The slots copy the player's counts when the bar is refreshed (after the boosts at
// level start); during the level each slot keeps its own count.
#include <vector>

#include "board/bubble_types.hpp"
#include "engine/core/component.hpp"

struct BulletSlot {
  BubbleType Type = BubbleType::Shuriken;
  int num = 0;
};

class SpecialBulletBar : public eng::Component {
 public:
  SpecialBulletBar();
  ~SpecialBulletBar() override;
  static SpecialBulletBar* Instance() { return s_instance; }

  // The special kinds the pre-level boosts can give, in slot order.
  std::vector<BulletSlot> slots = {{BubbleType::Shuriken, 0},
                                   {BubbleType::LightBullet, 0},
                                   {BubbleType::Hammer, 0},
                                   {BubbleType::Bomb3, 0},
                                   {BubbleType::Rainbow, 0}};

  // Each slot takes the player's count of its kind.
  void updateValueSlots();
  BulletSlot* getBulletSlot(int index);

 protected:
  void OnEnable() override { updateValueSlots(); }

 private:
  static inline SpecialBulletBar* s_instance = nullptr;
};
