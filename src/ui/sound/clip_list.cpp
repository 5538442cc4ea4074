/*
 * Builds a list's clip names, clamping the index so that an empty list still gives "Name[0]".
 */
#include "ui/sound/clip_list.hpp"

#include <algorithm>

std::string ClipList::operator[](int index) const {
  const int clamped = std::clamp(index, 0, std::max(0, count - 1));
  return std::string(name) + "[" + std::to_string(clamped) + "]";
}

std::string ClipList::Pick(eng::Random& random) const { return (*this)[random.Range(0, count)]; }
