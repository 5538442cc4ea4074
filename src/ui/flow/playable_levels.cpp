/*
 * Tells whether a level can be started and remembers the answer by file number, so levels that map
 * to the same file share one check.
 */
#include "ui/flow/playable_levels.hpp"

#include <filesystem>
#include <map>
#include <string>

#include "engine/store/text_resource.hpp"
#include "levels/level_catalog.hpp"

namespace {
// The answers for the assets folder in use; another folder starts them afresh.
std::map<int, bool>& Answers() {
  static std::map<int, bool> answers;
  static std::string root;
  if (root != eng::AssetsRoot()) {
    root = eng::AssetsRoot();
    answers.clear();
  }
  return answers;
}

bool FileIsThere(int fileNumber) {
  const auto file = eng::ResourceFile(LevelResourcePath(fileNumber));
  std::error_code error;
  // With the error_code overload a failed lookup counts as no file instead of throwing.
  return file && std::filesystem::is_regular_file(*file, error);
}
}  // namespace

bool PlayableLevels::IsPlayable(int level) {
  if (level < 1) return false;
  const int file = LevelFileNumber(level);
  auto [it, added] = Answers().try_emplace(file, false);
  // Only a new entry is checked, so a file added later goes unnoticed until the assets folder
  // changes.
  if (added) it->second = FileIsThere(file) && static_cast<bool>(LoadPlayableLevel(level));
  return it->second;
}
