/*
 * Runs one level from loading to its end screen, standing between the rules, which decide what
 * happens, and the scene, which shows it. LevelStart builds the record and the board, SetUpStage
 * creates the rules, and OnStageInView opens play once the camera has arrived. Shots, swaps and
 * points go to m_rules first; ShowOutcomes then hands the resulting events to the board, the score
 * display and the shared event stream. m_game holds the counts that the HUD and other readers see,
 * copied from the rules while play lasts. EndGame accepts one end per playing state and leads to
 * the sum-up of spare shots, the save-me offer or the end screen.
 */
#include "game/game_controller.hpp"

#include <algorithm>
#include <chrono>

#include "ads/ad_manager.hpp"
#include "board/rules_random.hpp"
#include "bubbles/bubble_color_helper.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/game_events.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/core/random.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/services/analytics.hpp"
#include "engine/store/prefs.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/ui/input_system.hpp"
#include "game/game_scenes.hpp"
#include "game/game_ui.hpp"
#include "levels/ai_level_manager.hpp"
#include "levels/level_catalog.hpp"
#include "levels/level_numbers.hpp"
#include "player/constants.hpp"
#include "player/data_controller.hpp"
#include "player/global.hpp"
#include "player/pref_keys.hpp"
#include "rules/rating.hpp"
#include "shooting/base_character.hpp"
#include "shooting/cannon_controller.hpp"
#include "ui/flow/ui_controller.hpp"

namespace {
// Reads a steady clock, which does not jump when the system time is changed. A single reading
// means nothing by itself; EndGame subtracts the one taken in OnStageInView from its own.
std::int64_t WallMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

template <class T>
T* FindInScene() {
  eng::Node& scene = eng::Engine::Current().SceneContainer();
  return scene.GetComponentInChildren<T>(true);
}
}  // namespace

GameController::GameController() {
  s_instance = this;
  // A clock that has been set already is kept, so the time source can be replaced.
  if (!NowMilliseconds) NowMilliseconds = WallMilliseconds;
}

GameController::~GameController() {
  // Another controller may have registered itself before this one is destroyed, so each pointer is
  // cleared only if it still points here.
  if (s_instance == this) s_instance = nullptr;
  if (GameSession::Instance() == this) SetInstance(nullptr);
}

BubbleController* GameController::GetBubbleController() const { return BubbleController::Instance(); }
CannonController* GameController::Cannon() const { return CannonController::Instance(); }
GameUI* GameController::Hud() const { return GameUI::Instance(); }
BaseCharacter* GameController::Character() const { return m_character; }

// Until LevelStart has made the record, these readers answer Playing and zero. IsBallAvailable
// checks the record itself, so that early Playing does not allow a shot.
GameState GameController::State() const { return m_game ? m_game->State() : GameState::Playing; }
int GameController::CurrentBallCount() const { return m_game ? m_game->CurrentBallCount() : 0; }
int GameController::StoreBallCount() const { return m_game ? m_game->StoreBallCount() : 0; }
int GameController::ScoreRemain() const { return m_game ? m_game->ScoreRemain() : 0; }

// Five backgrounds take turns, ten levels each. Level 50 gives 49 / 10 - 0 = 4, and level 51 gives
// 50 / 10 - 1 * 5 = 0, which starts the cycle again.
int GameController::BackgroundIndex(int level) { return (level - 1) / 10 - ((level - 1) / 50) * 5; }

void GameController::Awake() {
  SetInstance(this);
  eng::Prefs::Instance().SetFloat(PrefKey::CurrentScene, 2.0f);
}

void GameController::Start() { eng::StartRoutine(*this, LevelStart()); }

double GameController::Now() const {
  const eng::Engine* engine = eng::Engine::Of(this);
  return engine ? engine->Time().time : 0.0;
}

void GameController::Update(float /*deltaTime*/) {
  // Outcomes can come due between player actions, so they are played on every frame and not just
  // after a shot.
  ShowOutcomes();
  // The HUD answers the back key in a level; a level that never started has only this way out.
  auto* input = eng::Engine::Current().FindService<eng::InputSystem>();
  if (input && input->BackPressed() && m_levelFailure) LeaveUnplayableLevel();
}

