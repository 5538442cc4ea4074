/*
 * Builds the resource path of a level file and loads the level for a level number, handing it out
 * only after CheckPlayable finds no problem.
 */
#include "levels/level_catalog.hpp"

#include "engine/core/data_folder.hpp"
#include "engine/core/log.hpp"
#include "levels/level_rules.hpp"

std::string LevelResourcePath(int fileNumber) {
  return std::string(LevelData::Path) + std::to_string(fileNumber);
}

std::string LevelDataFilePath(int fileNumber) {
  return eng::DataPath("Resources/" + LevelResourcePath(fileNumber) + ".xml");
}

LevelLoad LoadPlayableLevel(int levelNumber) {
  const auto fail = [](LevelError error) {
    eng::Log::Error(error.Message());
    return LevelLoad{std::nullopt, std::move(error)};
  };
  // LevelFileNumber leaves numbers below 1 unchanged, so they are turned away before a path is
  // built.
  if (levelNumber < 1) return fail({"for level " + std::to_string(levelNumber), "there is no such level"});
  const std::string path = LevelResourcePath(LevelFileNumber(levelNumber));
  LevelLoad load = XMLLevel::LoadFromResources(path);
  if (load.Missing()) return fail({path, "not found"});
  if (!load) return load;
  if (auto problem = CheckPlayable(*load.level, path)) return fail(std::move(*problem));
  return load;
}
