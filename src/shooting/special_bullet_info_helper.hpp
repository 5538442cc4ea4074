#pragma once
// What the game calls each special ball it sells and how it describes it: the purchase popup's
// name, description and picture of a kind. Index i stands for the kind 14 + i (Dynamite, Hammer,
// Bomb, Bomb3, Rainbow, Shuriken); the lightning ball is not sold and has no entry.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "board/bubble_types.hpp"

class SpecialBulletInfoHelper {
 public:
  static constexpr int kCount = 6;

  static const SpecialBulletInfoHelper& Instance();

  static constexpr BubbleType GetBubbleType(int index) { return static_cast<BubbleType>(index + kFirst); }
  static constexpr int GetIndex(BubbleType type) { return static_cast<int>(type) - kFirst; }
  // The index of a kind the table holds, or nothing.
  static std::optional<int> FindIndex(BubbleType type);

  // An index outside the table gives an empty text (and picture name): callers show nothing.
  std::string_view GetName(int index) const;
  std::string_view PackageDesc(int index) const;
  // The art's picture of the ball ("ball/Hammer").
  std::string GetAvatar(int index) const;
  std::string GetAvatar(BubbleType type) const { return GetAvatar(GetIndex(type)); }

 private:
  static constexpr int kFirst = static_cast<int>(BubbleType::Dynamite);
  SpecialBulletInfoHelper();
  std::array<std::string_view, kCount> bulletName;
  std::array<std::string_view, kCount> packsDesc;
};
