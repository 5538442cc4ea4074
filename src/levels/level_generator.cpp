/*
 * Builds levels by drawing pattern numbers at random and stacking the patterns they name.
 * PatternLibrary loads and caches the files, Stack does the drawing and joining for both
 * generators, and WriteLevelBatch checks and saves the results. All draws come from the caller's
 * one random stream, so adding, dropping or reordering a draw changes every level that follows.
 */
#include "levels/level_generator.hpp"

#include <filesystem>
#include <system_error>

#include "engine/core/data_folder.hpp"
#include "engine/core/log.hpp"
#include "engine/store/text_resource.hpp"
#include "levels/level_catalog.hpp"
#include "levels/level_rules.hpp"
#include "levels/pattern_stack.hpp"

namespace fs = std::filesystem;

namespace {
// The batch draws from the second twenty patterns: the first twenty are the editor's.
constexpr int kBatchPatternBase = 20;
// With base 20, Stack draws 1 to 20 and so reaches numbers 21 to 40.
constexpr int kBatchPatternChoices = 20;
constexpr int kBatchMinPatterns = 5;
constexpr int kBatchMaxPatterns = 8;

// A missing or unreadable folder sets ec, which ends the loop and counts as holding none.
bool HoldsXmlFiles(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".xml") return true;
  }
  return false;
}

// A pattern that is missing or too tall still uses up its draw, and the loop goes on, as a shorter
// one may yet fit. The result can therefore hold fewer than `count` patterns.
GeneratedLevel Stack(PatternLibrary& patterns, eng::Random& random, int count, int base, int choices) {
  PatternStack stack;
  for (int i = 0; i < count; ++i) {
    const int number = base + random.Range(1, choices + 1);
    eng::Log::Info("path xml pattern " + patterns.PathOf(number));
    if (const XMLLevel* pattern = patterns.Get(number)) {
      if (stack.Add(*pattern) == StackResult::TooTall)
        eng::Log::Warning("pattern " + patterns.PathOf(number) +
                          " left out: the level would pass the board's last row");
    }
  }
  GeneratedLevel generated;
  generated.level = stack.ToLevel(&generated.fittedTiles);
  generated.patterns = stack.Patterns();
  return generated;
}
}  // namespace

PatternLibrary::PatternLibrary(std::string folder) : m_folder(std::move(folder)) {}

std::string PatternLibrary::PathOf(int number) const {
  return (fs::path(m_folder) / (std::string("Pattern") + std::to_string(number) + ".xml")).string();
}

// The pointer stays valid as long as the library lives: entries are never removed, and a std::map
// doesn't move them.
const XMLLevel* PatternLibrary::Get(int number) {
  if (number < 1 || number > kMaxToolFileNumber) return nullptr;
  // The entry is made before loading and stays empty on failure, so a later call returns null
  // without reading the file or recording the problem again.
  auto [it, added] = m_loaded.try_emplace(number);
  if (added) {
    LevelLoad load = XMLLevel::Load(PathOf(number));
    if (load.error) m_problems.push_back(*load.error);  // Load has logged it
    it->second = std::move(load.level);
  }
  return it->second ? &*it->second : nullptr;
}

// Looks at the disk on each call, not at the loaded patterns, and counts any .xml file whatever
// its name; an unreadable folder gives 0.
int PatternLibrary::CountFiles() const {
  int count = 0;
  std::error_code ec;
  for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".xml" && it->is_regular_file(ec)) ++count;
  }
  return count;
}

std::string DefaultPatternFolder() {
  const fs::path data = fs::path(eng::DataPath("Resources")) / "Patterns";
  if (HoldsXmlFiles(data)) return data.string();
  std::error_code ec;
  const fs::path shipped = fs::path(eng::AssetsRoot()) / "Patterns";
  // With an empty assets root the path would be just "Patterns", relative to the working
  // directory, hence the first test.
  if (!eng::AssetsRoot().empty() && fs::is_directory(shipped, ec)) return shipped.string();
  return data.string();
}

GeneratedLevel GenerateBatchLevel(PatternLibrary& patterns, eng::Random& random) {
  // The pattern count is drawn before the patterns; swapping the two would change the levels a
  // seed gives.
  const int count = random.Range(kBatchMinPatterns, kBatchMaxPatterns + 1);
  return Stack(patterns, random, count, kBatchPatternBase, kBatchPatternChoices);
}

GeneratedLevel GenerateLevel(PatternLibrary& patterns, eng::Random& random, int count, int choices) {
  GeneratedLevel generated = Stack(patterns, random, count, 0, choices);
  // Replaces the sum of the patterns' shots.
  generated.level.TotalBalls = 0;
  return generated;
}

std::vector<BatchOutcome> WriteLevelBatch(PatternLibrary& patterns, eng::Random& random,
                                          const std::string& outFolder, int from, int to) {
  std::vector<BatchOutcome> outcomes;
  std::error_code ec;
  fs::create_directories(outFolder, ec);
  // Levels share the stream, so a batch from 11 gives a different Level12 than one started at 12
  // with the same seed.
  for (int number = from; number <= to; ++number) {
    BatchOutcome outcome;
    outcome.level = number;
    outcome.path = (fs::path(outFolder) / (std::string("Level") + std::to_string(number) + ".xml")).string();
    const GeneratedLevel generated = GenerateBatchLevel(patterns, random);
    outcome.patterns = generated.patterns;
    outcome.fittedTiles = generated.fittedTiles;
    // Tested before playability, so that an empty stack is reported as unreadable patterns.
    if (generated.patterns == 0) {
      outcome.problem = LevelError{outcome.path, "not written: none of its patterns (21 to 40 in " +
                                                     patterns.Folder() + ") could be read"};
    } else if (auto problem = CheckPlayable(generated.level, outcome.path)) {
      outcome.problem = LevelError{outcome.path, "not written: the sum of its patterns " + problem->reason};
    } else if (LevelSave saved = generated.level.Save(outcome.path); !saved) {
      outcome.problem = saved.error;
    }
    // One outcome for each number, in order, written or not.
    outcomes.push_back(std::move(outcome));
  }
  return outcomes;
}