void GameController::LeaveUnplayableLevel() { UIController::Instance().SwitchScene(kMapScene); }

// The steps depend on each other: the record must exist before the boosts and the rules use it,
// and the level data must be final before the record, the board and the rules read it. If the
// level fails to load, the routine ends before m_game is made, which is why many methods here
// check for it.
eng::Routine GameController::LevelStart() {
  GameUI* ui = Hud();
  // The power-ball adverts load while the level starts.
  if (AdManager* ads = AdManager::Instance()) {
    ads->RequestInterstitialPowerBall();
    ads->RequestInterstitialPickPowerBall();
  }
  // Background, music and empty counters.
  const int level = Global::Level;
  bgIndex = BackgroundIndex(level);
  // The inner max keeps the clamp's range valid when there are no clips. With three clips,
  // backgrounds 0 to 4 play tracks 0, 1, 2, 2 and 2.
  bgmIndex = std::clamp(bgIndex, 0, std::max(0, musicClips - 1));
  if (ui) {
    ui->SetUpBg(bgIndex);
    ui->UpdateScore(0, 0, 0.0f);
    ui->UpdateTotalBallCount(0);
    ui->UpdateTotalTargetCount(0, 0);
    ui->PlayMusic(bgmIndex);
  }
  // The same seed, the same game.
  if (rulesSeed) RulesRandom().Seed(*rulesSeed);
  // Allows one save-me offer per level; EndGame clears it when the offer is made.
  willShowSaveMe = true;
  m_level = level;
  // The level file.
  LevelLoad load = levelSource ? levelSource(level) : LoadPlayableLevel(level);
  if (!load.level) {
    ShowLevelFailure(
        load.error.value_or(LevelError{LevelResourcePath(LevelFileNumber(level)), "no such level"}));
    co_return;
  }
  // Kept as a member because SetUpStage reads the level again after the short wait at the end of
  // this routine.
  m_levelData = std::move(load.level);
  // The camera waits out of sight while the board is built.
  if (CameraGameNode) CameraGameNode->SetLocalPosition({0.0f, kCameraParkY});
  isAvailablePowerBall = false;
  // The balancing mode turns the file's shots into the player's.
  if (Global::isUsingAIBalance)
    m_levelData->TotalBalls =
        AILevelManager::CheckBalancingLevel(eng::Prefs::Instance(), level, m_levelData->TotalBalls);
  // The rules record.
  m_game = std::make_unique<::Game>(level, GameMode::Normal, DataController::Instance().Player.CharacterID,
                                    m_levelData->TotalBalls);
  // The counter shows the level's shots from here on, through the opening pan.
  if (ui) ui->UpdateTotalBallCount(m_game->CurrentBallCount());
  // Star thresholds and their marks on the star bar.
  const std::vector<int>& scores = *m_levelData->RatingScores;
  ratingScores = {scores[0], scores[1], scores[2]};
  if (ui) {
    // The marks are shares of the three-star score: thresholds of 1000, 2000 and 4000 put them at
    // 0.25, 0.5 and 1.
    const float r2 = static_cast<float>(ratingScores[2]);
    ui->SetUpRatingScores(
        {static_cast<float>(ratingScores[0]) / r2, static_cast<float>(ratingScores[1]) / r2, 1.0f});
  }
  // The character, and its ball pictures for the board.
  if (BubbleController* board = GetBubbleController()) {
    if (eng::Node* hamster = board->SpawnPooled("Hamster", characterField))
      m_character = hamster->GetComponent<BaseCharacter>();
  }
  if (m_character) {
    if (BubbleColorHelper* helper = BubbleColorHelper::Instance())
      helper->SetUpBallSet(m_character->ColorBallSets);
  }
  // The board.
  if (BubbleController* board = GetBubbleController()) board->SetUpLevel(*m_levelData);
  // Special balls: none but the boosts chosen before the level.
  std::vector<int>& bullets = DataController::Instance().Player.SpecialBullets;
  // Wipes what the last level left over. This has to come before ActivateBoosts, or it would erase
  // the special balls just granted.
  bullets.assign(static_cast<std::size_t>(kBubbleTypeCount), 0);
  if (Global::GameBoosts) m_game->ActivateBoosts(*Global::GameBoosts);
  co_await eng::Wait(0.05f);
  numBallRemain = 0;
  numBallSpecUsed = 0;
  totalBallSpecial = 0;
  StartGame();
}

