/*
 * Forwards angles to the global function, words the random draw's error logs, writes files under
 * checked names into the data folder and counts a folder's files.
 */
#include "player/utility.hpp"

#include <filesystem>

#include "board/angles.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/core/log.hpp"
#include "engine/store/safe_file.hpp"

// The leading :: reaches the global function; without it this method would call itself forever.
float Utility::GetAngleBetweenPos(eng::Vec2 pos1, eng::Vec2 pos2) { return ::GetAngleBetweenPos(pos1, pos2); }

void Utility::ReportBadRange(int from, int to, int count) {
  eng::Log::Error("GetRandomEnum: range [" + std::to_string(from) + ", " + std::to_string(to) +
                  ") does not fit an enum of " + std::to_string(count) + " values; clamped");
}

void Utility::ReportNothingFree() { eng::Log::Error("GetRandomEnum: every value in range is excluded"); }

bool Utility::SaveFileToLocal(std::span<const std::uint8_t> data, std::string_view name) {
  const std::filesystem::path relative{std::string(name)};
  // Only a bare file name passes: "a/b.xml" is refused because it has a parent path.
  if (name.empty() || relative.has_parent_path() || relative.is_absolute() || name == "." || name == "..") {
    eng::Log::Error("SaveFileToLocal: refusing the file name \"" + std::string(name) + "\"");
    return false;
  }
  return eng::WriteFileSafely(eng::DataPath(std::string(name)),
                              std::string_view(reinterpret_cast<const char*>(data.data()), data.size()))
      .ok;
}

int Utility::DirCount(const std::string& folder, std::string_view fileExtension) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) {
    eng::Log::Warning("DirCount: cannot list " + folder + ": " + ec.message());
    return 0;
  }
  int count = 0;
  // A failed increment yields the end iterator, so the count so far is returned.
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // A substring test: "xml" matches both ".xml" and ".xmlx".
    if (it->path().extension().string().find(fileExtension) != std::string::npos) ++count;
  }
  return count;
}
