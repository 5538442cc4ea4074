#pragma once
// A named list of clips the caller picks one from (a random pop, the crack of the nth hit). Its
// clips are registered as "Name[0]", "Name[1]", ...
#include <string>
#include <string_view>

#include "engine/core/random.hpp"

struct ClipList {
  std::string_view name;
  int count = 0;

  // The clip at `index`; an index past either end gives the nearest clip, so a fourth crack of
  // a two-crack list still sounds like a crack.
  std::string operator[](int index) const;
  // A clip drawn uniformly from the list.
  std::string Pick(eng::Random& random) const;
};