void GameController::ShowLevelFailure(const LevelError& error) {
  // Nothing is stored: the level never started.
  m_levelFailure = error;
  eng::Log::Error("level " + std::to_string(m_level) + " cannot start: " + error.Message());
  if (GameUI* ui = Hud()) ui->ShowLevelFailure(m_level, error.Message());
}

void GameController::StartGame() {
  // Read before play starts, because a win saves its new best before the end screen asks whether
  // the old one was beaten.
  bestScore = eng::Prefs::Instance().GetInt(PrefKey::ScoreLevel(m_level), 0);
  SetUpStage();
}

void GameController::SetUpStage() {
  // The rules that decide what happens to the board, seeded as the level's stream is.
  m_rules = std::make_unique<LevelRules>(
      *m_levelData, m_level, rulesSeed ? *rulesSeed : RulesRandom().NextU64(), false, &m_rulesEvents);
  m_rules->AskForSaveMe();
  m_outcomes.StartClock(Now());
  ShowOutcomes();
  if (CannonController* cannon = Cannon()) {
    cannon->SetUpGame(*this);
    cannon->PrepareBall();
  }
  BubbleController* board = GetBubbleController();
  const float startY = (board ? board->SpawnFieldTopPosY : 0.0f) + Constants::ScreenResolution.y * 0.5f;
  // With no camera to move there is no pan to wait for, so play opens at once.
  if (!CameraGameNode) {
    OnStageInView();
    return;
  }
  CameraGameNode->SetLocalPosition({0.0f, startY});
  // Down onto the stage at 400 units per second, with the tween library's default ease.
  const float panSeconds = std::min(std::fabs(startY) / kCameraPanSpeed, kMaxCameraPanSeconds);
  // The pan lasts distance over speed, up to kMaxCameraPanSeconds: from 1200 units up it takes 3
  // seconds, unless the cap is lower. Play opens from the tween's completion, so nothing after
  // this call may assume that the stage is ready.
  eng::LocalMoveYTo(*CameraGameNode, 0.0f, panSeconds).OnComplete([this] { OnStageInView(); });
}

void GameController::OnStageInView() {
  BubbleController* board = GetBubbleController();
  CannonController* cannon = Cannon();
  isGameRunning = true;
  // The cannon is ready.
  if (cannon) cannon->BecomeReady(CameraGameNode);
  // Passing zero adds no shots; it copies the rules' count into the record, which the next line
  // reads as the number of shots the player starts with.
  UpdateCurrentBall(0);
  totalBallForShoot = m_game->CurrentBallCount();
  // The level's time starts here, so loading and the camera's pan are not counted.
  m_timeStartGame = static_cast<double>(NowMilliseconds());
  if (board) board->SetCameraDistance();
  m_stageReady = true;
}

// The rules work out the shot within this call and the report returns at once, while the scene may
// still be showing its effects. Before the rules exist the report is empty.
LevelRules::ShotReport GameController::FireShot(float cannonAngle) {
  if (!m_rules) return {};
  m_outcomes.StartClock(Now());
  LevelRules::ShotReport report = m_rules->FireCannon(cannonAngle);
  m_lastShot = report;
  // SetUpStage makes the rules after LevelStart has made the record, so the check on m_rules above
  // covers m_game as well.
  m_game->m_currentBallCount = m_rules->ShotsLeft();
  UpdateCurrentBall(0);
  ShowOutcomes();
  return report;
}

bool GameController::LoadSpecial(BubbleType type) {
  // When the rules refuse the ball, the record and the counter stay as they were.
  if (!m_rules || !m_rules->LoadSpecial(type)) return false;
  ShowOutcomes();
  m_game->m_currentBallCount = m_rules->ShotsLeft();
  UpdateCurrentBall(0);
  return true;
}

void GameController::SwapBalls() {
  if (!m_rules) return;
  m_rules->Swap();
  ShowOutcomes();
}

