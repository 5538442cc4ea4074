#include "rules/level_rules.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/angles.hpp"
#include "board/bubble_matrix_controller_helper.hpp"
#include "board/rules_random.hpp"
#include "levels/level_numbers.hpp"
#include "rules/board_layout.hpp"
#include "rules/bubble_kinds.hpp"
#include "rules/bullets.hpp"
#include "rules/cannon_colors.hpp"
#include "rules/kinds/active_reactions.hpp"
#include "rules/kinds/flight_through.hpp"
#include "rules/level_rules_bubble.hpp"
#include "rules/praise.hpp"
#include "rules/rating.hpp"

namespace {
constexpr int kStoreBalls = 2;
constexpr int kMinClusterToPop = 3;
constexpr int kSaveMeBalls = 5;
constexpr float kClusterExplodeDelay = 0.02f;
// The cluster's members pop 0.05 s apart; the cannon looks at the board again 0.1 s after the
// pop began, when three members have gone.
constexpr int kMembersBeforeTheCannonLooks = 3;
// Steps of 1/120 s: a ball flies 15 units a step; it rests 6 steps before it pops or hangs, and
// cluster members pop 6 apart. A ball that hung pops 192 steps later if the bubble it hung onto
// is gone; the next shot leaves the cannon 140 steps after this one (plus its flight) came to
// rest, so it must take that bubble within 57 steps of its own release: the hung ball looks then,
// after that step's removals, and pops.
constexpr float kFlightPerStep = 15.0f;
constexpr int kRestSteps = 6;
constexpr int kMemberSteps = 6;
constexpr int kHungBallLooks = 57;
constexpr float kStepSeconds = 1.0f / 120.0f;
// The sum-up's shots fly out 0.1 s apart and burst 0.4 s after they left.
constexpr float kSumUpInterval = 0.1f;
constexpr float kSumUpFlight = 0.4f;

}  // namespace

// What the active bubbles do to this model: its board, its score, its shots and its stream.
class LevelRules::ActiveSide : public ActiveBoard {
 public:
  explicit ActiveSide(LevelRules& rules) : m_rules(rules) {}
  const BubbleMatrix& Board() const override { return *m_rules.m_matrix; }
  const BubbleMatrixGeometry& BoardGeometry() const override { return m_rules.m_geometry; }
  float ViewTop() const override { return m_rules.GetWorldTopBorderY() - m_rules.m_spawnY; }
  bool IsLive(const BoardBubble& bubble) const override {
    const auto& b = static_cast<const Bubble&>(bubble);
    return b.hanging && !b.spent;
  }
  void Spend(BoardBubble& bubble) override { static_cast<Bubble&>(bubble).spent = true; }
  void Pop(BoardBubble& bubble, float time, float scoreDelay) override {
    if (!m_rules.m_report) return;
    m_rules.m_removalStep = StepAt(time);
    m_rules.Remove(static_cast<Bubble&>(bubble), true, *m_rules.m_report, scoreDelay);
  }
  void DropCutOff(Cell cell, float time) override {
    if (!m_rules.m_report) return;
    m_rules.m_removalStep = StepAt(time);
    m_rules.DropIsolated(cell, *m_rules.m_report);
  }
  void ConsumeBall(BoardBubble& ball, float time) override {
    if (m_rules.m_ballUsed) return;
    m_rules.UseShotBall();
    const auto& used = static_cast<const Bubble&>(ball);
    Publish(events::Reacted{used.GetMatrixPos(), used.GetDataType(), used.GetColor(), Reaction::BallUsed, 0,
                            used.At(), used.At(), time});
  }
  void HoldTurn(float time) override { m_rules.m_turnHeldUntil = std::max(m_rules.m_turnHeldUntil, time); }
  void AddShots(int count, BoardPoint at, float time) override {
    m_rules.m_shots += count;
    m_rules.PrepareBall();
    m_rules.Publish(events::ShotsAdded{at, count, m_rules.m_shots, time});
  }
  void ComboStep(BoardPoint at) override {
    m_rules.m_comboActive = true;
    m_rules.Publish(events::Combo{++m_rules.m_comboScore, at});
  }
  eng::Random& Stream() override { return m_rules.m_random; }
  int ShotsLeft() const override { return m_rules.m_shots; }
  void Publish(GameEvent event) override { m_rules.Publish(std::move(event)); }

