#pragma once
// The owner of the player record for the whole run, and the start-up step that loads it: the
// one-time migration of the legacy save file and the unlocked level from the preference store
// (the sound controller applies its own stored switches). Started once by the program
// (StartUp), before any scene needs it.
#include <map>
#include <string>

#include "player/player_data.hpp"

class DataController {
 public:
  // Creates the run's controller, or resets the existing one in place (tests start again in a
  // fresh data folder), and loads it: a new record, then LoadLocal. The program calls this once
  // at start-up, after opening the log file.
  static DataController& StartUp();
  // The run's controller; started on first use when the program has not started it yet.
  static DataController& Instance();

  // Callers read and change the record's fields directly.
  PlayerData Player;
  // One "0" entry per PlayerDataKey name once SetUpPlayerData ran; nothing reads it.
  std::map<std::string, std::string> Data;

  // The start-up load; see data_controller.cpp for its steps.
  void LoadLocal();
  // Saves the store, with whatever the game has set in it since the last save.
  void SaveLocal();
  void Save() { SaveLocal(); }
  void SetUpPlayerData();

 private:
  void MigrateLegacySave(const std::string& path);
  void TakeFirstRunValues();
};
