/*
 * Holds authored levels in memory, one slot per level, filled on request and read back through a
 * pointer into the slot. Awake must run before a load, as it makes the slots.
 */
#include "levels/level_data_controller.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "levels/level_catalog.hpp"

LevelDataController::~LevelDataController() {
  if (s_instance == this) s_instance = nullptr;
}

void LevelDataController::Awake() {
  s_instance = this;
  m_levelData.assign(static_cast<std::size_t>(std::max(LevelLimit, 0)), std::nullopt);
}

void LevelDataController::OnDestroy() {
  // Another controller may have woken since; its entry is left alone.
  if (s_instance == this) s_instance = nullptr;
}

void LevelDataController::LoadLevelData(int level) {
  if (level < 1 || level > static_cast<int>(m_levelData.size())) {
    eng::Log::Warning("LevelDataController: no slot for level " + std::to_string(level));
    return;
  }
  // A failed read empties the slot too. Pointers handed out earlier for this level must not be
  // used after this.
  m_levelData[static_cast<std::size_t>(level - 1)] =
      XMLLevel::LoadFromResources(LevelResourcePath(level)).level;
}

const XMLLevel* LevelDataController::GetLevelData(int level) const {
  level = std::min(level, static_cast<int>(m_levelData.size()));
  if (level < 1) return nullptr;
  const std::optional<XMLLevel>& slot = m_levelData[static_cast<std::size_t>(level - 1)];
  return slot ? &*slot : nullptr;
}
