/*
 * Runs the bots for one of four jobs: play a level, certify the shipped levels, report their
 * difficulty, or design and tune levels. RunBot picks the job; InParallel spreads games on the
 * rules alone over threads, while replays through the scene go through SceneFinal on the calling
 * thread. Results go to `out` and complaints to `errors`. A status other than 0 means that
 * something failed, though the job goes on with the other levels where it can.
 */
#include "app/bot_command.hpp"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "app/difficulty_report.hpp"
#include "app/event_json.hpp"
#include "app/simulator.hpp"
#include "bot/level_tuner.hpp"
#include "bot/player_bot.hpp"
#include "engine/store/text_resource.hpp"
#include "levels/level_designer.hpp"
#include "levels/level_rules.hpp"
#include "levels/xml_level.hpp"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The simulator plays a level file as the first level; so do the bots, so their games replay.
constexpr int kFileLevelNumber = 1;
// A level the careful player loses on one seed is tried on the next ones before it is called
// unwinnable.
constexpr int kCertifySeeds = 20;

// Runs work(0) .. work(count - 1) on `jobs` threads. Each game of the bots is a model of its own
// with its own random streams, so games on the rules alone may run side by side; the scene is
// one per program and stays on the calling thread.
template <typename Work>
void InParallel(std::size_t count, int jobs, Work&& work) {
  // The shared counter hands each index to exactly one thread. `work` must write only to data of
  // its own index, since nothing else is locked.
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> threads;
  // The calling thread is a worker too, so j starts at 1: 8 jobs and 3 items start 2 threads, and
  // 1 job starts none.
  for (int j = 1; j < std::min<int>(jobs, static_cast<int>(count)); ++j) threads.emplace_back(worker);
  worker();
  for (std::thread& thread : threads) thread.join();
}

std::optional<XMLLevel> LoadLevel(const std::string& path, std::FILE* errors) {
  const LevelLoad load = XMLLevel::Load(path);
  // The order of the checks matters: the level is dereferenced for CheckPlayable only after a load
  // error and a missing file are ruled out.
  std::optional<std::string> reason;
  if (load.error)
    reason = load.error->reason;
  else if (!load.level)
    reason = "no such file";
  else if (auto error = CheckPlayable(*load.level, path))
    reason = error->reason;
  if (reason) {
    std::fprintf(errors, "%s: %s\n", path.c_str(), reason->c_str());
    return std::nullopt;
  }
  return load.level;
}

// The shipped levels, by number.
std::map<int, std::string> ShippedLevels() {
  std::map<int, std::string> levels;
  std::error_code error;
  const fs::path folder = fs::path(eng::AssetsRoot()) / "Levels";
  // With the error code, a missing folder gives no entries instead of an exception. The map sorts
  // by number, whatever order the folder lists its files in.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("Level") || !name.ends_with(".xml")) continue;
    // "Level12.xml" has 11 characters, 9 of them prefix and extension, so 2 are kept as digits.
    const std::string digits = name.substr(5, name.size() - 9);
    // At most five digits keep stoi within the range of int; "Level.xml" is dropped for having
    // none.
    if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
      continue;
    levels[std::stoi(digits)] = entry.path().string();
  }
  return levels;
}

// The careful game played again through the real scene by the simulator: its final line.
std::optional<Json> SceneFinal(const std::string& file, unsigned long long seed,
                               const std::vector<std::string>& shots) {
  SimOptions sim;
  sim.levelFile = file;
  sim.seed = seed;
  // "s" becomes an empty shot; any other text must be a number, since stod throws on text it
  // cannot read.
  for (const std::string& shot : shots)
    sim.shots.push_back(shot == "s" ? std::nullopt : std::optional<double>(std::stod(shot)));
  // The simulator writes to streams, so temporary files catch its lines and keep its messages out
  // of the bot's own output.
  std::FILE* lines = std::tmpfile();
  std::FILE* quiet = std::tmpfile();
  if (!lines || !quiet) return std::nullopt;
  RunSimulator(sim, lines, quiet);
  std::fclose(quiet);
  std::rewind(lines);
  std::string last;
  std::string text;
  char buffer[4096];
  // A line longer than the buffer arrives in pieces, so the text grows until its newline comes.
  // Only a complete line replaces `last`.
  while (std::fgets(buffer, sizeof buffer, lines)) {
    text += buffer;
    if (!text.empty() && text.back() == '\n') {
      last = text;
      text.clear();
    }
  }
  std::fclose(lines);
  // Parsing without exceptions turns an empty or malformed line into a discarded value, which
  // counts as no result.
  const Json final = Json::parse(last, nullptr, false);
  if (final.is_discarded() || !final.contains("final")) return std::nullopt;
  return final;
}

