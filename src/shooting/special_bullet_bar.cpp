#include "shooting/special_bullet_bar.hpp"

#include "player/data_controller.hpp"

SpecialBulletBar::SpecialBulletBar() { s_instance = this; }

SpecialBulletBar::~SpecialBulletBar() {
  if (s_instance == this) s_instance = nullptr;
}

void SpecialBulletBar::updateValueSlots() {
  const std::vector<int>& owned = DataController::Instance().Player.SpecialBullets;
  for (BulletSlot& slot : slots) {
    const auto index = static_cast<std::size_t>(slot.Type);
    slot.num = index < owned.size() ? owned[index] : 0;
  }
}

BulletSlot* SpecialBulletBar::getBulletSlot(int index) {
  return index >= 0 && index < static_cast<int>(slots.size()) ? &slots[static_cast<std::size_t>(index)]
                                                              : nullptr;
}
