#pragma once
// The bounds on the numbers a level file may hold, and sums that stop at the integer limit
// instead of wrapping. With these bounds no score of a level can come near the limit: 200 x 64
// bubbles at 200 points, plus 9,999 shots at 250 points each, stays below 10 million. The
// saturating sums cover what the bounds cannot: level numbers and counters from saves.
#include <cstdint>
#include <limits>

inline constexpr int kMaxTotalBalls = 9999;
inline constexpr int kMaxRatingScore = 99'999'999;

// a + b, held at the limits of int.
constexpr int SaturatingAdd(int a, int b) {
  const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// a x b, held at the limits of int.
constexpr int SaturatingMultiply(int a, int b) {
  const std::int64_t product = std::int64_t{a} * std::int64_t{b};
  if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (product < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(product);
}
