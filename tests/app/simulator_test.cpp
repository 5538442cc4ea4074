#include "app/simulator.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/read_all.hpp"
#include "bot/player_bot.hpp"
#include "engine/store/scoped_data_folder.hpp"

namespace {

struct SimRun {
  int status = 0;
  std::vector<std::string> lines;
  std::string errors;
};

SimRun Simulate(const SimOptions& options) {
  std::FILE* out = std::tmpfile();
  std::FILE* errors = std::tmpfile();
  SimRun run;
  run.status = RunSimulator(options, out, errors);
  std::istringstream text(ReadAll(out));
  for (std::string line; std::getline(text, line);) run.lines.push_back(line);
  run.errors = ReadAll(errors);
  std::fclose(out);
  std::fclose(errors);
  return run;
}

SimRun Simulate(const std::string& level, unsigned long long seed, std::vector<std::optional<double>> shots,
                bool acceptSaveMe = false, bool trace = false, bool rulesOnly = false) {
  SimOptions options;
  options.rulesOnly = rulesOnly;
  options.levelFile = level;
  options.seed = seed;
  options.shots = std::move(shots);
  options.acceptSaveMe = acceptSaveMe;
  options.trace = trace;
  return Simulate(options);
}

const std::string kLevel3 = HEXPOP_ASSETS "/Levels/Level3.xml";
const std::string kOneShot = HEXPOP_FIXTURES "/sim/one_shot.xml";
const std::string kWinWithShotsLeft = HEXPOP_FIXTURES "/sim/win_with_shots_left.xml";

TEST(Simulator, SameSeedAndShotsGiveTheSameLinesInTheDocumentedShape) {
  const std::vector<std::optional<double>> shots = {0.0, 15.0, -15.0, std::nullopt, 40.0, -62.5};
  const SimRun first = Simulate(kLevel3, 7, shots);
  const SimRun second = Simulate(kLevel3, 7, shots);
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(first.lines, second.lines);
  // Five shots (the swap prints nothing), then the final line.
  ASSERT_EQ(first.lines.size(), 6u);
  const std::vector<std::string> shotKeys = {"shot",    "angle", "ball",      "cell",        "popped",
                                             "dropped", "score", "shotsLeft", "targetsLeft", "state"};
  for (std::size_t i = 0; i + 1 < first.lines.size(); ++i) {
    const auto line = nlohmann::ordered_json::parse(first.lines[i]);
    std::vector<std::string> keys;
    for (const auto& item : line.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, shotKeys);
    EXPECT_EQ(line["shot"], static_cast<int>(i) + 1);
    EXPECT_TRUE(line["cell"].is_null() || line["cell"].size() == 2);
  }
  const auto last = nlohmann::ordered_json::parse(first.lines.back());
  EXPECT_EQ(last["final"], true);
  EXPECT_TRUE(last["bubbles"].is_array());
  EXPECT_EQ(nlohmann::ordered_json::parse(first.lines[3])["angle"], 40.0);
}

TEST(Simulator, ASwapFiresTheOtherBall) {
  const SimRun plain = Simulate(kLevel3, 11, {0.0, 0.0});
  const SimRun swapped = Simulate(kLevel3, 11, {std::nullopt, 0.0});
  ASSERT_EQ(plain.status, 0);
  ASSERT_EQ(swapped.status, 0);
  const auto secondBall = nlohmann::json::parse(plain.lines[1])["ball"];
  EXPECT_EQ(nlohmann::json::parse(swapped.lines[0])["ball"], secondBall);
}

TEST(Simulator, TheSaveMeOfferIsDeclinedUnlessAccepted) {
  const SimRun declined = Simulate(kOneShot, 3, {0.0, 5.0});
  ASSERT_EQ(declined.status, 0);
  ASSERT_EQ(declined.lines.size(), 2u);  // the level is lost after the first shot
  EXPECT_EQ(nlohmann::json::parse(declined.lines[0])["state"], "Lose");
  EXPECT_EQ(nlohmann::json::parse(declined.lines[1])["state"], "Lose");

  const SimRun accepted = Simulate(kOneShot, 3, {0.0, 5.0}, true);
  ASSERT_EQ(accepted.lines.size(), 3u);
  const auto first = nlohmann::json::parse(accepted.lines[0]);
  EXPECT_EQ(first["state"], "Playing");
  EXPECT_EQ(first["shotsLeft"], 5);
  EXPECT_EQ(nlohmann::json::parse(accepted.lines[1])["shotsLeft"], 4);
}

TEST(Simulator, SlowAdvertsStillSaveAndMissingOnesEndInADecline) {
  SimOptions options;
  options.levelFile = kOneShot;
  options.seed = 3;
  options.shots = {0.0, 5.0};
  options.acceptSaveMe = true;
  options.ads.loadSeconds = {{2.0f, 2.0f}};
  const SimRun slow = Simulate(options);
  ASSERT_EQ(slow.status, 0);
  ASSERT_EQ(slow.lines.size(), 3u);
  EXPECT_EQ(nlohmann::json::parse(slow.lines[0])["shotsLeft"], 5) << "saved once the advert had loaded";

  options.ads.loadSeconds.reset();
  options.ads.fillRate = 0.0f;
  const SimRun none = Simulate(options);
  ASSERT_EQ(none.status, 0);
  ASSERT_EQ(none.lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(none.lines[0])["state"], "Lose") << "no advert ever loads: declined";
}

TEST(Simulator, AWonLevelIsReportedAfterTheSumUpOfItsShotsLeft) {
  // One red row and a red ball: the first shot clears it with three shots left.
  const SimRun run = Simulate(kWinWithShotsLeft, 2, {0.0, 0.0});
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 2u);
  const auto shot = nlohmann::json::parse(run.lines[0]);
  EXPECT_EQ(shot["state"], "Win");
  EXPECT_EQ(shot["shotsLeft"], 3);
  const auto last = nlohmann::json::parse(run.lines[1]);
  EXPECT_EQ(last["state"], "Win");
  EXPECT_EQ(last["shotsLeft"], 0) << "the sum-up spent them";
  EXPECT_EQ(last["score"], 11 * 100 + 3 * 250);
  EXPECT_EQ(last["score"], last["gameScore"]);
}

