#include "engine/rig/rig_library.hpp"

#include <SDL.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/rig/rig_reader.hpp"
#include "engine/store/text_resource.hpp"

namespace eng {

std::optional<std::string> RigFilePath(std::string_view name) {
  if (name.empty() || name.size() > 64) return std::nullopt;
  for (const char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return std::nullopt;
  }
  return AssetsRoot() + "/rigs/" + std::string(name) + ".json";
}

RigFileText ReadRigFile(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return {std::nullopt, "no such file"};
  // A device or a pipe could feed the reader for ever: only plain files are read.
  if (!std::filesystem::is_regular_file(status)) return {std::nullopt, "not a regular file"};
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return {std::nullopt, "cannot read its size"};
  if (size > kMaxRigFileBytes) return {std::nullopt, "larger than 1 MiB"};
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return {std::nullopt, "cannot open it"};
  std::string text;
  char buffer[16384];
  std::size_t got;
  // The size is checked again while reading, in case the file grew since it was measured.
  while ((got = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0 && text.size() <= kMaxRigFileBytes)
    text.append(buffer, got);
  SDL_RWclose(file);
  if (text.size() > kMaxRigFileBytes) return {std::nullopt, "larger than 1 MiB"};
  return {std::move(text), {}};
}

std::shared_ptr<const RigData> RigLibrary::Load(std::string_view name) {
  if (const auto it = m_figures.find(name); it != m_figures.end()) return it->second;
  if (m_failed.count(name)) return nullptr;
  m_failed.emplace(name);
  const std::optional<std::string> path = RigFilePath(name);
  if (!path) {
    Log::Error("rig \"" + std::string(name) + "\": not a figure name (letters, digits, _ and - only)");
    return nullptr;
  }
  const RigFileText file = ReadRigFile(*path);
  if (!file.text) {
    Log::Error("rig " + std::string(name) + ": cannot read " + *path + ": " + file.error);
    return nullptr;
  }
  RigReadResult read = ReadRig(*file.text, std::string(name));
  if (!read.data) {
    Log::Error("rig " + std::string(name) + ": " + *path + " is broken: " + read.error);
    return nullptr;
  }
  m_failed.erase(m_failed.find(name));
  return Add(std::move(*read.data));
}

std::shared_ptr<const RigData> RigLibrary::Add(RigData data) {
  auto shared = std::make_shared<const RigData>(std::move(data));
  m_failed.erase(shared->name);
  m_figures.insert_or_assign(shared->name, shared);
  return shared;
}

}  // namespace eng
