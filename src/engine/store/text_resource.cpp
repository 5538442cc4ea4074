/*
 * Turns resource names into XML files below one assets folder and reads whole files into memory up
 * to a size limit. LoadTextResource chains the two steps, and a refused name or a failed open
 * comes back as nothing. The folder is one string shared by all callers, worked out on first use
 * and replaceable afterwards.
 */
#include "engine/store/text_resource.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.hpp"

namespace eng {
namespace {
std::string& Root() {
  static std::string root = [] {
    if (const char* env = std::getenv("HEXPOP_ASSETS"); env && *env) return std::string(env);
    if (char* base = SDL_GetBasePath()) {
      // SDL ends the base path with a separator, so "/games/hex/" becomes "/games/hex/assets".
      std::string beside = std::string(base) + "assets";
      SDL_free(base);
      std::error_code ec;
      if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return std::string("assets");
  }();
  return root;
}
}  // namespace

const std::string& AssetsRoot() { return Root(); }
// Root() does its own search before the assignment, so a later lookup cannot overwrite the folder
// set here.
void SetAssetsRoot(std::string root) { Root() = std::move(root); }

std::optional<std::string> ResourceFile(std::string_view resourcePath) {
  const std::filesystem::path relative{std::string(resourcePath)};
  if (resourcePath.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  // Whole path parts are compared: "a/../b" is refused while "a..b" passes.
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  return AssetsRoot() + "/" + std::string(resourcePath) + ".xml";
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  // SDL would block on a pipe and read a device for ever; only regular files are text. Paths the
  // file system does not know (an Android package's assets) are left to SDL.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    Log::Warning("cannot read " + path + ": it is not a regular file");
    return std::nullopt;
  }
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string text;
  char buffer[16384];
  size_t got;
  // The size is checked before each read, so an oversized file costs at most one buffer beyond the
  // limit.
  while (text.size() <= maxBytes && (got = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0)
    text.append(buffer, got);
  SDL_RWclose(file);
  if (text.size() > maxBytes) {
    Log::Warning("cannot read " + path + ": it is larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> LoadTextResource(std::string_view resourcePath) {
  const auto file = ResourceFile(resourcePath);
  if (!file) return std::nullopt;
  return ReadWholeFile(*file);
}

}  // namespace eng