TEST(Simulator, TheTraceGivesEveryEventInOrderBesideTheShots) {
  const SimRun plain = Simulate(kLevel3, 7, {0.0, 15.0, -15.0});
  const SimRun traced = Simulate(kLevel3, 7, {0.0, 15.0, -15.0}, false, true);
  ASSERT_EQ(traced.status, 0) << traced.errors;
  std::vector<std::string> shotLines;
  std::vector<nlohmann::json> sinceShot;
  for (const std::string& text : traced.lines) {
    const auto line = nlohmann::json::parse(text);
    if (!line.contains("event")) {
      shotLines.push_back(text);
      if (!line.contains("shot")) continue;
      // The events of this shot: it was fired, it landed where the line says, and as many board
      // bubbles popped and dropped as the line counts.
      const auto count = [&](const char* kind) {
        return std::count_if(sinceShot.begin(), sinceShot.end(),
                             [&](const auto& e) { return e["event"] == kind; });
      };
      EXPECT_EQ(count("ShotFired"), 1) << text;
      const auto landed = std::find_if(sinceShot.begin(), sinceShot.end(),
                                       [](const auto& e) { return e["event"] == "Landed"; });
      ASSERT_NE(landed, sinceShot.end()) << text;
      EXPECT_EQ((*landed)["cell"], line["cell"]);
      EXPECT_EQ(count("Popped"), line["popped"].get<int>()) << text;
      EXPECT_EQ(count("Dropped"), line["dropped"].get<int>()) << text;
      sinceShot.clear();
    } else {
      sinceShot.push_back(line);
    }
  }
  EXPECT_EQ(shotLines, plain.lines) << "tracing changes no other line";
}

