#pragma once
// Where the game's assets are, wherever the binary is started from: HEXPOP_ASSETS when set (and
// then only there), else "assets" beside the executable (the build tree links it there), else the
// installed layout's share folder next to the executable's bin folder.
#include <optional>
#include <string>
#include <vector>

struct AssetsSearch {
  std::optional<std::string> folder;  // the assets folder, when one was found
  std::vector<std::string> looked;    // every place tried, in order
  bool fromEnvironment = false;       // HEXPOP_ASSETS named the only place
};

// `override` is HEXPOP_ASSETS (null or empty when unset); `executableFolder` ends in '/' or is
// empty. A folder counts only when it holds the level files' "Levels" folder.
AssetsSearch FindAssetsFolder(const char* override, const std::string& executableFolder);
// One line for the player: what is missing and where the game looked.
std::string MissingAssetsMessage(const AssetsSearch& search);
