#pragma once
// The small static toolbox the board, the bubbles and the cannon share: angles between points,
// random enum values, and file helpers for the data folder.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "board/bubble_types.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"

// All values of an enum in declaration order, for GetRandomEnum.
template <class T>
struct EnumValues;

template <>
struct EnumValues<BubbleType> {
  static constexpr std::array<BubbleType, kBubbleTypeCount> values = [] {
    std::array<BubbleType, kBubbleTypeCount> all{};
    for (int i = 0; i < kBubbleTypeCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<BubbleType>(i);
    return all;
  }();
};

template <>
struct EnumValues<BubbleColor> {
  static constexpr std::array<BubbleColor, kBubbleColorCount> values = [] {
    std::array<BubbleColor, kBubbleColorCount> all{};
    for (int i = 0; i < kBubbleColorCount; ++i)
      all[static_cast<std::size_t>(i)] = static_cast<BubbleColor>(i);
    return all;
  }();
};

template <>
struct EnumValues<BubbleColorExcludeYellow> {
  static constexpr const auto& values = kBubbleColorExcludeYellowValues;
};

struct Utility {
  // Degrees from straight up to the direction pos1 -> pos2: 0 up, growing to the left, falling to
  // the right (the board's angle convention).
  static float GetAngleBetweenPos(eng::Vec2 pos1, eng::Vec2 pos2);

  // A uniformly random value among T's values at index [from, to) in declaration order (to = -1:
  // up to the last value), drawn from Random::Shared(). With `exceptValues`, the first draw is
  // discarded and draws repeat until one is not in the list. A range outside the enum is clamped
  // into it, and a list that leaves nothing free returns the first draw; both are logged.
  template <class T>
  static T GetRandomEnum(int from, int to, std::optional<std::span<const T>> exceptValues = std::nullopt);

  // Writes `data` to the file `name` in the data folder, replacing it safely. Refuses names that
  // would leave the data folder; false (logged) on failure.
  static bool SaveFileToLocal(std::span<const std::uint8_t> data, std::string_view name);

  // Files directly in `folder` whose extension (with its dot, ".xml") contains `fileExtension`;
  // 0 when the folder cannot be listed.
  static int DirCount(const std::string& folder, std::string_view fileExtension);

 private:
  static void ReportBadRange(int from, int to, int count);
  static void ReportNothingFree();
};

template <class T>
T Utility::GetRandomEnum(int from, int to, std::optional<std::span<const T>> exceptValues) {
  const auto& values = EnumValues<T>::values;
  const int count = static_cast<int>(values.size());
  const int upper = to == -1 ? count : to;
  const int low = std::clamp(from, 0, count - 1);
  const int high = std::clamp(upper, low + 1, count);
  if (low != from || high != upper) ReportBadRange(from, to, count);

  eng::Random& random = eng::Random::Shared();
  auto draw = [&] { return values[static_cast<std::size_t>(random.Range(low, high))]; };
  const T first = draw();
  if (!exceptValues) return first;

  auto excluded = [&](T value) {
    return std::find(exceptValues->begin(), exceptValues->end(), value) != exceptValues->end();
  };
  bool anyFree = false;
  for (int i = low; i < high && !anyFree; ++i) anyFree = !excluded(values[static_cast<std::size_t>(i)]);
  if (!anyFree) {
    ReportNothingFree();
    return first;
  }
  T value = draw();
  while (excluded(value)) value = draw();
  return value;
}
