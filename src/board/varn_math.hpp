#pragma once
// Small integer helpers of the board code.

namespace VarnMath {

// `max` when number > max, else `min` when number < min, else number (max wins an empty interval).
constexpr int TruncateToInterval(int number, int min, int max) {
  if (number > max) return max;
  if (number < min) return min;
  return number;
}

}  // namespace VarnMath