 private:
  static int StepAt(float time) { return static_cast<int>(std::lround(time / kStepSeconds)); }
  LevelRules& m_rules;
};

LevelRules::LevelRules(const XMLLevel& level, int levelNumber, std::uint64_t seed, bool acceptSaveMe,
                       EventStream* events)
    : m_level(level),
      m_levelNumber(levelNumber),
      m_acceptSaveMe(acceptSaveMe),
      m_events(events),
      m_random(seed),
      m_activeSide(std::make_unique<ActiveSide>(*this)),
      m_actives(std::make_unique<ActiveReactions>(*m_activeSide)),
      m_kinds(MakeKinds(*this)) {
  m_geometry.Rows = level.Rows;
  m_geometry.Columns = level.Columns;
  m_geometry.CellSize = BoardLayout::kCellSize;
  m_geometry.CellOffsetY = BoardLayout::kCellOffsetY;
  m_geometry.RowsOnScreen = BoardLayout::kRowsOnScreen;
  m_geometry.AnchorPoint = BoardLayout::kAnchorY;
  m_matrix = std::make_unique<BubbleMatrix>(level.Columns, *this);
  // The tiles, in file order.
  for (const XMLTile& tile : level.Tiles) {
    const auto type = static_cast<BubbleType>(tile.ID);
    const bool colored = type == BubbleType::Color || type == BubbleType::ColorIce;
    Bubble& bubble = Make(type, colored ? static_cast<BubbleColor>(tile.Color) : BubbleColor::None);
    Place(bubble);
    if (!m_matrix->Insert(&bubble, tile.X, tile.Y, true, true)) continue;
    bubble.hanging = true;
    m_onBoard.push_back(&bubble);
    m_actives->AddTile(bubble);
  }
  m_actives->FinishSetUp();
  m_totalBubbles = static_cast<int>(m_onBoard.size());
  // The board container sits so that the lowest row is at the bottom of the window.
  const float d = m_geometry.RowPitch();
  const int farthest = m_matrix->FarthestRow();
  const int k = m_geometry.RowsOnScreen > farthest + 1 ? m_geometry.RowsOnScreen - level.Rows
                                                       : m_matrix->AnchorRow() + farthest - level.Rows + 1;
  m_spawnY = d * static_cast<float>(k);
  m_shots = m_totalShots = level.TotalBalls;
  // The first balls are chosen while the camera waits out of sight and the cannon stands alone.
  m_cameraY = BoardLayout::kCameraParkY;
  PrepareBall();
  // The camera pans onto the stage; the cannon rides with it from then on.
  m_cameraY = 0.0f;
  m_cameraDistance = m_spawnY - m_cameraY;
  m_stageReady = true;
}

LevelRules::~LevelRules() = default;

int LevelRules::TargetsLeft() const { return m_actives->TargetsLeft(); }
int LevelRules::TargetsTotal() const { return m_actives->TargetsTotal(); }

LevelRules::Bubble& LevelRules::Make(BubbleType type, BubbleColor color) {
  m_bubbles.push_back(std::make_unique<Bubble>(*this, type, color));
  return *m_bubbles.back();
}

void LevelRules::Publish(GameEvent event) {
  if (m_events) m_events->Publish(std::move(event));
}

std::optional<LevelRules::Ball> LevelRules::Loaded() const {
  if (m_store.empty()) return std::nullopt;
  return Ball{m_store.front()->GetDataType(), m_store.front()->GetColor()};
}

std::optional<LevelRules::Ball> LevelRules::Carried() const {
  if (m_store.size() < 2) return std::nullopt;
  return Ball{m_store[1]->GetDataType(), m_store[1]->GetColor()};
}

