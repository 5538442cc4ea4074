#pragma once
// Run-wide settings and build switches, alive for the whole run. Screens set and read them
// directly; nothing here is stored.
#include <optional>
#include <vector>

#include "board/bubble_types.hpp"

struct Global {
  // Level number to play next (1-based).
  static inline int Level = 0;
  // Boosts to activate when the next game starts; none until a level-info popup makes the list.
  static inline std::optional<std::vector<GameBoost>> GameBoosts;
  // Defeats counted by the defeat screen (back to 0 past 2).
  static inline int LoseTimes = 0;
  // When above 0, tap-or-drag controls on another layer ignore touches.
  static inline int BlockingLayer = 0;

  static inline bool isUsingAIBalance = false;
  static inline bool isActiveHomeScene = false;
  static inline bool turnOnBanner = false;
  static inline bool turnOnInterstitialSecure = true;
  static inline bool turnOnInterstitialOpenGame = false;
  static inline bool turnOnInterstitialFinishLevel = false;
  static inline bool turnOnInterstitialQuitGame = false;
  // The character hands out the power balls instead of the classic power bar.
  static inline bool turnOnAnimMonkeyPowerBall = true;

  // Declared settings that no screen reads yet.
  static inline int CountAds = 0;
  static inline int CountRateMe = 0;
  static inline bool IsUseServices = false;
  static inline bool IsRejoin = false;
  static inline GameMode Mode = GameMode::Normal;
  static inline int WinTimes = 0;
  static inline int RefillLifeCost = 10;
  static inline int LifeRegainTime = 1801;
};
