#include "levels/xml_level.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/store/safe_file.hpp"
#include "engine/store/text_resource.hpp"
#include "levels/level_document.hpp"

namespace {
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
  if (!text) return {};
  return Logged(ParseLevelDocument(*text, path));
}

LevelLoad XMLLevel::Load(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (ec) return Failure(path, "cannot be read (" + ec.message() + ")");
  if (std::filesystem::is_directory(status)) return Failure(path, "is a folder, not a level file");
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) return Failure(path, "cannot be read");
  // One byte past the limit is enough for the parser to refuse an oversized file.
  std::string text(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kMaxLevelDocumentBytes + 1)),
                   '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (static_cast<std::size_t>(in.gcount()) != text.size()) return Failure(path, "cannot be read");
  return Logged(ParseLevelDocument(text, path));
}

LevelSave XMLLevel::Save(const std::string& path) const {
  const auto failure = [&](std::string reason) {
    LevelError error{path, std::move(reason)};
    eng::Log::Error(error.Message());
    return LevelSave{std::move(error)};
  };
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
    return failure("cannot be saved: the folder " + folder.string() + " does not exist");
  if (!eng::WriteFileSafely(path, WriteLevelDocument(*this))) return failure("cannot be saved (see the log)");
  return {};
}