// Compares the outcome only: state, score and stars. A replay that gave no result counts as a
// disagreement.
bool SceneAgrees(const std::optional<Json>& scene, const BotGame& game) {
  return scene && (*scene)["state"] == GameStateName(game.state) && (*scene)["score"] == game.score &&
         (*scene)["stars"] == game.stars;
}

Json GameLine(const std::string& file, const char* player, unsigned long long seed, const BotGame& game) {
  Json line;
  line["bot"] = player;
  line["level"] = file;
  line["seed"] = seed;
  line["state"] = GameStateName(game.state);
  line["shotsUsed"] = game.shotsUsed;
  line["shotsToSpare"] = game.shotsToSpare;
  line["score"] = game.score;
  line["stars"] = game.stars;
  return line;
}

void Print(std::FILE* out, const Json& line) { std::fprintf(out, "%s\n", line.dump().c_str()); }

bool WriteText(const fs::path& path, const std::string& text, std::FILE* errors) {
  // The text goes to a file beside the target and is renamed once flushed, so a failed write
  // leaves an earlier file as it was. The inner block closes the stream before the rename.
  const fs::path partial = path.string() + ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) {
      std::fprintf(errors, "%s: cannot be written\n", path.string().c_str());
      return false;
    }
  }
  std::error_code error;
  fs::rename(partial, path, error);
  if (error)
    std::fprintf(errors, "%s: cannot be written: %s\n", path.string().c_str(), error.message().c_str());
  return !error;
}

int PlayLevel(const BotOptions& options, const std::string& file, std::FILE* out, std::FILE* errors) {
  const std::optional<XMLLevel> level = LoadLevel(file, errors);
  if (!level) return 2;
  int status = 0;
  for (int k = 0; k < options.plays; ++k) {
    // Seed 5 with 3 plays gives the seeds 5, 6 and 7.
    const unsigned long long seed = options.seed + static_cast<unsigned long long>(k);
    if (options.noisy) {
      Print(out, GameLine(file, "noisy", seed, PlayNoisy(*level, kFileLevelNumber, seed)));
      continue;
    }
    const BotGame game = PlayCareful(*level, kFileLevelNumber, seed);
    Json line = GameLine(file, "careful", seed, game);
    line["shots"] = game.shots;
    const bool agrees = SceneAgrees(SceneFinal(file, seed, game.shots), game);
    line["scene"] = agrees ? "same" : "different";
    // One disagreement marks the whole run, but the remaining seeds are still played.
    if (!agrees) status = 1;
    Print(out, line);
  }
  return status;
}

