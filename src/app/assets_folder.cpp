/*
 * Finds the assets folder by testing an ordered list of candidates, and words the error when none
 * fits. FindAssetsFolder records each place it tries in an AssetsSearch, and MissingAssetsMessage
 * reads that record, so the message names the very places that were tested.
 */
#include "app/assets_folder.hpp"

#include <filesystem>

namespace {
// The install rules put the assets here, relative to the installed binary's folder.
#ifndef HEXPOP_INSTALLED_ASSETS
#define HEXPOP_INSTALLED_ASSETS "../share/hexpop/assets"
#endif

bool HoldsAssets(const std::string& folder) {
  // With an error code, a missing or unreadable path counts as no assets instead of throwing.
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(folder) / "Levels", ec);
}

// Tidy for messages: "/opt/hexpop/bin/../share/hexpop/assets" reads as "/opt/hexpop/share/hexpop/assets".
std::string Tidy(const std::string& folder) {
  return std::filesystem::path(folder).lexically_normal().string();
}
}  // namespace

AssetsSearch FindAssetsFolder(const char* override, const std::string& executableFolder) {
  AssetsSearch search;
  std::vector<std::string> places;
  if (override && *override) {
    search.fromEnvironment = true;
    places.emplace_back(override);
  } else if (!executableFolder.empty()) {
    // The trailing slash makes plain joining work: "/opt/hexpop/bin/" gives
    // "/opt/hexpop/bin/assets".
    places.push_back(Tidy(executableFolder + "assets"));
    places.push_back(Tidy(executableFolder + HEXPOP_INSTALLED_ASSETS));
  }
  for (const std::string& place : places) {
    search.looked.push_back(place);
    if (HoldsAssets(place)) {
      search.folder = place;
      break;
    }
  }
  return search;
}

std::string MissingAssetsMessage(const AssetsSearch& search) {
  // The environment branch always records its one place, so front() has something to read.
  if (search.fromEnvironment)
    return "HEXPOP_ASSETS is " + search.looked.front() +
           ", which is not the game's assets folder (it has no Levels folder)";
  if (search.looked.empty())
    return "cannot find the game's assets folder: the program's own folder is unknown; set HEXPOP_ASSETS";
  std::string places;
  for (const std::string& place : search.looked) places += (places.empty() ? "" : ", ") + place;
  return "cannot find the game's assets folder (with a Levels folder); looked in " + places +
         "; set HEXPOP_ASSETS to it";
}
