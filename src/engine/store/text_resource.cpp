#include "engine/store/text_resource.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace eng {
namespace {
std::string& Root() {
  static std::string root = [] {
    if (const char* env = std::getenv("HEXPOP_ASSETS"); env && *env) return std::string(env);
    if (char* base = SDL_GetBasePath()) {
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
void SetAssetsRoot(std::string root) { Root() = std::move(root); }

std::optional<std::string> ResourceFile(std::string_view resourcePath) {
  const std::filesystem::path relative{std::string(resourcePath)};
  if (resourcePath.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  return AssetsRoot() + "/" + std::string(resourcePath) + ".xml";
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string text;
  char buffer[16384];
  size_t got;
  while ((got = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0) text.append(buffer, got);
  SDL_RWclose(file);
  return text;
}

std::optional<std::string> LoadTextResource(std::string_view resourcePath) {
  const auto file = ResourceFile(resourcePath);
  if (!file) return std::nullopt;
  return ReadWholeFile(*file);
}

}  // namespace eng
