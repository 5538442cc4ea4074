#pragma once
// The music loops: the home screen's, the level map's, the save-me offer's, and one per game
// background (`bgms`, indexed like the backgrounds).
#include <string_view>

#include "ui/sound/clip_list.hpp"

struct MusicCatalogue {
  static constexpr std::string_view Home = "BgmHome";
  static constexpr std::string_view Map = "BgmMap";
  static constexpr std::string_view SaveMe = "BgmSaveMe";
  static constexpr ClipList Backgrounds{"BgmGame", 5};
};