// Carries the rules' events to the scene. Methods that change m_rules call it, directly or through
// a later step, so that outcomes already due show without waiting for the next frame.
void GameController::ShowOutcomes() {
  m_rulesEvents.Dispatch();
  m_outcomes.Play(Now(), [this](const GameEvent& event) {
    if (BubbleController* board = GetBubbleController()) board->Present(event);
    // The record takes the new score before the event is published, so a listener that reads
    // Game() finds it up to date.
    if (const auto* scored = std::get_if<events::Scored>(&event)) ShowScored(*scored);
    PublishGameEvent(event);
  });
}

void GameController::ShowScored(const events::Scored& scored) {
  if (!m_game) return;
  const BubbleController* board = GetBubbleController();
  if (onScoreGained)
    onScoreGained(scored.value, board ? board->WorldPoint(scored.at) : eng::Vec2{scored.at.x, scored.at.y});
  // The running total comes from the event instead of being added up here, so the shown score
  // keeps pace with the effects even when the rules are already further on.
  m_game->m_score = scored.score;
  m_game->m_rate = m_rules ? m_rules->Stars() : m_game->m_rate;
  // These two only rise while scores come in, so they hold the best result of the level;
  // ResetResult clears them after a loss.
  GameScore = std::max(GameScore, m_game->m_score);
  GameRate = std::max(GameRate, m_game->m_rate);
  if (GameUI* ui = Hud()) {
    // Three stars fill the bar. Below that it shows the share of the third threshold, so 1500
    // points of 3000 give 0.5.
    const float bar = m_game->m_rate == 3
                          ? 1.0f
                          : static_cast<float>(m_game->m_score) / static_cast<float>(ratingScores[2]);
    ui->UpdateRating(bar, scored.delay);
  }
}

// The value may be positive, negative or zero. Zero is used to bring the record back in step with
// the rules and redraw the counter. After the level's end the count stops at zero: 2 shots with -3
// leave 0, not -1.
void GameController::UpdateCurrentBall(int value) {
  if (!m_game) return;
  if (m_rules && m_rules->State() == GameState::Playing) {
    // Shots given or taken while playing are the rules' to count.
    if (value != 0) m_rules->AddShots(value);
    ShowOutcomes();
    m_game->m_currentBallCount = m_rules->ShotsLeft();
  } else {
    // Once the level is over only the counter moves: the sum-up spends the shots one by one.
    m_game->m_currentBallCount = std::max(0, m_game->m_currentBallCount + value);
  }
  GameUI* ui = Hud();
  if (ui) ui->UpdateTotalBallCount(m_game->m_currentBallCount);
  // A big level's last shot gets a full power bar.
  if (m_game->m_currentBallCount <= 1 && !isAvailablePowerBall && totalBallInLevel > 100)
    PublishGameEvent(events::PowerFill{1.0f});
}

void GameController::Plus3Ball() {
  if (!m_game) return;
  UpdateCurrentBall(3);
  if (GameUI* ui = Hud()) {
    ui->UpdateTotalBallCount(m_game->m_currentBallCount);
    ui->ScaleEffectTotalBall();
  }
  if (CannonController* cannon = Cannon()) cannon->PrepareBall();
}

bool GameController::IsBallAvailable() const {
  return m_game && m_game->State() == GameState::Playing && m_game->CurrentBallCount() > 0;
}

void GameController::UpdateTargetBall(int value) {
  if (!m_game) return;
  // Targets are counted up as they are added and down as they are freed, and the total keeps the
  // highest count seen. After five are added and one is freed, the count is 4, the total 5, and
  // the HUD gets 1 of 5.
  m_game->m_targetBallCount += value;
  m_game->m_targetBallTotalCount = std::max(m_game->m_targetBallTotalCount, m_game->m_targetBallCount);
  // The flag keeps a count of zero from winning the level before play has opened. Clearing it
  // inside makes the fall and the wait start once, even if further updates arrive with no targets
  // left.
  if (isGameRunning && m_game->m_targetBallCount <= 0) {
    // The last target is free: everything else falls and the level is won once it has.
    isGameRunning = false;
    if (BubbleController* board = GetBubbleController()) board->DestroyAllTheRest();
    if (CannonController* cannon = Cannon()) cannon->WaitBallEffectWhenNoMoreTarget();
  }
  if (GameUI* ui = Hud())
    ui->UpdateTotalTargetCount(m_game->m_targetBallTotalCount - m_game->m_targetBallCount,
                               m_game->m_targetBallTotalCount);
}

