#include "app/simulator.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "app/event_json.hpp"
#include "bubbles/base_bubble.hpp"
#include "bubbles/bubble_controller.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/core/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/store/prefs.hpp"
#include "game/game_controller.hpp"
#include "game/game_harness.hpp"
#include "game/game_scenes.hpp"
#include "game/game_ui.hpp"
#include "game/save_me_ui.hpp"
#include "levels/level_rules.hpp"
#include "levels/xml_level.hpp"
#include "rules/level_rules.hpp"
#include "shooting/cannon_controller.hpp"
#include "shooting/bullet_slot.hpp"
#include "shooting/special_bullet_bar.hpp"
#include "shooting/touch_pad.hpp"
#include "ui/sound/clip_catalogue.hpp"

namespace {

using Json = nlohmann::ordered_json;

// A shot that has not settled after a minute of game time is reported as it stands.
constexpr int kMaxStepsPerShot = 120 * 60;
// Save presses that found no advert before the simulator declines the offer.
constexpr int kMaxSavePresses = 3;
constexpr int kMaxStepsToStart = 120 * 20;

// Runs the simulation in a data folder of its own, so a player's progress is never touched. When
// no scratch folder can be made it does not switch at all: the caller refuses to play then.
class ScratchDataFolder {
 public:
  ScratchDataFolder() {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
      m_error = "no folder for temporary files (" + ec.message() + ")";
      return;
    }
    std::string pattern = (temp / "hexpop-sim-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      m_error = "cannot make a scratch data folder in " + temp.string() + " (" + std::strerror(errno) + ")";
      return;
    }
    m_path = pattern;
    if (const char* previous = std::getenv("HEXPOP_DATA_DIR")) m_previous = previous;
    setenv("HEXPOP_DATA_DIR", m_path.c_str(), 1);
    eng::ResetDataFolder();
    eng::Prefs::ReloadInstance();
  }
  ~ScratchDataFolder() {
    if (m_path.empty()) return;
    if (m_previous)
      setenv("HEXPOP_DATA_DIR", m_previous->c_str(), 1);
    else
      unsetenv("HEXPOP_DATA_DIR");
    eng::ResetDataFolder();
    eng::Prefs::ReloadInstance();
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

  // Why the folder could not be made; empty when the simulation runs in it.
  const std::string& Error() const { return m_error; }

 private:
  std::string m_path;
  std::optional<std::string> m_previous;
  std::string m_error;
};

Json BallJson(BubbleType type, BubbleColor color) {
  return Json::array({static_cast<int>(type), static_cast<int>(color)});
}

struct ShotLine {
  int shot = 0;
  double angle = 0.0;
  Json ball;
  std::optional<Cell> cell;
  int popped = 0;
  int dropped = 0;
  int score = 0;
  int shotsLeft = 0;
  int targetsLeft = 0;
  GameState state = GameState::Playing;
  Json ToJson() const {
    Json line;
    line["shot"] = shot;
    line["angle"] = angle;
    line["ball"] = ball;
    line["cell"] = cell ? Json::array({cell->row, cell->column}) : Json(nullptr);
    line["popped"] = popped;
    line["dropped"] = dropped;
    line["score"] = score;
    line["shotsLeft"] = shotsLeft;
    line["targetsLeft"] = targetsLeft;
    line["state"] = GameStateName(state);
    return line;
  }
};

struct FinalLine {
  GameState state = GameState::Playing;
  int score = 0;
  int gameScore = 0;
  int stars = 0;
  int shotsLeft = 0;
  Json bubbles = Json::array();
  Json ToJson() const {
    Json line;
    line["final"] = true;
    line["state"] = GameStateName(state);
    line["score"] = score;
    line["gameScore"] = gameScore;
    line["stars"] = stars;
    line["shotsLeft"] = shotsLeft;
    line["bubbles"] = bubbles;
    return line;
  }
};

void PrintLine(std::FILE* out, const Json& line) { std::fprintf(out, "%s\n", line.dump().c_str()); }

int Fail(std::FILE* errors, const std::string& file, const std::string& reason) {
  std::fprintf(errors, "%s: %s\n", file.c_str(), reason.c_str());
  return 2;
}

// The reason a level file cannot be played, or nothing when it can.
// `load` keeps what was read.
std::optional<std::string> Unplayable(const std::string& path, LevelLoad& load) {
  load = XMLLevel::Load(path);
  if (load.error) return load.error->reason;
  if (!load.level) return std::string("no such file");
  if (auto error = CheckPlayable(*load.level, path)) return error->reason;
  return std::nullopt;
}

// The special balls --grant gives, one of a kind for each time it is named.
class GrantedBalls {
 public:
  explicit GrantedBalls(const std::vector<BubbleType>& granted) : m_left(granted) {}
  bool Take(BubbleType type) {
    const auto found = std::find(m_left.begin(), m_left.end(), type);
    if (found == m_left.end()) return false;
    m_left.erase(found);
    return true;
  }

