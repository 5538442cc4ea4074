#pragma once
// The pattern editor: the level editor on the generator's pattern files
// ("Resources/Patterns/Pattern<N>.xml" below the data folder), six rows high to start with; back
// goes to the generator.
#include "ui/editor/map_editor.hpp"

class PatternEditor : public MapEditor {
 public:
  std::string FilePath(int number) const override;
  LevelLoad ReadLevel(int number) const override;
  const char* BackScene() const override { return kGenLevelEditorScene; }
  std::string Noun() const override { return "Pattern"; }

 protected:
  void StartValues() override;
};