int Certify(const std::string& folder, int jobs, std::FILE* out, std::FILE* errors) {
  std::error_code error;
  fs::create_directories(folder, error);
  int status = 0;
  struct Entry {
    int number;
    std::string file;
    std::optional<XMLLevel> level;
    unsigned long long seed = 0;  // the first seed the careful player wins on the rules, 0 for none
    BotGame game;
  };
  std::vector<Entry> entries;
  for (const auto& [number, file] : ShippedLevels()) {
    entries.push_back({number, file, LoadLevel(file, errors), 0, {}});
    if (!entries.back().level) status = 2;
  }
  // Tries the seeds from `from` to 20; they start at 1, which leaves 0 free to mean no win. If
  // seed 3 wins but the scene differs, the caller resumes at 4. Resuming at 21 skips the loop and
  // leaves 0, which ends the caller's search.
  auto firstWin = [](Entry& entry, unsigned long long from) {
    entry.seed = 0;
    for (unsigned long long seed = from; seed <= kCertifySeeds && entry.level; ++seed) {
      entry.game = PlayCareful(*entry.level, kFileLevelNumber, seed);
      if (entry.game.state != GameState::Win) continue;
      entry.seed = seed;
      return;
    }
  };
  InParallel(entries.size(), jobs, [&](std::size_t i) { firstWin(entries[i], 1); });
  for (Entry& entry : entries) {
    if (!entry.level) continue;
    // A win on the rules that the scene does not repeat is a fault for the report; the next
    // seeds are tried as before.
    while (entry.seed != 0 && !SceneAgrees(SceneFinal(entry.file, entry.seed, entry.game.shots), entry.game))
      firstWin(entry, entry.seed + 1);
    if (entry.seed == 0) {
      std::fprintf(errors, "%s: no win in %d seeds\n", entry.file.c_str(), kCertifySeeds);
      status = 1;
      continue;
    }
    Json certificate;
    certificate["seed"] = entry.seed;
    certificate["shots"] = entry.game.shots;
    const fs::path path = fs::path(folder) / ("Level" + std::to_string(entry.number) + ".json");
    // A certificate that cannot be written ends the job at once, unlike a level without a win,
    // which is reported and skipped.
    if (!WriteText(path, certificate.dump() + "\n", errors)) return 1;
    Json line = GameLine(entry.file, "careful", entry.seed, entry.game);
    line["certificate"] = path.string();
    Print(out, line);
  }
  return status;
}

int Report(const std::string& folder, int jobs, std::FILE* out, std::FILE* errors) {
  std::vector<std::pair<int, XMLLevel>> levels;
  int status = 0;
  for (const auto& [number, file] : ShippedLevels()) {
    std::optional<XMLLevel> level = LoadLevel(file, errors);
    if (!level) {
      status = 2;
      continue;
    }
    levels.push_back({number, std::move(*level)});
  }
  // Sized before the threads start, so each worker fills its own slot and the table keeps the
  // level order, whichever games end first.
  std::vector<LevelDifficulty> rows(levels.size());
  InParallel(levels.size(), jobs, [&](std::size_t i) {
    const XMLLevel& level = levels[i].second;
    LevelDifficulty& row = rows[i];
    row.level = levels[i].first;
    row.shots = level.TotalBalls;
    // The careful player gets one game, on seed 1; the noisy player gets kReportPlays games, from
    // seed 1 up.
    const BotGame careful = PlayCareful(level, kFileLevelNumber, 1);
    row.carefulWins = careful.state == GameState::Win;
    row.carefulToSpare = careful.shotsToSpare;
    for (int seed = 1; seed <= kReportPlays; ++seed) {
      const BotGame game = PlayNoisy(level, kFileLevelNumber, static_cast<unsigned long long>(seed));
      if (game.state != GameState::Win) continue;
      // Shots to spare and stars are sums over won games only, so an average must divide by wins,
      // not by plays.
      ++row.wins;
      row.toSpare += game.shotsToSpare;
      row.stars += game.stars;
    }
    row.plays = kReportPlays;
  });
  std::error_code error;
  fs::create_directories(folder, error);
  const fs::path base(folder);
  // The writes stop at the first failure, so the plot is not tried after a text file has failed.
  if (!WriteText(base / "difficulty.csv", DifficultyCsv(rows), errors) ||
      !WriteText(base / "difficulty.md", DifficultyMarkdown(rows), errors) ||
      !SaveDifficultyPlot(rows, (base / "difficulty.png").string())) {
    std::fprintf(errors, "%s: the report could not be written\n", folder.c_str());
    return 1;
  }
  std::fputs(DifficultyMarkdown(rows).c_str(), out);
  return status;
}

