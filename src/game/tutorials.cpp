/*
 * Keeps the tutorial pages in a table keyed by level number and hands out a level's list by
 * reference.
 */
#include "game/tutorials.hpp"

#include <map>

#include "game/game_scenes.hpp"

namespace {
std::map<int, std::vector<TutorialPage>> MakeTable() {
  using Pointer = TutorialPage::Pointer;
  std::map<int, std::vector<TutorialPage>> table;
  table[1] = {
      {"Aim and shoot",
       "Drag on the board to aim:\nthe dotted line shows the way.\nLet go to shoot!",
       Pointer::Drag,
       {0.0f, -260.0f},
       140.0f},
      {"Swap balls",
       "Tap the cannon to swap its ball\nwith the next one.",
       Pointer::Tap,
       {0.0f, GameSceneLayout::kCannonY + 40.0f},
       40.0f},
  };
  return table;
}
}  // namespace

const std::vector<TutorialPage>& TutorialFor(int level) {
  // Built on the first call and constant after it. Both objects are static so that the returned
  // reference stays valid once the call has ended.
  static const std::map<int, std::vector<TutorialPage>> table = MakeTable();
  static const std::vector<TutorialPage> none;
  const auto found = table.find(level);
  return found == table.end() ? none : found->second;
}
