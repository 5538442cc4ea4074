#pragma once
// Where the game writes: the platform's per-user folder, or HEXPOP_DATA_DIR when set (tests
// always set it). The folder is created on first use.
#include <string>

namespace eng {

// Absolute folder path ending in '/'.
const std::string& DataFolder();
// Forgets the cached folder so the next call reads HEXPOP_DATA_DIR again (tests switch folders).
void ResetDataFolder();
// DataFolder() + name.
std::string DataPath(const std::string& name);

}  // namespace eng