 private:
  std::vector<BubbleType> m_left;
};

std::optional<BubbleType> LoadBefore(const SimOptions& options, std::size_t shot) {
  return shot < options.loads.size() ? options.loads[shot] : std::nullopt;
}

int NoBallToLoad(std::FILE* errors, int shot, BubbleType type) {
  const std::string name(BubbleTypeName(type));
  std::fprintf(errors, "shot %d: no %s to load (--grant %s gives one)\n", shot, name.c_str(), name.c_str());
  return 2;
}

class Simulation {
 public:
  Simulation(const SimOptions& options, std::FILE* out, std::FILE* errors)
      : m_options(options), m_out(out), m_errors(errors) {}

  // Steps of game time played so far.
  long long Steps() { return m_harness.Engine().Time().frameCount; }

  int Run() {
    if (m_options.trace) {
      // With the clips the audio service knows how long each sound lasts, so the channels the
      // trace shows are the ones the game would take.
      eng::ClipBank& clips = m_harness.Engine().Service<eng::AudioService>().Clips();
      RegisterClipCatalogue(clips);
      clips.RenderStartUpClips();
    }
    // Nothing draws the simulator's frames.
    m_harness.Engine().SetDrawsFrames(false);
    m_harness.Engine().Service<eng::LocalAdNetwork>().SetPolicy(
        m_options.ads.Applied(eng::AdPolicy::Instant()));
    m_harness.OpenFile(m_options.levelFile, {.level = 1, .seed = m_options.seed});
    if (!m_harness.WaitForStage(kMaxStepsToStart)) {
      const auto failure = m_harness.Failure();
      return Fail(m_errors, m_options.levelFile, failure ? failure->reason : "the level did not start");
    }
    int shot = 0;
    GrantedBalls granted(m_options.granted);
    for (std::size_t i = 0; i < m_options.shots.size(); ++i) {
      const std::optional<double>& angle = m_options.shots[i];
      if (m_harness.Rules().state != GameState::Playing) break;
      if (!angle) {
        Swap();
        continue;
      }
      if (const std::optional<BubbleType> load = LoadBefore(m_options, i)) {
        if (!granted.Take(*load) && !TakeFromSlots(*load)) return NoBallToLoad(m_errors, shot + 1, *load);
        Load(*load);
      }
      const Json line = Fire(++shot, *angle);
      PrintEvents();
      PrintLine(line);
    }
    // A level that ended is reported once it has fully ended: a win after the sum-up of the
    // shots left, a loss once the defeat is on screen.
    if (m_harness.Rules().state != GameState::Playing)
      m_harness.RunUntil([this] { return FullyEnded(); }, kMaxStepsPerShot);
    PrintEvents();
    PrintLine(Final());
    return 0;
  }

 private:
  CannonController& Cannon() { return *CannonController::Instance(); }
  void PrintLine(const Json& line) { ::PrintLine(m_out, line); }

  // The events and sounds not printed yet, in the order they came, when tracing.
  void PrintEvents() {
    const std::vector<HarnessEvent>& heard = m_harness.Events();
    const std::vector<HarnessSound>& sounds = m_harness.Sounds();
    const auto printSoundsBefore = [&](std::size_t events) {
      for (; m_printedSounds < sounds.size() && sounds[m_printedSounds].eventsBefore <= events;
           ++m_printedSounds)
        if (m_options.trace) PrintLine(SoundJson(sounds[m_printedSounds].request));
    };
    for (; m_printedEvents < heard.size(); ++m_printedEvents) {
      printSoundsBefore(m_printedEvents);
      if (m_options.trace) PrintLine(EventJson(heard[m_printedEvents].event));
    }
    printSoundsBefore(heard.size());
  }