TEST(Simulator, TheTraceGivesEverySoundAfterTheEventThatAskedForIt) {
  // One red row and a red ball: the shot pops the row, the three shots left are summed up.
  const SimRun run = Simulate(kWinWithShotsLeft, 2, {0.0}, false, true);
  ASSERT_EQ(run.status, 0) << run.errors;
  std::vector<nlohmann::json> lines;
  for (const std::string& text : run.lines) lines.push_back(nlohmann::json::parse(text));
  const auto at = [&](const char* event, const std::string& clipPrefix, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
      const auto& l = lines[i];
      if (l.value("event", "") == event && l.value("clip", "").rfind(clipPrefix, 0) == 0) return i;
    }
    return lines.size();
  };
  const std::size_t music = at("PlayMusic", "BgmGame[");
  const std::size_t fired = at("ShotFired", "");
  const std::size_t shot = at("PlaySound", "SfxBallShot");
  const std::size_t pop = at("PlaySound", "SfxBallPops[");
  const std::size_t burst = at("PlaySound", "SfxCompleteBallXs[");
  const std::size_t won = at("Won", "");
  ASSERT_LT(won, lines.size());
  EXPECT_LT(music, fired) << "the level's music from the start";
  EXPECT_LT(shot, pop) << "the shot, then the row's pops";
  EXPECT_LT(pop, burst);
  EXPECT_LT(burst, won) << "the sum-up sounds before the level is won";
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto& l = lines[i];
    if (l.value("event", "") != "PlaySound") continue;
    // A game sound comes right after the rules' cue that asked for it.
    if (l["clip"].get<std::string>().rfind("SfxBallPops[", 0) == 0) {
      EXPECT_EQ(lines[i - 1].value("cue", ""), "BallPop") << lines[i - 1].dump();
    }
    EXPECT_GE(l["channel"].get<int>(), 1);
    EXPECT_LE(l["channel"].get<int>(), 3);
    EXPECT_GT(l["volume"].get<double>(), 0.0);
  }
}

TEST(Simulator, ALostLevelIsReportedOnceTheDefeatIsShown) {
  const SimRun run = Simulate(kOneShot, 3, {0.0}, false, true);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_GE(run.lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(run.lines.back())["state"], "Lose");
  // The offer was declined within the shot: the defeat is shown, then the shot is reported.
  const auto lost = std::find_if(run.lines.begin(), run.lines.end(), [](const std::string& text) {
    return nlohmann::json::parse(text).value("event", "") == "Lost";
  });
  ASSERT_NE(lost, run.lines.end());
  EXPECT_EQ(nlohmann::json::parse(*(lost + 1))["shot"], 1);
}

// The rules alone make every decision the scene makes: the same shots give the same lines.
TEST(Simulator, TheRulesAlonePrintTheScenesLinesForTheFirstTenLevels) {
  std::vector<std::optional<double>> fan;  // aims across the arc, with a swap now and then
  for (int i = 0; i < 40; ++i)
    fan.push_back(i % 9 == 4 ? std::nullopt : std::optional<double>(-60 + i * 37 % 121));
  for (int level = 1; level <= 10; ++level) {
    for (const unsigned long long seed : {1ull, 5ull}) {
      SCOPED_TRACE(::testing::Message() << "Level" << level << ", seed " << seed);
      const std::string file = HEXPOP_ASSETS "/Levels/Level" + std::to_string(level) + ".xml";
      const SimRun scene = Simulate(file, seed, fan);
      const SimRun rules = Simulate(file, seed, fan, false, false, true);
      ASSERT_EQ(scene.status, 0) << scene.errors;
      ASSERT_EQ(rules.status, 0) << rules.errors;
      EXPECT_GE(scene.lines.size(), 2u);
      EXPECT_EQ(rules.lines, scene.lines);
    }
  }
  // A loss, with the save-me offer taken and declined.
  for (const bool accept : {false, true}) {
    EXPECT_EQ(Simulate(kOneShot, 3, {0.0, 5.0}, accept, false, true).lines,
              Simulate(kOneShot, 3, {0.0, 5.0}, accept).lines)
        << accept;
  }
  // A win with shots left to sum up.
  EXPECT_EQ(Simulate(kWinWithShotsLeft, 2, {0.0}, false, false, true).lines,
            Simulate(kWinWithShotsLeft, 2, {0.0}).lines);
}

