#pragma once
// Text data shipped with the game below assets/: "Levels/Level17" is assets/Levels/Level17.xml.
// Files are read through SDL's file layer so that an Android package can serve them later.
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

// Reads any file through SDL's file layer; nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace eng
