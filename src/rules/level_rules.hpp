#pragma once
// A level played on the rules alone: the board, the cannon's queue with its refill and swap, the
// shot's path and landing, the pop of a cluster and the fall of what it held, score, stars, the
// end of the level with the save-me offer and the sum-up of the shots left. It makes the same
// decisions as the game scene, in the same order and from the same random stream, without an
// engine: the simulator's --rules-only plays it, and a player bot can try many aims on it.
//
// The view follows the board as the scene's camera does (it decides what is in view and where
// the cannon's mouth is); everything is in the board container's space.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "board/board_bubble.hpp"
#include "board/bubble_matrix.hpp"
#include "board/bubble_matrix_geometry.hpp"
#include "board/bubble_matrix_host.hpp"
#include "engine/core/random.hpp"
#include "levels/xml_level.hpp"
#include "rules/event_stream.hpp"
#include "rules/shot_path.hpp"
#include "rules/straight_reach.hpp"

class ActiveReactions;

class LevelRules : public BubbleMatrixHost {
 public:
  struct Ball {
    BubbleType type = BubbleType::Color;
    BubbleColor color = BubbleColor::None;
  };
  struct ShotReport {
    Ball ball;
    std::optional<Cell> cell;  // where it landed
    int popped = 0;
    int dropped = 0;
    // What the flying ball does, for the scene that shows it: the path it flies (from the mouth,
    // in the board container's space), and the cell it hangs in, if it stays on the board (else
    // it pops as it rests, with its cluster, or alone when it found no cell).
    ShotPath path;
    std::optional<Cell> hung;
    // A bubble beside it took the ball in (an iron's swallow, which shows a ball of its own): the
    // ball leaves quietly instead of popping.
    bool takenIn = false;
  };
  struct Placed {
    Cell cell;
    BubbleType type;
    BubbleColor color;
  };

  // The level must be playable (CheckPlayable). `events` may be null.
  LevelRules(const XMLLevel& level, int levelNumber, std::uint64_t seed, bool acceptSaveMe,
             EventStream* events = nullptr);
  ~LevelRules() override;
  LevelRules(const LevelRules&) = delete;
  LevelRules& operator=(const LevelRules&) = delete;

  GameState State() const { return m_state; }
  int Score() const { return m_score; }
  int GameScore() const { return m_gameScore; }
  int Stars() const { return m_rate; }
  int ShotsLeft() const { return m_shots; }
  // Target bubbles still to free (the level is won when the last one goes), of how many.
  int TargetsLeft() const;
  int TargetsTotal() const;
  std::optional<Ball> Loaded() const;
  // The ball a swap would load.
  std::optional<Ball> Carried() const;
  const BubbleMatrix& Matrix() const { return *m_matrix; }
  // Every bubble on the board, by row then column.
  std::vector<Placed> Bubbles() const;

  // The balls waiting at the cannon, the loaded one first.
  std::vector<Ball> Queue() const;
  int TotalShots() const { return m_totalShots; }
  int GameStars() const { return m_gameRate; }

