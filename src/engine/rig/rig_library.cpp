/*
 * Finds a figure by name and remembers both outcomes: finished figures stay in a map and refused
 * names in a set, so a repeated request does not touch the disk. Load turns the name into a path,
 * reads the file, has ReadRig parse it and files the result through Add, which also takes figures
 * made by code. Figures are handed out as shared read-only pointers, so replacing one in the map
 * leaves its current users with the data they hold.
 */
#include "engine/rig/rig_library.hpp"

#include "engine/core/file_access.hpp"
#include "engine/core/log.hpp"
#include "engine/rig/rig_reader.hpp"
#include "engine/store/text_resource.hpp"

namespace eng {
namespace {

std::string ReadFailureText(const FileRead& file) {
  switch (file.failure) {
    case ReadFailure::Missing:
      return "no such file";
    case ReadFailure::NotRegular:
      return "not a regular file";
    case ReadFailure::TooLarge:
      return "larger than 1 MiB";
    default:
      return file.reason;
  }
}

}  // namespace

std::optional<std::string> RigFilePath(std::string_view name) {
  if (name.empty() || name.size() > 64) return std::nullopt;
  for (const char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return std::nullopt;
  }
  return AssetsRoot() + "/rigs/" + std::string(name) + ".json";
}

std::shared_ptr<const RigData> RigLibrary::Load(std::string_view name) {
  if (const auto it = m_figures.find(name); it != m_figures.end()) return it->second;
  if (m_failed.count(name)) return nullptr;
  // Marked as failed up front, so each early return below leaves the mark and its error is logged
  // once; only a full success takes it back.
  m_failed.emplace(name);
  const std::optional<std::string> path = RigFilePath(name);
  if (!path) {
    Log::Error("rig \"" + std::string(name) + "\": not a figure name (letters, digits, _ and - only)");
    return nullptr;
  }
  // A device or a pipe could feed the reader for ever: only plain files of a bounded size are read.
  const FileRead file = ReadRegularFile(*path, kMaxRigFileBytes);
  if (!file.bytes) {
    Log::Error("rig " + std::string(name) + ": cannot read " + *path + ": " + ReadFailureText(file));
    return nullptr;
  }
  RigReadResult read = ReadRig(*file.bytes, std::string(name));
  if (!read.data) {
    Log::Error("rig " + std::string(name) + ": " + *path + " is broken: " + read.error);
    return nullptr;
  }
  // Erased through an iterator because erasing by key would need a std::string; the entry was
  // inserted above, so find succeeds.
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