std::vector<LevelRules::Ball> LevelRules::Queue() const {
  std::vector<Ball> queue;
  for (const Bubble* b : m_store) queue.push_back({b->GetDataType(), b->GetColor()});
  return queue;
}

void LevelRules::SetLoadedColor(BubbleColor color) {
  if (!m_store.empty() && m_store.front()->GetDataType() == BubbleType::Color)
    m_store.front()->SetColor(color);
}

std::vector<LevelRules::Placed> LevelRules::Bubbles() const {
  std::vector<Placed> out;
  for (const Bubble* b : m_onBoard) out.push_back({b->GetMatrixPos(), b->GetDataType(), b->GetColor()});
  std::sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) {
    return a.cell.row != b.cell.row ? a.cell.row < b.cell.row : a.cell.column < b.cell.column;
  });
  return out;
}

// --- the view

float LevelRules::GetWorldTopBorderY() const { return m_cameraY + BoardLayout::kAnchorY; }

bool LevelRules::HasColorBubble() const {
  return std::any_of(m_onBoard.begin(), m_onBoard.end(),
                     [](const Bubble* b) { return TraitsOf(b->GetDataType()).carriesColor; });
}

void LevelRules::MoveView(int k) {
  const float d = m_geometry.RowPitch();
  m_cameraY = m_cameraDistance - d * static_cast<float>(k + m_matrix->AnchorRow() - m_level.Rows + 1);
}

void LevelRules::MoveUp() {
  const int farthest = m_matrix->FarthestRow();
  MoveView(farthest + 1 > m_geometry.RowsOnScreen ? farthest : m_geometry.RowsOnScreen);
}

void LevelRules::CheckToMoveDownAllRow() {
  const int fix = std::min(m_geometry.RowsOnScreen, m_matrix->FarthestRow() + 1);
  for (int row = 0; row < m_geometry.Rows; ++row) {
    if (!m_matrix->IsRowEmpty(row) || row - m_matrix->AnchorRow() <= fix - 1) continue;
    MoveView(std::max(m_geometry.RowsOnScreen - 1, m_matrix->FarthestRow()));
    return;
  }
}

BoardPoint LevelRules::Mouth(float angle) const {
  // The mouth sits 90 units up the barrel, which turns with the aim; the cannon stands 500 below
  // the middle of the view.
  const float s = angle == 0.0f ? 0.0f : std::sin(angle * eng::kDegToRad);
  const float c = angle == 0.0f ? 1.0f : std::cos(angle * eng::kDegToRad);
  const float cannonY = (m_stageReady ? m_cameraY : 0.0f) + BoardLayout::kCannonY;
  return {-BoardLayout::kMouthLength * s, cannonY + BoardLayout::kMouthLength * c - m_spawnY};
}

StraightReach LevelRules::Reach() const {
  StraightReach reach;
  reach.step = BoardLayout::kReachStep;
  reach.ballRadius = BoardLayout::kShotRadius;
  reach.bubbleRadius = BoardLayout::kHangingRadius;
  reach.viewTop = GetWorldTopBorderY() - m_spawnY;
  return reach;
}

// --- the cannon

const std::vector<NullConnectBall>& LevelRules::Reachable() const {
  // The cannon asks several times a turn; the answer holds while the board and the view do.
  const BoardPoint mouth = Mouth(m_angle);
  const ReachKey key{m_matrix->Revision(), mouth.x, mouth.y, GetWorldTopBorderY()};
  if (!m_reachKey || !(*m_reachKey == key)) {
    m_reachable = ReachableCells(*m_matrix, m_geometry, key.top, mouth, Reach());
    m_reachKey = key;
  }
  return m_reachable;
}

