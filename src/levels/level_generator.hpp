#pragma once
// Levels made by stacking randomly drawn patterns (small level files, "PatternN.xml"). The same
// seed and pattern files give the same levels, byte for byte; the editors' generator scene and
// `hexpop gen-levels` both build on this.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "levels/level_error.hpp"
#include "levels/xml_level.hpp"

// The highest level or pattern number a tool builds a file name from: far beyond any level the
// game ships, and short enough that no number field can ask for an odd path.
inline constexpr int kMaxToolFileNumber = 99'999;

// The pattern files of one folder, each read once.
class PatternLibrary {
 public:
  explicit PatternLibrary(std::string folder);

  const std::string& Folder() const { return m_folder; }
  // <folder>/Pattern<number>.xml; `number` must lie in 1..kMaxToolFileNumber.
  std::string PathOf(int number) const;
  // The pattern, or nothing: a missing file silently, a broken one (reported once, by name, in
  // Problems() and the log) or a number out of range.
  const XMLLevel* Get(int number);
  // How many "*.xml" files the folder holds.
  int CountFiles() const;
  const std::vector<LevelError>& Problems() const { return m_problems; }

 private:
  std::string m_folder;
  std::map<int, std::optional<XMLLevel>> m_loaded;
  std::vector<LevelError> m_problems;
};

// Where the generator finds its patterns: "Resources/Patterns" below the data folder when it
// holds any, else the shipped assets' "Patterns" when that folder exists, else the data folder's
// (empty) one.
std::string DefaultPatternFolder();

struct GeneratedLevel {
  XMLLevel level;
  int patterns = 0;     // patterns stacked (a missing or empty one adds none)
  int fittedTiles = 0;  // tiles moved to the end of their row or left out (PatternStack::ToLevel)
};

// The batch's level: 5 to 8 patterns drawn from numbers 21 to 40 (repeats allowed); its shots and
// star thresholds are the sums of theirs.
GeneratedLevel GenerateBatchLevel(PatternLibrary& patterns, eng::Random& random);

// `count` patterns drawn from 1..`choices` (repeats allowed), for a look in the editor; the star
// thresholds are the sums of the patterns', the shots left to the editor.
GeneratedLevel GenerateLevel(PatternLibrary& patterns, eng::Random& random, int count, int choices);

struct BatchOutcome {
  int level = 0;
  std::string path;
  std::optional<LevelError> problem;  // set when the level was not written
  int patterns = 0;
  int fittedTiles = 0;
};

// Generates levels `from` to `to` in turn from one random stream and writes each that the game
// can play as <outFolder>/Level<N>.xml (the folder is created); a level that could not be
// generated, played or written is not written and says why. Numbers must lie in
// 1..kMaxToolFileNumber.
std::vector<BatchOutcome> WriteLevelBatch(PatternLibrary& patterns, eng::Random& random,
                                          const std::string& outFolder, int from, int to);
