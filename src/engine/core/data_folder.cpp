/*
 * Picks the data folder once and caches it in g_folder, so a changed HEXPOP_DATA_DIR counts only
 * after ResetDataFolder.
 */
#include "engine/core/data_folder.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/log.hpp"

namespace eng {
namespace {
std::optional<std::string> g_folder;

std::string Resolve() {
  std::string folder;
  // An empty variable counts as unset, as back() below needs a character.
  if (const char* env = std::getenv("HEXPOP_DATA_DIR"); env && *env) {
    folder = env;
  } else if (char* pref = SDL_GetPrefPath("Hexpop", "Hexpop")) {
    folder = pref;
    SDL_free(pref);
  } else {
    folder = ".";
  }
  if (folder.back() != '/') folder += '/';
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A failure is only logged; the path is still returned.
  if (ec) Log::Warning("cannot create data folder " + folder + ": " + ec.message());
  return folder;
}
}  // namespace

const std::string& DataFolder() {
  if (!g_folder) g_folder = Resolve();
  return *g_folder;
}

void ResetDataFolder() { g_folder.reset(); }

std::string DataPath(const std::string& name) { return DataFolder() + name; }

}  // namespace eng
