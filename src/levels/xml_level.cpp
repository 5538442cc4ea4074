/*
 * Connects the level record to storage: both loaders fetch text and hand it to ParseLevelDocument,
 * while Save checks the folder and then writes the text from WriteLevelDocument.
 */
#include "levels/xml_level.hpp"

#include <filesystem>

#include "engine/core/file_access.hpp"
#include "engine/core/log.hpp"
#include "engine/store/safe_file.hpp"
#include "engine/store/text_resource.hpp"
#include "levels/level_document.hpp"

namespace {
// Passes the outcome through unchanged, so a return statement can log and return in one step.
LevelLoad Logged(LevelLoad load) {
  if (load.error) eng::Log::Error(load.error->Message());
  return load;
}

LevelLoad Failure(const std::string& file, std::string reason) {
  return Logged(LevelLoad{std::nullopt, LevelError{file, std::move(reason)}});
}
}  // namespace

LevelLoad XMLLevel::LoadFromResources(std::string_view path) {
  const std::optional<std::string> text = eng::LoadTextResource(path);
  // An empty LevelLoad is what Missing() recognises, and nothing is logged for it.
  if (!text) return {};
  return Logged(ParseLevelDocument(*text, path));
}

LevelLoad XMLLevel::Load(const std::string& path) {
  const eng::FileRead file = eng::ReadRegularFile(path, kMaxLevelDocumentBytes);
  if (file.Missing()) return {};
  if (!file.bytes) return Failure(path, file.reason);
  return Logged(ParseLevelDocument(*file.bytes, path));
}

LevelSave XMLLevel::Save(const std::string& path) const {
  const auto failure = [&](std::string reason) {
    LevelError error{path, std::move(reason)};
    eng::Log::Error(error.Message());
    return LevelSave{std::move(error)};
  };
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  // A bare file name has an empty parent path and skips this check. The error_code overload
  // reports a failed lookup as "not a directory" instead of throwing.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
    return failure("cannot be saved: the folder " + folder.string() + " does not exist");
  if (!eng::WriteFileSafely(path, WriteLevelDocument(*this))) return failure("cannot be saved (see the log)");
  return {};
}
