#include "player/data_controller.hpp"

#include <algorithm>
#include <filesystem>

#include "board/bubble_types.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/core/log.hpp"
#include "engine/store/prefs.hpp"
#include "engine/store/text_resource.hpp"
#include "player/legacy_save.hpp"
#include "player/player_data_key.hpp"
#include "player/pref_keys.hpp"

namespace {
bool g_started = false;

DataController& Storage() {
  static DataController controller;
  return controller;
}

std::string FolderForLog() {
  std::string folder = eng::DataFolder();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool IsDecimal(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Progress: the unlocked level, and each level's best score and best star count.
bool IsProgressKey(std::string_view key) {
  if (key == PrefKey::CurrentLevel) return true;
  for (const std::string_view prefix : {PrefKey::ScoreLevelPrefix, PrefKey::RateLevelPrefix})
    if (key.starts_with(prefix) && IsDecimal(key.substr(prefix.size()))) return true;
  return false;
}

// Another copy of the game on the same data folder (a headless run, or a window started before
// the lock existed) may have saved a win since this one loaded: a save takes the file's progress
// where it is higher, so it never lowers what the file holds.
void KeepStoredProgress(eng::Prefs& prefs) {
  std::error_code ec;
  if (!std::filesystem::exists(prefs.Path(), ec)) return;
  const std::optional<std::string> text = eng::ReadWholeFile(prefs.Path());
  const std::optional<eng::Prefs::Entries> onDisk = text ? eng::Prefs::Parse(*text) : std::nullopt;
  if (!onDisk) return;  // a damaged file holds nothing to keep; the store's own recovery handles it
  for (const auto& [key, value] : *onDisk) {
    const int* stored = std::get_if<int>(&value);
    if (!stored || !IsProgressKey(key)) continue;
    if (!prefs.HasKey(key) || prefs.GetInt(key, *stored) < *stored) prefs.SetInt(key, *stored);
  }
}
}  // namespace

DataController& DataController::StartUp() {
  eng::Prefs::Instance().SetBeforeSave(KeepStoredProgress);
  DataController& controller = Storage();
  controller = DataController();
  g_started = true;
  controller.LoadLocal();
  return controller;
}

DataController& DataController::Instance() { return g_started ? Storage() : StartUp(); }

// Log the data folder. 2-3. On the first start-up of this version, migrate the legacy save
// file when there is one (or take the first-run values), then mark the first start-up done.
// Otherwise read the unlocked level. 5. Log it. 6. Special bullets always start at zero.
void DataController::LoadLocal() {
  eng::Prefs& prefs = eng::Prefs::Instance();
  eng::Log::Info("-------------->" + FolderForLog());

  if (prefs.GetInt(PrefKey::FirstTimePlay, 1) == 1) {
    const std::string legacyPath = eng::DataPath(kLegacySaveFileName);
    std::error_code ec;
    if (std::filesystem::exists(legacyPath, ec)) {
      MigrateLegacySave(legacyPath);
    } else {
      TakeFirstRunValues();
    }
    prefs.SetInt(PrefKey::FirstTimePlay, 0);
    prefs.Save();
  } else {
    // Levels start at 1; a damaged negative value would lock every level.
    Player.CurrentLevel = std::max(1, prefs.GetInt(PrefKey::CurrentLevel, 1));
  }

  eng::Log::Info("current level " + std::to_string(Player.CurrentLevel));
  Player.SpecialBullets.assign(kBubbleTypeCount, 0);
}

void DataController::MigrateLegacySave(const std::string& path) {
  LegacyReadResult read = ReadLegacyPlayerFile(path);
  if (!read.player) {
    eng::Log::Error("cannot read the legacy save file " + path + ": " + read.error);
    TakeFirstRunValues();
    return;
  }
  Player = std::move(*read.player);
  if (Player.SpecialBullets.empty()) Player.SpecialBullets.assign(kBubbleTypeCount, 0);
  // Levels start at 1; a garbled negative level would lock every level.
  if (Player.CurrentLevel < 1) Player.CurrentLevel = 1;

  eng::Prefs& prefs = eng::Prefs::Instance();
  // The key suffix is the slot index itself, as earlier versions of this migration wrote it.
  const std::size_t slots = std::min(Player.BestScores.size(), Player.LevelRatings.size());
  for (std::size_t i = 0; i < slots; ++i) {
    prefs.SetInt(PrefKey::ScoreLevel(static_cast<int>(i)), Player.BestScores[i]);
    prefs.SetInt(PrefKey::RateLevel(static_cast<int>(i)), Player.LevelRatings[i]);
  }
  // Later start-ups read the unlocked level only from the store; without this the migrated
  // progress would be gone at the second start-up.
  if (prefs.GetInt(PrefKey::CurrentLevel, 1) < Player.CurrentLevel) {
    prefs.SetInt(PrefKey::CurrentLevel, Player.CurrentLevel);
  }
  prefs.Save();
  eng::Log::Info("load data player local done");

  // Screens index the per-level slots up to LevelLimit; a short or missing array would not hold.
  if (Player.BestScores.size() < Constants::LevelLimit) Player.BestScores.resize(Constants::LevelLimit, 0);
  if (Player.LevelRatings.size() < Constants::LevelLimit)
    Player.LevelRatings.resize(Constants::LevelLimit, 0);
}

void DataController::TakeFirstRunValues() {
  Player.TotalCoin = 0;
  Player.TotalLives = 5;
  Player.CurrentLevel = 1;
  Player.CharacterID = 0;
  Player.SpecialBullets.assign(kBubbleTypeCount, 0);
}

void DataController::SaveLocal() { eng::Prefs::Instance().Save(); }

void DataController::SetUpPlayerData() {
  for (const PlayerDataKey key : kPlayerDataKeys) Data[std::string(PlayerDataKeyName(key))] = "0";
}