void GameController::GainBubbleScore(int bubbleCount, bool exploded, eng::Vec2 pos, float delay) {
  // With the record's default values, three popped bubbles score 3 * 100 = 300 and three dropped
  // ones 3 * 200 = 600.
  if (!m_game) return;
  UpdateScore(pos, SaturatingMultiply(bubbleCount, exploded ? m_game->ScoreExplosion() : m_game->ScoreDrop()),
              delay);
}

void GameController::ScoreChanged(int value, eng::Vec2 pos, float delay) {
  // Points of an effect the scene plays itself: the rules keep the score and rate it.
  if (!m_rules) return;
  const BubbleController* board = GetBubbleController();
  // The scene's position is turned into the board's space for the rules, the reverse of what
  // ShowScored does for its callback. The record is not changed here; it follows when the score
  // event is shown.
  m_rules->AddScore(value, board ? board->BoardPoint(pos) : BubbleController::AsBoardPoint(pos), delay);
  ShowOutcomes();
}

void GameController::UpdateScore(eng::Vec2 pos, int value, float delay) { ScoreChanged(value, pos, delay); }

void GameController::EndGame(GameState state) {
  // Worked out before the callback, which is told whether this call really ends the level. A
  // repeated call still reaches the callback, with false, and then stops.
  const bool ends = m_game && m_game->State() == GameState::Playing;
  if (onEndGame) onEndGame(state, ends);
  if (!ends) return;
  // The rules decided this end as the shot was fired; a scene that ends the level itself (the
  // last target freed) tells them.
  if (m_rules) {
    m_rules->EndNow(state);
    ShowOutcomes();
  }
  GameUI* ui = Hud();
  // The numbers as they are now.
  const int currentShots = m_game->CurrentBallCount();
  // Taken before a win raises the player's level, so the balancing figures are filed under the
  // level the player had reached when playing.
  const int playerLevel = DataController::Instance().Player.CurrentLevel;
  const int bubblesLeft =
      GetBubbleController() ? static_cast<int>(GetBubbleController()->BubblesList().size()) : 0;
  isGameRunning = false;
  m_game->m_state = state;
  // The start time is not reset by a save-me, so a second end measures the whole level, including
  // the part before the offer.
  timePlayGame = NowMilliseconds() - static_cast<std::int64_t>(m_timeStartGame);
  eng::Log::Info("Time play this level " + std::to_string(timePlayGame));
  // A win keeps the remaining-shot bonus and unlocks the next level.
  if (state == GameState::Win) {
    // The rules counted the shots left into the level's best at once.
    if (m_rules) {
      GameScore = std::max(GameScore, m_rules->GameScore());
      GameRate = std::max(GameRate, m_rules->GameStars());
    }
    // The last level number has no next one; it stays unlocked.
    PlayerData& player = DataController::Instance().Player;
    // Replaying an old level must not lower the progress: winning level 12 with level 40 reached
    // keeps 40, while winning it with 12 reached gives 13.
    player.CurrentLevel = std::max(player.CurrentLevel, SaturatingAdd(m_level, 1));
    SaveData();
  }
  // Saved at once: a loss would save them later, a win would not.
  if (Global::isUsingAIBalance) {
    AILevelManager::SetParamLevelFinished(eng::Prefs::Instance(), playerLevel, state == GameState::Win, true,
                                          totalBallInLevel, bubblesLeft, totalBallForShoot, currentShots);
    eng::Prefs::Instance().Save();
  }
  if (state == GameState::Win) {
    isPlayerWin = 1;
    if (CannonController* cannon = Cannon()) cannon->HideOnWin();
    if (m_character && !m_character->WinAnims.empty()) {
      const int pick = eng::Random::Shared().Range(0, static_cast<int>(m_character->WinAnims.size()));
      m_character->PlayAnimation(m_character->WinAnims[static_cast<std::size_t>(pick)], true);
    }
    numBallRemain = currentShots;
    // The rules sum up the shots left now; the scene shows each score as its ball bursts.
    m_outcomes.StartClock(Now());
    if (m_rules) m_rules->FinishLevel();
    if (currentShots >= 1) {
      // This routine shows the end screen itself once the spare shots are spent, so returning here
      // avoids a second one.
      eng::StartRoutine(*this, SumUpRemainingShots());
      return;
    }
  } else {
    // A loss: the save-me offer once, else the result is nothing.
    isPlayerWin = 0;
    if (m_character) m_character->PlayAnimation("lose", true);
    if (willShowSaveMe) {
      isGameRunning = true;
      // Cleared as the offer goes up, so a second loss goes straight to the result. From here one
      // of the two callbacks carries the level on.
      willShowSaveMe = false;
      if (ui)
        ui->ShowSaveMe(
            kSaveMeSeconds, [this] { OnSaveMeDone(); }, [this] { OnSaveMeIgnored(); });
      return;
    }
    // Must come before the save: with score and stars at zero, a lost level's points cannot
    // replace the stored best.
    ResetResult();
    SaveData();
  }
  eng::StartRoutine(*this, ShowEndScreen(state, true));
}

