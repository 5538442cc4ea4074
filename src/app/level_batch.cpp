/*
 * Runs the gen-levels command from parsed options to exit status. The pattern folder must exist
 * before anything is written, while the output folder is created on demand. One generator, seeded
 * once, serves the whole batch, and WriteLevelBatch returns one outcome per level, which is then
 * printed as a result line or a problem line.
 */
#include "app/level_batch.hpp"

#include <filesystem>
#include <string>

#include "engine/core/data_folder.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "levels/level_generator.hpp"

int RunLevelBatch(const GenLevelsOptions& options, std::FILE* out, std::FILE* errors) {
  PatternLibrary patterns(options.patternFolder.value_or(DefaultPatternFolder()));
  const std::string outFolder =
      options.outFolder.value_or((std::filesystem::path(eng::DataPath("Resources")) / "Levels").string());
  std::error_code ec;
  if (!std::filesystem::is_directory(patterns.Folder(), ec)) {
    std::fprintf(errors, "hexpop gen-levels: the pattern folder %s does not exist\n",
                 patterns.Folder().c_str());
    return 1;
  }
  std::filesystem::create_directories(outFolder, ec);
  // The folder's presence decides, not the result of creating it, so a folder that was already
  // there passes.
  if (!std::filesystem::is_directory(outFolder, ec)) {
    std::fprintf(errors, "hexpop gen-levels: cannot create the output folder %s%s%s\n", outFolder.c_str(),
                 ec ? ": " : "", ec ? ec.message().c_str() : "");
    return 1;
  }
  eng::Random random(options.seed);
  // Every problem is said once, below, in the batch's own words.
  eng::Log::SetEchoToStderr(false);
  const std::vector<BatchOutcome> outcomes =
      WriteLevelBatch(patterns, random, outFolder, options.from, options.to);
  eng::Log::SetEchoToStderr(true);
  for (const LevelError& broken : patterns.Problems())
    std::fprintf(errors, "hexpop gen-levels: skipped the broken pattern %s: %s\n", broken.file.c_str(),
                 broken.reason.c_str());
  // Counts levels only: a skipped pattern file does not raise it, so a run with broken patterns
  // can still return 0. With 100 outcomes and 3 problems the last line reads "97 of 100" and the
  // status is 1.
  int failed = 0;
  for (const BatchOutcome& outcome : outcomes) {
    if (outcome.problem) {
      ++failed;
      std::fprintf(errors, "hexpop gen-levels: %s: %s\n", outcome.problem->file.c_str(),
                   outcome.problem->reason.c_str());
      continue;
    }
    std::fprintf(out, "%s: %d patterns", outcome.path.c_str(), outcome.patterns);
    if (outcome.fittedTiles > 0) std::fprintf(out, ", %d tiles fitted to their rows", outcome.fittedTiles);
    std::fputc('\n', out);
  }
  std::fprintf(out, "%d of %zu levels written to %s\n", static_cast<int>(outcomes.size()) - failed,
               outcomes.size(), outFolder.c_str());
  return failed == 0 ? 0 : 1;
}
