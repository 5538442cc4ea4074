#pragma once
// A fresh, empty data folder for one test: HEXPOP_DATA_DIR names it while the object lives, and
// the run's preference store is reloaded from it. The folder is removed afterwards, and the
// previous folder (the test program's scratch folder) named and reloaded again.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/data_folder.hpp"
#include "engine/store/prefs.hpp"

class ScopedDataFolder {
 public:
  ScopedDataFolder() {
    if (const char* previous = std::getenv("HEXPOP_DATA_DIR")) m_previous = previous;
    std::string pattern = (std::filesystem::temp_directory_path() / "hexpop-test-XXXXXX").string();
    m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    ::setenv("HEXPOP_DATA_DIR", m_path.c_str(), 1);
    eng::ResetDataFolder();
    eng::Prefs::ReloadInstance();
  }
  ~ScopedDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
    if (m_previous.empty())
      ::unsetenv("HEXPOP_DATA_DIR");
    else
      ::setenv("HEXPOP_DATA_DIR", m_previous.c_str(), 1);
    eng::ResetDataFolder();
    eng::Prefs::ReloadInstance();
  }
  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
  std::string m_previous;
};

inline std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFileText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}
