/*
 * Points the level editor's loading and saving at numbered pattern files and starts it on a lower
 * grid.
 */
#include "ui/editor/pattern_editor.hpp"

#include "engine/core/data_folder.hpp"
#include "levels/level_generator.hpp"

std::string PatternEditor::FilePath(int number) const {
  if (number < 1 || number > kMaxToolFileNumber) return {};
  return eng::DataPath("Resources/Patterns/Pattern" + std::to_string(number) + ".xml");
}

LevelLoad PatternEditor::ReadLevel(int number) const { return XMLLevel::Load(FilePath(number)); }

void PatternEditor::StartValues() {
  MapEditor::StartValues();
  // Set after the base call, whose own start values would otherwise replace it.
  rows = 6;
}
