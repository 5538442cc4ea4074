#pragma once
// The preload screen: silent, it reads every animated figure of the game, one per step, behind
// a loading bar, counts the start-up ("count_open_games") and then opens the level map (the
// home screen instead when the run is set to start there).
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"

class UIEnergyBar;

class PreloadUI : public eng::Component {
 public:
  UIEnergyBar* loadBar = nullptr;
  std::vector<std::string_view> skeletonsToLoad;
  float totalProgress = 0.0f;
  int effectLoaded = 0;

 protected:
  void Awake() override;
  void Start() override;

 private:
  eng::Routine WarmUp();
  void Done();
};