void LevelRules::PrepareBall() {
  if (m_shots <= 0) return;
  int remain = m_shots - static_cast<int>(m_store.size());
  while (static_cast<int>(m_store.size()) < kStoreBalls && remain > 0) {
    remain -= 1;
    const std::optional<BubbleColor> ahead =
        m_store.empty() ? std::nullopt : std::optional<BubbleColor>(m_store.front()->GetColor());
    BubbleColor color = ColorToShoot(Reachable(), ahead, m_random);
    if (color == BubbleColor::None) {
      color = m_matrix->GetNearestColorSingle(BubbleColor::None);
      if (color == BubbleColor::None) color = BubbleColor::Red;
    }
    m_store.push_back(&Make(BubbleType::Color, color));
  }
  Publish(events::Sound{SoundCue::SwitchBubble});
  FixBallColor();
}

void LevelRules::FixBallColor() {
  if (m_store.empty() || !HasColorBubble()) return;
  const auto onBoard = [&](BubbleColor color) {
    return std::any_of(m_onBoard.begin(), m_onBoard.end(), [&](const Bubble* b) {
      return TraitsOf(b->GetDataType()).carriesColor && b->GetColor() == color;
    });
  };
  Bubble& current = *m_store.front();
  if (current.GetDataType() == BubbleType::Color && !onBoard(current.GetColor())) {
    BubbleColor color = m_matrix->GetNearestColorCluster(BubbleColor::None);
    if (color == BubbleColor::None) color = m_matrix->GetNearestColorSingle(BubbleColor::None);
    if (color == BubbleColor::None) color = RandomRulesColor(m_random, false);
    current.SetColor(color);
  }
  if (m_store.size() > 1) {
    Bubble& carry = *m_store[1];
    if (carry.GetDataType() == BubbleType::Color && !onBoard(carry.GetColor())) {
      BubbleColor color = m_matrix->GetAnotherNearestColorCluster();
      if (color == BubbleColor::None) color = m_matrix->GetNearestColorSingle(BubbleColor::None);
      if (color == BubbleColor::None) color = RandomRulesColor(m_random, true);
      carry.SetColor(color);
    }
  }
}

void LevelRules::FixColorCanShoot() {
  if (m_store.empty() || m_store.front()->GetDataType() != BubbleType::Color) return;
  Bubble& first = *m_store.front();
  const std::vector<NullConnectBall>& reachable = Reachable();
  if (CanShootColor(reachable, first.GetColor())) return;
  BubbleColor color = ColorToShoot(reachable, std::nullopt, m_random);
  if (color == BubbleColor::None) color = m_matrix->GetNearestColorSingle(BubbleColor::None);
  if (color == BubbleColor::None) color = BubbleColor::Red;
  first.SetColor(color);
}

void LevelRules::Swap() {
  if (m_state != GameState::Playing || m_store.size() < 2) return;
  // With a special ball put in there are three: the carry ball comes in, the last one takes its
  // place in the hand and the loaded one goes to the back, as the cannon turns them.
  Bubble* const loaded = m_store.front();
  m_store.front() = m_store[1];
  m_store[1] = m_store.size() > 2 ? m_store.back() : loaded;
  if (m_store.size() > 2) m_store.back() = loaded;
  Publish(events::Sound{SoundCue::SwitchBubble});
  FixBallColor();
}

// --- scoring

void LevelRules::ScoreChanged(int value, BoardPoint at, float delay, float time) {
  m_score = SaturatingAdd(m_score, value);
  RatingInputs in;
  in.score = m_score;
  in.thresholds = {(*m_level.RatingScores)[0], (*m_level.RatingScores)[1], (*m_level.RatingScores)[2]};
  in.bubblesOnBoard = static_cast<int>(m_onBoard.size());
  in.totalBallInLevel = m_totalBubbles;
  in.currentBallCount = m_shots;
  in.saveMeBallCount = m_saveMeShots;
  in.previousRate = m_rate;
  m_rate = RateFor(in);
  m_gameScore = std::max(m_gameScore, m_score);
  m_gameRate = std::max(m_gameRate, m_rate);
  Publish(events::Scored{value, m_score, at, delay, false, time});
}

void LevelRules::AddScore(int value, BoardPoint at, float delay) {
  if (m_state == GameState::Playing) ScoreChanged(value, at, delay, 0.0f);
}

