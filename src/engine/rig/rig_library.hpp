#pragma once
// Figures by name, read once from assets/rigs/<name>.json (or added by code) and shared read-only
// by every figure showing them. A service: the preload screen loads them ahead of use, figures
// look them up. A file that is missing or broken is reported once and its figure stays empty, so
// whoever shows it falls back to a still picture.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/rig/rig_data.hpp"

namespace eng {

// The file of figure `name` below the assets; nothing for a name other than letters, digits,
// "_" and "-" (so a name can never reach outside the folder).
std::optional<std::string> RigFilePath(std::string_view name);

class RigLibrary : public System {
 public:
  // The figure, read from its file the first time; null when it cannot be read.
  std::shared_ptr<const RigData> Load(std::string_view name);
  // A figure made by code, under its own name (replacing one of that name).
  std::shared_ptr<const RigData> Add(RigData data);
  bool IsLoaded(std::string_view name) const { return m_figures.count(name) != 0; }

 private:
  std::map<std::string, std::shared_ptr<const RigData>, std::less<>> m_figures;
  std::set<std::string, std::less<>> m_failed;
};

}  // namespace eng