  // Swaps the loaded ball with the carry ball.
  void Swap();
  // Loads a special ball into the cannon ahead of the others, out of a count the caller keeps
  // (the slots, the power balls): it costs no shot. False when nothing can be loaded now.
  bool LoadSpecial(BubbleType type);
  // Fires the loaded ball at `angle` (degrees, 0 straight up, positive to the left) and plays the
  // turn to its end: a win or a loss (after the save-me offer) is decided there.
  ShotReport Fire(float angle);
  // The same for the cannon's own aim (as the touch has turned it; within its rotation limit).
  ShotReport FireCannon(float cannonAngle);
  // A player who answers the save-me offer: a loss that brings the offer leaves the level lost
  // with the answer pending (SaveMePending), instead of taking the answer given at construction.
  void AskForSaveMe() { m_askSaveMe = true; }
  bool SaveMePending() const { return m_saveMePending; }
  // Accepted: five more shots and play goes on; declined: the level is lost with nothing.
  void AnswerSaveMe(bool accept);
  // What the scene still plays itself, for kinds these rules do not know yet (an effect's
  // points, a bubble it took, shots given or taken, the level ended by the last target freed):
  // the rules keep the score, the board, the shots and the end all the same.
  void AddScore(int value, BoardPoint at, float delay);
  void TakenByScene(Cell cell);
  void AddShots(int count);
  void EndNow(GameState state) { EndGame(state); }
  // Colours the loaded ball (a colour ball only), as the colour fixes do; for set-ups that want a
  // given ball, such as the tests of the scene.
  void SetLoadedColor(BubbleColor color);
  // A won level ends with the sum-up of the shots left (they score), as the scene shows it.
  void FinishLevel();
  // Where a ball fired now at `angle` would first come to rest, before any pop: what Fire would
  // land it in, without firing. A player bot asks this of many aims for the price of a trace.
  std::optional<Cell> Aim(float angle) const;
  // How long, in seconds after the last shot came to rest, its effects hold the end of the turn
  // (an iron bubble's swallow, a magic brick showing its colour): the scene waits this out.
  float TurnHeldUntil() const { return m_turnHeldUntil; }

  // --- BubbleMatrixHost
  const BubbleMatrixGeometry& Geometry() const override { return m_geometry; }
  float GetWorldTopBorderY() const override;
  bool HasColorBubble() const override;
  void MoveUp() override;
  int CurrentLevel() const override { return m_levelNumber; }
  eng::Random& RulesStream() override { return m_random; }
  const eng::Random& Stream() const { return m_random; }

 private:
  class Bubble;
  // What the kinds of bubble act through, and their part of a shot (rules/kinds/level_kinds.cpp).
  class Kinds;
  struct KindsDeleter {
    void operator()(Kinds* kinds) const;
  };
  static std::unique_ptr<Kinds, KindsDeleter> MakeKinds(LevelRules& rules);
  Bubble& Make(BubbleType type, BubbleColor color);
  void Place(Bubble& bubble);
  void BeginShotForKinds();
  // False when the kind of the bubble the ball flew through has no say in it.
  bool KindFliesThrough(Bubble& bubble, Bubble& ball, float time);
  bool KindsTakeShot(Bubble& ball);
  // Every kind beside the resting ball that meets shots, but the members of `cluster`: true when
  // one took the ball.
  bool ShowShotToNeighbors(Bubble& ball, const std::vector<BoardBubble*>& neighbors,
                           const std::vector<BoardBubble*>& cluster = {});
  bool KindSeesToMember(Bubble& member, float at);
  // What the kinds took off the board lets go of what it held; false when the shot ended with a
  // plain reset (the warps keep their colours).
  bool EndShotForKinds();
  // The shot ball goes without hanging (popped with its cluster, or used up by a kind).
  void UseShotBall();
  void PopCluster(const std::vector<BoardBubble*>& cluster, int rests, ShotReport& report);
  void Hang(Bubble& ball, Cell cell, const ShotPath& path, Bubble* hitTarget);
  void Remove(Bubble& bubble, bool popped, ShotReport& report, float delay);
  void DropIsolated(Cell cell, ShotReport& report);
  // The ball of the shot before pops if this shot took what it hung onto in time.
  void CheckEarlierBall(ShotReport& report);
  void Publish(GameEvent event);

  // --- special balls: rules/bullets.hpp decides what they do, level_rules_bullets.cpp does it.
  class BulletTarget;
  // The bullets of a special shot from `mouth`, each played where it comes to rest.
  void FireSpecial(Bubble& ball, BoardPoint mouth, ShotReport& report);
  // The triple bomb's side bombs fly off the aim, so its aim stays further from the walls.
  static float AimLimit(BubbleType type, float angle);