void LevelRules::TakenByScene(Cell cell) {
  BoardBubble* found = m_matrix->GetBubble(cell.row, cell.column);
  if (!found) return;
  auto& bubble = static_cast<Bubble&>(*found);
  m_matrix->Remove(cell);
  std::erase(m_onBoard, &bubble);
  bubble.hanging = false;
}

void LevelRules::AddShots(int count) {
  if (m_state != GameState::Playing) return;
  m_shots = std::max(0, SaturatingAdd(m_shots, count));
  if (count > 0) PrepareBall();
}

void LevelRules::DropIsolated(Cell cell, ShotReport& report) {
  const std::vector<BoardBubble*> isolated = m_matrix->GetIsolatedBubbles(cell);
  for (std::size_t i = 0; i < isolated.size(); ++i)
    Remove(static_cast<Bubble&>(*isolated[i]), false, report, static_cast<float>(i) * kClusterExplodeDelay);
}

void LevelRules::CheckEarlierBall(ShotReport& report) {
  Bubble* const ball = std::exchange(m_earlierBall, nullptr);
  if (!ball || !ball->hanging || !m_earlierTarget) return;
  const auto gone = m_removedAt.find(m_earlierTarget);
  if (gone == m_removedAt.end() || gone->second > kHungBallLooks) return;
  const Cell at = ball->GetMatrixPos();
  const int step = m_removalStep;
  m_removalStep = kHungBallLooks;
  Remove(*ball, true, report, 0.0f);
  DropIsolated(at, report);
  m_removalStep = step;
}

void LevelRules::Remove(Bubble& bubble, bool popped, ShotReport& report, float delay) {
  // An active bubble that went off is not let fall; its effect takes it when it ends.
  if (!bubble.hanging || (bubble.spent && !popped)) return;
  if (m_removalStep > kHungBallLooks) CheckEarlierBall(report);
  if (!bubble.hanging) return;
  if (bubble.GetDataType() == BubbleType::Target) {
    // A target neither pops nor falls: it is freed. One that fell lets its hold go with it.
    TakeTarget(bubble, popped);
    return;
  }
  const bool scores = !bubble.spent;
  m_matrix->Remove(bubble.GetMatrixPos());
  std::erase(m_onBoard, &bubble);
  bubble.hanging = false;
  const BoardPoint at = bubble.At();
  m_removedAt.emplace(&bubble, m_removalStep);
  const float time = static_cast<float>(m_removalStep) * kStepSeconds;
  if (popped) {
    ++report.popped;
    ++m_destroyed;
    ++m_destroyedInShot;
    Publish(events::Popped{bubble.GetMatrixPos(), bubble.GetDataType(), bubble.GetColor(), at, time});
  } else {
    ++report.dropped;
    Publish(events::Dropped{bubble.GetMatrixPos(), bubble.GetDataType(), bubble.GetColor(), at, time});
    // What it held falls with it, before it scores.
    DropIsolated(bubble.GetMatrixPos(), report);
  }
  if (scores && TraitsOf(bubble.GetDataType()).givesScore)
    ScoreChanged(popped ? BoardLayout::kScoreExplosion : BoardLayout::kScoreDrop, at, delay, time);
}

void LevelRules::TakeTarget(Bubble& target, bool checkConnections) {
  m_matrix->Remove(target.GetMatrixPos());
  std::erase(m_onBoard, &target);
  target.hanging = false;
  m_removedAt.emplace(&target, m_removalStep);
  m_actives->TargetFreed(target, static_cast<float>(m_removalStep) * kStepSeconds, checkConnections);
}

bool LevelRules::SetOffByEffect(Bubble& bubble) {
  return m_actives->SetOffByEffect(bubble, static_cast<float>(m_removalStep) * kStepSeconds);
}