// What the rules decide is shown when they say: the scene lands, pops, drops and scores at the
// times the rules give (two levels where a hung ball pops late, when its bubble went in time).
TEST(Simulator, TheSceneAndTheRulesAlonePlayALevelOfEveryObstacleToTheSameWin) {
  const std::string file = HEXPOP_FIXTURES "/kinds/obstacles.xml";
  const LevelLoad load = XMLLevel::Load(file);
  ASSERT_TRUE(load.level);
  const BotGame careful = PlayCareful(*load.level, 1, 1);
  std::vector<std::optional<double>> shots;
  for (const std::string& shot : careful.shots)
    shots.push_back(shot == "s" ? std::nullopt : std::optional<double>(std::stod(shot)));
  const SimRun scene = Simulate(file, 1, shots);
  const SimRun rules = Simulate(file, 1, shots, false, false, true);
  ASSERT_EQ(scene.status, 0) << scene.errors;
  EXPECT_EQ(rules.lines, scene.lines);
  ASSERT_FALSE(scene.lines.empty());
  EXPECT_EQ(nlohmann::json::parse(scene.lines.back())["state"], "Win");
}

TEST(Simulator, TheSceneShowsEachOutcomeAtTheTimeTheRulesGiveIt) {
  std::vector<std::optional<double>> fan;
  for (int i = 0; i < 40; ++i)
    fan.push_back(i % 9 == 4 ? std::nullopt : std::optional<double>(-60 + i * 37 % 121));
  const auto timed = [](const SimRun& run) {
    std::vector<std::string> lines;
    for (const std::string& text : run.lines) {
      const auto line = nlohmann::json::parse(text);
      if (line.contains("time")) lines.push_back(text);
    }
    return lines;
  };
  for (const int level : {6, 10}) {
    SCOPED_TRACE(::testing::Message() << "Level" << level);
    const std::string file = HEXPOP_ASSETS "/Levels/Level" + std::to_string(level) + ".xml";
    const std::vector<std::string> scene = timed(Simulate(file, 5, fan, false, true));
    const std::vector<std::string> rules = timed(Simulate(file, 5, fan, false, true, true));
    EXPECT_GT(scene.size(), 40u);
    EXPECT_EQ(rules, scene);
  }
}

TEST(Simulator, AnUnplayableLevelEndsWithStatusTwoAndOneLine) {
  const SimRun missing = Simulate("/no/such/level.xml", 1, {0.0});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(missing.lines.empty());
  EXPECT_EQ(missing.errors, "/no/such/level.xml: no such file\n");

  const SimRun broken = Simulate(HEXPOP_FIXTURES "/sim/no_scores.xml", 1, {0.0});
  EXPECT_EQ(broken.status, 2);
  EXPECT_TRUE(broken.lines.empty());
  EXPECT_NE(broken.errors.find("no_scores.xml: "), std::string::npos);
  EXPECT_EQ(std::count(broken.errors.begin(), broken.errors.end(), '\n'), 1);
}

// A named pipe in place of the level file is refused at once instead of hanging the simulator.
TEST(Simulator, ANamedPipeIsRefusedWithoutWaitingOnIt) {
  ScopedDataFolder folder;
  const std::string pipe = folder.File("level.xml");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const SimRun run = Simulate(pipe, 1, {0.0});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors, pipe + ": is a pipe, not a regular file\n");
}

// Without a scratch folder the simulator must not fall back to the player's folder: it refuses to
// play, says why, and leaves the folder as it was.
TEST(Simulator, RefusesToPlayWhenItCannotMakeAScratchFolder) {
  ScopedDataFolder player;
  const std::string notAFolder = player.File("plain-file");
  WriteFileText(notAFolder, "x");
  const char* previous = std::getenv("TMPDIR");
  const std::string saved = previous ? previous : "";
  for (const std::string& tmpdir : {player.File("no/such/folder"), notAFolder}) {
    ::setenv("TMPDIR", tmpdir.c_str(), 1);
    const SimRun run = Simulate(kLevel3, 1, {0.0});
    EXPECT_EQ(run.status, 2) << tmpdir;
    EXPECT_TRUE(run.lines.empty()) << tmpdir;
    EXPECT_NE(run.errors.find("Level3.xml: not played: "), std::string::npos) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  }
  if (previous)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(player.Path()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"plain-file"});
}

