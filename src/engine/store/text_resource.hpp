#pragma once
// Text data shipped with the game below assets/: "Levels/Level17" is assets/Levels/Level17.xml.
// Files are read through SDL's file layer so that an Android package can serve them later.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The assets folder: HEXPOP_ASSETS when set, else "assets" beside the executable, else the
// working directory's "assets". Tests may point it elsewhere.
const std::string& AssetsRoot();
void SetAssetsRoot(std::string root);

// Resolves a resource path to its file ("Levels/Level17" -> <root>/Levels/Level17.xml). Paths that
// climb out of the assets folder (".." parts, absolute paths) are refused.
std::optional<std::string> ResourceFile(std::string_view resourcePath);

// The whole text of a resource, or nothing when it is missing, unreadable or outside the assets.
std::optional<std::string> LoadTextResource(std::string_view resourcePath);

// No text file of the game comes near this; a larger one is refused rather than read.
inline constexpr std::size_t kMaxTextFileBytes = 8u << 20;

// Reads a file through SDL's file layer; nothing when it cannot be opened or read, is not a
// regular file or holds more than `maxBytes` (the last two with a log line).
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes = kMaxTextFileBytes);

}  // namespace eng