void LevelRules::DropTheRest() {
  // The last target is free: everything still on the board falls, and scores as it falls, once
  // the shot's reactions are over and the last creature is on its way.
  m_removalStep = std::max(m_removalStep, static_cast<int>(std::lround(m_turnHeldUntil / kStepSeconds)));
  while (!m_onBoard.empty()) {
    Bubble& bubble = *m_onBoard.front();
    bubble.spent = false;
    Remove(bubble, false, *m_report, 0.0f);
    if (!m_onBoard.empty() && m_onBoard.front() == &bubble) std::erase(m_onBoard, &bubble);
  }
}

// --- the shot

float LevelRules::CannonAngle(float angle) {
  // The aim, as a touch reaches the cannon: a point on the screen 300 units away in that
  // direction (origin at the screen's corner), taken back to the middle of the screen.
  const eng::Vec2 from{0.0f, BoardLayout::kCannonY};
  const eng::Vec2 half{BoardLayout::kScreenWidth * 0.5f, BoardLayout::kScreenHeight * 0.5f};
  const float radians = angle * eng::kDegToRad;
  const eng::Vec2 screen = from + eng::Vec2{-std::sin(radians), std::cos(radians)} * 300.0f + half;
  const eng::Vec2 point = screen - half;
  return std::clamp(GetAngleBetweenPos(from, point), -BoardLayout::kRotationLimit,
                    BoardLayout::kRotationLimit);
}

ShotSetup LevelRules::Flight(float cannonAngle) const {
  ShotSetup setup;
  setup.start = Mouth(cannonAngle);
  setup.direction = ShotDirection(cannonAngle + 90.0f);
  setup.bounds = {-BoardLayout::kWallFaceCells * m_geometry.CellSize,
                  BoardLayout::kWallFaceCells * m_geometry.CellSize,
                  m_geometry.SpawnStartY() + m_geometry.RowPitch() * static_cast<float>(m_level.Rows)};
  setup.ballRadius = BoardLayout::kShotRadius;
  setup.bubbleRadius = BoardLayout::kHangingRadius;
  return setup;
}

std::optional<Cell> LevelRules::Aim(float angle) const {
  if (m_state != GameState::Playing || m_store.empty()) return std::nullopt;
  const ShotPath path =
      TraceShot(Flight(AimLimit(m_store.front()->GetDataType(), CannonAngle(angle))), *m_matrix, m_geometry);
  return LandingCell(path, *m_matrix, m_geometry);
}

LevelRules::ShotReport LevelRules::Fire(float angle) { return FireCannon(CannonAngle(angle)); }