  bool FullyEnded() const {
    const std::vector<HarnessEvent>& heard = m_harness.Events();
    return std::any_of(heard.begin(), heard.end(), [](const HarnessEvent& e) {
      return std::holds_alternative<events::Won>(e.event) || std::holds_alternative<events::Lost>(e.event);
    });
  }

  // A tap on the cannon swaps its two balls, as the player does it.
  void Swap() {
    m_harness.RunUntil([this] { return ReadyToShoot(); }, kMaxStepsPerShot);
    m_harness.Tap({eng::Screen::kReferenceSize.x / 2.0f,
                   eng::Screen::kReferenceSize.y / 2.0f + GameSceneLayout::kCannonY});
    m_harness.Steps(2);
    m_harness.RunUntil([this] { return !Cannon().isSwitching; }, kMaxStepsPerShot);
  }

  // A special ball goes into the cannon as the slots' buttons put it in.
  void Load(BubbleType type) {
    m_harness.RunUntil([this] { return ReadyToShoot(); }, kMaxStepsPerShot);
    Cannon().SwitchToSpecialBall(type);
    m_harness.Steps(2);
  }

  // A ball of the kind from the special-ball slots, if the level's bar has one.
  static bool TakeFromSlots(BubbleType type) {
    SpecialBulletBar* bar = SpecialBulletBar::Instance();
    if (!bar) return false;
    BulletSlot* slot = bar->FindSlot(type);
    if (!slot || slot->num <= 0) return false;
    slot->SetUp(slot->num - 1);
    bar->Taken(type, slot->num);
    return true;
  }

  // The cannon takes a shot: the game runs, a ball is loaded and nothing is on its way.
  bool ReadyToShoot() {
    CannonController& cannon = Cannon();
    return m_harness.Rules().running && cannon.canShoot && cannon.isPrepareBallDone && !cannon.isPending &&
           !cannon.isSwitching && cannon.GetBubble(CannonController::currentBallIndex) != nullptr;
  }

  Json Fire(int shot, double angle) {
    m_harness.RunUntil([this] { return ReadyToShoot(); }, kMaxStepsPerShot);
    ShotLine line;
    line.shot = shot;
    line.angle = angle;
    const BaseBubble* ball = Cannon().GetBubble(CannonController::currentBallIndex);
    line.ball = ball ? BallJson(ball->GetDataType(), ball->GetColor())
                     : BallJson(BubbleType::Target, BubbleColor::None);

    const long long turns = Cannon().checkedTurns;
    m_harness.Tap(TouchPad::ScreenPointForAngle(static_cast<float>(angle)));
    m_harness.RunUntil([&] { return Cannon().checkedTurns > turns || AnswerSaveMe(); }, kMaxStepsPerShot);
    // The save-me offer comes with the loss; answering it decides what the shot led to.
    m_harness.RunUntil([&] { return !AnswerSaveMe() && !SaveMeOpen(); }, kMaxStepsPerShot);

    // What the board showed: the rules alone print what they decided, and the two must agree.
    const BubbleController::ShotRecord& record = m_harness.BoardController()->lastShot;
    if (record.landed) line.cell = record.landing;
    line.popped = record.popped;
    line.dropped = record.dropped;
    const HarnessRules rules = m_harness.Rules();
    line.score = rules.score;
    line.shotsLeft = rules.shotsLeft;
    line.targetsLeft = std::max(rules.targets, 0);
    line.state = rules.state;
    return line.ToJson();
  }

  bool SaveMeOpen() {
    const GameUI* ui = m_harness.Ui();
    const SaveMeUI* saveMe = ui ? ui->SaveMePopup() : nullptr;
    return saveMe && saveMe->IsOpen();
  }

  // Answers the offer while it is on screen; true while it is. A save press that found no advert
  // loaded (the toast) is tried again once a new one has had time to load, and after a few such
  // presses the simulator declines, as a player would.
  bool AnswerSaveMe() {
    if (!SaveMeOpen()) {
      m_savePresses = 0;
      return false;
    }
    SaveMeUI* saveMe = m_harness.Ui()->SaveMePopup();
    if (saveMe->isClicked) return true;
    if (!m_options.acceptSaveMe || m_savePresses >= kMaxSavePresses) {
      saveMe->OnIgnore();
      return true;
    }
    const eng::AdPolicy& ads = m_harness.Engine().Service<eng::LocalAdNetwork>().Policy();
    const long long wait = static_cast<long long>((ads.maxLoadSeconds + 0.1f) * 120.0f) + 1;
    if (m_savePresses == 0 || m_harness.Now() - m_lastPress >= wait) {
      ++m_savePresses;
      m_lastPress = m_harness.Now();
      saveMe->OnSave();
    }
    return true;
  }

