/*
 * Adds random generation to the level editor. Start seeds a random stream of its own and counts
 * the pattern files; GenLevel then fills the grid with one generated level, while Gen100Level
 * writes its levels straight to files and leaves the grid as it is. Both draw from the same
 * stream, so a result depends on what was generated before it.
 */
#include "ui/editor/gen_level_editor.hpp"

#include <filesystem>

#include "engine/core/data_folder.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/text_field.hpp"
#include "levels/level_generator.hpp"
#include "player/global.hpp"
#include "ui/editor/editor_grid.hpp"
#include "ui/flow/ui_controller.hpp"

void GenLevelEditor::StartValues() {
  MapEditor::StartValues();
  // Replaces the base's level 1 with the game's current level, so it has to follow the base call.
  currentLevel = std::clamp(Global::Level, 1, kMaxToolFileNumber);
}

void GenLevelEditor::Start() {
  MapEditor::Start();
  // Its own stream, drawn from the shared one: a seeded run generates the same levels.
  m_random.Seed(eng::Random::Shared().NextU64());
  // Counted once per start, and GenLevel draws only up to this number; files added later wait for
  // the next start.
  numPattern = PatternLibrary(DefaultPatternFolder()).CountFiles();
  ShowPatternCount();
  if (inpNumPatternGenRandom) {
    // Set before the listener is attached, so the starting number is not read back as input.
    inpNumPatternGenRandom->SetText(std::to_string(numPatternGenRandom));
    inpNumPatternGenRandom->AddValueChangedListener(
        [this](const std::string& text) { OnNumPatternSelected(text); });
  }
}

void GenLevelEditor::ShowPatternCount() {
  if (inpNumPattern) inpNumPattern->SetText(std::to_string(numPattern) + " patterns");
}

void GenLevelEditor::OnNumPatternSelected(const std::string& value) {
  if (auto parsed = editor::ParseField(value, 1, kMaxPatternsStacked)) numPatternGenRandom = *parsed;
}

void GenLevelEditor::OnPatternPlus() {
  if (numPatternGenRandom < kMaxPatternsStacked) ++numPatternGenRandom;
  // Written even at the limit, so that text the field refused gives way to the number in force.
  if (inpNumPatternGenRandom) inpNumPatternGenRandom->SetText(std::to_string(numPatternGenRandom));
}

void GenLevelEditor::OnPatternMinus() {
  if (numPatternGenRandom > 1) --numPatternGenRandom;
  if (inpNumPatternGenRandom) inpNumPatternGenRandom->SetText(std::to_string(numPatternGenRandom));
}

void GenLevelEditor::GenLevel() {
  PatternLibrary patterns(DefaultPatternFolder());
  const GeneratedLevel generated = GenerateLevel(patterns, m_random, numPatternGenRandom, numPattern);
  // Nothing has been assigned yet, so the grid and the fields keep what they held.
  if (generated.patterns == 0) {
    ShowStatus("No pattern could be read from " + patterns.Folder(), true);
    return;
  }
  rows = generated.level.Rows;
  columns = generated.level.Columns;
  for (std::size_t i = 0; i < ratingScores.size(); ++i) ratingScores[i] = (*generated.level.RatingScores)[i];
  ShowValues();
  // Rebuilds the grid from rows and columns, which must therefore be set first. The shots are not
  // taken from the generated level.
  SetLevelByData(generated.level.Tiles);
  if (!patterns.Problems().empty())
    ShowStatus("Skipped the broken pattern " + patterns.Problems().front().file, true);
}

void GenLevelEditor::Gen100Level() {
  PatternLibrary patterns(DefaultPatternFolder());
  const std::string folder = (std::filesystem::path(eng::DataPath("Resources")) / "Levels").string();
  const std::vector<BatchOutcome> outcomes = WriteLevelBatch(patterns, m_random, folder, 201, 300);
  int written = 0;
  // Points into outcomes and keeps the first failure only. With two failures among 100 the message
  // reads "98 of 100 levels written", followed by the first one's reason.
  const BatchOutcome* failed = nullptr;
  for (const BatchOutcome& outcome : outcomes) {
    if (!outcome.problem) {
      ++written;
    } else if (!failed) {
      failed = &outcome;
    }
  }
  std::string text = std::to_string(written) + " of " + std::to_string(outcomes.size()) + " levels written";
  if (failed) text += "\n" + failed->problem->Message();
  if (!patterns.Problems().empty())
    text += "\nSkipped the broken pattern " + patterns.Problems().front().file;
  // Shown as an error even when most levels were written, if one failed or a pattern was skipped.
  ShowStatus(text, failed != nullptr || !patterns.Problems().empty());
}

void GenLevelEditor::OnGotoPatternEditor() { UIController::Instance().SwitchScene(kPatternEditorScene); }