LevelRules::ShotReport LevelRules::FireCannon(float cannonAngle) {
  ShotReport report;
  if (m_state != GameState::Playing || m_store.empty()) return report;
  Bubble& ball = *m_store.front();
  m_angle = AimLimit(ball.GetDataType(),
                     std::clamp(cannonAngle, -BoardLayout::kRotationLimit, BoardLayout::kRotationLimit));
  report.ball = {ball.GetDataType(), ball.GetColor()};
  m_destroyedInShot = 0;
  Publish(events::ShotFired{ball.GetDataType(), ball.GetColor(), m_angle + 0.0f});
  // The count goes down at once and the next ball is loaded while this one flies.
  const BoardPoint mouth = Mouth(m_angle);
  m_shots -= 1;
  m_store.pop_front();
  PrepareBall();
  // The flight; what lets the ball through goes as it passes.
  ShotSetup setup = Flight(m_angle);
  setup.start = mouth;
  const ShotPath path = TraceShot(setup, *m_matrix, m_geometry);
  m_landingStep = std::max(0, static_cast<int>(std::ceil(path.length / kFlightPerStep)) - 1);
  const int rests = m_landingStep + kRestSteps;
  Bubble* const hitTarget = path.stop == ShotStop::Bubble
                                ? static_cast<Bubble*>(m_matrix->GetBubble(path.hit.row, path.hit.column))
                                : nullptr;
  m_earlierBall = std::exchange(m_hungBall, nullptr);
  m_earlierTarget = std::exchange(m_hungOnto, nullptr);
  m_removedAt.clear();
  m_report = &report;
  m_ballUsed = false;
  m_turnHeldUntil = 0.0f;
  ++m_shotSerial;
  BeginShotForKinds();
  // What lets the ball through goes on its way (targets freed, fragile bubbles burst); it flies on.
  for (const FlownThrough& passed :
       BubblesFlownThrough(path, *m_matrix, m_geometry, setup.ballRadius, setup.bubbleRadius)) {
    m_removalStep = static_cast<int>(std::ceil(passed.distance / kFlightPerStep));
    const float time = static_cast<float>(m_removalStep) * kStepSeconds;
    if (!KindFliesThrough(static_cast<Bubble&>(*passed.bubble), ball, time))
      m_actives->BallPassed(*passed.bubble, time);
  }
  const std::optional<Cell> cell = LandingCell(path, *m_matrix, m_geometry);
  if (IsSpecialBall(ball.GetDataType())) {
    FireSpecial(ball, mouth, report);
  } else if (cell) {
    report.cell = *cell;
    ball.SetUpPos(*cell);
    Publish(events::Landed{*cell, ball.GetDataType(), ball.GetColor(),
                           static_cast<float>(m_landingStep) * kStepSeconds});
    // The bubbles around it as it came to rest meet it after its cluster has popped, or before
    // it hangs (and then may take charge of it).
    const std::vector<BoardBubble*> neighbors = m_matrix->GetNeighbors(*cell, 1);
    const float rest = static_cast<float>(rests) * kStepSeconds;
    std::vector<BoardBubble*> cluster;
    if (KindsTakeShot(ball)) {
      // A kind that claims every shot took it (an iron bubble swallowed it).
      report.takenIn = true;
    } else if (cluster = m_matrix->GetColorCluster(&ball);
               static_cast<int>(cluster.size()) >= kMinClusterToPop) {
      // The bubbles beside it that are not in the cluster meet it as the pop begins.
      UseShotBall();
      m_actives->BallStopped(neighbors, ball, rest);
      m_actives->Resolve(rest);
      ShowShotToNeighbors(ball, neighbors, cluster);
      PopCluster(cluster, rests, report);
      if (m_comboActive) Publish(events::Combo{++m_comboScore, ball.At()});
    } else if (const bool obstacle = ShowShotToNeighbors(ball, neighbors);
               m_actives->BallStopped(neighbors, ball, rest) || obstacle) {
      // A bubble beside it took the ball.
    } else if (cluster = m_matrix->GetColorCluster(&ball);
               static_cast<int>(cluster.size()) >= kMinClusterToPop) {
      // A magic brick beside it showed its colour and completed the cluster.
      PopCluster(cluster, rests, report);
    } else {
      // It hangs; a combo ends.
      m_comboActive = false;
      m_comboScore = 0;
      Hang(ball, *cell, path, hitTarget);
      if (ball.hanging) report.hung = ball.GetMatrixPos();
      if (m_shots > 0) FixColorCanShoot();
    }
  } else if (m_shots > 0) {
    FixColorCanShoot();
  }
  m_actives->Resolve();
  const bool fullReset = EndShotForKinds();
  CheckEarlierBall(report);
  if (m_actives->TargetsTotal() > 0 && m_actives->TargetsLeft() <= 0) DropTheRest();
  if (fullReset) m_actives->AfterShot();
  m_report = nullptr;
  // The ball that hung may have fallen since, with what it hung onto.
  if (report.hung && !ball.hanging) report.hung.reset();
  report.path = path;
  EndTurn();
  return report;
}

