/*
 * Holds the shop texts of the sold kinds in two parallel lists and turns a kind into its list
 * index, with InTable guarding the lookups.
 */
#include "shooting/special_bullet_info_helper.hpp"

namespace {
bool InTable(int index) { return index >= 0 && index < SpecialBulletInfoHelper::kCount; }
}  // namespace

// Both lists follow the BubbleType values from Dynamite on, so a moved entry would describe
// another kind: index 3 is kind 17, Bomb3, named "BombX3". The views point at string literals,
// which last the whole program.
SpecialBulletInfoHelper::SpecialBulletInfoHelper()
    : bulletName{"Dynamite", "Hammer", "Bomb", "BombX3", "Rainbow Ball", "Wind Spinner"},
      packsDesc{"Use dynamite to explode a bigger area of bubbles",
                "Hammer can drop a big cluster of bubbles around hit target",
                "Use bomb to blow a small cluster of bubbles",
                "Acts like bomb but with a gang of 3. More power!",
                "Rainbow ball can stick and explode with any color cluster",
                "Wind spinner will strike through a zigzag line of 5 bubbles"} {}

const SpecialBulletInfoHelper& SpecialBulletInfoHelper::Instance() {
  static const SpecialBulletInfoHelper helper;
  return helper;
}

std::optional<int> SpecialBulletInfoHelper::FindIndex(BubbleType type) {
  // GetIndex is a bare subtraction, so a kind before Dynamite gives a negative number, which
  // InTable turns away.
  const int index = GetIndex(type);
  if (!InTable(index)) return std::nullopt;
  return index;
}

std::string_view SpecialBulletInfoHelper::GetName(int index) const {
  return InTable(index) ? bulletName[static_cast<std::size_t>(index)] : std::string_view{};
}

std::string_view SpecialBulletInfoHelper::PackageDesc(int index) const {
  return InTable(index) ? packsDesc[static_cast<std::size_t>(index)] : std::string_view{};
}

std::string SpecialBulletInfoHelper::GetAvatar(int index) const {
  if (!InTable(index)) return {};
  return "ball/" + std::string(BubbleTypeName(GetBubbleType(index)));
}
