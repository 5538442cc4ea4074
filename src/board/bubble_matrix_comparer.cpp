/*
 * Hashes a cell by running the digits of its row and then its column through one hash.
 */
#include "board/bubble_matrix_comparer.hpp"

#include <charconv>
#include <cstdint>

namespace {
// FNV-1a over the decimal characters of `value`.
std::uint64_t HashDecimal(std::uint64_t hash, int value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (const char* c = digits; c != end; ++c) {
    hash ^= static_cast<unsigned char>(*c);
    hash *= 1099511628211ull;
  }
  return hash;
}
}  // namespace

std::size_t BubbleMatrixComparer::operator()(Cell cell) const {
  // No separator is hashed, so (1, 23) and (12, 3) collide; the equality operator tells them
  // apart.
  const std::uint64_t hash = HashDecimal(HashDecimal(14695981039346656037ull, cell.row), cell.column);
  return static_cast<std::size_t>(hash);
}