void GameController::ResetResult() {
  m_game->m_rate = 0;
  m_game->m_score = 0;
  GameScore = 0;
  GameRate = 0;
}

eng::Routine GameController::ShowEndScreen(GameState state, bool afterPause) {
  if (afterPause) co_await eng::Wait(0.5f);
  ShowEndState(state);
}

// After a loss the score has been reset to zero, so it cannot beat a stored best of zero or more
// and be shown as a new record.
void GameController::ShowEndState(GameState state) {
  if (GameUI* ui = Hud())
    ui->ShowGameEndState(state, m_game->Rate(), m_game->Score(), bestScore < m_game->Score());
  // The level has fully ended: the sum-up is over, the defeat is on screen.
  m_outcomes.ReleaseEnd();
  ShowOutcomes();
}

eng::Routine GameController::SumUpRemainingShots() {
  co_await eng::Wait(0.5f);
  // The flag lives in the routine's own frame, which is kept while the routine waits, so the
  // board's callback can set it by reference. Without a board the wait is skipped and the end
  // screen follows directly.
  bool done = false;
  if (BubbleController* board = GetBubbleController()) {
    board->ShowBubbleSpamEffect(numBallRemain, [&done] { done = true; });
    co_await eng::Until([&done] { return done; });
  }
  co_await ShowEndScreen(GameState::Win, false);
}

void GameController::OnSaveMeIgnored() {
  if (m_rules) m_rules->AnswerSaveMe(false);
  // EndGame has already put the record in the Lose state, so what remains is to wipe the result,
  // save it and show the end.
  ResetResult();
  SaveData();
  ShowEndState(GameState::Lose);
  if (GameUI* ui = Hud()) ui->PlayMusic(bgmIndex);
}

void GameController::OnSaveMeDone() {
  // 1-2.
  if (m_rules) m_rules->AnswerSaveMe(true);
  ShowOutcomes();
  // Back in Playing, IsBallAvailable can allow shots again and a later EndGame is accepted as a
  // new end.
  m_game->m_state = GameState::Playing;
  // The rules have already added the extra shots to their count, so it is copied; the shots are
  // added by hand only when there are no rules.
  m_game->m_currentBallCount = m_rules ? m_rules->ShotsLeft() : m_game->m_currentBallCount + kSaveMeBalls;
  m_game->m_saveMeBallCount += kSaveMeBalls;
  if (GameUI* ui = Hud()) {
    ui->UpdateTotalBallCount(m_game->m_currentBallCount);
    ui->ScaleEffectTotalBall();
  }
  // The cannon starts over with the new shots.
  if (CannonController* cannon = Cannon()) {
    cannon->SetUpGame(*this);
    cannon->BecomeReady(CameraGameNode);
    cannon->PrepareBall();
  }
  UpdateCurrentBall(0);
  // 4-5.
  isGameRunning = false;
  eng::Invoke(*this, "EnableTouchDelay", 0.2f, [this] { EnableTouchDelay(); });
  if (GameUI* ui = Hud()) ui->PlayMusic(bgmIndex);
}

