#pragma once
// The pattern generator's editor: stacks randomly drawn patterns into the grid for a look (and a
// save or test play as in the level editor), and writes levels 201 to 300 in one run.
#include "engine/core/random.hpp"
#include "ui/editor/map_editor.hpp"

namespace eng {
class Label;
}

class GenLevelEditor : public MapEditor {
 public:
  static constexpr int kMaxPatternsStacked = 100;

  eng::Label* inpNumPattern = nullptr;
  eng::TextField* inpNumPatternGenRandom = nullptr;
  int numPattern = 1;
  int numPatternGenRandom = 10;

  void OnNumPatternSelected(const std::string& value);
  void OnPatternPlus();
  void OnPatternMinus();
  // Stacks numPatternGenRandom patterns drawn from 1..numPattern into the grid; the star fields
  // show the sums of the patterns' thresholds.
  void GenLevel();
  // Writes levels 201 to 300 from patterns 21 to 40 into the data folder's levels.
  void Gen100Level();
  void OnGotoPatternEditor();

 protected:
  void Start() override;
  void StartValues() override;

 private:
  void ShowPatternCount();
  eng::Random m_random;
};