  // The view: where the camera stands, as the scene's camera moves after the board.
  void MoveView(int k);
  void CheckToMoveDownAllRow();
  BoardPoint Mouth(float angle) const;
  // The cannon's aim for an angle as the touch reaches it, and the flight from there.
  static float CannonAngle(float angle);
  ShotSetup Flight(float cannonAngle) const;
  StraightReach Reach() const;
  float SpawnY() const;

  // The cannon.
  void PrepareBall();
  void FixBallColor();
  void FixColorCanShoot();
  const std::vector<NullConnectBall>& Reachable() const;

  void ScoreChanged(int value, BoardPoint at, float delay, float time);
  void EndTurn();
  void EndGame(GameState state);
  void TakeSaveMeAnswer(bool accept);

  XMLLevel m_level;
  int m_levelNumber;
  bool m_acceptSaveMe;
  EventStream* m_events;
  eng::Random m_random;  // the rules' stream of this model alone
  BubbleMatrixGeometry m_geometry;
  std::deque<Bubble*> m_store;  // owned by m_bubbles
  std::vector<std::unique_ptr<Bubble>> m_bubbles;
  std::vector<Bubble*> m_onBoard;  // in the order they were hung
  std::unique_ptr<BubbleMatrix> m_matrix;
  float m_spawnY = 0.0f;   // the board container's height in the world
  float m_cameraY = 0.0f;  // the camera's height in the world
  float m_cameraDistance = 0.0f;
  float m_angle = 0.0f;       // the cannon's aim, degrees
  bool m_stageReady = false;  // the cannon rides with the camera once the stage is in view
  GameState m_state = GameState::Playing;
  int m_shots = 0;
  int m_totalShots = 0;
  int m_saveMeShots = 0;
  bool m_saveMeOffered = false;
  bool m_askSaveMe = false;
  bool m_saveMePending = false;
  bool m_finished = false;
  int m_score = 0;
  int m_rate = 0;
  int m_gameScore = 0;
  int m_gameRate = 0;
  int m_totalBubbles = 0;
  int m_destroyed = 0;
  int m_destroyedInShot = 0;
  // The ball that hung last and the bubble it hung onto: should that bubble go before 1.6 s
  // have passed, the ball pops too. The next shot is the only one that can take it in time.
  Bubble* m_hungBall = nullptr;
  Bubble* m_hungOnto = nullptr;
  // The step (counted from this shot's release) at which each bubble the shot took went, and the
  // step the next removal happens at.
  std::unordered_map<const Bubble*, int> m_removedAt;
  int m_removalStep = 0;
  struct ReachKey {
    unsigned revision;
    float mouthX, mouthY, top;
    bool operator==(const ReachKey&) const = default;
  };
  mutable std::optional<ReachKey> m_reachKey;
  mutable std::vector<NullConnectBall> m_reachable;
  Bubble* m_earlierBall = nullptr;
  Bubble* m_earlierTarget = nullptr;

  // The active bubbles' reactions act on this model through its ActiveSide.
  class ActiveSide;
  void TakeTarget(Bubble& target, bool checkConnections);
  // Sets off an active bubble caught by an effect at the current removal step; false for the
  // kinds that do not go off.
  bool SetOffByEffect(Bubble& bubble);
  void DropTheRest();
  std::unique_ptr<ActiveSide> m_activeSide;
  std::unique_ptr<ActiveReactions> m_actives;
  ShotReport* m_report = nullptr;  // the shot being resolved
  bool m_ballUsed = false;         // a kind took the shot's ball
  bool m_comboActive = false;
  int m_comboScore = 0;
  // The kinds of bubble with behaviours of their own (rules/bubble_kinds.hpp) act through it.
  std::unique_ptr<Kinds, KindsDeleter> m_kinds;
  int m_shotSerial = 0;
  // The step of this shot (counted from its release) at which the ball came to rest.
  int m_landingStep = 0;
  float m_turnHeldUntil = 0.0f;
};
