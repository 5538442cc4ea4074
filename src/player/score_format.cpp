/*
 * Groups a score's digits in threes, sign set aside.
 */
#include "player/score_format.hpp"

std::string FormatScore(int value) {
  // Widened first: negating the lowest int would overflow.
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}