void GameController::SaveData() {
  eng::Prefs& prefs = eng::Prefs::Instance();
  // Compares with the best read at the start of play, so a weaker run leaves the stored score
  // alone.
  if (bestScore < GameScore) prefs.SetInt(PrefKey::ScoreLevel(m_level), GameScore);
  // The default of -1 makes zero stars an improvement on no entry at all: a first loss stores 0,
  // while a stored 2 stays.
  if (prefs.GetInt(PrefKey::RateLevel(m_level), -1) < GameRate)
    prefs.SetInt(PrefKey::RateLevel(m_level), GameRate);
  prefs.SetInt(PrefKey::CurrentLevel, DataController::Instance().Player.CurrentLevel);
  prefs.Save();
}

void GameController::LogLevelFinished(UserAction action) {
  eng::AnalyticsEvent event{"level_finish_state", {}};
  event.Add("level_finished", std::to_string(Global::Level))
      .Add("level_finished", std::to_string(isPlayerWin))
      .Add("time_level_play_value", std::to_string(timePlayGame))
      .Add("level_character_name", m_character ? m_character->GetNode().Name() : std::string{})
      .Add("level_finish_state_user_do", std::to_string(static_cast<int>(action)))
      .Add("level_finish_state_score", std::to_string(GameScore))
      .Add("level_finish_state_stars", std::to_string(GameRate))
      .Add("level_finish_numball_remain", std::to_string(numBallRemain))
      .Add("level_finish_numballspec_remain", std::to_string(totalBallSpecial - numBallSpecUsed))
      .Add("level_finish_numballspec_used", std::to_string(numBallSpecUsed));
  eng::Engine::Current().Service<eng::Analytics>().LogEvent(event);
}

void GameController::OnReplayButton() {
  GameUI* ui = Hud();
  if (ui) ui->PlayButtonSound("replay");
  // A level that has ended or never started has nothing to lose, so it restarts without asking.
  if (!m_game || m_game->State() != GameState::Playing) {
    Restart();
    return;
  }
  if (ui) {
    ui->ShowConfirmPopup("Replay?", [this] {
      DataController::Instance().SaveLocal();
      Restart();
    });
  }
}

void GameController::Restart() {
  if (UIController::Instance().IsLoading()) return;  // a second tap while the level reloads
  LogLevelFinished(UserAction::Replay);
  UIController::Instance().SwitchScene(kGameScene);
}

void GameController::QuitGame() {
  // Leaving costs nothing while no shot is spent: with 30 of 30 left the player goes straight
  // back, with 29 of 30 the popup asks first.
  if (!m_game || m_game->CurrentBallCount() >= m_game->TotalBallCount() ||
      m_game->State() != GameState::Playing) {
    BackToHome();
    return;
  }
  if (GameUI* ui = Hud()) {
    ui->PlayButtonSound("quit");
    ui->ShowConfirmPopup("QUIT GAME?", [this] {
      DataController::Instance().SaveLocal();
      BackToHome();
    });
  }
}

void GameController::BackToHome() {
  // Without this check, a second tap during the scene change would log the finish twice.
  if (UIController::Instance().IsLoading()) return;
  LogLevelFinished(UserAction::BackToMap);
  UIController::Instance().SwitchScene(kMapScene);
}

void GameController::NextLevel() {
  if (GameUI* ui = Hud()) ui->PlayButtonSound("next");
  auto next = [this] {
    // The advert may run this later, so the state is checked at that moment and not when the
    // button was pressed. The loading check also keeps a second run from skipping a level.
    if (!m_game || m_game->State() != GameState::Win || UIController::Instance().IsLoading()) return;
    LogLevelFinished(UserAction::NextLevel);
    // Raised after the logging, which reports Global::Level; the other way round, the finish would
    // be logged under the next level's number.
    Global::Level = SaturatingAdd(Global::Level, 1);
    UIController::Instance().SwitchScene(kGameScene);
  };
  if (AdManager* ads = AdManager::Instance()) {
    ads->ShowInterstitialWinGame(next);
  } else {
    // With no advert manager there is nobody to call back, so the step is taken at once.
    next();
  }
}