// A shot can load a special ball first, from the balls granted for the game; on the rules alone
// as in the scene. One that is not there ends the play with the reason.
TEST(Simulator, AShotCanLoadAGrantedSpecialBallFirst) {
  SimOptions options;
  options.levelFile = kLevel3;
  options.seed = 7;
  options.shots = {0.0, 30.0};
  options.loads = {std::nullopt, BubbleType::Bomb};
  options.granted = {BubbleType::Bomb};
  for (const bool rulesOnly : {true, false}) {
    options.rulesOnly = rulesOnly;
    const SimRun run = Simulate(options);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 3u);
    const auto bomb = nlohmann::ordered_json::parse(run.lines[1]);
    EXPECT_EQ(bomb["ball"], nlohmann::ordered_json::array({16, 0})) << rulesOnly;
    EXPECT_GT(bomb["popped"].get<int>(), 0) << rulesOnly;
    // The bomb costs no shot of the level's own.
    EXPECT_EQ(bomb["shotsLeft"], nlohmann::ordered_json::parse(run.lines[0])["shotsLeft"]) << rulesOnly;
  }
  options.granted.clear();
  for (const bool rulesOnly : {true, false}) {
    options.rulesOnly = rulesOnly;
    const SimRun run = Simulate(options);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "shot 2: no Bomb to load (--grant Bomb gives one)\n");
    EXPECT_EQ(run.lines.size(), 1u) << "the shot before is reported";
  }
}

// Every special ball, fired among colour shots, ends the same on the rules alone as in the scene.
TEST(Simulator, TheRulesAlonePrintTheScenesLinesWithSpecialBalls) {
  SimOptions options;
  options.seed = 5;
  options.shots = {-20.0, 30.0, 15.0, -10.0, 40.0, 0.0, -35.0, 5.0, -20.0, 10.0, 0.0, 10.0, 12.0, -30.0};
  options.loads = {std::nullopt,        BubbleType::Bomb,     std::nullopt,      BubbleType::Hammer,
                   std::nullopt,        BubbleType::Shuriken, std::nullopt,      BubbleType::LightBullet,
                   BubbleType::Rainbow, std::nullopt,         BubbleType::Bomb3, BubbleType::Dynamite,
                   std::nullopt,        std::nullopt};
  for (const std::optional<BubbleType>& load : options.loads)
    if (load) options.granted.push_back(*load);
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE(::testing::Message() << "Level" << level);
    options.levelFile = HEXPOP_ASSETS "/Levels/Level" + std::to_string(level) + ".xml";
    options.rulesOnly = false;
    const SimRun scene = Simulate(options);
    options.rulesOnly = true;
    const SimRun rules = Simulate(options);
    ASSERT_EQ(scene.status, 0) << scene.errors;
    ASSERT_EQ(rules.status, 0) << rules.errors;
    EXPECT_GE(scene.lines.size(), 2u);
    EXPECT_EQ(rules.lines, scene.lines);
  }
}

}  // namespace

// A level with every active kind (targets, fire, lightning, both bombs, plus-three, the rainbow
// flower, a warp) plays to its end in the scene as on the rules alone, line for line.
TEST(Simulator, ALevelWithEveryActiveKindPlaysToItsEndInTheSceneAsOnTheRules) {
  const std::string file = HEXPOP_FIXTURES "/kinds/actives.xml";
  std::vector<std::optional<double>> fan;
  for (int i = 0; i < 45; ++i) fan.push_back(-60 + i * 37 % 121);
  for (const unsigned long long seed : {3ull, 7ull}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const SimRun scene = Simulate(file, seed, fan);
    const SimRun rules = Simulate(file, seed, fan, false, false, true);
    ASSERT_EQ(scene.status, 0) << scene.errors;
    ASSERT_EQ(rules.status, 0) << rules.errors;
    EXPECT_EQ(rules.lines, scene.lines);
    ASSERT_GE(scene.lines.size(), 2u);
    const auto final = nlohmann::json::parse(scene.lines.back());
    EXPECT_NE(final["state"], "Playing") << "the level came to its end";
    const auto firstShot = nlohmann::json::parse(scene.lines.front());
    EXPECT_EQ(firstShot["targetsLeft"], 2);
  }
}