  Json Final() {
    const HarnessRules rules = m_harness.Rules();
    FinalLine line{rules.state, rules.score, rules.gameScore, rules.stars, rules.shotsLeft};
    for (const HarnessBubble& b : m_harness.Board())
      line.bubbles.push_back({b.row, b.column, static_cast<int>(b.type), static_cast<int>(b.color)});
    return line.ToJson();
  }

  const SimOptions& m_options;
  std::FILE* m_out;
  std::FILE* m_errors;
  GameHarness m_harness;
  int m_savePresses = 0;
  long long m_lastPress = 0;
  std::size_t m_printedEvents = 0;
  std::size_t m_printedSounds = 0;
};

// The same shots on the rules alone.
class RulesSimulation {
 public:
  RulesSimulation(const SimOptions& options, const XMLLevel& level, std::FILE* out, std::FILE* errors)
      : m_options(options),
        m_out(out),
        m_errors(errors),
        m_rules(level, 1, options.seed, options.acceptSaveMe, &m_events),
        m_listening(m_events.Subscribe([this](const GameEvent& event) {
          if (m_options.trace) PrintLine(m_out, EventJson(event));
        })) {}

  int Run() {
    int shot = 0;
    GrantedBalls granted(m_options.granted);
    for (std::size_t i = 0; i < m_options.shots.size(); ++i) {
      const std::optional<double>& angle = m_options.shots[i];
      if (m_rules.State() != GameState::Playing) break;
      if (!angle) {
        m_rules.Swap();
        continue;
      }
      // The rules alone have no slots: only granted balls are there to load.
      if (const std::optional<BubbleType> load = LoadBefore(m_options, i)) {
        if (!granted.Take(*load)) return NoBallToLoad(m_errors, shot + 1, *load);
        m_rules.LoadSpecial(*load);
        m_events.Dispatch();
      }
      ShotLine line;
      line.shot = ++shot;
      line.angle = *angle;
      const LevelRules::ShotReport report = m_rules.Fire(static_cast<float>(*angle));
      line.ball = BallJson(report.ball.type, report.ball.color);
      line.cell = report.cell;
      line.popped = report.popped;
      line.dropped = report.dropped;
      line.score = m_rules.Score();
      line.shotsLeft = m_rules.ShotsLeft();
      line.targetsLeft = m_rules.TargetsLeft();
      line.state = m_rules.State();
      m_events.Dispatch();
      PrintLine(m_out, line.ToJson());
    }
    m_rules.FinishLevel();
    m_events.Dispatch();
    FinalLine line{m_rules.State(), m_rules.Score(), m_rules.GameScore(), m_rules.Stars(),
                   m_rules.ShotsLeft()};
    for (const LevelRules::Placed& b : m_rules.Bubbles())
      line.bubbles.push_back(
          {b.cell.row, b.cell.column, static_cast<int>(b.type), static_cast<int>(b.color)});
    PrintLine(m_out, line.ToJson());
    return 0;
  }

 private:
  const SimOptions& m_options;
  std::FILE* m_out;
  std::FILE* m_errors;
  EventStream m_events;
  LevelRules m_rules;
  EventStream::Subscription m_listening;
};

}  // namespace

int RunSimulator(const SimOptions& options, std::FILE* out, std::FILE* errors, long long* stepsRun) {
  eng::Log::SetEchoToStderr(false);
  int status = 2;
  LevelLoad load;
  if (auto reason = Unplayable(options.levelFile, load)) {
    status = Fail(errors, options.levelFile, *reason);
  } else if (options.rulesOnly) {
    // Nothing is stored and nothing is drawn: no data folder is needed.
    status = RulesSimulation(options, *load.level, out, errors).Run();
  } else if (ScratchDataFolder scratch; !scratch.Error().empty()) {
    status = Fail(errors, options.levelFile, "not played: " + scratch.Error());
  } else {
    eng::Log::OpenFile(eng::DataPath("hexpop.log"));
    Simulation simulation(options, out, errors);
    status = simulation.Run();
    if (stepsRun) *stepsRun = simulation.Steps();
    eng::Log::OpenFile("");
  }
  std::fflush(out);
  eng::Log::SetEchoToStderr(true);
  return status;
}