// Levels from..to into `folder`: the designed ones from their recipes, any other from the file
// the folder holds (the hand-made first levels, the generated ones), each with its shots and stars
// tuned to the progression's win rate.
int Design(const BotOptions& options, std::FILE* out, std::FILE* errors) {
  const std::string& folder = *options.designFolder;
  std::error_code error;
  fs::create_directories(folder, error);
  int status = 0;
  std::vector<std::pair<int, XMLLevel>> boards;
  for (int number = options.from; number <= options.to; ++number) {
    const fs::path path = fs::path(folder) / ("Level" + std::to_string(number) + ".xml");
    // A designed number is built from its recipe even when the folder already holds its file, and
    // the save below replaces that file.
    if (number >= kFirstDesignedLevel && number <= kLastDesignedLevel) {
      boards.push_back({number, DesignLevel(number)});
    } else if (std::optional<XMLLevel> level = LoadLevel(path.string(), errors)) {
      boards.push_back({number, std::move(*level)});
    } else {
      status = 1;
    }
  }
  // Slot i belongs to boards[i]. Levels that failed to load have no board, so the index does not
  // give the level number.
  std::vector<std::optional<TunedLevel>> tuned(boards.size());
  InParallel(boards.size(), options.jobs, [&](std::size_t i) {
    TuningPlan plan;
    plan.winRate = TargetWinRate(boards[i].first);
    tuned[i] = TuneLevel(boards[i].second, plan);
  });
  for (std::size_t i = 0; i < boards.size(); ++i) {
    const int number = boards[i].first;
    const std::string path = (fs::path(folder) / ("Level" + std::to_string(number) + ".xml")).string();
    if (!tuned[i]) {
      std::fprintf(errors, "%s: the careful player cannot win it with the shots the noisy player needs\n",
                   path.c_str());
      status = 1;
      continue;
    }
    // Levels without a recipe are saved over the file they were read from, so another run starts
    // from the tuned version.
    if (LevelSave saved = tuned[i]->level.Save(path); !saved) {
      std::fprintf(errors, "%s: %s\n", path.c_str(), saved.error->reason.c_str());
      status = 1;
      continue;
    }
    Json line;
    line["level"] = number;
    line["file"] = path;
    if (number >= kFirstDesignedLevel && number <= kLastDesignedLevel) {
      const LevelRecipe recipe = RecipeOf(number);
      std::string text = std::string(ShapeName(recipe.shape)) + ", " +
                         std::string(LayoutName(recipe.layout)) + ", " + std::to_string(recipe.colors) +
                         " colours";
      for (const KindPlacement& kind : recipe.kinds)
        text += ", " + std::to_string(kind.count) + " of kind " + std::to_string(static_cast<int>(kind.type));
      line["recipe"] = text;
    }
    line["rows"] = tuned[i]->level.Rows;
    line["bubbles"] = tuned[i]->level.Tiles.size();
    line["shots"] = tuned[i]->level.TotalBalls;
    line["target"] = TargetWinRate(number);
    line["noisyWinRate"] = tuned[i]->measuredWinRate;
    line["carefulToSpare"] = tuned[i]->carefulToSpare;
    line["stars"] = *tuned[i]->level.RatingScores;
    Print(out, line);
  }
  return status;
}

}  // namespace

int RunBot(const BotOptions& options, std::FILE* out, std::FILE* errors) {
  int status = 0;
  // The first option set wins, in this order: a certify folder hides a level file given with it.
  // With none set, nothing runs and the status is 0.
  if (options.certifyFolder)
    status = Certify(*options.certifyFolder, options.jobs, out, errors);
  else if (options.reportFolder)
    status = Report(*options.reportFolder, options.jobs, out, errors);
  else if (options.designFolder)
    status = Design(options, out, errors);
  else if (options.levelFile)
    status = PlayLevel(options, *options.levelFile, out, errors);
  else if (options.level) {
    const auto levels = ShippedLevels();
    const auto found = levels.find(*options.level);
    if (found == levels.end()) {
      std::fprintf(errors, "level %d is not shipped\n", *options.level);
      status = 2;
    } else {
      status = PlayLevel(options, found->second, out, errors);
    }
  }
  std::fflush(out);
  return status;
}