void LevelRules::PopCluster(const std::vector<BoardBubble*>& cluster, int rests, ShotReport& report) {
  // The ball pops without scoring (it never hung); the members pop one by one, the cannon looks
  // at the board while they do, and then what they held falls.
  UseShotBall();
  std::vector<Cell> cells;
  int members = 0;
  bool looked = false;
  for (std::size_t i = 0; i < cluster.size(); ++i) {
    auto& member = static_cast<Bubble&>(*cluster[i]);
    if (!member.hanging) continue;
    cells.push_back(member.GetMatrixPos());
    m_removalStep = rests + kMemberSteps * members;
    const float at = static_cast<float>(m_removalStep) * kStepSeconds;
    if (!KindSeesToMember(member, at))
      Remove(member, true, report, static_cast<float>(i) * kClusterExplodeDelay);
    if (++members == kMembersBeforeTheCannonLooks && m_shots > 0) {
      FixColorCanShoot();
      looked = true;
    }
  }
  m_removalStep = rests + kMemberSteps * members;
  for (const Cell at : cells) DropIsolated(at, report);
  FixColorCanShoot();
  if (!looked && m_shots > 0) FixColorCanShoot();
}

void LevelRules::UseShotBall() {
  if (std::exchange(m_ballUsed, true)) return;
  ++m_destroyed;
  ++m_destroyedInShot;
}

void LevelRules::Hang(Bubble& ball, Cell cell, const ShotPath& path, Bubble* hitTarget) {
  // In a free cell beside, should its own have been taken.
  const std::optional<Cell> free = FreeCellNear(cell, path.End(), *m_matrix, m_geometry);
  if (free && m_matrix->Insert(&ball, free->row, free->column, true, false)) {
    ball.hanging = true;
    m_onBoard.push_back(&ball);
    m_hungBall = &ball;
    m_hungOnto = hitTarget;
  }
}

void LevelRules::EndTurn() {
  CheckToMoveDownAllRow();
  if (std::optional<GameEvent> praise = PraiseFor(m_destroyedInShot)) Publish(std::move(*praise));
  CheckToMoveDownAllRow();
  if (m_onBoard.empty()) {
    EndGame(GameState::Win);
  } else if (m_shots > 0) {
    FixColorCanShoot();
  } else {
    EndGame(GameState::Lose);
  }
}

void LevelRules::FinishLevel() {
  if (m_state != GameState::Win || m_finished) return;
  m_finished = true;
  // The sum-up: the shots left fly out 0.1 s apart and each scores as it bursts 0.4 s later,
  // when four more have flown.
  // However many are left, the shower shows a bounded number: the last burst scores the rest.
  const int left = m_shots;
  const int shown = std::min(left, BoardLayout::kSumUpBursts);
  for (int k = 0; k < shown; ++k) {
    m_shots = left - std::min(left, k + 5);
    const int value =
        k + 1 < shown ? BoardLayout::kScoreRemain : SaturatingMultiply(left - k, BoardLayout::kScoreRemain);
    ScoreChanged(value, {}, 0.0f, static_cast<float>(k) * kSumUpInterval + kSumUpFlight);
  }
  m_shots = 0;
  Publish(events::Won{m_score, m_rate});
}

void LevelRules::EndGame(GameState state) {
  if (m_state != GameState::Playing) return;
  m_state = state;
  if (state == GameState::Win) {
    // The shots left count at once; they are summed up on the score as the level finishes.
    if (m_shots >= 1)
      m_gameScore = SaturatingAdd(m_gameScore, SaturatingMultiply(m_shots, BoardLayout::kScoreRemain));
    return;
  }
  if (!m_saveMeOffered) {
    m_saveMeOffered = true;
    if (m_askSaveMe) {
      m_saveMePending = true;
      return;
    }
    TakeSaveMeAnswer(m_acceptSaveMe);
    return;
  }
  m_rate = m_score = m_gameScore = m_gameRate = 0;
  Publish(events::Lost{m_score});
}

void LevelRules::AnswerSaveMe(bool accept) {
  if (!m_saveMePending) return;
  m_saveMePending = false;
  TakeSaveMeAnswer(accept);
}

void LevelRules::TakeSaveMeAnswer(bool accept) {
  if (accept) {
    m_state = GameState::Playing;
    m_shots += kSaveMeBalls;
    m_saveMeShots += kSaveMeBalls;
    PrepareBall();
    return;
  }
  m_rate = m_score = m_gameScore = m_gameRate = 0;
  Publish(events::Lost{m_score});
}
