#pragma once
// An optional in-memory cache of the authored levels, as a scene component. The game controller
// loads its level directly; tools and screens that want many levels at hand use this.
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "levels/xml_level.hpp"

class LevelDataController : public eng::Component {
 public:
  ~LevelDataController() override;

  // The live controller, set when it wakes; null when there is none.
  static LevelDataController* Instance() { return s_instance; }

  // Reads level `level` (1..LevelLimit) into its slot; a level that cannot be read leaves the
  // slot empty (the reason is in the log).
  void LoadLevelData(int level);
  // The cached level; numbers past the end fall back to the last slot. Null while not loaded.
  const XMLLevel* GetLevelData(int level) const;

  int LevelLimit = 300;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline LevelDataController* s_instance = nullptr;
  std::vector<std::optional<XMLLevel>> m_levelData;
};
